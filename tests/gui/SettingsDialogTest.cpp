// SPDX-License-Identifier: MIT
// The angle, flap, options, coefficients and about dialogs through Qt.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/SharedState.h"
#include "app/dialogs/DialogProtocol.h"
#include "gui/Form10.h"
#include "gui/Form2.h"
#include "gui/Form6.h"
#include "gui/Form7.h"
#include "gui/Form8.h"
#include "gui/Splash.h"

namespace ribcraft {
namespace {

// Selecting the old text first makes the typed characters replace it, as a user's typing would;
// keyClicks alone would append to what the box already holds.
void typeInto(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST(SettingsDialogForms, Form6SliderWritesTheBoxAndOkAppliesTheTypedText) {
    ensureApp();
    SharedState s;
    Form6 form(s, nullptr);
    EXPECT_EQ(form.windowTitle(), "Angle of Attack");
    auto* slider = child<QSlider>(&form, "Slider1");
    auto* box = child<QLineEdit>(&form, "Text1");
    // Setting the slider in code still fires its value signal, so the box follows: -7 on the
    // slider reads "-7" in the box.
    slider->setValue(-7);
    EXPECT_EQ(box->text(), "-7");
    // Typing "25" moves the slider only as far as 20, yet the box keeps "25". The typed text, not
    // the slider, is what the AngleText check below expects after OK.
    typeInto(box, "25");
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(box->text(), "25");
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    // AfterAngleDialog(s, true) hands the accepted dialog's result to the state; both the angle
    // text and its " Deg." display are expected to carry the typed "25".
    AfterAngleDialog(s, true);
    EXPECT_EQ(s.AngleText, "25");
    EXPECT_EQ(s.Texts.AngleDisplay, "25 Deg.");
}

TEST(SettingsDialogForms, Form7ClampsRewritesAndOkSetsTheFlapDisplays) {
    ensureApp();
    SharedState s;
    Form7 form(s, s.Texts, nullptr);
    EXPECT_EQ(form.windowTitle(), "Adjust Flap");
    auto* deflection = child<QLineEdit>(&form, "Text2");
    // Unlike the angle dialog, "-45" here is rewritten in the box itself: both the box and Slider2
    // are pulled to -30.
    typeInto(deflection, "-45");
    EXPECT_EQ(deflection->text(), "-30");
    EXPECT_EQ(child<QSlider>(&form, "Slider2")->value(), -30);
    // Back to 10, so the deflection display checked after OK reads "10 Deg.".
    typeInto(deflection, "10");
    // A minus sign can be typed; a negative length is pulled to 0 (it used to
    // be refused, so "-5" became a 5 % flap).
    auto* length = child<QLineEdit>(&form, "Text1");
    // The minus sign reaches the box, and the negative length shows as "0" in the box at once;
    // FlapLength is also expected to be 0 before OK.
    typeInto(length, "-5");
    EXPECT_EQ(length->text(), "0");
    EXPECT_DOUBLE_EQ(s.FlapLength, 0);
    // The link also runs from slider to box: 20 on Slider1 shows "20" in Text1, and after OK it
    // becomes FlapLength 20 and the "20 %c" display.
    child<QSlider>(&form, "Slider1")->setValue(20);
    EXPECT_EQ(child<QLineEdit>(&form, "Text1")->text(), "20");
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(s.Texts.FlapDeflectionText, "10 Deg.");
    EXPECT_EQ(s.Texts.FlapLengthText, "20 %c");
    EXPECT_DOUBLE_EQ(s.FlapLength, 20);
    EXPECT_DOUBLE_EQ(s.FlapDeflection, 10);
}

TEST(SettingsDialogForms, Form8GuardsTheTypedCountAndCancelKeepsIt) {
    ensureApp();
    SharedState s;
    {
        Form8 form(s, s, nullptr);
        EXPECT_EQ(form.windowTitle(), "Options");
        auto* combo = child<QComboBox>(&form, "Combo1");
        // Nine counts are offered and 120 is the current one; setEditText then puts a count
        // outside the list into the editable combo.
        EXPECT_EQ(combo->count(), 9);
        EXPECT_EQ(combo->currentText(), "120");
        combo->setEditText("1000");
        // The first OK pulls the count to the largest offered and says so; the second takes it.
        QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
        // A result of 0 means the first OK did not accept. Instead it pulled 1000 down to 340,
        // named the typed value in CheckNote and left PointCount at 120.
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(combo->currentText(), "340");
        EXPECT_TRUE(child<QLabel>(&form, "CheckNote")->text().contains("1000"));
        EXPECT_EQ(s.PointCount, 120);
        QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    // Once the dialog is accepted, PointCount takes 340 and SurfacePoints takes half of it, 170.
    EXPECT_EQ(s.PointCount, 340);
    EXPECT_EQ(s.SurfacePoints, 170);

    // The second session changes both the count and a surface colour, then presses Command2. The
    // checks below expect neither change to reach s.
    bool accepted = RunDialog(s, [&] {
        Form8 form(s, s, nullptr);
        child<QComboBox>(&form, "Combo1")->setEditText("20");
        // Index 1 is the lower surface, as lowerPanelColor in the next test shows.
        form.setSurfaceColor(1, Qt::blue);
        QTest::mouseClick(child<QPushButton>(&form, "Command2"), Qt::LeftButton);
        return form.cancelled();
    });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(s.PointCount, 340);
    EXPECT_EQ(s.LowerColor, SharedState().LowerColor); // Cancel keeps the colours too
}

// The colour panels show the surfaces' colours; a colour chosen for either
// is taken as the nearest palette colour and used by the plots after OK.
TEST(SettingsDialogForms, Form8ColourPanelsChooseTheSurfaceColours) {
    ensureApp();
    SharedState s;
    s.resetToStartup();
    // Palette indices 0 and 14 are expected to show as black (0,0,0) and yellow (255,255,0) on the
    // two panels.
    s.UpperColor = 0, s.LowerColor = 14;
    Form8 form(s, s, nullptr);
    EXPECT_EQ(form.upperPanelColor(), QColor(0, 0, 0));
    EXPECT_EQ(form.lowerPanelColor(), QColor(255, 255, 0));
    // The zero-delay timer is queued before the click. The click opens a modal QColorDialog, and
    // that dialog's event loop then runs the timer, which sets (200,10,10) and then accepts or
    // rejects. Without the timer, the modal chooser would block the test.
    auto answerColourDialog = [](bool accept) {
        QTimer::singleShot(0, [accept] {
            auto* chooser = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            chooser->setCurrentColor(QColor(200, 10, 10));
            accept ? chooser->accept() : chooser->reject();
        });
    };
    answerColourDialog(false);
    QTest::mouseClick(child<QLabel>(&form, "Panel3D1"), Qt::LeftButton);
    EXPECT_EQ(form.upperPanelColor(), QColor(0, 0, 0));
    answerColourDialog(true);
    QTest::mouseClick(child<QLabel>(&form, "Panel3D1"), Qt::LeftButton);
    // (200,10,10) is taken as the nearest palette colour, pure red, which is index 12 in the state
    // after OK.
    EXPECT_EQ(form.upperPanelColor(), QColor(255, 0, 0)); // palette 12, the nearest
    answerColourDialog(true);
    QTest::mouseClick(child<QLabel>(&form, "Panel3D2"), Qt::LeftButton);
    // The lower panel, just chosen red through the chooser, is overridden directly: (10,20,140)
    // maps to palette 1, shown as (0,0,128).
    form.setSurfaceColor(1, QColor(10, 20, 140)); // nearest: palette 1, dark blue
    EXPECT_EQ(form.lowerPanelColor(), QColor(0, 0, 128));
    EXPECT_EQ(s.UpperColor, 0); // nothing is taken before OK
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(s.UpperColor, 12);
    EXPECT_EQ(s.LowerColor, 1);
}

TEST(SettingsDialogForms, Form10ShowsTheResultTextsAndForm2TheProductLine) {
    ensureApp();
    SharedState s;
    s.Texts.LiftText = "0.785";
    s.Texts.AlphaCl0Text = "-2.07 Deg.";
    Form10 coefficients(s.Texts, nullptr);
    EXPECT_EQ(child<QTabWidget>(&coefficients, "SSTab1")->tabText(0), "Theoretical (Thin Airfoil Theory)");
    // Indices 0 and 5 show the two texts set above. Indices 1 and 6 show what a default
    // SharedState's texts give: "0.0000" and an empty string.
    EXPECT_EQ(coefficients.valueText(0), "0.785");
    EXPECT_EQ(coefficients.valueText(1), "0.0000");
    EXPECT_EQ(coefficients.valueText(5), "-2.07 Deg.");
    EXPECT_EQ(coefficients.valueText(6), "");
    EXPECT_EQ(child<QLabel>(&coefficients, "Label5_3")->text(), "Moment Coeffieient (c/4)");

    Form2 about(nullptr);
    EXPECT_TRUE(child<QLabel>(&about, "Label1")->text().startsWith(" Ribcraft Version 1.0\n"));
}

TEST(StartUpWindow, ShowsItsPictureAndIsDismissedOnce) {
    ensureApp();
    Splash splash;
    EXPECT_EQ(splash.windowTitle(), "Zephyrin, Version 2.0");
    auto* picture = splash.findChild<SplashPicture*>("Picture1");
    ASSERT_NE(picture, nullptr);
    // grab() renders the widget into a pixmap even though it has not been shown yet.
    const QImage image = picture->grab().toImage();
    // The section is drawn light on the dark sky: both must be present.
    EXPECT_GT(qGray(image.pixel(image.width() / 2, image.height() * 47 / 100)), 180);
    EXPECT_LT(qGray(image.pixel(5, 5)), 90);

    splash.show();
    splash.dismiss();
    EXPECT_TRUE(splash.dismissed());
    EXPECT_FALSE(splash.isVisible());
    // After the first dismiss, showing and dismissing again leaves the window visible, so dismiss
    // acts only once.
    splash.show(); // a second dismiss does nothing
    splash.dismiss();
    EXPECT_TRUE(splash.isVisible());
}

} // namespace
} // namespace ribcraft
