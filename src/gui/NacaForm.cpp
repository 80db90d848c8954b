// SPDX-License-Identifier: MIT
#include "gui/NacaForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/HelpWindow.h"
#include "gui/Splash.h"

namespace ribcraft {

// Sets only the window's name, title and modality; the controls come from build(), which the
// derived dialog calls once its events exist.
NacaForm::NacaForm(QWidget* parent, const QString& name, const QString& title) : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(title);
    setModal(true);
}

// Takes the events by value and keeps them, so the functions the rows and buttons call live as
// long as the dialog. Rows are built before the command row, and showModel fills the boxes and
// caption before adjustSize, so the size is computed from the real texts.
void NacaForm::build(Events events) {
    m_events = std::move(events);
    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName("Frame1");
    auto* grid = new QGridLayout(m_frame1);
    // Each row calls this with the box being typed in, so showModel rewrites every other box but
    // leaves that one alone.
    auto refresh = [this](QLineEdit* typing) { showModel(typing); };
    for (int row = 0; row < 3; ++row) {
        const Parameter& p = m_events.parameters[row];
        m_text[row] = AddParameterRow(grid, row, p.label, p.typed, p.up, p.down, refresh);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_frame1);
    layout->addLayout(CommandRow(
        this, [this] { Command1_Click(); }, [this] { Command2_Click(); }, [this] { Command3_Click(); }));
    showModel();
    DialogKeys(this, HelpContext, m_events.helpContext);
    adjustSize();
    CentreOverParent(this);
}

void NacaForm::showModel(const QLineEdit* typing) {
    // Every change rewrites the boxes, thickness first, and the caption. The
    // box being typed in keeps its text until it loses the focus: rewriting it
    // at every key would turn an emptied "12" retyped as "25" into "12".
    for (int row = 2; row >= 0; --row)
        if (m_text[row] != typing) ShowText(m_text[row], m_events.parameters[row].text());
    m_frame1->setTitle(QString::fromStdString(m_events.caption()));
}

void NacaForm::stopEditing() {
    for (QLineEdit* box : m_text)
        if (box) box->blockSignals(true);
}

// Accept, reject and closing all end here, so the boxes are silenced on every way out before the
// dialog closes.
void NacaForm::done(int result) {
    stopEditing();
    QDialog::done(result);
}

void NacaForm::Command1_Click() {
    // Passes no box, so even a box still being typed in is rewritten to the model's text before OK
    // is taken.
    showModel();
    m_outcome = m_events.ok();
    // Accepts whatever ok() returned; the caller reads outcome() to learn whether the section was
    // refused.
    accept();
}

void NacaForm::Command2_Click() {
    m_events.cancel();
    // Calls the base reject directly: the overridden reject calls Command2_Click, so calling it
    // here would recurse without end.
    QDialog::reject();
}

void NacaForm::reject() {
    Command2_Click();
}

void NacaForm::Command3_Click() {
    ShowHelp(this, HelpContext, m_events.helpContext);
}

} // namespace ribcraft
