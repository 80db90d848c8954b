// SPDX-License-Identifier: MIT
// The batch tool's threads, without Qt: several scripts at once and folder polars on several
// threads give what one thread gives, also when a run resumes an interrupted one. `make tsan`
// runs these under ThreadSanitizer.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/FolderPolars.h"
#include "batch/BatchRunner.h"
#include "batch/ScriptJobs.h"

namespace ribcraft {
namespace {

namespace fs = std::filesystem;

class ThreadedJobs : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("ribcraft-jobs-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Data(const std::string& name) { return std::string(RIBCRAFT_TEST_DATA) + "/batch/" + name; }
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

TEST_F(ThreadedJobs, ScriptsOnTwoThreadsPrintWhatOneThreadPrints) {
    std::vector<std::string> scripts;
    const char* texts[] = {"naca 2412\nalpha 3\nresults\n", "naca 0012\npoints 40\nsweep 0 4 2\n",
                           "naca 4412\npoints 40\nreport\n", "naca 23012\npoints 40\nalpha 2\nresults\n"};
    for (size_t i = 0; i < std::size(texts); ++i) {
        scripts.push_back((dir / ("s" + std::to_string(i) + ".txt")).string());
        std::ofstream(scripts.back()) << texts[i];
    }
    std::ostringstream one, oneErr, two, twoErr;
    EXPECT_EQ(RunScripts(scripts, 1, one, oneErr), 0) << oneErr.str();
    EXPECT_EQ(RunScripts(scripts, 2, two, twoErr), 0) << twoErr.str();
    EXPECT_EQ(one.str(), two.str());
    EXPECT_NE(one.str().find("airfoil = 23012"), std::string::npos);
}

// Two threads, with a run that resumes half-done work (the state file of an interrupted run).
TEST_F(ThreadedJobs, FolderPolarsOnTwoThreadsAndResumedMatchOneThread) {
    const fs::path in = dir / "in";
    fs::create_directories(in);
    for (int i = 0; i < 4; ++i)
        fs::copy_file(Data(i % 2 ? "naca2412_selig.dat" : "naca2412_counted.dat"), in / ("s" + std::to_string(i)));
    SharedState settings;
    settings.SurfacePoints = 20;
    settings.PointCount = 40;
    FolderPolarsRequest q{in.string(), (dir / "one").string(), {2e5, 1e6}, 1};
    ASSERT_TRUE(RunFolderPolars(settings, q).ok());
    q.outFolder = (dir / "two").string();
    q.jobs = 2;
    ASSERT_TRUE(RunFolderPolars(settings, q).ok());
    // Interrupted after the first file: only s0 is listed as done.
    const std::string state = Slurp(dir / "two" / "polars-state.txt");
    std::istringstream lines(state);
    std::string phase, inputs, first;
    std::getline(lines, phase);
    std::getline(lines, inputs);
    std::getline(lines, first);
    std::ofstream(dir / "two" / "polars-state.txt") << "running\n" << inputs << "\n" << first << "\n";
    fs::remove(dir / "two" / "summary.csv");
    const Result<FolderPolarsReport> resumed = RunFolderPolars(settings, q);
    ASSERT_TRUE(resumed.ok());
    EXPECT_EQ(resumed->resumed(), 1);
    for (const char* name :
         {"s0.polar.csv", "s1.polar.csv", "s2.polar.csv", "s3.polar.csv", "summary.csv", "polars-state.txt"})
        EXPECT_EQ(Slurp(dir / "one" / name), Slurp(dir / "two" / name)) << name;
}

} // namespace
} // namespace ribcraft
