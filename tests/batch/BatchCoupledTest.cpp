// SPDX-License-Identifier: MIT
// The coupled viscous solution in the batch tool: the described outputs stay
// byte for byte what they were, the sweep adds its columns, and a point that
// did not converge is never written as converged.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "BatchFixture.h"
#include "app/AngleSweep.h"

namespace ribcraft {
namespace {

using test::BatchTest;
using test::Contents;
using test::Split;

// tests/data/batch/described holds a script and everything it printed and
// wrote, made by running it with ribcraft-batch as it was before the coupled
// solution was added. Run as it is, and after the coupled settings were moved
// and the solution chosen and dropped again, every output is the same.
TEST_F(BatchTest, CoupledSettingsLeaveTheDescribedOutputsAsTheyWere) {
    const std::string folder = Data("described/");
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "after the coupled settings moved" : "as it is");
        BatchRunner fresh(out);
        fresh.setPictures([this]() -> ribcraft::Result<PictureCommands*> { return pictures.get(); });
        out.str("");
        if (moved) {
            for (const char* line :
                 {"set Ncrit 4", "set TripUpper 0.3", "set TripLower 0.5", "set Viscous 1", "set Viscous 0"})
                ASSERT_TRUE(fresh.runLine(line).ok()) << line;
        }
        out.str("");
        std::ifstream script(folder + "described.txt");
        for (std::string line; std::getline(script, line);) {
            // Files go to the test's folder under their own names.
            for (const char* file : {"report.txt", "cp.txt", "polar.csv", "polar.txt"})
                if (line.ends_with(std::string(" ") + file))
                    line.replace(line.size() - std::strlen(file), std::string::npos, Path(file));
            const CommandResult r = fresh.runLine(line);
            ASSERT_TRUE(r.ok()) << line << ": " << r.message();
            EXPECT_TRUE(r.warning.empty()) << line << ": " << r.warning;
        }
        EXPECT_EQ(out.str(), Contents(folder + "out.txt"));
        for (const char* file : {"report.txt", "cp.txt", "polar.csv", "polar.txt"})
            EXPECT_EQ(Contents(Path(file)), Contents(folder + file)) << file;
    }
}

// The sweep keeps its columns and adds cdf, cdp and converged; a symmetric
// section gives mirrored rows, and the two parts of the drag add up to it.
TEST_F(BatchTest, CoupledSweepAddsItsColumns) {
    Run({"naca 0012", "points 160", "set Viscous 1"});
    out.str("");
    const CommandResult r = runner.runLine("sweep -1 1 1");
    ASSERT_TRUE(r.ok()) << r.message();
    std::istringstream text(out.str());
    std::string title, header;
    std::getline(text, title);
    std::getline(text, header);
    EXPECT_NE(title.find("coupled viscous solution, Ncrit 9"), std::string::npos) << title;
    EXPECT_EQ(header, std::string(SweepColumns) + ",cdf,cdp,converged");
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(text, line);)
        rows.push_back(Split(line));
    ASSERT_EQ(rows.size(), 3u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 13u);
        ASSERT_TRUE(row[12] == "0" || row[12] == "1");
        if (row[12] == "0") {
            // No coefficient of a point that did not converge.
            for (int c : {1, 3, 4, 5, 6, 10, 11})
                EXPECT_EQ(row[size_t(c)], "") << "column " << c;
            continue;
        }
        // cd = cdf + cdp within the rounding of the three six-digit cells.
        EXPECT_NEAR(std::stod(row[4]), std::stod(row[10]) + std::stod(row[11]), 1.5e-6) << row[0];
        for (int c : {5, 6}) {
            EXPECT_GE(std::stod(row[size_t(c)]), 0.0);
            EXPECT_LE(std::stod(row[size_t(c)]), 1.0);
        }
    }
    if (rows[0][12] == "1" && rows[2][12] == "1") {
        // Mirror images within the kernel's symmetry (lift 1e-4, drag and transition 0.5 %) and the cells' rounding.
        const auto at = [&](int row, int column) { return std::stod(rows[size_t(row)][size_t(column)]); };
        EXPECT_NEAR(at(0, 1), -at(2, 1), 1.5e-3);
        EXPECT_NEAR(at(0, 4), at(2, 4), 0.005 * at(2, 4) + 1e-6);
        EXPECT_NEAR(at(0, 5), at(2, 6), 0.005 + 1e-4); // upper transition at -1 is the lower one at +1
    }
    if (rows[1][12] == "1") {
        EXPECT_LT(std::abs(std::stod(rows[1][1])), 5e-4);
    }
}

// The thickness and friction graphs show the coupled layer, and `save` writes
// what they show: its stations, read back, are the solution's own numbers.
// The profile graphs stay those of the detailed layer.
TEST_F(BatchTest, SavedLayerGraphsHoldTheCoupledLayer) {
    Run({"naca 2412", "points 160", "set Viscous 1", "alpha 3"});
    ASSERT_EQ(Result("converged"), "1");
    const CoupledStore& c = runner.state().Coupled;
    const auto blocks = [&](const char* view) {
        Run({std::string("view ") + view, "save " + Path("layer.txt")});
        std::istringstream in(Contents(Path("layer.txt")));
        std::string line;
        std::getline(in, line);
        std::vector<std::vector<std::pair<double, double>>> found;
        while (std::getline(in, line))
            if (line.find("Points") != std::string::npos)
                found.emplace_back();
            else if (!found.empty()) {
                std::istringstream row(line);
                double a = 0, b = 0;
                row >> a >> b;
                found.back().push_back({a, b});
            }
        return found;
    };
    const auto same = [](const std::vector<std::pair<double, double>>& rows, const std::vector<double>& s,
                         const std::vector<double>& v) {
        ASSERT_EQ(rows.size(), s.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i].first, s[i], 6e-6);
            EXPECT_NEAR(rows[i].second, v[i], 6e-6) << i;
        }
    };
    const auto thickness = blocks("bl-upper-thickness");
    ASSERT_EQ(thickness.size(), 2u);
    same(thickness[0], c.Upper.s, c.Upper.deltaStar);
    same(thickness[1], c.Upper.s, c.Upper.theta);
    const auto friction = blocks("bl-lower-friction");
    ASSERT_EQ(friction.size(), 1u);
    same(friction[0], c.Lower.s, c.Lower.cf);
    Run({"view bl-upper-profiles", "save " + Path("layer.txt")});
    EXPECT_EQ(Contents(Path("layer.txt")).find("coupled"), std::string::npos);
}

// At 45 degrees the layer is separated over most of the section: no coupled
// solution converges there, and neither the result panel nor the sweep shows
// one as a result.
TEST_F(BatchTest, AnUnconvergedPointIsShownAsNotAvailable) {
    // Settings outside their ranges: a method that is not 0 or 1 is refused, the others pulled in.
    EXPECT_FALSE(runner.runLine("set Viscous 2").ok());
    const CommandResult pulled = runner.runLine("set Ncrit 30");
    EXPECT_TRUE(pulled.ok());
    EXPECT_NE(pulled.warning.find("Ncrit 30 is out of range"), std::string::npos) << pulled.warning;
    EXPECT_EQ(runner.state().Ncrit, 14);
    Run({"set Ncrit 9", "naca 0012", "set Viscous 1"});
    const CommandResult r = runner.runLine("alpha 45");
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_NE(r.notice.find("did not converge at 45"), std::string::npos) << r.notice;
    EXPECT_EQ(Result("converged"), "0");
    EXPECT_EQ(Result("cl"), "N/A");
    EXPECT_EQ(Result("cd"), "N/A");
    EXPECT_EQ(Result("cdf"), "N/A");
    out.str("");
    const CommandResult swept = runner.runLine("sweep 45 45 1");
    ASSERT_TRUE(swept.ok()) << swept.message();
    EXPECT_NE(swept.warning.find("did not converge at 45"), std::string::npos) << swept.warning;
    const std::string text = out.str();
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    const std::vector<std::string> row = Split(last.substr(0, last.size() - 1));
    ASSERT_EQ(row.size(), 13u) << last;
    EXPECT_EQ(row[12], "0");
    EXPECT_EQ(row[1], "");
    EXPECT_EQ(row[4], "");
}

} // namespace
} // namespace ribcraft
