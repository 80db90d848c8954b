// SPDX-License-Identifier: MIT
// Checking typed dialog values before OK: what is refused, what is pulled
// into range (and that a pulled box then passes and gives what OK gives),
// the recent-files list and the proposed file names.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "app/FileCommands.h"
#include "app/RecentFiles.h"
#include "app/SharedState.h"
#include "app/dialogs/AngleDialogModel.h"
#include "app/dialogs/BoundaryLayerOptionsModel.h"
#include "app/dialogs/ExportViewModel.h"
#include "app/dialogs/FieldCheck.h"
#include "app/dialogs/GridControlModel.h"
#include "app/dialogs/OptionsDialogModel.h"
#include "io/AsciiExport.h"

namespace ribcraft {
namespace {

// TypedNumber must read the whole text as one finite number: surrounding spaces, a sign, an
// exponent and a bare leading or trailing point pass, but leftovers ("12abc"), a doubled sign, a
// comma, an exponent with no digits before it, a lone point, the words nan and inf, and a value
// that overflows to infinity ("1e999") give no value.
TEST(DialogCheck, TypedNumberTakesOnlyAWholeFiniteNumber) {
    for (const char* good : {"12", " -0.5 ", "1e5", "+3", ".5", "5.", "-.25"})
        EXPECT_TRUE(TypedNumber(good).has_value()) << good;
    EXPECT_DOUBLE_EQ(*TypedNumber(" -0.5 "), -0.5);
    EXPECT_DOUBLE_EQ(*TypedNumber("1e5"), 1e5);
    for (const char* bad : {"", "  ", "abc", "12abc", "1e999", "nan", "inf", "--1", "+-1", "1,5", "e5", "."})
        EXPECT_FALSE(TypedNumber(bad).has_value()) << bad;
}

// Every count from -50 to 400 typed into the options dialog: not positive is
// refused; outside 20..340 it is pulled with a note, and the pulled text
// passes and gives the SurfacePoints the unchecked rule gives the typed count.
TEST(DialogCheck, OptionsDialogOverItsWholeRange) {
    // A fresh SharedState and dialog for each count, so an OK from an earlier pass cannot change
    // what the next count starts from.
    for (int n = -50; n <= 400; ++n) {
        SharedState s;
        OptionsDialogModel d(s, s);
        const std::string typed = std::to_string(n);
        d.setCountText(typed);
        const DialogCheck c = d.check();
        // Zero and negative counts are refused outright, not pulled to 20, and the refusal names
        // the PointCount field; continue skips the pull checks that follow.
        if (n <= 0) {
            EXPECT_TRUE(c.refused()) << n;
            EXPECT_EQ(c.refusedField(), "PointCount");
            continue;
        }
        // Clean means neither refused nor pulled, so it must hold exactly for 20..340; for example
        // 19 is pulled to "20" and 341 to "340".
        const bool inside = n >= 20 && n <= 340;
        ASSERT_EQ(c.clean(), inside) << n;
        if (inside) continue;
        ASSERT_EQ(c.pulled().size(), 1u);
        EXPECT_EQ(c.pulled()[0].text, n < 20 ? "20" : "340");
        // The note quotes what was typed: for n = 400 the note must contain "400".
        EXPECT_NE(c.pulled()[0].note.find(typed), std::string::npos) << c.pulled()[0].note;
        // Writing the pulled text back must give a clean check and a successful OK, so a pull
        // always lands on a value the dialog then accepts unchanged.
        d.setCountText(c.pulled()[0].text);
        EXPECT_TRUE(d.check().clean());
        EXPECT_TRUE(d.ok().ok());
        EXPECT_EQ(s.PointCount, n < 20 ? 20 : 340) << n;
    }
    // One dialog is reused for all three texts, so each refusal holds whatever the box held
    // before.
    SharedState s;
    OptionsDialogModel d(s, s);
    for (const char* bad : {"", "abc", "-40"}) {
        d.setCountText(bad);
        EXPECT_TRUE(d.check().refused()) << bad;
    }
}

TEST(DialogCheck, BoundaryLayerOptionsRefuseNonsenseAndPullTheRest) {
    // One row per case: a member pointer to the text box to overwrite, the text typed, the field
    // name the check must report, and the text it is pulled to.
    struct Case {
        std::string BoundaryLayerOptionsModel::*box;
        const char* typed;
        const char* field;
        const char* pulledTo; // nullptr: refused
    };
    // From these rows: Reynolds numbers below 1000 are pulled up to 1000 and above 1e9 down to
    // 1000000000, while zero, negatives and non-numbers are refused.
    const Case cases[] = {
        {&BoundaryLayerOptionsModel::reText, "abc", "re", nullptr},
        {&BoundaryLayerOptionsModel::reText, "-5", "re", nullptr},
        {&BoundaryLayerOptionsModel::reText, "0", "re", nullptr},
        {&BoundaryLayerOptionsModel::reText, "5", "re", "1000"},
        {&BoundaryLayerOptionsModel::reText, "1e12", "re", "1000000000"},
        {&BoundaryLayerOptionsModel::roughnessText, "-1", "BlRough", nullptr},
        {&BoundaryLayerOptionsModel::blPointsText, "9999", "BlPoints",
         nullptr}, // filled below: the largest the solver holds
        {&BoundaryLayerOptionsModel::gridHeightText, "abc", "BlLimit", nullptr},
        {&BoundaryLayerOptionsModel::gridHeightText, "0.5", "BlLimit", "1"},
        {&BoundaryLayerOptionsModel::pointCountText, "", "PointCount", nullptr},
        {&BoundaryLayerOptionsModel::maxCdText, "5000", "MaxCdSetting", "1000"},
    };
    // The blPoints row has nullptr in the table, but the loop replaces that with this text, so
    // "9999" is expected to be pulled to MaxBlPoints, not refused.
    const std::string maxBl = std::to_string(BoundaryLayerOptionsModel::MaxBlPoints);
    for (const Case& k : cases) {
        SharedState s;
        BoundaryLayerOptionsModel d(BoundaryLayerDialogGroupsOf(s));
        // Every case starts from the start-up values, which must already pass, so any refusal or
        // pull comes from the one box the case overwrites.
        EXPECT_TRUE(d.check().clean()) << "the start-up values pass";
        d.*k.box = k.typed;
        const DialogCheck c = d.check();
        // Only the blPoints row takes its expected pull from MaxBlPoints; every other row uses its
        // own pulledTo.
        const bool bl = k.box == &BoundaryLayerOptionsModel::blPointsText;
        const char* pulledTo = bl ? maxBl.c_str() : k.pulledTo;
        if (!pulledTo) {
            EXPECT_TRUE(c.refused()) << k.typed;
            EXPECT_EQ(c.refusedField(), k.field);
            continue;
        }
        // ASSERT rather than EXPECT, so that a refused case stops here before pulled()[0] is read.
        ASSERT_FALSE(c.refused()) << k.typed << ": " << c.message();
        ASSERT_EQ(c.pulled().size(), 1u) << k.typed;
        EXPECT_EQ(c.pulled()[0].field, k.field);
        EXPECT_EQ(c.pulled()[0].text, pulledTo);
        // Writing the pulled text back into the same box must make the whole dialog pass.
        d.*k.box = c.pulled()[0].text;
        EXPECT_TRUE(d.check().clean());
    }
}

TEST(DialogCheck, GridControlAngleAndExportSizes) {
    SharedState s;
    GridControlModel g(s);
    EXPECT_TRUE(g.check().clean());
    // Two boxes are out of range at once, so two pulls come back, listed with points-around first
    // and radius second: 500 becomes MaxPointsAround and radius 1 becomes 2.
    g.setPointsAroundText("500");
    g.setRadiusText("1");
    const DialogCheck c = g.check();
    ASSERT_EQ(c.pulled().size(), 2u);
    EXPECT_EQ(c.pulled()[0].text, std::to_string(GridControlModel::MaxPointsAround));
    EXPECT_EQ(c.pulled()[1].text, "2");
    // Zero radial points is refused with field MeshY, even though the other two boxes still hold
    // values that would be pulled.
    g.setPointsRadialText("0");
    EXPECT_EQ(g.check().refusedField(), "MeshY");

    // Angles are only accepted or refused, never pulled: -90..90 inclusive passes, and anything
    // past either end, even 90.001, is refused.
    for (const char* ok : {"0", "-90", "90", "12.5", "-3e1"})
        EXPECT_TRUE(AngleDialogModel::checkAngle(ok).clean()) << ok;
    for (const char* bad : {"99999", "90.001", "-91", "abc", "", "1e999"})
        EXPECT_TRUE(AngleDialogModel::checkAngle(bad).refused()) << bad;

    // The export sizes start at the values given to the constructor; a width of 50000 is pulled to
    // 20000, and a height that is not a number refuses the check while the width still needs
    // pulling.
    ExportViewModel e(640, 480);
    EXPECT_TRUE(e.check().clean());
    EXPECT_EQ(e.width(), 640);
    e.widthText = "50000";
    EXPECT_EQ(e.check().pulled().at(0).text, "20000");
    e.heightText = "x";
    EXPECT_TRUE(e.check().refused());
}

// The recent list against a plain oracle over a long random sequence of reads:
// the distinct files read last, newest first, at most MaxRecentFiles.
TEST(RecentFiles, KeepsTheNewestDistinctFilesNewestFirst) {
    // A fixed seed keeps the 500 reads reproducible, and drawing from only 12 paths makes repeated
    // reads of the same file frequent.
    std::mt19937 rng(7);
    std::vector<std::string> list, history;
    for (int step = 0; step < 500; ++step) {
        const std::string path = "/data/f" + std::to_string(rng() % 12) + ".dat";
        history.push_back(path);
        list = RecentFilesAfterReading(list, path);
        std::vector<std::string> expected;
        // The oracle walks the history newest first, keeps only the first sighting of each path
        // and stops once MaxRecentFiles are held.
        for (auto it = history.rbegin(); it != history.rend() && expected.size() < MaxRecentFiles; ++it)
            if (std::find(expected.begin(), expected.end(), *it) == expected.end()) expected.push_back(*it);
        ASSERT_EQ(list, expected) << step;
    }
    // The test expects the list to be full after 500 reads, so dropping one of its entries must
    // leave MaxRecentFiles - 1.
    list = RecentFilesWithout(list, list[3]);
    EXPECT_EQ(list.size(), MaxRecentFiles - 1);
    // Reading an empty path adds nothing, and an empty entry already in the list is dropped: {"",
    // "/a"} becomes {"/a"}.
    EXPECT_EQ(RecentFilesAfterReading({"", "/a"}, ""), std::vector<std::string>{"/a"});
}

TEST(FileNames, TheSectionNameBecomesASafeFileName) {
    EXPECT_EQ(SuggestedFileName("23012", ".dxf"), "23012.dxf");
    EXPECT_EQ(SuggestedFileName("MY 4412 SELIG", ".dxf"), "MY 4412 SELIG.dxf");
    // Slash, backslash, colon and asterisk each become an underscore; spaces and letter case
    // inside the name are kept.
    EXPECT_EQ(SuggestedFileName("a/b\\c:d*e", ".png"), "a_b_c_d_e.png");
    // Surrounding spaces are trimmed and "../x" becomes "_x", so the suggestion cannot step out of
    // the folder.
    EXPECT_EQ(SuggestedFileName("  ../x  ", ".dxf"), "_x.dxf");
    // An empty name, or one left with nothing after trimming and dropping dots, falls back to
    // "airfoil".
    EXPECT_EQ(SuggestedFileName("", ".dxf"), "airfoil.dxf");
    EXPECT_EQ(SuggestedFileName(" .. ", ".dxf"), "airfoil.dxf");
}

// Save in the listing views writes what the view shows, under its own title;
// the picture-only views have nothing to save and no title.
TEST(SaveText, FourierAndReportViewsWriteTheirText) {
    SharedState s;
    s.resetToStartup();
    // A[k] = 0.125k - 0.5 runs from A0 = -0.5 to A8 = 0.5, the two lines searched for below.
    for (int k = 0; k <= 8; ++k)
        s.A[k] = 0.125f * float(k) - 0.5f;
    // VFlag 9 is the Fourier view; its saved text must equal the listing lines joined with CR LF.
    s.VFlag = 9;
    const std::string fourier = AsciiFileText(s);
    EXPECT_EQ(fourier, JoinCrLf(FourierListingLines(std::span<const float, 9>(s.A, 9))));
    EXPECT_NE(fourier.find("   A0 = -0.500000\r\n"), std::string::npos) << fourier;
    EXPECT_NE(fourier.find("   A8 = 0.500000\r\n"), std::string::npos) << fourier;
    s.VFlag = 8;
    const std::string report = AsciiFileText(s);
    EXPECT_NE(report.find("Drag Coefficient"), std::string::npos) << report;
    EXPECT_EQ(*SaveDialogTitle(8, "23012"), "Save Report for 23012");
    EXPECT_EQ(*SaveDialogTitle(9, "23012"), "Save Fourier Coefficients for 23012");
    // Views 4 and 5 give empty text and an empty optional title, so Save has nothing to offer
    // there.
    for (int view : {4, 5}) {
        s.VFlag = view;
        EXPECT_EQ(AsciiFileText(s), "");
        EXPECT_FALSE(SaveDialogTitle(view, "23012").has_value());
    }
}

} // namespace
} // namespace ribcraft
