// SPDX-License-Identifier: MIT
// The coupled viscous solution in the window: chosen in the Aerodynamics
// Setting dialog, its polar runs beside the window, a cancelled run leaves no
// trace, and the drawn polar's legend names the method.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "app/PolarSweep.h"
#include "gui/Form1.h"
#include "plot/AnalysisViews.h"
#include "plot/RecordingSurface.h"

namespace ribcraft {
namespace {

void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(CoupledPolar, ChosenInTheDialogCancelledWithoutTraceAndNamedInTheLegend) {
    ensureApp();
    Form1 f;
    f.setShowNotices(false);
    f.resize(1000, 700);
    f.show();
    QApplication::processEvents();
    // A coarse outline keeps the sweep short; whether its points converge does not matter here.
    f.state().SectionName = "0012";
    f.state().SurfacePoints = 20;
    f.state().PointCount = 40;
    f.Command1_Click();

    // The dialog's polar tab: the further method and its Ncrit.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* coupled = dialog->findChild<QRadioButton*>("Option14");
        ASSERT_NE(coupled, nullptr);
        EXPECT_FALSE(coupled->isChecked());
        coupled->setChecked(true);
        auto* ncrit = dialog->findChild<QLineEdit*>("Text3");
        ASSERT_NE(ncrit, nullptr);
        ncrit->setText("7");
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
    });
    f.AeroSettingsCommand();
    ASSERT_EQ(f.state().Viscous, 1);
    EXPECT_EQ(f.state().Ncrit, 7);
    EXPECT_EQ(f.state().PolarSolution, 1); // the described method chosen before is kept for later
    ASSERT_TRUE(f.finishLongWork(120000)); // the coupled point of the current angle

    // Cancelled: the state is exactly as it was when the run started.
    f.menus().mnuPolar->trigger();
    ASSERT_TRUE(f.longWorkRunning());
    const SharedState before = f.state();
    auto* cancel = f.findChild<QPushButton*>("workCancel");
    ASSERT_NE(cancel, nullptr);
    Spin(100);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(f.longWorkRunning());
    Spin(100);
    EXPECT_TRUE(f.state() == before);
    EXPECT_EQ(f.state().PolarCount, 0);

    // Run to its end, the polar is kept with every angle and its legend names the method.
    f.menus().mnuPolar->trigger();
    ASSERT_TRUE(f.finishLongWork(300000));
    ASSERT_EQ(f.state().PolarCount, 1);
    const StoredPolar& polar = ActivePolars(f.state())[0];
    EXPECT_TRUE(polar.coupled());
    EXPECT_EQ(polar.PolarPoints(), 41);
    RecordingSurface target(1200, 800);
    PolarView(target, f.state());
    std::string legend;
    for (const auto& item : target.texts())
        legend += item.text + " ";
    EXPECT_NE(legend.find("coupled viscous, Ncrit 7"), std::string::npos) << legend;
    if (const int n = polar.unconvergedCount(); n > 0) {
        EXPECT_NE(legend.find(std::to_string(n) + " unconverged left out"), std::string::npos) << legend;
    }
}

} // namespace
} // namespace ribcraft
