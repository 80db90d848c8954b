// SPDX-License-Identifier: MIT
// The main window during long work: the polar runs beside the interface
// thread, the window keeps answering, Cancel leaves the state exactly as it
// was; and the keyboard reaches every menu item by an access key of its own.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <set>
#include <vector>

#include "app/PolarSweep.h"
#include "gui/Form1.h"

namespace ribcraft {
namespace {

struct AppBeforeWindow {
    AppBeforeWindow() { ensureApp(); }
};

struct PolarWindow : AppBeforeWindow {
    // A shown window on a 340-point NACA 2412, the longest polar the options offer.
    PolarWindow() {
        form.setShowNotices(false);
        form.resize(1000, 700);
        form.show();
        QApplication::processEvents();
        SharedState& s = form.state();
        s.SectionName = "2412";
        s.SurfacePoints = 170;
        s.PointCount = 340;
        form.Command1_Click();
    }
    Form1 form;
};

// Processes events for about ms milliseconds.
void Spin(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

TEST(LongWork, CancelledPolarLeavesTheStateByteIdentical) {
    PolarWindow w;
    Form1& f = w.form;
    f.menus().mnuPolar->trigger();
    ASSERT_TRUE(f.longWorkRunning());
    const SharedState before = f.state();
    auto* progress = f.findChild<QProgressBar*>("workProgress");
    auto* cancel = f.findChild<QPushButton*>("workCancel");
    ASSERT_TRUE(progress && cancel);
    EXPECT_TRUE(cancel->isVisible());
    Spin(150); // the sweep is under way
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(f.longWorkRunning());
    EXPECT_FALSE(cancel->isVisible());
    Spin(100);
    EXPECT_TRUE(f.state() == before);
    // A mere redraw (a resize, a colour) does not start the cancelled polar again.
    f.Command1_Click();
    EXPECT_FALSE(f.longWorkRunning());
    EXPECT_TRUE(f.state() == before);
    EXPECT_EQ(f.state().PolarCount, 0);

    // Choosing the view again computes it, and the finished polar is taken back.
    f.menus().mnuPolar->trigger();
    ASSERT_TRUE(f.longWorkRunning());
    ASSERT_TRUE(f.finishLongWork());
    ASSERT_EQ(f.state().PolarCount, 1);
    EXPECT_EQ(ActivePolars(f.state())[0].PolarPoints(), PolarStore::SweepSize);
    EXPECT_EQ(ActivePolars(f.state())[0].Key.SurfacePoints, 170);
    EXPECT_TRUE(f.lastRedraw().ok()) << f.lastRedraw().message();
}

// While a 340-point polar runs, an event posted to the interface thread is
// handled within 100 ms (a generous bound: a frame is 16 ms) in 95 of 100
// round trips and none takes half a second (on a machine busy with other
// work the process itself is sometimes not scheduled), and the progress
// display moves. A window that computed the polar itself would answer once,
// after the whole sweep.
TEST(LongWork, InterfaceAnswersWhileThePolarRuns) {
    PolarWindow w;
    Form1& f = w.form;
    f.menus().mnuPolar->trigger();
    ASSERT_TRUE(f.longWorkRunning());
    auto* progress = f.findChild<QProgressBar*>("workProgress");
    ASSERT_NE(progress, nullptr);
    std::vector<qint64> times;
    int trips = 0, lastValue = -1, moves = 0;
    while (f.longWorkRunning() && trips < 2000) {
        QElapsedTimer t;
        t.start();
        bool answered = false;
        QTimer::singleShot(0, &f, [&answered] { answered = true; });
        while (!answered)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        times.push_back(t.elapsed());
        ++trips;
        if (progress->value() != lastValue) ++moves, lastValue = progress->value();
        QThread::msleep(5);
    }
    ASSERT_TRUE(f.finishLongWork());
    EXPECT_GT(trips, 5); // the polar ran long enough to be measured
    std::sort(times.begin(), times.end());
    EXPECT_LT(times[size_t(0.95 * double(times.size() - 1))], 100) << trips << " round trips";
    EXPECT_LT(times.back(), 500) << "slowest of " << trips << " round trips";
    EXPECT_GE(moves, 2); // the display moved at least once after the start, however fast the polar ran
    EXPECT_EQ(f.state().PolarCount, 1);
}

void ExpectUniqueAccessKeys(QWidget* menu, const std::string& where) {
    std::set<QChar> seen;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        const QChar key = AccessKeyOf(a->text());
        const std::string name = where + " > " + a->text().toStdString();
        EXPECT_FALSE(key.isNull()) << name << " has no access key";
        EXPECT_TRUE(seen.insert(key).second) << name << " repeats an access key";
        if (QMenu* sub = a->menu()) ExpectUniqueAccessKeys(sub, name);
    }
}

TEST(Keyboard, EveryMenuItemHasItsOwnAccessKey) {
    ensureApp();
    Form1 f;
    ExpectUniqueAccessKeys(f.menuBar(), "menu bar");
    ExpectUniqueAccessKeys(f.menus().mnuColor, "Color");
    // Alt+F is the File menu's alone.
    EXPECT_EQ(AccessKeyOf(f.menus().mnuFile->title()), QChar('f'));
    EXPECT_NE(AccessKeyOf(f.menus().mnuAirfoils->title()), QChar('f'));
    // After Show Points turns into Hide Points, the item still has its key.
    f.menus().mnuShowPoints->trigger();
    ExpectUniqueAccessKeys(f.menus().mnuOptionsMenu, "Options");
}

// The check marks show the view on screen, whatever command chose it, and a
// cancelled NACA dialog leaves the series marks as they were.
TEST(MainWindowChecks, CheckMarksFollowTheViewAndTheSection) {
    PolarWindow w;
    Form1& f = w.form;
    const MainMenus& m = f.menus();
    m.mnuCp->trigger();
    EXPECT_TRUE(m.mnuCp->isChecked());
    for (QAction* view : {m.mnuBlUpperProfiles, m.mnuReport, m.mnuPolar, m.mnuCoordinates}) {
        view->trigger();
        f.CancelLongWork();
        EXPECT_FALSE(m.mnuCp->isChecked()) << view->text().toStdString();
        const auto views = m.checkedViews();
        const int checked = int(std::count_if(views.begin(), views.end(), [](QAction* a) { return a->isChecked(); }));
        EXPECT_EQ(checked, f.state().VFlag == 7 ? 1 : 0) << view->text().toStdString();
    }
    EXPECT_TRUE(m.Digit4->isChecked());
    AnswerNextDialog("Cancel");
    m.Digit5->trigger();
    EXPECT_FALSE(m.Digit5->isChecked());
    EXPECT_TRUE(m.Digit4->isChecked());
}

} // namespace
} // namespace ribcraft
