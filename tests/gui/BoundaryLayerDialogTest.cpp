// SPDX-License-Identifier: MIT
// The boundary-layer options dialog and the separation warning through Qt.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "app/dialogs/DialogProtocol.h"
#include "gui/FrmBlwarning.h"
#include "gui/FrmBoundaryLayer.h"

namespace ribcraft {
namespace {

// Builds the dialog on the state's groups, checks that each tab shows the start-up values, changes
// a control of every kind, presses OK and reads back what was stored in the state.
TEST(BoundaryLayerDialog, TabsShowTheStateAndOkStoresTheChoices) {
    ensureApp();
    SharedState s;
    frmBoundaryLayer form(BoundaryLayerDialogGroupsOf(s), nullptr);
    EXPECT_EQ(form.windowTitle(), "Boundary Layer Options");
    auto* tabs = child<QTabWidget>(&form, "SSTab1");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Reynolds Number");
    EXPECT_EQ(tabs->tabText(1), "Numerical Setting");
    EXPECT_EQ(tabs->tabText(2), "Polar Computation");
    EXPECT_EQ(child<QLineEdit>(&form, "Text1")->text(), "1000000");
    EXPECT_TRUE(child<QRadioButton>(&form, "Option3")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(&form, "Check1")->isChecked());
    auto* points = child<QComboBox>(&form, "Combo2");
    EXPECT_EQ(points->currentText(), "120");
    EXPECT_EQ(points->count(), 16);
    EXPECT_EQ(child<QComboBox>(&form, "Combo1")->count(), 20);
    EXPECT_TRUE(child<QRadioButton>(&form, "Option11")->isChecked()); // Truckenbrodt, PolarSolution 1

    child<QLineEdit>(&form, "Text1")->setText("500000");
    child<QRadioButton>(&form, "Option2")->setChecked(true);
    child<QCheckBox>(&form, "Check1")->setChecked(false);
    // The point count is stored whole and halved per surface: 340 gives PointCount 340 and
    // SurfacePoints 170.
    points->setCurrentText("340");
    child<QComboBox>(&form, "Combo3")->setCurrentText("64");
    child<QRadioButton>(&form, "Option4")->setChecked(true);
    child<QRadioButton>(&form, "Option8")->setChecked(true);
    child<QRadioButton>(&form, "Option10")->setChecked(true);
    // The lambda clicks Command1 (OK) and returns the form's Cancel flag; the test expects
    // RunDialog to report true, meaning accepted, when that flag is false.
    const bool accepted = RunDialog(s, [&] {
        QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
        return form.cancelled();
    });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(s.re, 500000);
    // Radio choices are stored as numbers: for example, Option10 replaces the start-up Option11
    // (PolarSolution 1) with PolarSolution 2.
    EXPECT_EQ(s.BlOptions, 2);
    EXPECT_EQ(s.DisplayBlasius, 0);
    EXPECT_EQ(s.SurfacePoints, 170);
    EXPECT_EQ(s.PointCount, 340);
    EXPECT_EQ(s.BlPoints, 64);
    EXPECT_EQ(s.FlowSeperationModel, 1);
    EXPECT_EQ(s.BlDisplayOpt, 3);
    EXPECT_EQ(s.PolarSolution, 2);
}

// Two dialogs on one state, one closed by the Cancel button after an edit and one by reject(), as
// Escape does; neither may write to the state.
TEST(BoundaryLayerDialog, CancelAndEscapeOnlyMarkTheDialogCancelled) {
    ensureApp();
    SharedState s;
    {
        frmBoundaryLayer form(BoundaryLayerDialogGroupsOf(s), nullptr);
        child<QLineEdit>(&form, "Text1")->setText("5");
        EXPECT_FALSE(RunDialog(s, [&] {
            QTest::mouseClick(child<QPushButton>(&form, "Command2"), Qt::LeftButton);
            return form.cancelled();
        }));
    }
    {
        frmBoundaryLayer form(BoundaryLayerDialogGroupsOf(s), nullptr);
        EXPECT_FALSE(RunDialog(s, [&] {
            form.reject();
            return form.cancelled();
        }));
    }
    // re is still the start-up 1000000, so the "5" typed before Cancel never reached the state.
    EXPECT_EQ(s.re, 1000000);
}

TEST(BoundaryLayerWarning, ExplainsTheSeparationLineByLine) {
    ensureApp();
    frmBlwarning form(nullptr);
    EXPECT_EQ(form.windowTitle(), "Boundary Seperation");
    // lines() is static: the test takes the expected text from it and checks that each label shows
    // the matching line.
    const QStringList lines = frmBlwarning::lines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], "Zephyrin is predicting seperation of the boundary layer.  The following are possible:");
    EXPECT_EQ(lines[3], "If there are numerical errors then do the following to increase the accuracy (this will "
                        "decrease the performance of the computations):");
    EXPECT_EQ(lines[7], "b.  The number of points in the boundary layer.");
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(child<QLabel>(&form, QString("Label%1").arg(i + 1).toLatin1().constData())->text(), lines[i]);
    auto* ok = child<QPushButton>(&form, "Command1");
    EXPECT_EQ(ok->text(), "OK");
    form.show();
    // The OK click must hide the warning; the form is not destroyed here.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace ribcraft
