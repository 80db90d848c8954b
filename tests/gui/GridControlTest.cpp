// SPDX-License-Identifier: MIT
// The Grid Control dialog through Qt.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTest>

#include <cmath>

#include "app/SharedState.h"
#include "gui/GridControl.h"

namespace ribcraft {
namespace {

// Captions are compared through shown(), which drops the access-key '&'. The double spaces inside
// them are part of the caption.
TEST(GridControlForm, CaptionsListsAndStartValues) {
    ensureApp();
    SharedState s;
    GridControl form(s, nullptr);
    EXPECT_EQ(form.windowTitle(), "Grid Control");
    EXPECT_EQ(shown(child<QLabel>(&form, "Label1")->text()), "Number of  Points Around Airfoil");
    EXPECT_EQ(shown(child<QLabel>(&form, "Label2")->text()), "Number of Points in Radial  Direction");
    EXPECT_EQ(shown(child<QLabel>(&form, "Label3")->text()), "Outer Circle Radius");
    EXPECT_EQ(child<QLabel>(&form, "Label4")->text(), "Less Points");
    EXPECT_EQ(child<QLabel>(&form, "Label5")->text(), "More Points");
    EXPECT_EQ(child<QGroupBox>(&form, "Frame1")->title(), "Grid Clustering Near Airfoil");
    auto* combo1 = child<QComboBox>(&form, "Combo1");
    // The lists hold 18, 8 and 9 entries, starting at 41, 21 and 10. The slider starts at 49 out
    // of 100.
    EXPECT_EQ(combo1->count(), 18);
    EXPECT_EQ(combo1->currentText(), "41");
    EXPECT_EQ(child<QComboBox>(&form, "Combo2")->count(), 8);
    EXPECT_EQ(child<QComboBox>(&form, "Combo2")->currentText(), "21");
    EXPECT_EQ(child<QComboBox>(&form, "Combo3")->count(), 9);
    EXPECT_EQ(child<QComboBox>(&form, "Combo3")->currentText(), "10");
    auto* slider = child<QSlider>(&form, "Slider1");
    EXPECT_EQ(slider->value(), 49);
    EXPECT_EQ(slider->maximum(), 100);
    EXPECT_EQ(child<QPushButton>(&form, "Command1")->text(), "OK");
    EXPECT_EQ(child<QPushButton>(&form, "Command2")->text(), "Cancel");
}

TEST(GridControlForm, OkTakesTypedAndListedValues) {
    ensureApp();
    SharedState s;
    GridControl form(s, nullptr);
    auto* combo1 = child<QComboBox>(&form, "Combo1");
    // Combo1 is editable, so 77 can be typed even though it is not among the listed entries.
    combo1->lineEdit()->selectAll();
    QTest::keyClicks(combo1->lineEdit(), "77");
    // Combo3's last entry, index 8, gives an outer radius of 20. Combo2 is left alone and keeps
    // MeshY at 21.
    child<QComboBox>(&form, "Combo3")->setCurrentIndex(8);
    child<QSlider>(&form, "Slider1")->setValue(100);
    QTest::mouseClick(child<QPushButton>(&form, "Command1"), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(s.MeshX, 77);
    EXPECT_EQ(s.MeshY, 21);
    EXPECT_EQ(s.OuterRadius, 20);
    // The slider at its maximum of 100 gives exactly exp(0.1).
    EXPECT_DOUBLE_EQ(s.GridCluster, std::exp(0.1));
    EXPECT_FALSE(form.cancelled());
}

TEST(GridControlForm, CancelAndEscapeLeaveTheMeshAlone) {
    ensureApp();
    SharedState s;
    GridControl form(s, nullptr);
    // The last of Combo1's 18 entries is picked and then cancelled, so MeshX stays at the default
    // 41.
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(17);
    QTest::mouseClick(child<QPushButton>(&form, "Command2"), Qt::LeftButton);
    EXPECT_TRUE(form.cancelled());
    EXPECT_EQ(s.MeshX, 41);
    GridControl second(s, nullptr);
    second.show();
    // Escape on a shown dialog also counts as cancelled. The exact comparison shows that
    // GridCluster keeps its stored 1.05 untouched.
    QTest::keyClick(&second, Qt::Key_Escape);
    EXPECT_TRUE(second.cancelled());
    EXPECT_EQ(s.GridCluster, 1.05);
}

// Over a main window at the screen's corner the dialog is moved back inside
// the screen's free area (it would stick out at the left and top).
TEST(GridControlForm, IsMovedBackInsideTheScreen) {
    ensureApp();
    SharedState s;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first owner sits 300 px beyond the top-left of the free area. The second starts 20 px
    // inside the bottom-right corner, so a dialog placed there would run past the right and bottom
    // edges.
    for (const QPoint corner : {area.topLeft() - QPoint(300, 300), area.bottomRight() - QPoint(20, 20)}) {
        QWidget owner;
        owner.setGeometry(QRect(corner, QSize(120, 80)));
        GridControl form(s, &owner);
        // The frame is read straight after construction, without show(), so the dialog must
        // already be placed inside the area when the constructor returns.
        const QRect placed = form.frameGeometry();
        EXPECT_TRUE(area.contains(placed))
            << placed.x() << "," << placed.y() << " in " << area.width() << "x" << area.height();
    }
}

} // namespace
} // namespace ribcraft
