// SPDX-License-Identifier: MIT
// Files the batch tool reads and writes: coordinate files in two layouts,
// the Save command's text layouts, the DXF outline and offscreen pictures.

#include <QImage>
#include <cmath>

#include "BatchFixture.h"
#include "batch/PicturePlugin.h"
#include "io/NumberFormat.h"

namespace ribcraft::test {
namespace {

TEST_F(BatchTest, SaveWritesTheCoordinatesOfTheOutline) {
    Run({"naca 2412", "alpha 4", "view coordinates", "save " + Path("coords.txt")});
    const FileLines f = ReadLines(Path("coords.txt"));
    ASSERT_EQ(f.lines.size(), 123u); // title, 2 headings, 2 x 60 rows
    EXPECT_TRUE(f.crlf);
    EXPECT_EQ(f.lines[0], "Coordinates for 2412");
    EXPECT_EQ(f.lines[1], "Upper Surface Coordinates (x,y) 60 Points");
    EXPECT_EQ(f.lines[62], "Lower Surface Coordinates (x,y) 60 Points");
    EXPECT_EQ(runner.state().ExportFileName, Path("coords.txt"));

    // Rows: x at column 0, y at column 14, six decimals; both blocks from the
    // leading edge (upper: points 61..120, lower: points 60 down to 1).
    const SharedState& s = runner.state();
    auto expectRow = [&](const std::string& row, int i) {
        ASSERT_GE(row.size(), 15u) << row;
        EXPECT_NEAR(Val(row.substr(0, 14)), s.SectionX[i], 5e-7) << row;
        EXPECT_NEAR(Val(row.substr(14)), s.SectionY[i], 5e-7) << row;
        EXPECT_EQ(row[13], ' ') << row; // y starts exactly at the second print zone
        EXPECT_NE(row[14], ' ') << row;
    };
    expectRow(f.lines[2], 61);
    expectRow(f.lines[61], 120);
    expectRow(f.lines[63], 60);
    expectRow(f.lines[122], 1);
    // Point 1, the trailing edge, ends the lower block; the upper block stops
    // one point short of it (the closing point N + 1 is not written).
    EXPECT_EQ(f.lines[122].substr(0, 8), "1.000000");
    EXPECT_LT(Val(f.lines[61]), 1.0);
}

TEST_F(BatchTest, SaveWritesTheCpDistributionOfTheCpView) {
    Run({"naca 0012", "alpha 2", "view cp", "save " + Path("cp.txt")});
    const FileLines f = ReadLines(Path("cp.txt"));
    ASSERT_EQ(f.lines.size(), 123u);
    EXPECT_TRUE(f.crlf);
    EXPECT_EQ(f.lines[0], "Surface Cp for: 0012 at 2 Deg.");
    EXPECT_EQ(f.lines[1], "Upper Surface Cp (x,Cp) 60 Points");
    EXPECT_EQ(f.lines[62], "Lower Surface Cp (x,Cp) 60 Points");
    const SharedState& s = runner.state();
    EXPECT_NEAR(Val(f.lines[2].substr(14)), s.SurfaceCp[61], 5e-7);
    EXPECT_NEAR(Val(f.lines[63].substr(14)), s.SurfaceCp[60], 5e-7);
    // The suction peak of a positive angle is on the upper surface.
    double upperMin = 1, lowerMin = 1;
    for (int i = 2; i <= 61; ++i)
        upperMin = std::min(upperMin, Val(f.lines[size_t(i)].substr(14)));
    for (int i = 63; i <= 122; ++i)
        lowerMin = std::min(lowerMin, Val(f.lines[size_t(i)].substr(14)));
    EXPECT_LT(upperMin, lowerMin - 0.2);

    Run({"points 340", "view coordinates", "save " + Path("fine.txt")});
    EXPECT_EQ(ReadLines(Path("fine.txt")).lines.size(), 343u);
}

TEST_F(BatchTest, DxfHoldsTheOutlineAsLines) {
    Run({"dxf " + Path("outline.dxf")});
    const FileLines f = ReadLines(Path("outline.dxf"));
    ASSERT_EQ(f.lines.size(), 1928u); // 4 + 120 entities of 16 lines (the last closes the outline) + 4
    EXPECT_TRUE(f.crlf);
    EXPECT_EQ(f.lines[1], "SECTION");
    EXPECT_EQ(f.lines[5], "LINE");
    EXPECT_EQ(f.lines.back(), "EOF");
    // The first entity starts at the trailing edge (x = 1).
    EXPECT_EQ(f.lines[8], " 10 ");
    EXPECT_NEAR(Val(f.lines[9]), 1.0, 1e-6);
}

TEST_F(BatchTest, PngIsDrawnAtTheRequestedSize) {
    Run({"naca 2412", "view cp", "png " + Path("cp.png") + " 320 240", "png " + Path("default.png")});
    QImage image(QString::fromStdString(Path("cp.png")));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 320);
    EXPECT_EQ(image.height(), 240);
    // Something was drawn: not every pixel has the background colour.
    const QRgb background = image.pixel(0, 0);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += image.pixel(x, y) != background;
    EXPECT_GT(drawn, 200);
    const QImage large(QString::fromStdString(Path("default.png")));
    EXPECT_EQ(large.size(), QSize(1200, 800));
}

// Without a usable picture plugin (none there, or a file that is no library)
// the painting commands fail with a message naming the file, write nothing
// and keep the state; the numeric commands go on.
TEST_F(BatchTest, PicturesWithoutThePluginFailAndNumbersGoOn) {
    const std::string notLibrary = Path("not-a-library.so");
    std::ofstream(notLibrary) << "text";
    PicturePlugin missing({Path("missing.so")}), broken({notLibrary});
    for (PicturePlugin* plugin : {&missing, &broken}) {
        runner.setPictures(plugin->source());
        Run({"naca 2412", "view cp"});
        const std::string before = ResultsText();
        for (const std::string& line : {"png " + Path("cp.png"), "templates " + Path("ribs.pdf") + " 6 4 2 0"}) {
            const CommandResult r = runner.runLine(line);
            EXPECT_FALSE(r.ok()) << line;
            EXPECT_NE(r.message().find(plugin == &missing ? Path("missing.so") : notLibrary), std::string::npos)
                << r.message();
        }
        EXPECT_FALSE(std::filesystem::exists(Path("cp.png")));
        EXPECT_FALSE(std::filesystem::exists(Path("ribs.pdf")));
        EXPECT_EQ(ResultsText(), before);
        Run({"alpha 3"});
        EXPECT_EQ(Result("alpha"), "3 Deg.");
    }
}

TEST_F(BatchTest, SeligAndCountedFilesOfOneSectionGiveTheSameResults) {
    Run({"alpha 4", "read " + Data("naca2412_selig.dat")});
    const std::string selig = ResultsText();
    EXPECT_EQ(runner.state().RawAirfoilFlag, 1);
    EXPECT_EQ(runner.state().AirfoilFileName, Data("naca2412_selig.dat"));
    EXPECT_EQ(Result("airfoil"), "NACA 2412 from file");

    Run({"naca 0012", "read " + Data("naca2412_counted.dat")});
    EXPECT_EQ(ResultsText(), selig);

    // The file holds 2412 itself: the file section's results stay close to
    // the generated section's (resampling costs a little accuracy).
    const double clFile = Val(Result("cl")), cdFile = Val(Result("cd"));
    Run({"naca 2412"});
    EXPECT_EQ(runner.state().RawAirfoilFlag, 0);
    EXPECT_NEAR(clFile, Val(Result("cl")), 0.01);
    EXPECT_NEAR(cdFile, Val(Result("cd")), 0.1 * cdFile);
}

// The coordinates the Save command writes read back (also without the last line end). A file
// section's listing reads back as the section it came from: saved again, every row agrees
// within 0.002 chord (the re-splining: the section routine's nose is the least x of its spline,
// a little off the file's farthest point, which turns the chord by a few hundredths of a degree). A NACA section's
// listing is a file on its farthest-point chord when read (its nose points lie ahead of x = 0): for 2412 that chord is
// turned by 0.2 degrees, 0.0035 chord at the trailing edge.
TEST_F(BatchTest, SavedCoordinatesReadBack) {
    const auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto worstRow = [&](const std::string& a, const std::string& b) {
        const FileLines fa = ReadLines(a), fb = ReadLines(b);
        EXPECT_EQ(fa.lines.size(), fb.lines.size());
        double worst = 0;
        for (size_t i = 2; i < std::min(fa.lines.size(), fb.lines.size()); ++i) {
            if (fa.lines[i].find("Surface") != std::string::npos) continue; // the lower heading
            worst = std::max(worst, std::fabs(Val(fa.lines[i].substr(14)) - Val(fb.lines[i].substr(14))));
            worst = std::max(worst, std::fabs(Val(fa.lines[i].substr(0, 14)) - Val(fb.lines[i].substr(0, 14))));
        }
        return worst;
    };
    for (const std::string& source : {"read " + Data("naca2412_selig.dat"), std::string("naca 2412")}) {
        SCOPED_TRACE(source);
        Run({source, "view coordinates", "save " + Path("first.txt")});
        const std::string name = runner.state().SectionName;
        const std::string text = slurp(Path("first.txt"));
        std::ofstream(Path("cut.txt"), std::ios::binary) << text.substr(0, text.size() - 2);
        for (const char* file : {"first.txt", "cut.txt"}) {
            Run({"read " + Path(file), "view coordinates", "save " + Path("again.txt")});
            EXPECT_EQ(runner.state().SectionName, name);
            EXPECT_LT(worstRow(Path("first.txt"), Path("again.txt")), source == "naca 2412" ? 4e-3 : 2e-3) << file;
        }
    }
}

// NACA 4412 as a Selig file from the published equations (nose points at x < 0) reads onto its
// farthest-point chord: trailing edge at y = 0 (it was at -0.003), the zero-lift angle that of
// the program's own NACA 4412 shifted by the turn between the two chords (0.2 degrees; the
// panel and thin-airfoil results print two decimals), the outline within that turn.
TEST_F(BatchTest, ASeligFileWithItsNoseAheadOfZeroIsPutOntoItsChord) {
    std::ofstream file(Path("4412.dat"));
    file << "NACA 4412 by formula\n";
    file.precision(7);
    const int n = 80;
    std::vector<std::pair<double, double>> upper, lower;
    for (int k = 0; k <= n; ++k) {
        const double x = 0.5 * (1 - std::cos(M_PI * k / n)), m = 0.04, p = 0.4;
        const double yt =
            0.6 * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
        const double yc =
            x < p ? m / (p * p) * (2 * p * x - x * x) : m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x);
        const double th = std::atan(x < p ? 2 * m / (p * p) * (p - x) : 2 * m / ((1 - p) * (1 - p)) * (p - x));
        upper.emplace_back(x - yt * std::sin(th), yc + yt * std::cos(th));
        lower.emplace_back(x + yt * std::sin(th), yc - yt * std::cos(th));
    }
    for (int k = n; k >= 0; --k)
        file << std::fixed << upper[size_t(k)].first << ' ' << upper[size_t(k)].second << '\n';
    for (int k = 1; k <= n; ++k)
        file << std::fixed << lower[size_t(k)].first << ' ' << lower[size_t(k)].second << '\n';
    file.close();

    Run({"naca 4412", "alpha 0"});
    const double nacaZeroLift = Val(Result("alpha_cl0"));
    const std::vector<float> nacaY = OutlineY();
    const CommandResult read = runner.runLine("read " + Path("4412.dat"));
    ASSERT_TRUE(read.ok()) << read.message();
    EXPECT_NE(read.notice.find("turned by 0.199 degrees"), std::string::npos) << read.notice;
    const double fileZeroLift = Val(Result("alpha_cl0"));
    EXPECT_NEAR(fileZeroLift, nacaZeroLift + 0.2, 0.1) << "file " << fileZeroLift << ", NACA " << nacaZeroLift;
    const std::vector<float> fileY = OutlineY();
    ASSERT_EQ(fileY.size(), nacaY.size());
    // The trailing edge on the chord (it was at -0.003), within what the section routine's own
    // nose (the least x of its spline, not a file point) moves it.
    EXPECT_NEAR(fileY[1], 0.0f, 5e-4);
    double worst = 0;
    for (size_t i = 1; i < fileY.size(); ++i)
        worst = std::max(worst, double(std::fabs(fileY[i] - nacaY[i])));
    EXPECT_LT(worst, 4e-3);
}

} // namespace
} // namespace ribcraft::test
