// SPDX-License-Identifier: MIT
// The Export Ribs dialog through Qt: its controls, the Tip Chord rule, a
// file written from the typed values with a notch, and refused values.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../plot/TestSection.h"
#include "gui/FrmExportRibs.h"
#include "gui/HelpWindow.h"

namespace ribcraft {
namespace {

namespace fs = std::filesystem;

// Selecting all before typing makes the keystrokes replace the box's text instead of appending to
// it. The box also receives real key events, so its edit signals fire as they would for a user.
void typeInto(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Each test gets a fresh SharedState holding the outline from test::FillEllipse, named "0012" so
// that titles and rib labels carry that name. The output file is deleted first, so a refused
// export can be checked by the file's absence.
struct ExportRibsDialog : ::testing::Test {
    SharedState st;
    fs::path file;
    void SetUp() override {
        ensureApp();
        test::FillEllipse(st, 40, 0.12);
        st.SectionName = "0012";
        // The output goes under the build tree; create_directories does nothing when the folder
        // already exists, and remove does nothing when there is no file.
        file = fs::path(RIBCRAFT_BINARY_DIR) / "test-output" / "dialog-ribs.svg";
        fs::create_directories(file.parent_path());
        fs::remove(file);
    }
};

TEST_F(ExportRibsDialog, WritesTheTypedRibsWithTheirNotchAndRefusesWhatCannotBeCut) {
    FrmExportRibs form(st, nullptr);
    // The title is built from SectionName, "0012" here, between "Export NACA " and " Ribs".
    EXPECT_EQ(form.windowTitle(), "Export NACA 0012 Ribs");
    // With messages off, each outcome is read back through lastStatus() instead of from a message
    // box.
    form.setShowMessages(false);
    form.setOutputPath(QString::fromStdString(file.string()));
    form.show();
    // Tip Chord starts disabled, and typing a rib count of 4 enables it. The starting units are
    // inches and the starting format is DXF; both are switched below.
    EXPECT_FALSE(child<QLineEdit>(&form, "txtTip")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>(&form, "optInches")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&form, "optDxf")->isChecked());

    typeInto(child<QLineEdit>(&form, "txtRibs"), "4");
    EXPECT_TRUE(child<QLineEdit>(&form, "txtTip")->isEnabled());
    typeInto(child<QLineEdit>(&form, "txtRoot"), "250");
    typeInto(child<QLineEdit>(&form, "txtTip"), "150");
    typeInto(child<QLineEdit>(&form, "txtSkin"), "1.5");
    child<QRadioButton>(&form, "optMillimetres")->click();
    child<QRadioButton>(&form, "optSvg")->click();
    child<QCheckBox>(&form, "chkNotch1")->setChecked(true);
    typeInto(child<QLineEdit>(&form, "txtNotchWidth1"), "6");
    typeInto(child<QLineEdit>(&form, "txtNotchDepth1"), "5");
    child<QComboBox>(&form, "cboNotchSide1")->setCurrentIndex(2); // both

    // Text where a number belongs, then a notch deeper than the tip rib is thick: refused, no file.
    typeInto(child<QLineEdit>(&form, "txtSkin"), "thin");
    // Command1 is the dialog's OK. Its status message quotes the offending text exactly as typed.
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(form.lastStatus().message(), "Skin Thickness is not a number: \"thin\"");
    typeInto(child<QLineEdit>(&form, "txtSkin"), "1.5");
    // The depth is 19 mm on both sides, so the message names notch 1 twice: once as top and once
    // as bottom. It reports millimetres because that unit was chosen. Only the prefix up to "rib
    // #" is matched, so the rib number is left open.
    typeInto(child<QLineEdit>(&form, "txtNotchDepth1"), "19");
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    EXPECT_NE(
        form.lastStatus().message().find("Spar notches 1 (top, 19.0 mm. deep) and 1 (bottom, 19.0 mm. deep) on rib #"),
        std::string::npos)
        << form.lastStatus().message();
    // A refused OK keeps the dialog open and writes nothing.
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(fs::exists(file));

    // Command3 opens help as a child of the dialog, showing the ribs page.
    QTest::mouseClick(child<QPushButton>(&form, "Command3"), Qt::LeftButton);
    auto* help = form.findChild<HelpWindow*>();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->currentPage(), "ribs.html");

    // With the depth back at 5 mm the same values pass, and the dialog is accepted.
    typeInto(child<QLineEdit>(&form, "txtNotchDepth1"), "5");
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(form.lastStatus().ok()) << form.lastStatus().message();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The SVG's size attributes carry millimetre units. Rib #4 of 4 sits at 100 % span and carries
    // the typed tip chord of 150 mm, printed with two decimals.
    EXPECT_NE(text.str().find("height=\""), std::string::npos);
    EXPECT_NE(text.str().find("mm\" viewBox="), std::string::npos);
    EXPECT_NE(text.str().find("0012 Airfoil #4: chord = 150.00 mm.;  span location = 100.0 %"), std::string::npos);
}

// The first dialog is never shown. Its widgets still take typed text and clicks, and its OK still
// writes the file.
TEST_F(ExportRibsDialog, ReopensWithTheLastValuesAndProposesANamedFileWithItsExtension) {
    FrmExportRibs first(st, nullptr);
    first.setShowMessages(false);
    first.setOutputPath(QString::fromStdString(file.string()));
    typeInto(child<QLineEdit>(&first, "txtRibs"), "7");
    typeInto(child<QLineEdit>(&first, "txtRoot"), "254");
    typeInto(child<QLineEdit>(&first, "txtTip"), "152");
    typeInto(child<QLineEdit>(&first, "txtSkin"), "1.5");
    child<QRadioButton>(&first, "optMillimetres")->click();
    child<QRadioButton>(&first, "optSvg")->click();
    child<QCheckBox>(&first, "chkNotch2")->setChecked(true);
    typeInto(child<QLineEdit>(&first, "txtNotchWidth2"), "6");
    typeInto(child<QLineEdit>(&first, "txtNotchDepth2"), "4");
    child<QComboBox>(&first, "cboNotchSide2")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(&first, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(first.lastStatus().ok()) << first.lastStatus().message();

    // The window passes the accepted dialog's values to the next one, whatever the section is now.
    st.SectionName = "My wing: root/tip?";
    // The third argument hands over the first dialog's model. Every box, choice and notch setting
    // comes back from it, while the title follows the current section name.
    FrmExportRibs again(st, nullptr, &first.model());
    EXPECT_EQ(again.windowTitle(), "Export NACA My wing: root/tip? Ribs");
    EXPECT_EQ(child<QLineEdit>(&again, "txtRibs")->text(), "7");
    EXPECT_EQ(child<QLineEdit>(&again, "txtRoot")->text(), "254");
    EXPECT_EQ(child<QLineEdit>(&again, "txtTip")->text(), "152");
    EXPECT_TRUE(child<QLineEdit>(&again, "txtTip")->isEnabled());
    EXPECT_EQ(child<QLineEdit>(&again, "txtSkin")->text(), "1.5");
    EXPECT_TRUE(child<QRadioButton>(&again, "optMillimetres")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(&again, "optSvg")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&again, "chkNotch2")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&again, "txtNotchDepth2")->text(), "4");
    EXPECT_EQ(child<QComboBox>(&again, "cboNotchSide2")->currentIndex(), 1);
    // The file dialog proposes a name the file system takes, and a name typed without an extension gets one.
    EXPECT_EQ(again.model().proposedFileName(), "My wing_ root_tip_ ribs.svg");
    // Only the last path component decides the result. "/tmp/wing" gains ".svg", a name already
    // ending in ".svg" is kept even with another dot before it, and a dot in a folder name does
    // not count as an extension.
    EXPECT_EQ(again.model().withExtension("/tmp/wing"), "/tmp/wing.svg");
    EXPECT_EQ(again.model().withExtension("/tmp/wing.cut.svg"), "/tmp/wing.cut.svg");
    EXPECT_EQ(again.model().withExtension("/tmp/my.folder/wing"), "/tmp/my.folder/wing.svg");
}

TEST_F(ExportRibsDialog, OpensAndSavesAWingFileAndWritesThatWingsRibs) {
    const fs::path dir = file.parent_path();
    const fs::path wingFile = dir / "dialog-wing.json";
    // The unnamed ofstream is destroyed at the end of the statement, which flushes and closes the
    // file before the dialog reads it.
    std::ofstream(wingFile) << R"({"format": "ribcraft-wing", "unit": "mm", "root": {"naca": "2412"},
        "root_chord": 240, "tip_chord": 160, "ribs": 5, "washout": 2, "chord_line": true,
        "sheeting": {"top": 1.5, "bottom": 1.5},
        "spars": [{"percent": 30, "width": 6, "depth": 5, "side": "top", "depth_from": "bare", "taper": true}],
        "holes": {"count": 2, "share": 0.5}})";
    FrmExportRibs form(st, nullptr);
    form.setShowMessages(false);
    form.setWingPath(QString::fromStdString(wingFile.string()));
    form.setOutputPath(QString::fromStdString(file.string()));
    // Opening the wing fills the boxes from the file. Chords show one decimal (240 becomes
    // "240.0"), the rib count shows as an integer, and sheeting becomes Skin Thickness. The unit
    // "mm" selects millimetres, and the single spar turns on notch 1 with depth "5.0".
    QTest::mouseClick(child<QPushButton>(&form, "cmdOpenWing"), Qt::LeftButton);
    ASSERT_TRUE(form.lastStatus().ok()) << form.lastStatus().message();
    EXPECT_EQ(child<QLineEdit>(&form, "txtRoot")->text(), "240.0");
    EXPECT_EQ(child<QLineEdit>(&form, "txtTip")->text(), "160.0");
    EXPECT_EQ(child<QLineEdit>(&form, "txtRibs")->text(), "5");
    EXPECT_EQ(child<QLineEdit>(&form, "txtSkin")->text(), "1.5");
    EXPECT_TRUE(child<QRadioButton>(&form, "optMillimetres")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "chkNotch1")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&form, "txtNotchDepth1")->text(), "5.0");
    // A changed box goes into the saved wing; what the dialog does not show is kept.
    typeInto(child<QLineEdit>(&form, "txtRibs"), "6");
    const fs::path saved = dir / "dialog-wing-saved.json";
    // The wing is saved to a second path so the source file stays as written. The result is read
    // back through LoadWing rather than through the dialog.
    form.setWingPath(QString::fromStdString(saved.string()));
    QTest::mouseClick(child<QPushButton>(&form, "cmdSaveWing"), Qt::LeftButton);
    ASSERT_TRUE(form.lastStatus().ok()) << form.lastStatus().message();
    const Result<Wing> back = LoadWing(saved.string());
    ASSERT_TRUE(back.ok()) << back.status().message();
    // Only the rib count changed, to 6. Washout, the hole count and the spar's bare-surface and
    // taper flags are not shown in the dialog, yet they survive the save.
    EXPECT_EQ(back->ribs, 6);
    EXPECT_DOUBLE_EQ(back->washout, 2);
    EXPECT_EQ(back->holes, 2);
    ASSERT_EQ(back->spars.size(), 1u);
    EXPECT_TRUE(back->spars[0].fromBareSurface && back->spars[0].taper);
    // OK writes the wing's ribs: parts to cut and the engraved numbers.
    child<QRadioButton>(&form, "optSvg")->click();
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(form.lastStatus().ok()) << form.lastStatus().message();
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("<g id=\"cut\""), std::string::npos);
    // With the count changed to 6, the last rib is labelled "#6" at 100 % span.
    EXPECT_NE(text.str().find(">#6 100%</text>"), std::string::npos);
}

} // namespace
} // namespace ribcraft
