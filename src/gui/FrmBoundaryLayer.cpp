// SPDX-License-Identifier: MIT
#include "gui/FrmBoundaryLayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "base/ViewCodes.h"
#include "gui/DialogParts.h"
#include "gui/Splash.h"

namespace ribcraft {

namespace {

QRadioButton* option(QWidget* parent, QVBoxLayout* layout, int index, const char* caption, bool checked) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString("Option%1").arg(index));
    button->setChecked(checked);
    layout->addWidget(button);
    return button;
}

QLineEdit* textBox(QWidget* parent, const char* name, const std::string& text) {
    auto* box = new QLineEdit(QString::fromStdString(text), parent);
    box->setObjectName(name);
    return box;
}

std::string textOf(const QComboBox* box) {
    return box->currentText().toStdString();
}

} // namespace

// The model is built from the groups passed in; the widgets are filled from its fields, and
// nothing is read back until store() runs on OK.
frmBoundaryLayer::frmBoundaryLayer(const BoundaryLayerDialogGroups& groups, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<BoundaryLayerOptionsModel>(groups)) {
    setObjectName("frmBoundaryLayer");
    setWindowTitle("Boundary Layer Options");
    setModal(true);
    // The tab builders set the member pointers (m_re, m_points, m_ncrit…). They must run before
    // the NumberBox calls and store(), which use those pointers.
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName("SSTab1");
    m_tabs->addTab(reynoldsTab(), "Reynolds Number");
    m_tabs->addTab(numericalTab(), "Numerical Setting");
    m_tabs->addTab(polarTab(), "Polar Computation");
    // Every tab caption in full: the dialog grows to fit them rather than scrolling them.
    m_tabs->setUsesScrollButtons(false);
    m_tabs->setElideMode(Qt::ElideNone);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(CommandRow(
        this,
        [this] {
            // Copies every widget into the model first, so check() and ok() see what is on screen.
            store();
            // Each pair links a key of the check's result to its widget, across all three tabs.
            if (!ShowCheck(this, m_model->check(),
                           {{"re", m_re},
                            {"BlRough", m_rough},
                            {"BlVelView", m_profiles},
                            {"PointCount", m_points},
                            {"BlPoints", m_blPoints},
                            {"BlLimit", m_grid},
                            {"MaxCdSetting", m_maxCd},
                            {"Ncrit", m_ncrit},
                            {"TripUpper", m_tripUpper},
                            {"TripLower", m_tripLower}})) {
                // focusWidget() may be null, in which case showTabOf changes nothing.
                showTabOf(focusWidget());
                return;
            }
            // ok() runs only after the check passes, and its outcome can still keep the dialog
            // open.
            if (!ShowOutcome(this, m_model->ok())) return;
            accept();
        },
        [this] { reject(); }, nullptr));
    // These setup calls come after the tabs are built, because the pointers are null until then.
    NumberBox(m_re, false, true);
    NumberBox(m_rough, false, true);
    for (QComboBox* list : {m_profiles, m_points, m_blPoints})
        NumberBox(list, false, false);
    NumberBox(m_grid, false, true);
    NumberBox(m_maxCd, false, true);
    for (QLineEdit* box : {m_ncrit, m_tripUpper, m_tripLower})
        NumberBox(box, false, true);
    // The help context is looked up for the boundary-layer view code.
    DialogKeys(this, HelpContext, ContextHelpFor(ViewCode::BoundaryLayer).data);
    adjustSize();
    CentreOverParent(this);
}

frmBoundaryLayer::~frmBoundaryLayer() = default;

// Each tab page is tested as an ancestor of the box, and the page that holds it becomes current.
void frmBoundaryLayer::showTabOf(QWidget* box) {
    // A refused box may sit on a tab that is not shown: bring that tab up.
    for (int i = 0; box && i < m_tabs->count(); ++i)
        if (m_tabs->widget(i)->isAncestorOf(box)) m_tabs->setCurrentIndex(i);
}

QWidget* frmBoundaryLayer::reynoldsTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* reFrame = new QGroupBox("Reynolds Number", tab);
    // The object names Text1–Text5, Combo1–Combo5 and Option1–Option14 name the widgets of each
    // tab; the option numbers run on across groups.
    m_re = textBox(reFrame, "Text1", m_model->reText);
    (new QVBoxLayout(reFrame))->addWidget(m_re);
    auto* model = new QGroupBox("Transition Model", tab);
    auto* column = new QVBoxLayout(model);
    // transitionModel values 1 to 3 check the matching button i + 1; any other value leaves all
    // three unchecked.
    const char* captions[] = {"Always Laminar", "Transition on Laminar Seperation", "Natural/Artificial Transition"};
    for (int i = 0; i < 3; ++i)
        m_transition[i] = option(model, column, i + 1, captions[i], m_model->transitionModel == i + 1);
    auto* label = new QLabel("Wall roughness parameter; Set to 0 for natural transition.", model);
    label->setObjectName("Label1");
    column->addWidget(label);
    m_rough = textBox(model, "Text2", m_model->roughnessText);
    // The label's buddy is the roughness box, which sits under the transition options it belongs
    // with.
    label->setBuddy(m_rough);
    column->addWidget(m_rough);
    m_blasius = new QCheckBox("Display Blasius Profile with Boundary Layer Thickness", tab);
    m_blasius->setObjectName("Check1");
    m_blasius->setChecked(m_model->displayBlasius);
    layout->addWidget(reFrame);
    layout->addWidget(model);
    layout->addWidget(m_blasius);
    return tab;
}

QWidget* frmBoundaryLayer::numericalTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* display = new QGroupBox("Velocity Profile Display Options", tab);
    auto* displayForm = new QFormLayout(display);
    // ListBox fills each list from the model's static entry list and shows the model's current
    // text.
    m_profiles = ListBox(display, "Combo1", BoundaryLayerOptionsModel::profileCountList(), m_model->profileCountText);
    displayForm->addRow("Number of Profiles to Display", m_profiles);
    // This group box has no title; its form rows carry the labels.
    auto* grid = new QGroupBox(tab);
    auto* gridForm = new QFormLayout(grid);
    m_points = ListBox(grid, "Combo2", BoundaryLayerOptionsModel::pointCountList(), m_model->pointCountText);
    m_blPoints = ListBox(grid, "Combo3", BoundaryLayerOptionsModel::blPointsList(), m_model->blPointsText);
    m_grid = ListBox(grid, "Combo4", BoundaryLayerOptionsModel::gridHeightList(), m_model->gridHeightText);
    gridForm->addRow("No. of Points about Airfoil", m_points);
    gridForm->addRow("No. of Points in BLayer", m_blPoints);
    gridForm->addRow("Grid Height (Blasius Parameter)", m_grid);
    layout->addWidget(display);
    layout->addWidget(grid);
    return tab;
}

QWidget* frmBoundaryLayer::polarTab() {
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* graph = new QGroupBox("Graph Settings", tab);
    m_maxCd = ListBox(graph, "Combo5", BoundaryLayerOptionsModel::maxCdList(), m_model->maxCdText);
    (new QFormLayout(graph))->addRow("Maximum Cd Setting", m_maxCd);
    auto* separation = new QGroupBox("Flow Seperation Model", tab);
    auto* sepColumn = new QVBoxLayout(separation);
    // flowSeparationModel 1 checks Option4 and 0 checks Option5; any other value checks neither.
    m_separation[0] =
        option(separation, sepColumn, 4, "Employ Simple Flow Seperation Model", m_model->flowSeparationModel == 1);
    m_separation[1] = option(separation, sepColumn, 5, "No Flow Seperation Model", m_model->flowSeparationModel == 0);
    auto* views = new QWidget(tab);
    auto* viewColumn = new QVBoxLayout(views);
    const char* viewCaptions[] = {"Upper Surface Velocity Profiles", "Lower Surface Velocity Profiles",
                                  "Upper Surface Boundary Layer Thickness", "Lower Surface Boundary Layer Thickness"};
    // The four display buttons stand for consecutive values starting at BlSubView::UpperProfiles.
    // For example, button i = 2 matches UpperProfiles + 2.
    for (int i = 0; i < 4; ++i)
        m_display[i] =
            option(views, viewColumn, 6 + i, viewCaptions[i], m_model->displayOption == BlSubView::UpperProfiles + i);
    auto* method = new QGroupBox("Momentum Equations Solution Method for Cl/Cd polar", tab);
    auto* methodColumn = new QVBoxLayout(method);
    // The next line overrides this: Option10 is checked only when the model is not coupled and
    // polarSolution is 2.
    m_polar[0] = option(method, methodColumn, 10, "Direct Solution of Momentum Equations", m_model->polarSolution == 2);
    m_polar[0]->setChecked(!m_model->coupled && m_model->polarSolution == 2);
    // Option11 stands for polarSolution 1. The three method buttons share one parent, so only one
    // stays checked.
    m_polar[1] = option(method, methodColumn, 11, "Solution due to E. Truckenbrodt",
                        !m_model->coupled && m_model->polarSolution == 1);
    // The further method: the coupled viscous-inviscid solution, with its transition settings.
    m_polar[2] =
        option(method, methodColumn, 14, "Coupled Viscous-Inviscid Solution (stall, bubbles)", m_model->coupled);
    auto* coupled = new QGroupBox("Coupled Solution: Transition", tab);
    coupled->setObjectName("Frame5");
    auto* coupledForm = new QFormLayout(coupled);
    m_ncrit = textBox(coupled, "Text3", m_model->ncritText);
    m_tripUpper = textBox(coupled, "Text4", m_model->tripUpperText);
    m_tripLower = textBox(coupled, "Text5", m_model->tripLowerText);
    // The Ncrit tooltip gives the range and the clean-tunnel value.
    m_ncrit->setToolTip("Amplification exponent of free transition, 1 to 14 (9: a clean wind tunnel)");
    coupledForm->addRow("Ncrit", m_ncrit);
    coupledForm->addRow("Trip, upper surface (x/c, 1 = free)", m_tripUpper);
    coupledForm->addRow("Trip, lower surface (x/c, 1 = free)", m_tripLower);
    layout->addWidget(graph);
    layout->addWidget(separation);
    layout->addWidget(views);
    layout->addWidget(method);
    layout->addWidget(coupled);
    return tab;
}

// Writes every widget back into the model's fields; the model's rules are applied later by check()
// and ok().
void frmBoundaryLayer::store() {
    BoundaryLayerOptionsModel& m = *m_model;
    m.reText = m_re->text().toStdString();
    m.roughnessText = m_rough->text().toStdString();
    // If no transition button is checked, transitionModel keeps its loaded value.
    for (int i = 0; i < 3; ++i)
        if (m_transition[i]->isChecked()) m.transitionModel = i + 1;
    m.displayBlasius = m_blasius->isChecked();
    m.profileCountText = textOf(m_profiles);
    m.pointCountText = textOf(m_points);
    m.blPointsText = textOf(m_blPoints);
    m.gridHeightText = textOf(m_grid);
    m.maxCdText = textOf(m_maxCd);
    // Only Option4 maps to 1; any other state, including neither button checked, stores 0.
    m.flowSeparationModel = m_separation[0]->isChecked() ? 1 : 0;
    for (int i = 0; i < 4; ++i)
        if (m_display[i]->isChecked()) m.displayOption = BlSubView::UpperProfiles + i;
    // The coupled method keeps the drag method chosen before it for the described polars.
    m.coupled = m_polar[2]->isChecked();
    // With coupled set, polarSolution is left as loaded. For example, a loaded 1 stays 1 while the
    // coupled method is chosen.
    if (!m.coupled) m.polarSolution = m_polar[1]->isChecked() ? 1 : 2;
    // The three coupled-solution boxes are stored as text, whichever method is chosen.
    m.ncritText = m_ncrit->text().toStdString();
    m.tripUpperText = m_tripUpper->text().toStdString();
    m.tripLowerText = m_tripLower->text().toStdString();
}

void frmBoundaryLayer::reject() {
    // The model records the cancel before QDialog closes with a rejected result.
    m_model->cancel();
    QDialog::reject();
}

} // namespace ribcraft
