// SPDX-License-Identifier: MIT
#include "gui/DialogParts.h"

#include <algorithm>

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CommandResult.h"
#include "app/dialogs/FieldCheck.h"
#include "gui/HelpWindow.h"
#include "gui/MainMenus.h"

namespace ribcraft {

// Builds the pieces the settings dialogs share: a two-arrow spin widget, regular-expression
// validators for number boxes, a labelled parameter row, the OK/Cancel/Help row, a note label that
// reports a DialogCheck or CommandResult, and access keys plus an F1 shortcut for a finished
// dialog. In a parameter row, typing calls `typed` and arrow clicks or Up/Down keys call
// `up`/`down`, and each is followed by `refresh`, so the dialog's model stays the one source of
// the shown values. ShowCheck creates the "CheckNote" label on first need and finds it again by
// object name. DialogKeys scans the dialog's children, so it needs every widget already in place.
SpinButton::SpinButton(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = new QToolButton(this);
    m_up->setObjectName(name + "Up");
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton(this);
    m_down->setObjectName(name + "Down");
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {m_up, m_down}) {
        // Tab goes from box to box; the arrows answer the mouse, and the
        // Up and Down keys in the box do the same.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(18, 11);
        b->setAutoRepeat(true);
        layout->addWidget(b);
    }
    connect(m_up, &QToolButton::clicked, this, &SpinButton::spinUp);
    connect(m_down, &QToolButton::clicked, this, &SpinButton::spinDown);
}

void ShowText(QLineEdit* box, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Comparing first means an unchanged box is not rewritten, so its cursor and selection stay
    // where the user left them.
    if (box->text() == value) return;
    // The blocker silences every signal of the box during setText, so no textChanged listener
    // reacts to model-driven text.
    const QSignalBlocker block(box);
    box->setText(value);
}

namespace {

// The Up and Down keys in a parameter box step it like its spin arrows.
class ArrowKeys : public QObject {
public:
    ArrowKeys(QObject* parent, SpinButton* spin) : QObject(parent), m_spin(spin) {}

protected:
    // Only Up and Down key presses are consumed; they emit the spin's own signals, so the same
    // handlers as a mouse click run. Every other event goes on to the box.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Up) {
                emit m_spin->spinUp();
                return true;
            }
            if (key == Qt::Key_Down) {
                emit m_spin->spinDown();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    SpinButton* m_spin;
};

} // namespace

QLineEdit* AddParameterRow(QGridLayout* grid, int row, const QString& label,
                           std::function<void(const std::string&)> typed, std::function<void()> up,
                           std::function<void()> down, std::function<void(QLineEdit* typing)> refresh) {
    QWidget* owner = grid->parentWidget();
    auto* caption = new QLabel(label, owner);
    // The numbers are offset from the row: row 0 gives Label2, Text1 and SpinButton1.
    caption->setObjectName(QString("Label%1").arg(row + 2));
    auto* box = new QLineEdit(owner);
    box->setObjectName(QString("Text%1").arg(row + 1));
    box->setMaximumWidth(50);
    // Without a sign or fraction the box accepts only an optional "+" and digits; "-3" or "1.5"
    // cannot be typed.
    NumberBox(box, false, false);
    auto* spin = new SpinButton(QString("SpinButton%1").arg(row + 1), owner);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(spin, row, 2);
    caption->setBuddy(box);
    // The filter is parented to the box, so it is deleted with it.
    box->installEventFilter(new ArrowKeys(box, spin));
    // Leaving the box (or Enter) shows its normalised value.
    QObject::connect(box, &QLineEdit::editingFinished, owner, [refresh] { refresh(nullptr); });
    // Handing over this box lets refresh spare it: the raw text (even empty) stays while the user
    // types.
    QObject::connect(box, &QLineEdit::textEdited, owner, [typed, refresh, box](const QString& text) {
        typed(text.toStdString());
        refresh(box);
    });
    QObject::connect(spin, &SpinButton::spinUp, owner, [up, refresh] {
        up();
        refresh(nullptr);
    });
    QObject::connect(spin, &SpinButton::spinDown, owner, [down, refresh] {
        down();
        refresh(nullptr);
    });
    return box;
}

QHBoxLayout* CommandRow(QDialog* dialog, std::function<void()> ok, std::function<void()> cancel,
                        std::function<void()> help) {
    auto* row = new QHBoxLayout;
    // The object name comes from the fixed position, not from the count of buttons made: with OK
    // and Help only, the buttons are Command1 and Command3.
    const std::pair<const char*, std::function<void()>> commands[] = {{"OK", ok}, {"Cancel", cancel}, {"Help ?", help}};
    for (int i = 0; i < 3; ++i) {
        if (!commands[i].second) continue;
        auto* button = new QPushButton(commands[i].first, dialog);
        button->setObjectName(QString("Command%1").arg(i + 1));
        // Enter confirms (OK is the default button), Escape cancels through
        // the dialog's reject(); a button that has the focus takes Enter itself.
        button->setAutoDefault(true);
        // Only OK is the default button; the others are auto-default, so Enter acts on whichever
        // of them has the focus.
        if (i == 0) button->setDefault(true);
        row->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, dialog, commands[i].second);
    }
    return row;
}

void NumberBox(QWidget* box, bool negative, bool fraction) {
    const QString sign = negative ? QStringLiteral("[+-]?") : QStringLiteral("[+]?");
    // Every part of both patterns is optional, so partial input such as "", "-", "1." or "2e"
    // stays acceptable while typing. For example, with fraction "-1.5e-3" matches, and without it
    // only digits follow the sign.
    const QString body = fraction ? QStringLiteral("(\\d*\\.?\\d*)([eE][+-]?\\d*)?") : QStringLiteral("\\d*");
    // The validator is a child of the box; if the box is neither a line edit nor a combo box, it
    // is created but not installed.
    auto* validator = new QRegularExpressionValidator(QRegularExpression(sign + body), box);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setValidator(validator);
    else if (auto* list = qobject_cast<QComboBox*>(box))
        list->setValidator(validator);
}

namespace {

void setBoxText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->setText(text);
        // setText does not raise textEdited, so it is emitted by hand to run the typed/refresh
        // chain that AddParameterRow wired.
        emit line->textEdited(text); // the dialog's model follows the box
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        list->setEditText(text);
    }
}

QLabel* noteLabel(QDialog* dialog) {
    // The note is made once per dialog and reused by every later check.
    auto* note = dialog->findChild<QLabel*>(QStringLiteral("CheckNote"));
    if (note) return note;
    note = new QLabel(dialog);
    note->setObjectName(QStringLiteral("CheckNote"));
    note->setWordWrap(true);
    if (auto* column = qobject_cast<QBoxLayout*>(dialog->layout()))
        column->insertWidget(std::max(0, column->count() - 1), note);
    return note;
}

} // namespace

bool ShowOutcome(QDialog* dialog, const CommandResult& outcome) {
    if (outcome.ok()) return true;
    DialogCheck refused;
    // An empty field name matches no box, so only the message shows and the focus stays put.
    refused.refuse({}, outcome.message());
    return ShowCheck(dialog, refused, {});
}

bool ShowCheck(QDialog* dialog, const DialogCheck& check, const std::vector<std::pair<std::string, QWidget*>>& boxes) {
    const auto boxFor = [&boxes](const std::string& field) -> QWidget* {
        // The first pair with the field's name wins; an unknown name yields nullptr and no box is
        // touched.
        for (const auto& [name, box] : boxes)
            if (name == field) return box;
        return nullptr;
    };
    if (check.clean()) {
        // A clean check clears an earlier note but never creates one.
        if (auto* note = dialog->findChild<QLabel*>(QStringLiteral("CheckNote"))) note->clear();
        return true;
    }
    QLabel* note = noteLabel(dialog);
    if (check.refused()) {
        note->setStyleSheet(QStringLiteral("color: #b00000"));
        note->setText(QString::fromStdString(check.message()));
        if (QWidget* box = boxFor(check.refusedField())) {
            box->setFocus(Qt::OtherFocusReason);
            if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
            // An editable list box selects the text of its inner line edit so retyping replaces
            // it.
            if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit()) list->lineEdit()->selectAll();
        }
        return false;
    }
    // Pulled values are written into their boxes through setBoxText, so the models update too;
    // returning false keeps the dialog open for a second OK.
    for (const PulledField& p : check.pulled())
        if (QWidget* box = boxFor(p.field)) setBoxText(box, QString::fromStdString(p.text));
    note->setStyleSheet(QString());
    note->setText(QString::fromStdString(check.notes()) + QStringLiteral("\nPress OK again to use these values."));
    return false;
}

namespace {

// The boxes a frame holds: line edits (not the one inside an editable list
// box) and list boxes.
int boxCount(const QWidget* frame) {
    int count = int(frame->findChildren<QComboBox*>().size());
    for (const QLineEdit* line : frame->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(line->parentWidget())) ++count;
    return count;
}

} // namespace

void DialogKeys(QDialog* dialog, int helpCommand, int helpData) {
    QString taken;
    const auto take = [&taken](const QString& caption) {
        if (const QChar c = AccessKeyOf(caption); !c.isNull()) taken += c;
    };
    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
    const QList<QGroupBox*> frames = dialog->findChildren<QGroupBox*>();
    // Every key already in use by buttons, tabs, buddy labels and frame titles is gathered before
    // any is assigned, so new keys avoid all of them.
    for (const QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        take(b->text());
    for (const QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            take(tabs->tabText(i));
    for (const QLabel* l : labels)
        if (l->buddy()) take(l->text());
    for (const QGroupBox* f : frames)
        take(f->title());
    // Each new key is added to `taken` at once, so the next label cannot get the same letter.
    for (QLabel* l : labels) {
        if (!l->buddy() || !AccessKeyOf(l->text()).isNull()) continue;
        l->setText(WithAccessKey(l->text(), taken));
        take(l->text());
    }
    for (QGroupBox* f : frames) {
        // A frame title gets a key only when it has none, is not a checkable box, holds exactly
        // one box and no buddy label inside.
        if (f->title().isEmpty() || f->isCheckable() || !AccessKeyOf(f->title()).isNull()) continue;
        if (boxCount(f) != 1) continue;
        const QList<QLabel*> inside = f->findChildren<QLabel*>();
        if (std::any_of(inside.begin(), inside.end(), [](const QLabel* l) { return l->buddy() != nullptr; })) continue;
        f->setTitle(WithAccessKey(f->title(), taken));
        take(f->title());
    }
    // F1 opens the help page for (helpCommand, helpData) while the dialog has the focus.
    auto* help = new QShortcut(QKeySequence::HelpContents, dialog);
    help->setObjectName(QStringLiteral("HelpKey"));
    QObject::connect(help, &QShortcut::activated, dialog,
                     [dialog, helpCommand, helpData] { ShowHelp(dialog, helpCommand, helpData); });
}

QComboBox* ListBox(QWidget* parent, const char* name, const std::vector<std::string>& entries,
                   const std::string& text) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    for (const std::string& e : entries)
        box->addItem(QString::fromStdString(e));
    // NoInsert stops Enter from adding the typed text as a new entry.
    box->setInsertPolicy(QComboBox::NoInsert); // Enter confirms the dialog, it does not grow the list
    // Set after the items so the shown text is the given one and not the first entry.
    box->setEditText(QString::fromStdString(text));
    return box;
}

} // namespace ribcraft
