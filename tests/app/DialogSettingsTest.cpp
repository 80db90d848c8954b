// SPDX-License-Identifier: MIT
// The angle, flap, options and coefficients dialogs' rules, the dialog
// protocol with the commands' after-dialog rules, and the help contexts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <set>

#include "app/Commands.h"
#include "app/Recompute.h"
#include "app/SharedState.h"
#include "app/dialogs/AngleDialogModel.h"
#include "app/dialogs/CoefficientsDialogModel.h"
#include "app/dialogs/DialogProtocol.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/FlapDialogModel.h"
#include "app/dialogs/HelpContexts.h"
#include "app/dialogs/OptionsDialogModel.h"

namespace ribcraft {
namespace {

// DecimalText drops trailing zeros but keeps the zero before the point.
TEST(DialogText, DecimalTextKeepsTheLeadingZeroAndRoundingIsHalfToEven) {
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(12), "12");
    EXPECT_EQ(DecimalText(0.5), "0.5");
    EXPECT_EQ(DecimalText(-0.25), "-0.25");
    EXPECT_EQ(DecimalText(-7), "-7");
    // RoundHalfEven sends ties to the even neighbour (37.5 to 38, 36.5 to 36, -2.5 to -2),
    // saturates values too large for int at INT_MAX, and gives 0 for NaN.
    EXPECT_EQ(RoundHalfEven(37.5), 38);
    EXPECT_EQ(RoundHalfEven(36.5), 36);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
}

// The dialog opens from AngleText; the slider rounds 4.5 half to even, giving 4.
TEST(AngleDialog, OpensFromTheAngleBoxAndClampsOnlyTheSlider) {
    SharedState s;
    s.AngleText = "4.5";
    AngleDialogModel d(s);
    EXPECT_DOUBLE_EQ(d.aoaDegrees(), 4.5);
    EXPECT_EQ(d.text(), "4.5");
    EXPECT_EQ(d.sliderPosition(), 4); // 4.5 rounds half to even

    // A typed 25 sets the angle and slider to 20, the end of the ±20 range, but the text box keeps
    // "25"; a non-number counts as 0.
    d.textChanged("25");
    EXPECT_DOUBLE_EQ(d.aoaDegrees(), 20);
    EXPECT_EQ(d.sliderPosition(), 20);
    EXPECT_EQ(d.text(), "25"); // the box is not rewritten
    d.textChanged("-300");
    EXPECT_EQ(d.sliderPosition(), -20);
    d.textChanged("abc");
    EXPECT_DOUBLE_EQ(d.aoaDegrees(), 0);
    EXPECT_EQ(d.sliderPosition(), 0);

    SharedState wide;
    wide.AngleText = "35";
    AngleDialogModel dw(wide);
    EXPECT_EQ(dw.text(), "35");
    EXPECT_EQ(dw.sliderPosition(), 20);
}

// OK stores the box text exactly as typed ("25"), not the clamped 20.
TEST(AngleDialog, OkAppliesTheTypedTextCancelLeavesTheAngleBox) {
    SharedState s;
    AngleDialogModel typed(s);
    typed.textChanged("25");
    EXPECT_TRUE(typed.ok().ok());
    EXPECT_EQ(s.AngleText, "25");

    // Moving the slider rewrites the box, so OK then stores "-7".
    AngleDialogModel slid(s);
    slid.sliderMoved(-7);
    EXPECT_EQ(slid.text(), "-7");
    EXPECT_DOUBLE_EQ(slid.aoaDegrees(), -7);
    EXPECT_TRUE(slid.ok().ok());
    EXPECT_EQ(s.AngleText, "-7");

    // Cancel leaves AngleText at the "-7" stored by the previous OK.
    AngleDialogModel cancelled(s);
    cancelled.sliderMoved(12);
    cancelled.cancel();
    EXPECT_EQ(s.AngleText, "-7");
    EXPECT_TRUE(cancelled.cancelled());
}

TEST(FlapDialog, OutOfRangeEntriesArePulledToTheEndsAndRewritten) {
    SharedState s;
    FlapDialogModel d(s, s.Texts);
    EXPECT_EQ(d.lengthText(), "0");
    EXPECT_EQ(d.deflectionText(), "0");

    // Deflection is held to -30..30 and length to 0..50; a clamped entry rewrites both its box and
    // its slider.
    d.deflectionTextChanged("-45");
    EXPECT_DOUBLE_EQ(s.FlapDeflection, -30);
    EXPECT_EQ(d.deflectionText(), "-30");
    EXPECT_EQ(d.deflectionSlider(), -30);
    d.deflectionTextChanged("31");
    EXPECT_EQ(d.deflectionText(), "30");

    d.lengthTextChanged("60");
    EXPECT_DOUBLE_EQ(s.FlapLength, 50);
    EXPECT_EQ(d.lengthText(), "50");
    d.lengthTextChanged("-5");
    EXPECT_DOUBLE_EQ(s.FlapLength, 0);
    EXPECT_EQ(d.lengthText(), "0");
    EXPECT_EQ(d.lengthSlider(), 0);

    // An in-range entry keeps its text as typed, while the slider shows the whole number 12.
    d.lengthTextChanged("12.5"); // in range: the box keeps the text
    EXPECT_EQ(d.lengthText(), "12.5");
    EXPECT_DOUBLE_EQ(s.FlapLength, 12.5);
    EXPECT_EQ(d.lengthSlider(), 12);

    d.lengthSliderMoved(33);
    EXPECT_EQ(d.lengthText(), "33");
    EXPECT_DOUBLE_EQ(s.FlapLength, 33);
    d.deflectionSliderMoved(-12);
    EXPECT_EQ(d.deflectionText(), "-12");
}

// RunDialog returns whether the lambda's dialog was accepted; the dialog's cancelled() result is
// passed through it.
TEST(FlapDialog, OkBuildsTheDisplaysFromTheTypedTextsAndTheCommandDerivesHingeAndAngle) {
    SharedState s;
    bool accepted = RunDialog(s, [&] {
        FlapDialogModel d(s, s.Texts);
        d.lengthTextChanged("20");
        d.deflectionTextChanged("10");
        EXPECT_TRUE(d.ok().ok());
        return d.cancelled();
    });
    // From length 20 %c, AfterFlapDialog derives the hinge at 1 - 20/100 = 0.8 and the angle as
    // 10·pi/180 = pi/18, about 0.1745329 rad.
    AfterFlapDialog(s, FlapPiMenu);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(s.Texts.FlapDeflectionText, "10 Deg.");
    EXPECT_EQ(s.Texts.FlapLengthText, "20 %c");
    // Exact: 0.8 and 10 deg = pi/18 rad; tolerance one float step.
    EXPECT_NEAR(s.HingeFraction, 0.8, 1e-7);
    EXPECT_NEAR(s.FlapAngleRad, std::numbers::pi / 18, 2e-8);
    EXPECT_NEAR(s.FlapAngleRad, 0.1745329, 1e-7);

    // The toolbar entry derives the same angle from a copy of the same settings.
    SharedState t = s;
    AfterFlapDialog(t, FlapPiToolBar);
    EXPECT_NEAR(t.FlapAngleRad, std::numbers::pi / 18, 2e-8);
}

// After a cancel, length and deflection are back to 20 and 10 with their display texts, and
// AfterFlapDialog still derives 0.8 and pi/18 from those restored values.
TEST(FlapDialog, CancelRestoresSettingsAndDisplaysButStillDerivesTheAngles) {
    SharedState s;
    s.FlapLength = 20;
    s.FlapDeflection = 10;
    s.Texts.FlapDeflectionText = "10 Deg.";
    s.Texts.FlapLengthText = "20 %c";
    bool accepted = RunDialog(s, [&] {
        FlapDialogModel d(s, s.Texts);
        d.lengthSliderMoved(45);
        d.deflectionSliderMoved(-25);
        d.cancel();
        return d.cancelled();
    });
    AfterFlapDialog(s, FlapPiToolBar);
    EXPECT_FALSE(accepted);
    EXPECT_DOUBLE_EQ(s.FlapLength, 20);
    EXPECT_DOUBLE_EQ(s.FlapDeflection, 10);
    EXPECT_EQ(s.Texts.FlapDeflectionText, "10 Deg.");
    EXPECT_EQ(s.Texts.FlapLengthText, "20 %c");
    EXPECT_NEAR(s.HingeFraction, 0.8, 1e-7);
    EXPECT_NEAR(s.FlapAngleRad, std::numbers::pi / 18, 2e-8);
}

// The list runs from 20 to 340 in steps of 40; the box opens with the start-up count of 120.
TEST(OptionsDialog, ListAndPresetFromThePointCount) {
    EXPECT_EQ(OptionsDialogModel::countList(),
              (std::vector<std::string>{"20", "60", "100", "140", "180", "220", "260", "300", "340"}));
    SharedState s;
    OptionsDialogModel d(s, s);
    EXPECT_EQ(d.countText(), "120");
}

// SurfacePoints is half the typed count rounded half to even, and PointCount is twice that, so 75
// gives 37.5, then 38, then 76; 77 gives 38.5, then 38, then 76; "101.2" gives 51 and 102.
TEST(OptionsDialog, OkHalvesTheCountHalfToEven) {
    struct Case {
        const char* typed;
        int h;
    };
    for (Case c : {Case{"340", 170}, Case{"75", 38}, Case{"70", 35}, Case{"77", 38}, Case{"20", 10}, Case{"120", 60},
                   Case{"101.2", 51}}) {
        SharedState s;
        OptionsDialogModel d(s, s);
        d.setCountText(c.typed);
        EXPECT_TRUE(d.ok().ok());
        EXPECT_EQ(s.SurfacePoints, c.h) << c.typed;
        EXPECT_EQ(s.PointCount, 2 * c.h) << c.typed;
    }
}

TEST(OptionsDialog, GuardPullsCountsOutsideTheListRangeToItsEndsAndRefusesNonsense) {
    // Without the guard "abc" or "0" would give no points at all and "1000"
    // an outline past the 400 entries of its arrays.
    for (const char* low : {"19", "2", "0.5"}) {
        SharedState s;
        const CommandResult r = SetPointCount(s, low);
        EXPECT_TRUE(r.ok()) << low;
        EXPECT_EQ(s.PointCount, 20) << low;
        EXPECT_NE(r.warning.find("is out of range (20 to 340): 20 is used"), std::string::npos) << r.warning;
    }
    // Counts above 340, up to 1e9, are held at 340, so the outline's PointCount + 1 entries stay
    // within cap::Outline.
    for (const char* high : {"341", "400", "1000", "1e9"}) {
        SharedState s;
        EXPECT_TRUE(SetPointCount(s, high).ok()) << high;
        EXPECT_EQ(s.PointCount, 340) << high;
        EXPECT_LE(s.PointCount + 1, cap::Outline);
    }
    // No number, or none greater than zero: refused, the count kept.
    for (const char* nonsense : {"0", "abc", "", "-60", "1e999"}) {
        SharedState s;
        OptionsDialogModel d(s, s);
        d.setCountText(nonsense);
        EXPECT_TRUE(d.check().refused()) << nonsense;
        EXPECT_FALSE(d.ok().ok()) << nonsense;
        EXPECT_EQ(s.PointCount, 120) << nonsense;
    }
}

// A cancelled dialog makes RunDialog return false and leaves the start-up 60 and 120 in place.
TEST(OptionsDialog, CancelKeepsTheCountAndTheProtocolStopsTheCommand) {
    SharedState s;
    bool accepted = RunDialog(s, [&] {
        OptionsDialogModel d(s, s);
        d.setCountText("340");
        d.cancel();
        return d.cancelled();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(s.SurfacePoints, 60);
    EXPECT_EQ(s.PointCount, 120);

    // A leftover DialogCancelled must not make the next accepted dialog count as cancelled.
    s.DialogCancelled = 1; // left over from an earlier cancel
    accepted = RunDialog(s, [&] {
        OptionsDialogModel d(s, s);
        d.setCountText("340");
        EXPECT_TRUE(d.ok().ok());
        return d.cancelled();
    });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(s.PointCount, 340);
}

// The first redraw clears NewFlag; choosing a NACA section then drops the file-section flag and
// sets NewFlag and NewGrid again.
TEST(DialogCommands, NacaAcceptanceDropsTheFileSectionAndMarksEverythingDirty) {
    SharedState s;
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_FALSE(NewFlag(s));
    s.RawAirfoilFlag = 1;
    ASSERT_TRUE(ChooseNacaSection(s, "2412").ok());
    EXPECT_EQ(s.RawAirfoilFlag, 0);
    EXPECT_TRUE(NewFlag(s));
    EXPECT_TRUE(NewGrid(s));
}

// AfterAngleDialog rebuilds AngleDisplay from AngleText after both OK and cancel.
TEST(DialogCommands, AngleDisplayFollowsTheAngleBoxAfterOkAndCancel) {
    SharedState s;
    EXPECT_EQ(s.Texts.AngleDisplay, AngleDisplayFor(s.AngleText)); // "0 Deg." at start-up
    bool accepted = RunDialog(s, [&] {
        AngleDialogModel d(s);
        d.sliderMoved(-7);
        EXPECT_TRUE(d.ok().ok());
        return d.cancelled();
    });
    AfterAngleDialog(s, accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(s.Texts.AngleDisplay, "-7 Deg.");

    s.AngleText = "3"; // typed into the box without Enter
    accepted = RunDialog(s, [&] {
        AngleDialogModel d(s);
        d.cancel();
        return d.cancelled();
    });
    AfterAngleDialog(s, accepted);
    EXPECT_FALSE(accepted);
    EXPECT_EQ(s.Texts.AngleDisplay, "3 Deg."); // nothing solved yet: the box is all there is
}

// The six result texts are copied in order: lift, drag, the two moments, centre of pressure and
// the zero-lift angle; captions 2 and 5 are pinned exactly as spelled.
TEST(CoefficientsDialog, CopiesTheSixResultTextsInCaptionOrder) {
    SharedState s;
    s.Texts.LiftText = "0.785";
    s.Texts.DragText = "0.0071";
    s.Texts.CmLeText = "-0.228";
    s.Texts.CmC4Text = "-0.031";
    s.Texts.XcpText = "29 %c";
    s.Texts.AlphaCl0Text = "-2.07 Deg.";
    CoefficientsDialogModel d(s.Texts);
    EXPECT_EQ(d.values, (std::array<std::string, 6>{"0.785", "0.0071", "-0.228", "-0.031", "29 %c", "-2.07 Deg."}));
    EXPECT_EQ(CoefficientsDialogModel::captions()[2], "Moment Coeffieient (L.E.)");
    EXPECT_EQ(CoefficientsDialogModel::captions()[5], "Angle for Cl = 0");
}

// Views 1 and 3 share context 60, and each of views 4, 5, 6, 7 and 10 has a context of its own;
// every other view, negatives included, falls back to the contents page, call HelpContents with 1.
TEST(HelpContexts, ContextHelpByViewAndPagesByCall) {
    EXPECT_EQ(ContextHelpFor(1), (HelpCall{HelpContext, 60}));
    EXPECT_EQ(ContextHelpFor(3), (HelpCall{HelpContext, 60}));
    EXPECT_EQ(ContextHelpFor(4), (HelpCall{HelpContext, 190}));
    EXPECT_EQ(ContextHelpFor(5), (HelpCall{HelpContext, 200}));
    EXPECT_EQ(ContextHelpFor(6), (HelpCall{HelpContext, 160}));
    EXPECT_EQ(ContextHelpFor(7), (HelpCall{HelpContext, 170}));
    EXPECT_EQ(ContextHelpFor(10), (HelpCall{HelpContext, 150}));
    for (int v : {0, 8, 9, 11, -1})
        EXPECT_EQ(ContextHelpFor(v), (HelpCall{HelpContents, 1})) << v;

    // An unknown context number or an unknown call kind (7) gives contents.html.
    EXPECT_EQ(HelpPageFor(HelpContents, 1), "contents.html");
    EXPECT_EQ(HelpPageFor(HelpContents, 10), "contents.html");
    EXPECT_EQ(HelpPageFor(HelpContext, 1), "contents.html");
    EXPECT_EQ(HelpPageFor(HelpContext, 10), "contents.html");
    EXPECT_EQ(HelpPageFor(HelpContext, 999), "contents.html");
    EXPECT_EQ(HelpPageFor(7, 20), "contents.html");
    // Every context in use has a page of its own.
    std::set<std::string> pages;
    // Each of the eleven contexts in use must give a page of its own, none of them contents.html.
    for (int c : {20, 30, 50, 60, 70, 90, 150, 160, 170, 190, 200})
        pages.insert(HelpPageFor(HelpContext, c));
    EXPECT_EQ(pages.size(), 11u);
    EXPECT_FALSE(pages.contains("contents.html"));
    EXPECT_EQ(HelpPageFor(HelpContext, HelpNaca4), "naca4.html");
    EXPECT_EQ(HelpResourcePath("naca4.html"), ":/help/naca4.html");
}

} // namespace
} // namespace ribcraft
