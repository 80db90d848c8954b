// SPDX-License-Identifier: MIT
#include "gui/Form10.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogs/CoefficientsDialogModel.h"
#include "app/dialogs/HelpContexts.h"
#include "base/ViewCodes.h"
#include "gui/DialogParts.h"
#include "gui/Splash.h"

namespace ribcraft {

// The constructor builds a model from the panel texts, fills one grid row per coefficient, then
// adds a source note and an OK button; the dialog only displays texts and writes nothing back to
// the state.
Form10::Form10(const PanelTexts& texts, QWidget* parent) : QDialog(parent) {
    setObjectName("Form10");
    setWindowTitle("Coefficients");
    setModal(true);
    // The labels take QString copies of the model's strings, so the model can end with the
    // constructor while the labels keep their texts.
    const CoefficientsDialogModel model(texts);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName("SSTab1");
    auto* page = new QWidget(tabs);
    auto* grid = new QGridLayout(page);
    // Row i puts caption i in column 0 and value i in column 1; m_values has six slots, so Count
    // must stay at or below 6.
    for (int i = 0; i < CoefficientsDialogModel::Count; ++i) {
        auto* caption = new QLabel(QString::fromStdString(CoefficientsDialogModel::captions()[i]), page);
        caption->setObjectName(QString("Label5_%1").arg(i));
        m_values[i] = new QLabel(QString::fromStdString(model.values[i]), page);
        m_values[i]->setObjectName(QString("Label6_%1").arg(i));
        m_values[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_values[i]->setMinimumWidth(90);
        // Selectable but not editable, so a user can copy a value without changing it.
        m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(caption, i, 0);
        grid->addWidget(m_values[i], i, 1);
    }
    // The drag on this page is not a thin-airfoil value (the theory gives none):
    // say where it comes from, under the described rows.
    auto* note = new QLabel("Drag Coefficient: integral boundary-layer\nestimate, not thin-airfoil theory.", page);
    note->setObjectName("lblDragSource");
    note->setStyleSheet(QStringLiteral("font-style: italic"));
    // Row Count is the first free row under the coefficients, and spanning two columns puts the
    // note under both captions and values.
    grid->addWidget(note, CoefficientsDialogModel::Count, 0, 1, 2);
    tabs->addTab(page, "Theoretical (Thin Airfoil Theory)");

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("Command1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The help context is the airfoil view's, whatever view is on screen when the dialog opens.
    DialogKeys(this, HelpContext, ContextHelpFor(ViewCode::Airfoil).data);
    adjustSize();
    // The size is fixed before centring, so the centring uses the final size.
    CentreOverParent(this);
}

QString Form10::valueText(int index) const {
    // An out-of-range index gives an empty string instead of reading past m_values.
    if (index < 0 || index >= CoefficientsDialogModel::Count) return {};
    return m_values[index]->text();
}

} // namespace ribcraft
