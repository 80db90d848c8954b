// SPDX-License-Identifier: MIT
// The batch tool under conditions a pipeline meets: output that cannot be
// written, scripts that are not files, folder polars that are interrupted and
// run again, script text from other editors, and requests that say two
// things at once. The tool itself is run where its exit status is the point.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "BatchFixture.h"
#include "app/FolderPolars.h"

namespace ribcraft::test {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Output { File, Full, Closed };

struct Ran {
    int status = -1; // the exit status, or 128 + the signal that ended the tool
    std::string out, err;
};

// Starts ribcraft-batch with the arguments, standard input from `input` and standard output as
// asked (into dir/tool.out, standard error into dir/tool.err).
// With `behind`, the tool runs at the lowest priority on the processor of the caller, so that the
// caller runs as soon as it is woken.
pid_t StartTool(const fs::path& dir, const std::vector<std::string>& args, const std::string& input, Output output,
                bool behind = false) {
    const fs::path in = dir / "tool.in", out = dir / "tool.out", err = dir / "tool.err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string tool = std::string(RIBCRAFT_BINARY_DIR) + "/src/batch/ribcraft-batch";
    std::vector<std::string> words{tool};
    words.insert(words.end(), args.begin(), args.end());
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    const pid_t child = ::fork();
    if (child == 0) {
        if (behind) {
            ::setpriority(PRIO_PROCESS, 0, 19);
            ::sched_setaffinity(0, sizeof one, &one);
        }
        const int i = ::open(in.c_str(), O_RDONLY);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(i, 0);
        ::dup2(e, 2);
        if (output == Output::Closed) {
            ::close(1);
        } else {
            const int o = output == Output::Full ? ::open("/dev/full", O_WRONLY)
                                                 : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(o, 1);
        }
        std::vector<char*> argv;
        for (std::string& w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return child;
}

// The exit status, or 128 + the signal that ended the tool.
int StatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs ribcraft-batch with the arguments, standard input from `input`, standard output as
// asked; a tool still running after `stopAfter` seconds gets SIGTERM (and SIGKILL after 60 s).
Ran RunTool(const fs::path& dir, const std::vector<std::string>& args, const std::string& input,
            Output output = Output::File, double stopAfter = 60, const std::function<bool()>& stopWhen = {}) {
    const pid_t child = StartTool(dir, args, input, output);
    Ran r;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    bool termed = false;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!termed && (waited > stopAfter || (stopWhen && stopWhen()))) {
            ::kill(child, SIGTERM);
            termed = true;
        }
        if (waited > stopAfter + 60) ::kill(child, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    r.status = StatusOf(status);
    r.out = Slurp(dir / "tool.out");
    r.err = Slurp(dir / "tool.err");
    return r;
}

class BatchToolTest : public BatchTest {
protected:
    fs::path Dir() const { return fs::path(Path("")); }
};

// Output that is lost (a full disk, a closed standard output) fails the script with a message
// instead of exit status 0; a script that prints nothing does not care.
TEST_F(BatchToolTest, LostOutputIsAFailure) {
    for (const std::string script :
         {"naca 2412\nresults\n", "naca 0012\nsweep 0 2 2 inviscid\n", "naca 0012\nreport\n"}) {
        const Ran full = RunTool(Dir(), {}, script, Output::Full);
        EXPECT_EQ(full.status, 1) << script;
        EXPECT_NE(full.err.find(": the output cannot be written: No space left on device"), std::string::npos)
            << full.err;
        const Ran closed = RunTool(Dir(), {}, script, Output::Closed);
        EXPECT_EQ(closed.status, 1) << script;
        EXPECT_NE(closed.err.find("the output cannot be written"), std::string::npos) << closed.err;
    }
    EXPECT_EQ(RunTool(Dir(), {}, "naca 2412\nalpha 2\n", Output::Full).status, 0);
    EXPECT_EQ(RunTool(Dir(), {"--help"}, "", Output::Full).status, 1);
    // Several scripts print at the end: lost there, it fails too.
    std::ofstream(Path("a.txt")) << "naca 2412\nresults\n";
    EXPECT_EQ(RunTool(Dir(), {"--jobs", "2", Path("a.txt"), Path("a.txt")}, "", Output::Full).status, 1);
}

// Only a readable regular file (or standard input) is a script: a folder or a named pipe given
// as one is refused at once, also beside a good script.
TEST_F(BatchToolTest, ScriptsAreRegularFiles) {
    std::ofstream(Path("ok.txt")) << "naca 2412\n";
    fs::create_directories(Path("folder"));
    ASSERT_EQ(::mkfifo(Path("pipe.txt").c_str(), 0600), 0);
    const Ran folder = RunTool(Dir(), {Path("folder")}, "");
    EXPECT_EQ(folder.status, 1);
    EXPECT_NE(folder.err.find("it is a folder"), std::string::npos) << folder.err;
    EXPECT_EQ(RunTool(Dir(), {Path("ok.txt"), Path("folder")}, "").status, 1);
    const Ran pipe = RunTool(Dir(), {Path("pipe.txt")}, "", Output::File, 20);
    EXPECT_EQ(pipe.status, 1); // not 128 + SIGTERM: it did not wait for a writer
    EXPECT_NE(pipe.err.find("it is not a regular file"), std::string::npos) << pipe.err;
    EXPECT_EQ(RunTool(Dir(), {Path("ok.txt")}, "").status, 0);
    // A coordinate file that is a named pipe is refused as well, not waited on.
    const Ran read = RunTool(Dir(), {}, "read " + Path("pipe.txt") + "\n", Output::File, 20);
    EXPECT_EQ(read.status, 1);
    EXPECT_NE(read.err.find("It is not a regular file."), std::string::npos) << read.err;
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Folder polars stopped by SIGTERM part-way: the earlier run's summary and polars are gone, no
// temporary file is left, the state file says "running" and names only files whose polars are
// there; a rerun takes those, solves the rest and ends complete with the same files as a run
// that was never stopped.
TEST_F(BatchToolTest, InterruptedFolderPolarsStayHonestAndResume) {
    const fs::path in = Path("sections"), out = Path("out"), whole = Path("whole");
    fs::create_directories(in);
    fs::create_directories(out);
    for (int i = 0; i < 12; ++i)
        fs::copy_file(Data(i % 2 ? "naca2412_selig.dat" : "naca2412_counted.dat"),
                      in / ("s" + std::to_string(i) + ".dat"));
    std::ofstream(out / "summary.csv") << "an earlier, complete-looking summary\n";
    std::ofstream(out / "s3.dat.polar.csv") << "an earlier polar\n";
    const std::string script = "points 160\npolars " + in.string() + " " + out.string() + " 1e6\n";
    // Stopped once the first file is done, however fast or loaded the machine: the state file then
    // holds its "running" line, the inputs and at least one finished file.
    const auto firstFileDone = [&] {
        std::istringstream lines(Slurp(out / "polars-state.txt"));
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            ++count;
        return count >= 3;
    };
    const Ran stopped = RunTool(Dir(), {"--jobs", "1"}, script, Output::File, 60, firstFileDone);
    for (const std::string& name : Names(out))
        EXPECT_NE(name[0], '.') << "a temporary file is left: " << name;
    const std::string state = Slurp(out / "polars-state.txt");
    int done = 0;
    if (stopped.status == 128 + SIGTERM) {
        EXPECT_FALSE(fs::exists(out / "summary.csv"));
        EXPECT_TRUE(state.starts_with("running\n")) << state;
        std::istringstream lines(state);
        std::string line;
        std::getline(lines, line);
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            ++done;
            EXPECT_TRUE(fs::exists(out / (line.substr(line.find(' ') + 1) + ".polar.csv"))) << line;
        }
        for (const std::string& name : Names(out)) {
            if (name.ends_with(".polar.csv")) {
                EXPECT_NE(state.find(" " + name.substr(0, name.size() - 10) + "\n"), std::string::npos) << name;
            }
        }
    } else {
        ADD_FAILURE() << "the run ended before it was stopped (status " << stopped.status << "): nothing to resume";
    }
    EXPECT_NE(Slurp(out / "s3.dat.polar.csv"), "an earlier polar\n");

    const Ran resumed = RunTool(Dir(), {"--jobs", "2"}, script);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    if (done > 0) {
        EXPECT_NE(resumed.out.find("12 of 12 files done (" + std::to_string(done) + " from an earlier run"),
                  std::string::npos)
            << resumed.out;
    }
    EXPECT_TRUE(Slurp(out / "polars-state.txt").starts_with("complete\n"));

    const Ran straight = RunTool(Dir(), {}, "points 160\npolars " + in.string() + " " + whole.string() + " 1e6\n");
    ASSERT_EQ(straight.status, 0) << straight.err;
    ASSERT_EQ(Names(out), Names(whole));
    for (const std::string& name : Names(whole))
        EXPECT_EQ(Slurp(out / name), Slurp(whole / name)) << name;

    // Other inputs: nothing of the earlier run is taken.
    const Ran other = RunTool(Dir(), {}, "points 100\npolars " + in.string() + " " + out.string() + " 1e6\n");
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out.find("earlier run"), std::string::npos) << other.out;
    EXPECT_NE(Slurp(out / "s0.dat.polar.csv"), Slurp(whole / "s0.dat.polar.csv"));
}

// A signal that ends the tool while the picture plugin writes a file removes the plugin's
// temporary file as well as the tool's own (the plugin keeps its own list of them), and the target
// does not appear. The tool is stopped the moment the temporary file is made, so that SIGTERM
// arrives while it exists (the tool runs behind the test, which reacts at once); a run whose
// write was done before it stopped is tried again.
TEST_F(BatchToolTest, PictureTemporariesAreRemovedOnSignals) {
    const fs::path folder = Path("pdf"), target = folder / "ribs.pdf";
    fs::create_directories(folder);
    const std::string script = "naca 2412\ntemplates " + target.string() + " 30 20 8 0.2 cm a3\n";
    bool caught = false;
    for (int attempt = 0; attempt < 100 && !caught; ++attempt) {
        fs::remove(target);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.c_str(), IN_CREATE), 0);
        const pid_t child = StartTool(Dir(), {}, script, Output::File, true);
        std::string temporary;
        pollfd ready{watch, POLLIN, 0};
        alignas(inotify_event) char events[4096];
        while (temporary.empty() && ::poll(&ready, 1, 120000) > 0) {
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; n > 0 && at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                if (e->len > 0 && e->name[0] == '.') temporary = e->name;
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        ::close(watch);
        int status = 0;
        ASSERT_FALSE(temporary.empty()) << "the tool wrote no temporary file: " << Slurp(Dir() / "tool.err");
        ::kill(child, SIGSTOP);
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        if (!WIFSTOPPED(status)) continue; // it had ended: the write was done
        if (fs::exists(folder / temporary)) {
            caught = true;
            ::kill(child, SIGTERM);
        }
        ::kill(child, SIGCONT);
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (!caught) continue;
        EXPECT_EQ(StatusOf(status), 128 + SIGTERM);
        EXPECT_FALSE(fs::exists(target));
        for (const std::string& name : Names(folder))
            EXPECT_NE(name[0], '.') << "a temporary file is left: " << name;
    }
    EXPECT_TRUE(caught) << "no run was stopped while its temporary file existed";
}

// Results written into the folder of the sections are not read as sections by the next run; an
// empty folder and an output path that is a file are refused with the reason.
TEST_F(BatchTest, FolderPolarsRequestsThatCannotWorkSayWhy) {
    const fs::path in = Path("sections");
    fs::create_directories(in);
    fs::copy_file(Data("naca2412_selig.dat"), in / "a.dat");
    Run({"points 60"});
    for (int run = 0; run < 2; ++run) {
        out.str("");
        const CommandResult r = runner.runLine("polars " + in.string() + " " + in.string() + " 1e6");
        ASSERT_TRUE(r.ok()) << r.message();
        EXPECT_TRUE(r.warning.empty()) << r.warning;
        EXPECT_NE(out.str().find("1 of 1 files done"), std::string::npos) << out.str();
    }
    fs::create_directories(Path("empty"));
    const CommandResult empty = runner.runLine("polars " + Path("empty") + " " + Path("o") + " 1e6");
    EXPECT_FALSE(empty.ok());
    EXPECT_NE(empty.message().find("no coordinate files"), std::string::npos) << empty.message();
    const CommandResult file = runner.runLine("polars " + in.string() + " " + (in / "a.dat").string() + " 1e6");
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.message().find(": it is a file"), std::string::npos) << file.message();
    const CommandResult huge = runner.runLine("polars " + in.string() + " " + Path("o") + " 1e300");
    EXPECT_FALSE(huge.ok());
    EXPECT_LT(huge.message().size(), 80u) << huge.message();
}

// The summary's extremes leave out stalled angles: the lift there is beyond the method.
TEST(FolderSummaryTest, ExtremesLeaveOutStalledAngles) {
    FolderPolarsReport report;
    SectionPolars& s = report.sections.emplace_back();
    s.file = "a.dat";
    s.section = "A";
    PolarTable& t = s.polars.emplace_back();
    t.re = 1e6;
    t.rows = {{4, 0.8, 0.008, -0.05, 0.3, 0.6, false},
              {12, 1.5, 0.012, -0.05, 0.1, 0.8, false},
              {20, 1.9, 0.09, -0.04, 0.01, 1, true}};
    const std::string text = FolderSummaryText(report);
    EXPECT_NE(text.find("\"a.dat\",\"A\",1e+06,3,1.5,12,0.008,125,12,\"\""), std::string::npos) << text;
}

// Scripts from other editors: a byte-order mark, CR-only line ends; quotes inside a quoted file
// name are written \"; numbers in messages stay short.
TEST_F(BatchTest, ScriptTextFromAnyEditorRunsAsWritten) {
    std::istringstream script("\xEF\xBB\xBFnaca 2412\ralpha 2\r\nview coordinates\rsave \"" + Path("") +
                              "/the \\\"best\\\" wing.txt\"\rresults\r");
    std::ostringstream err;
    out.str("");
    EXPECT_EQ(runner.runScript(script, err), 0) << err.str();
    EXPECT_TRUE(fs::exists(Path("the \"best\" wing.txt")));
    EXPECT_NE(out.str().find("alpha = 2 Deg."), std::string::npos) << out.str();

    const CommandResult pulled = runner.runLine("points 1e308");
    ASSERT_TRUE(pulled.ok()) << pulled.message();
    EXPECT_NE(pulled.warning.find("PointCount 1e+308 is out of range"), std::string::npos) << pulled.warning;
    EXPECT_LT(pulled.warning.size(), 100u);
}

// A request that says two things at once is refused, and no file is written; so is Save in a
// view with no data as text, and a contour window with its ends swapped.
TEST_F(BatchTest, ContradictoryRequestsAreRefused) {
    for (const std::string& line :
         {"ribs " + Path("r.svg") + " 6 4 3 0 mm svg dxf", "ribs " + Path("r.svg") + " 6 4 3 0 mm in",
          "templates " + Path("r.pdf") + " 6 4 3 0 in cm", "templates " + Path("r.pdf") + " 6 4 3 0 a4 letter"}) {
        const CommandResult r = runner.runLine(line);
        EXPECT_FALSE(r.ok()) << line;
        EXPECT_NE(r.message().find("conflict"), std::string::npos) << r.message();
    }
    Run({"ribs " + Path("r.svg") + " 6 4 3 0 mm svg svg"}); // the same word twice says one thing
    EXPECT_TRUE(fs::exists(Path("r.svg")));
    EXPECT_FALSE(fs::exists(Path("r.pdf")));

    for (const char* view : {"streamlines", "pressure"}) {
        Run({std::string("view ") + view});
        const CommandResult r = runner.runLine("save " + Path(view));
        EXPECT_FALSE(r.ok()) << view;
        EXPECT_NE(r.message().find("no data to save as text"), std::string::npos) << r.message();
        EXPECT_FALSE(fs::exists(Path(view)));
    }
    const CommandResult reversed = runner.runLine("set ContMinX 2");
    EXPECT_FALSE(reversed.ok());
    EXPECT_EQ(runner.state().ContMinX, -0.5);
    Run({"set ContMaxX 3", "set ContMinX 2"});
    EXPECT_FALSE(runner.runLine("set ContMaxY -1").ok());
}

} // namespace
} // namespace ribcraft::test
