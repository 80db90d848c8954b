// SPDX-License-Identifier: MIT
// What a script is told: quoted file names, values pulled into range, refused angles and
// windows, coordinate files in either order and files that cannot be a section.

#include <map>
#include <tuple>

#include "BatchFixture.h"
#include "app/dialogs/BoundaryLayerOptionsModel.h"
#include "app/dialogs/GridControlModel.h"

namespace ribcraft::test {
namespace {

// Runs a whole script; returns its exit status and what it printed on the error stream.
std::pair<int, std::string> runScript(BatchRunner& runner, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream err;
    const int status = runner.runScript(in, err);
    return {status, err.str()};
}

TEST_F(BatchTest, QuotedNamesAndPulledValuesAreReported) {
    const std::string spaced = Path("my wing #1.txt");
    const auto [status, err] = runScript(runner, "points 8   # too few\n"
                                                 "flap 150 90\n"
                                                 "flap 10 -5\n"
                                                 "view coordinates\n"
                                                 "save \"" +
                                                     spaced + "\"\n");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(err, "line 1: warning: PointCount 8 is out of range (20 to 340): 20 is used\n"
                   "line 2: warning: flap length 150 is out of range (0 to 50): 50 is used\n"
                   "line 2: warning: flap deflection 90 is out of range (-30 to 30): 30 is used\n");
    EXPECT_EQ(runner.state().PointCount, 20);
    EXPECT_EQ(ReadLines(spaced).lines.size(), 23u); // title, 2 headings, 2 x 10 rows

    const auto [unclosed, message] = runScript(runner, "save \"" + Path("never.txt") + "\n");
    EXPECT_EQ(unclosed, 1);
    EXPECT_EQ(message, "line 1: a quoted name has no closing quote\n");
    EXPECT_FALSE(std::filesystem::exists(Path("never.txt")));
}

TEST_F(BatchTest, BroadsideAnglesAndEmptyContourWindowsAreRefused) {
    Run({"alpha 4"});
    const std::string results = ResultsText();
    for (const char* angle : {"90", "-90", "90.0"}) {
        const CommandResult r = runner.runLine(std::string("alpha ") + angle);
        EXPECT_FALSE(r.ok()) << angle;
        EXPECT_EQ(r.message(),
                  "\"" + std::string(angle) + "\" is not a usable angle of attack: the previous solution is kept.");
        EXPECT_EQ(ResultsText(), results);
    }
    // Just short of broadside the angle itself is accepted (the boundary layer may then fail).
    EXPECT_EQ(runner.runLine("alpha 89.9").message().find("usable angle"), std::string::npos);

    Run({"set ContMinX -1", "set ContMaxX 1"});
    const CommandResult r = runner.runLine("set ContMaxX -1");
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message().find("the contour window would be empty"), std::string::npos) << r.message();
    EXPECT_EQ(runner.state().ContMaxX, 1.0);
    Run({"set ContMinY 0.5"});
    EXPECT_FALSE(runner.runLine("set ContMaxY 0.5").ok());
}

TEST_F(BatchTest, CoordinateFilesInEitherOrderReadAsTheSameSection) {
    Run({"alpha 4", "read " + Data("naca2412_selig.dat")});
    const std::string forward = ResultsText();
    for (const char* file : {"naca2412_selig_reversed.dat", "naca2412_counted_lower_first.dat"}) {
        Run({"naca 0012", "read \"" + Data(file) + "\""});
        EXPECT_EQ(ResultsText(), forward) << file;
    }

    // A file that cannot be a section: the reason on the second line, nothing kept.
    const auto [status, err] = runScript(runner, "\nread " + Data("open_trailing_edge.dat") + "\n");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err, "line 2: Error Reading Airfoil Data\nThe trailing edge is open by 4 chords.\n");
    EXPECT_EQ(ResultsText(), forward);
}

// The start-up section is solved only when a command first reads it. Whatever
// the first command is, the script must give what it gave with the start-up
// solution already there: the same outcome, output and files.
TEST_F(BatchTest, AScriptOpensAsIfTheStartUpSectionWereSolved) {
    const std::vector<std::string> firsts = {"naca 2412",
                                             "naca 99999",
                                             "read " + Data("naca2412_selig.dat"),
                                             "read " + Data("not_numbers.dat"),
                                             "points 80",
                                             "alpha 6",
                                             "alpha 24",
                                             "flap 25 15",
                                             "re 300000",
                                             "set VInf 30",
                                             "view cp",
                                             "view mesh",
                                             "view bl-upper-profiles",
                                             "reset-polar",
                                             "save @.txt",
                                             "dxf @.dxf",
                                             "report",
                                             "results",
                                             "sweep -4 4 2",
                                             "sweep -4 4 2 inviscid",
                                             "polar @.csv",
                                             "ribs @.dxf 10 6 1 0.0625 in",
                                             "png @.png 64 48"};
    const std::vector<std::string> probes = {"results", "report", "view cp", "save @.txt", "sweep 0 2 2"};
    // Every line of a session with '@' replaced by a file of its own; the outcome, the output and the files.
    const auto session = [&](bool solvedFirst, const std::string& first, const std::string& tag) {
        std::ostringstream text;
        BatchRunner r(text);
        r.setPictures([this]() -> ribcraft::Result<PictureCommands*> { return pictures.get(); });
        if (solvedFirst) (void)r.state();
        std::string log;
        int n = 0;
        std::vector<std::string> lines = {first};
        lines.insert(lines.end(), probes.begin(), probes.end());
        for (std::string line : lines) {
            const std::string file = Path(tag + std::to_string(n++));
            if (const size_t at = line.find('@'); at != std::string::npos) line.replace(at, 1, file);
            const CommandResult c = r.runLine(line);
            log +=
                std::to_string(c.ok()) + " " + c.message() + " | " + c.warning + " | " + c.notice + "\n" + text.str();
            text.str("");
            for (const char* ext : {".txt", ".dxf", ".csv", ".png"})
                if (std::ifstream in(file + ext, std::ios::binary); in)
                    log += std::string(std::istreambuf_iterator<char>(in), {}) + "\n";
        }
        return log;
    };
    for (const std::string& first : firsts)
        EXPECT_EQ(session(false, first, "lazy"), session(true, first, "eager")) << "first line: " << first;
}

// A value typed into a dialog and the same value given to a script end the
// same way: refused by both, or taken (pulled into range where it lies
// outside) to the same stored value.
TEST_F(BatchTest, ScriptsAndDialogsTakeEveryValueByTheSameRule) {
    Run({"naca 2412"});
    const SharedState start = runner.state();

    // The mesh dialog: values the mesh cannot be built with, and the slider at its end.
    SharedState window = start;
    GridControlModel mesh(window);
    mesh.setPointsAroundText("3");
    mesh.setPointsRadialText("2");
    mesh.setRadiusText("1.5");
    mesh.setSlider(GridControlModel::SliderMax);
    ASSERT_TRUE(mesh.ok().ok());
    for (const char* line : {"set MeshX 3", "set MeshY 2", "set OuterRadius 1.5", "set GridCluster 2"})
        Run({line});
    Run({"view mesh"});
    const SharedState& script = runner.state();
    EXPECT_TRUE(static_cast<const MeshInputs&>(script) == static_cast<const MeshInputs&>(window));
    EXPECT_EQ(script.MeshX, GridControlModel::MinPointsAround);
    EXPECT_EQ(script.OuterRadius, GridControlModel::MinRadius);

    // The boundary-layer options dialog, box by box.
    using Box = std::string BoundaryLayerOptionsModel::*;
    const std::vector<std::tuple<std::string, Box, const char*>> boxes = {
        {"re", &BoundaryLayerOptionsModel::reText, "re"},
        {"BlRough", &BoundaryLayerOptionsModel::roughnessText, "BlRough"},
        {"BlVelView", &BoundaryLayerOptionsModel::profileCountText, "BlVelView"},
        {"points", &BoundaryLayerOptionsModel::pointCountText, "PointCount"},
        {"BlPoints", &BoundaryLayerOptionsModel::blPointsText, "BlPoints"},
        {"BlLimit", &BoundaryLayerOptionsModel::gridHeightText, "BlLimit"},
        {"MaxCdSetting", &BoundaryLayerOptionsModel::maxCdText, "MaxCdSetting"},
    };
    const auto stored = [](const SharedState& s, const std::string& name) {
        const std::map<std::string, double> v = {{"re", s.re},
                                                 {"BlRough", s.BlRough},
                                                 {"BlVelView", s.BlVelView},
                                                 {"PointCount", s.PointCount},
                                                 {"BlPoints", s.BlPoints},
                                                 {"BlLimit", s.BlLimit},
                                                 {"MaxCdSetting", s.MaxCdSetting}};
        return v.at(name);
    };
    for (const auto& [command, box, name] : boxes) {
        for (const char* text : {"abc", "-1", "0", "0.4", "2", "5", "77", "5000", "2e9"}) {
            SCOPED_TRACE(command + " " + text);
            runner.state() = start;
            SharedState dialog = start;
            BoundaryLayerOptionsModel options(BoundaryLayerDialogGroupsOf(dialog));
            options.*box = text;
            const bool taken = options.ok().ok();
            const std::string line =
                command == "points" ? "points " + std::string(text) : "set " + command + " " + std::string(text);
            const CommandResult r = runner.runLine(line);
            // A script's line may still fail in its redraw (a boundary layer at a Reynolds number of 1000);
            // the value it was given is then the dialog's too.
            if (r.ok() || !taken) {
                EXPECT_EQ(r.ok(), taken) << r.message();
            }
            if (r.ok()) {
                EXPECT_EQ(stored(runner.state(), name), stored(dialog, name));
            }
        }
    }
}

// The panel solution depends on the section, the points, the flap and the
// angle only: a command that changes anything else solves nothing again.
TEST_F(BatchTest, OnlyTheSectionsOwnInputsSolveThePanelMethodAgain) {
    Run({"naca 2412", "alpha 4", "results"});
    const InputRevisions solved = runner.state().Inputs.Stamps.Panel.From;
    for (const char* line : {"re 300000", "set MaxCdSetting 40", "set BlLimit 60", "set MeshX 61", "view mesh",
                             "view report", "set VInf 30", "set FlowSeperationModel 1", "results"}) {
        Run({line});
        EXPECT_TRUE(runner.state().Inputs.Stamps.Panel.From == solved) << line;
    }
    Run({"points 160"});
    EXPECT_FALSE(runner.state().Inputs.Stamps.Panel.From == solved);
}

} // namespace
} // namespace ribcraft::test
