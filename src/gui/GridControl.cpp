// SPDX-License-Identifier: MIT
#include "gui/GridControl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "base/ViewCodes.h"
#include "gui/DialogParts.h"
#include "gui/Splash.h"

namespace ribcraft {

namespace {

QLabel* label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

// The model wraps the mesh settings passed in. The three lists start from its current texts and
// the slider from its current value, so the dialog opens on the settings now in force.
GridControl::GridControl(MeshInputs& mesh, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<GridControlModel>(mesh)) {
    setObjectName("GridControl");
    setWindowTitle("Grid Control");
    setModal(true);

    auto* boxes = new QGridLayout;
    m_combo1 = ListBox(this, "Combo1", GridControlModel::pointsAroundList(), m_model->pointsAroundText());
    m_combo2 = ListBox(this, "Combo2", GridControlModel::pointsRadialList(), m_model->pointsRadialText());
    m_combo3 = ListBox(this, "Combo3", GridControlModel::radiusList(), m_model->radiusText());
    NumberBox(m_combo1, false, false);
    NumberBox(m_combo2, false, false);
    NumberBox(m_combo3, false, true);
    const std::pair<const char*, const char*> captions[3] = {{"Label1", "Number of  Points Around Airfoil"},
                                                             {"Label2", "Number of Points in Radial  Direction"},
                                                             {"Label3", "Outer Circle Radius"}};
    // Row i pairs caption i with list i. Each caption is its list's buddy, so the caption's access
    // key focuses the list.
    QComboBox* lists[3] = {m_combo1, m_combo2, m_combo3};
    for (int i = 0; i < 3; ++i) {
        QLabel* caption = label(this, captions[i].first, captions[i].second);
        caption->setBuddy(lists[i]);
        boxes->addWidget(caption, i, 0);
        boxes->addWidget(lists[i], i, 1);
    }

    auto* frame = new QGroupBox("Grid Clustering Near Airfoil", this);
    frame->setObjectName("Frame1");
    m_slider1 = new QSlider(Qt::Horizontal, frame);
    m_slider1->setObjectName("Slider1");
    // The slider spans the model's range, moving 1 per arrow key and 10 per page. For example,
    // PageUp from 40 moves it to 50.
    m_slider1->setRange(GridControlModel::SliderMin, GridControlModel::SliderMax);
    m_slider1->setSingleStep(1);
    m_slider1->setPageStep(10);
    m_slider1->setValue(m_model->slider());
    auto* row = new QHBoxLayout(frame);
    row->addWidget(label(frame, "Label4", "Less Points"));
    row->addWidget(m_slider1, 1);
    row->addWidget(label(frame, "Label5", "More Points"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(frame);
    layout->addLayout(CommandRow(
        this, [this] { accepted(); }, [this] { reject(); }, nullptr));
    DialogKeys(this, HelpContext, ContextHelpFor(ViewCode::Mesh).data);
    adjustSize();
    CentreOverParent(this);
    // Over a main window near the screen's edge the dialog would stick out.
    KeepOnScreen(this);
}

GridControl::~GridControl() = default;

// All four values go into the model before checking, so check sees them together. Each setting
// name is paired with the box that holds it. A failed check or a failed ok leaves the dialog open;
// only when both pass is it accepted.
void GridControl::accepted() {
    m_model->setPointsAroundText(m_combo1->currentText().toStdString());
    m_model->setPointsRadialText(m_combo2->currentText().toStdString());
    m_model->setRadiusText(m_combo3->currentText().toStdString());
    m_model->setSlider(m_slider1->value());
    if (!ShowCheck(this, m_model->check(), {{"MeshX", m_combo1}, {"MeshY", m_combo2}, {"OuterRadius", m_combo3}}))
        return;
    if (!ShowOutcome(this, m_model->ok())) return;
    accept();
}

// The model is marked cancelled before the dialog closes, so cancelled() reports true however the
// dialog was dismissed.
void GridControl::reject() {
    m_model->cancel();
    QDialog::reject();
}

} // namespace ribcraft
