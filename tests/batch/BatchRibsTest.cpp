// SPDX-License-Identifier: MIT
// The batch tool's rib commands: rib files for cutters checked on the
// rasterised SVG, and the templates' page sizes.

#include "BatchFixture.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ribcraft::test {
namespace {

TEST_F(BatchTest, RibsSvgIsTrueToScaleWhenRasterised) {
    Run({"naca 2412", "ribs " + Path("rib.svg") + " 10 6 1 0.0625 in"});
    ASSERT_TRUE(std::filesystem::exists(Path("rib.svg")));
    if (std::system("rsvg-convert --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
    // At 100 dpi the 10-in chord is 1000 pixels; the outline's dark pixels span it
    // to within two pixels of line width and rounding. The label stands above the
    // rib, so only rows below the label are scanned.
    const std::string png = Path("rib.png");
    const std::string cmd =
        "rsvg-convert --dpi-x 100 --dpi-y 100 -b white -o '" + png + "' '" + Path("rib.svg") + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    const QImage img(QString::fromStdString(png));
    ASSERT_FALSE(img.isNull());
    const int labelRows = static_cast<int>((0.25 + 1.8 * 0.12) * 100) + 2;
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = labelRows; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200)
                left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
                bottom = std::max(bottom, y);
    EXPECT_NEAR(right - left, 1000, 2);
    EXPECT_NEAR(left, 25, 2); // the 0.25-in margin
    // NACA 2412 is 12 % thick: 1.2 in, with the camber a little more top to bottom.
    EXPECT_NEAR(bottom - top, 121, 3);
}

TEST_F(BatchTest, RibsRefusesBadValuesAndLeavesNoFile) {
    Run({"naca 2412"});
    for (const char* words : {"10 6 10000 0.0625", "10 -6 5 0.0625", "10 6 5 abc", "10 6 5 0.7", "10 6 5 0 ft"}) {
        const CommandResult r = runner.runLine("ribs " + Path("refused.dxf") + " " + std::string(words));
        EXPECT_FALSE(r.ok()) << words;
        EXPECT_FALSE(r.message().empty()) << words;
        EXPECT_FALSE(std::filesystem::exists(Path("refused.dxf"))) << words;
    }
}

TEST_F(BatchTest, TemplatesArePrintedOnTheChosenPageSize) {
    Run({"naca 2412"});
    const std::pair<const char*, const char*> pages[] = {
        {"", "612"}, {" letter", "612"}, {" a4", "595"}, {" a3", "842"}}; // widths in points
    for (const auto& [word, box] : pages) {
        const std::string pdf = Path("t.pdf");
        Run({"templates " + pdf + " 6 6 1 0 in" + word});
        QFile f(QString::fromStdString(pdf));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(text.contains(QRegularExpression(QString(R"(/MediaBox\s*\[\s*0 0 )") + box))) << word;
    }
    EXPECT_FALSE(runner.runLine("templates " + Path("x.pdf") + " 6 6 1 0 in legal").ok());
    // A count of ribs is whole, as for ribs: 5.5 is refused, not rounded to 6.
    const CommandResult half = runner.runLine("templates " + Path("half.pdf") + " 6 6 5.5 0");
    EXPECT_FALSE(half.ok());
    EXPECT_EQ(half.message(), "SECTIONS must be a whole number from 1 to 500: 5.5");
    EXPECT_FALSE(std::filesystem::exists(Path("half.pdf")));
    // Chords too small to cut: nothing written.
    const CommandResult tiny = runner.runLine("ribs " + Path("tiny.dxf") + " 1e-320 1e-320 5 0");
    EXPECT_FALSE(tiny.ok());
    EXPECT_NE(tiny.message().find("Root Chord must be at least"), std::string::npos) << tiny.message();
    EXPECT_FALSE(std::filesystem::exists(Path("tiny.dxf")));
}

TEST_F(BatchTest, TemplatePagesKeepAQuarterInchMarginClear) {
    Run({"naca 2412", "templates " + Path("margin.pdf") + " 30 20 3 0.06 in letter"});
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm is not installed";
    const std::string png = Path("margin");
    const std::string cmd = "pdftoppm -r 100 -png -aaVector no '" + Path("margin.pdf") + "' '" + png + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Every page of the three strips: nothing printed within 6 mm of the paper's edge.
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(png).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("margin-") || !name.ends_with(".png")) continue;
        ++pages;
        const QImage img(QString::fromStdString(entry.path().string()));
        ASSERT_FALSE(img.isNull());
        const int edge = static_cast<int>(6.0 / 25.4 * 100);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (x < edge || y < edge || x >= img.width() - edge || y >= img.height() - edge) {
                    ASSERT_GE(qGray(img.pixel(x, y)), 250) << name << " " << x << " " << y;
                }
            }
    }
    EXPECT_GE(pages, 3); // three strips, each over two sheets of rows
}

TEST_F(BatchTest, WingFileDrivesTemplatesAndNestedRibFiles) {
    // Without a wing the short forms say what they need.
    EXPECT_NE(runner.runLine("ribs " + Path("w.svg")).message().find("wing FILE"), std::string::npos);
    EXPECT_NE(runner.runLine("templates " + Path("w.pdf")).message().find("wing FILE"), std::string::npos);
    std::ofstream(Path("wing.json")) << R"({"format": "ribcraft-wing", "unit": "mm",
        "root": {"naca": "2412"}, "tip": {"naca": "0012"}, "root_chord": 254, "tip_chord": 152, "ribs": 7,
        "washout": 3, "chord_line": true, "jig_feet": true,
        "sheeting": {"top": 1.5, "bottom": 1.5}, "spars": [{"percent": 30, "width": 6, "depth": 6, "side": "both"}],
        "holes": {"count": 2, "share": 0.6}})";
    std::ofstream(Path("bad.json")) << R"({"format": "ribcraft-wing", "ribs": 0})";
    const CommandResult bad = runner.runLine("wing " + Path("bad.json"));
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.message().find("Number of Ribs"), std::string::npos) << bad.message();
    Run({"wing " + Path("wing.json"), "ribs " + Path("w.svg"), "ribs " + Path("w.dxf") + " sheet 400 200 4",
         "templates " + Path("w.pdf") + " a4", "wing-save " + Path("again.json")});
    for (const char* f : {"w.svg", "w.dxf", "w.pdf", "again.json"})
        EXPECT_GT(std::filesystem::file_size(Path(f)), 100u) << f;
    // The saved wing reads back the same.
    Run({"wing " + Path("again.json"), "wing-save " + Path("third.json")});
    std::ifstream a(Path("again.json")), b(Path("third.json"));
    const std::string ta((std::istreambuf_iterator<char>(a)), {}), tb((std::istreambuf_iterator<char>(b)), {});
    EXPECT_EQ(ta, tb);
    EXPECT_FALSE(runner.runLine("ribs " + Path("x.svg") + " sheet 100 50 4").ok()); // a rib larger than the sheet
    EXPECT_FALSE(std::filesystem::exists(Path("x.svg")));
}

} // namespace
} // namespace ribcraft::test
