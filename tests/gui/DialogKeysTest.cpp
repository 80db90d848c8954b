// SPDX-License-Identifier: MIT
// The keyboard of every dialog: each box is reached by an access key of the
// label (or single-box frame) that names it, no key twice in one dialog, and
// F1 opens the dialog's own help page.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <map>
#include <memory>

#include "gui/Form10.h"
#include "gui/Form2.h"
#include "gui/Form3.h"
#include "gui/Form4.h"
#include "gui/Form5.h"
#include "gui/Form6.h"
#include "gui/Form7.h"
#include "gui/Form8.h"
#include "gui/FrmBoundaryLayer.h"
#include "gui/FrmExportRibs.h"
#include "gui/GridControl.h"
#include "gui/HelpWindow.h"
#include "gui/MainMenus.h"

namespace ribcraft {
namespace {

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(SharedState&)> make;
    const char* helpPage;
};

std::vector<DialogCase> everyDialog() {
    return {
        {"Form2", [](SharedState&) { return std::make_unique<Form2>(); }, "contents.html"},
        {"Form3", [](SharedState& s) { return std::make_unique<Form3>(s); }, "templates.html"},
        {"Form4", [](SharedState& s) { return std::make_unique<Form4>(s, s); }, "naca4.html"},
        {"Form5", [](SharedState& s) { return std::make_unique<Form5>(s, s); }, "naca5.html"},
        {"Form6", [](SharedState& s) { return std::make_unique<Form6>(s); }, "angle.html"},
        {"Form7", [](SharedState& s) { return std::make_unique<Form7>(s, s.Texts); }, "flap.html"},
        {"Form8", [](SharedState& s) { return std::make_unique<Form8>(s, s); }, "options.html"},
        {"Form10", [](SharedState& s) { return std::make_unique<Form10>(s.Texts); }, "airfoil-views.html"},
        {"GridControl", [](SharedState& s) { return std::make_unique<GridControl>(s); }, "mesh.html"},
        {"frmBoundaryLayer",
         [](SharedState& s) { return std::make_unique<frmBoundaryLayer>(BoundaryLayerDialogGroupsOf(s)); },
         "boundary-layer.html"},
        {"FrmExportRibs", [](SharedState& s) { return std::make_unique<FrmExportRibs>(s); }, "ribs.html"},
    };
}

// A box the user types into: an editable line edit (not the one inside a
// list box) or an editable list box, enabled.
bool isTypingBox(const QWidget* w) {
    if (!w->isEnabled()) return false;
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly() && !qobject_cast<QComboBox*>(line->parentWidget());
    if (auto* list = qobject_cast<const QComboBox*>(w)) return list->isEditable();
    return false;
}

bool holds(const QWidget* owner, const QWidget* w) {
    return w && (owner == w || owner->isAncestorOf(w));
}

// A box in a table row is reached by the row's leading check box: its access
// key, then Tab along the row. The key of that check box, or null.
QChar rowKey(const QWidget* box) {
    const QWidget* owner = box->parentWidget();
    auto* grid = owner ? qobject_cast<QGridLayout*>(owner->layout()) : nullptr;
    if (!grid) return {};
    const int at = grid->indexOf(box);
    if (at < 0) return {};
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    QLayoutItem* first = grid->itemAtPosition(row, 0);
    auto* lead = first ? qobject_cast<QCheckBox*>(first->widget()) : nullptr;
    return lead ? AccessKeyOf(lead->text()) : QChar();
}

// Shows every page of a tabbed dialog in turn; `onPage` runs with each shown.
void forEachPage(QDialog* dialog, const std::function<void()>& onPage) {
    const QList<QTabWidget*> tabs = dialog->findChildren<QTabWidget*>();
    if (tabs.isEmpty()) {
        onPage();
        return;
    }
    for (int i = 0; i < tabs.front()->count(); ++i) {
        tabs.front()->setCurrentIndex(i);
        onPage();
    }
}

TEST(DialogKeys, EveryBoxHasItsOwnAccessKeyThatReachesIt) {
    ensureApp();
    for (const DialogCase& c : everyDialog()) {
        SharedState s;
        s.resetToStartup();
        auto dialog = c.make(s);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.name;
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << c.name;

        // Keys of labels and frames: unique in the dialog, a label's key has a box.
        std::map<QChar, int> uses;
        for (const QLabel* l : dialog->findChildren<QLabel*>()) {
            const QChar key = AccessKeyOf(l->text());
            if (key.isNull()) continue;
            ++uses[key];
            EXPECT_NE(l->buddy(), nullptr) << c.name << ": " << l->text().toStdString();
        }
        for (const QGroupBox* f : dialog->findChildren<QGroupBox*>())
            if (const QChar key = AccessKeyOf(f->title()); !key.isNull()) ++uses[key];
        for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
            if (const QChar key = AccessKeyOf(b->text()); !key.isNull()) ++uses[key];
        for (const auto& [key, count] : uses)
            EXPECT_EQ(count, 1) << c.name << ": key " << QString(key).toStdString();

        // Every typing box on every page: its key (Alt+letter) puts the focus in it.
        forEachPage(dialog.get(), [&] {
            for (QWidget* box : dialog->findChildren<QWidget*>()) {
                if (!isTypingBox(box) || !box->isVisible()) continue;
                QChar key;
                for (const QLabel* l : dialog->findChildren<QLabel*>())
                    if (l->buddy() == box) key = AccessKeyOf(l->text());
                if (key.isNull())
                    for (const QGroupBox* f : dialog->findChildren<QGroupBox*>())
                        if (holds(f, box) && !AccessKeyOf(f->title()).isNull()) key = AccessKeyOf(f->title());
                if (key.isNull()) {
                    const QChar row = rowKey(box);
                    EXPECT_FALSE(row.isNull()) << c.name << ": box " << box->objectName().toStdString();
                    continue; // reached through its row
                }
                dialog->setFocus();
                QTest::keyClick(dialog.get(), key.toLatin1(), Qt::AltModifier);
                EXPECT_TRUE(holds(box, QApplication::focusWidget()))
                    << c.name << ": Alt+" << QString(key).toStdString() << " for " << box->objectName().toStdString();
            }
        });
    }
}

TEST(DialogKeys, F1OpensTheHelpOfTheDialog) {
    ensureApp();
    for (const DialogCase& c : everyDialog()) {
        SharedState s;
        s.resetToStartup();
        auto dialog = c.make(s);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get())) << c.name;
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get())) << c.name;
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
        QTest::keyClick(target, Qt::Key_F1);
        auto* help = dialog->findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr) << c.name;
        EXPECT_TRUE(help->isVisible()) << c.name;
        EXPECT_EQ(help->currentPage().toStdString(), c.helpPage) << c.name;
        // The dialog is still up and keeps its result open.
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        help->close();
    }
}

} // namespace
} // namespace ribcraft
