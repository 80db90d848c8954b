// SPDX-License-Identifier: MIT
#include "gui/Form8.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/Splash.h"
#include "plot/Surface.h"

namespace ribcraft {

namespace {

QColor paletteColour(int index) {
    // QBColor maps a palette index to an Rgb triple, which is converted here to a QColor for
    // painting.
    const Rgb c = QBColor(index);
    return QColor(c.r, c.g, c.b);
}

// The caption stays readable on the panel's colour.
void paintPanel(QLabel* panel, const QColor& colour) {
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    // qGray weighs red, green and blue as (11r + 16g + 5b) / 32. Pure blue (0,0,255) gives 39,
    // below 128, so the caption turns white. Yellow (255,255,0) gives 215, so the caption stays
    // black.
    palette.setColor(QPalette::WindowText, qGray(colour.rgb()) < 128 ? Qt::white : Qt::black);
    panel->setPalette(palette);
}

QLabel* colourPanel(QWidget* parent, const QString& name, const QString& caption, const QColor& colour) {
    auto* panel = new QLabel(caption, parent);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setAlignment(Qt::AlignCenter);
    panel->setMinimumSize(110, 34);
    // Without autoFillBackground a QLabel does not paint the Window colour, and the panel would
    // not show its surface's colour.
    panel->setAutoFillBackground(true);
    paintPanel(panel, colour);
    return panel;
}

} // namespace

Form8::Form8(PointsInputs& pointCount, ViewSettings& view, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<OptionsDialogModel>(pointCount, view)) {
    setObjectName("Form8");
    setWindowTitle("Options");
    setModal(true);

    auto* points = new QGroupBox("Number of Points", this);
    m_combo1 = new QComboBox(points);
    m_combo1->setObjectName("Combo1");
    // Editable, so a count missing from the list can be typed. NoInsert keeps a typed count out of
    // the list.
    m_combo1->setEditable(true);
    for (const std::string& entry : OptionsDialogModel::countList())
        m_combo1->addItem(QString::fromStdString(entry));
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    // setEditText shows the model's count as text even when it is not one of the list's entries.
    m_combo1->setEditText(QString::fromStdString(m_model->countText()));
    NumberBox(m_combo1, false, false);
    (new QVBoxLayout(points))->addWidget(m_combo1);

    auto* colours = new QGroupBox("Colors", this);
    auto* colourRow = new QHBoxLayout(colours);
    m_upperPanel = colourPanel(colours, "Panel3D1", "Upper Surface", paletteColour(m_model->upperColor()));
    m_lowerPanel = colourPanel(colours, "Panel3D2", "Lower Surface", paletteColour(m_model->lowerColor()));
    // The dialog filters both panels' events, so a click on either label reaches eventFilter.
    for (QLabel* panel : {m_upperPanel, m_lowerPanel}) {
        panel->installEventFilter(this);
        panel->setCursor(Qt::PointingHandCursor);
        panel->setToolTip(QStringLiteral("Click to choose the colour of this surface's curve"));
    }
    colourRow->addWidget(m_upperPanel);
    colourRow->addWidget(m_lowerPanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(points);
    layout->addWidget(colours);
    layout->addLayout(CommandRow(
        this,
        [this] {
            // The combo's text reaches the model only on OK; unlike the slider dialogs, nothing is
            // forwarded while typing.
            m_model->setCountText(m_combo1->currentText().toStdString());
            if (!ShowCheck(this, m_model->check(), {{"PointCount", m_combo1}})) return;
            if (!ShowOutcome(this, m_model->ok())) return;
            accept();
        },
        [this] { reject(); }, nullptr));
    DialogKeys(this, HelpContext, HelpOptions);
    adjustSize();
    CentreOverParent(this);
}

Form8::~Form8() = default;

QColor Form8::upperPanelColor() const {
    // Reads the colour last painted on the panel, which is the nearest palette colour rather than
    // the chooser's exact pick.
    return m_upperPanel->palette().color(QPalette::Window);
}

QColor Form8::lowerPanelColor() const {
    return m_lowerPanel->palette().color(QPalette::Window);
}

void Form8::reject() {
    m_model->cancel();
    QDialog::reject();
}

bool Form8::eventFilter(QObject* watched, QEvent* event) {
    // Acts on the button release, not the press. Returning true consumes the event; every other
    // event goes on to QDialog.
    if ((watched == m_upperPanel || watched == m_lowerPanel) && event->type() == QEvent::MouseButtonRelease) {
        chooseColor(watched == m_upperPanel ? 0 : 1);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Form8::chooseColor(int surface) {
    // The curves are drawn in the 16 palette colours: the chooser offers them
    // as its custom colours, and any other choice takes the nearest of them.
    for (int i = 0; i < 16 && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, paletteColour(i));
    const QColor current = surface == 0 ? upperPanelColor() : lowerPanelColor();
    // getColor returns an invalid colour when the chooser is cancelled, which the next line tests.
    const QColor chosen = QColorDialog::getColor(current, this, surface == 0 ? "Upper Surface" : "Lower Surface");
    if (!chosen.isValid()) return; // cancelled: nothing changes
    setSurfaceColor(surface, chosen);
}

void Form8::setSurfaceColor(int surface, const QColor& colour) {
    // The model stores only a palette index. The panel is then repainted with that index's colour,
    // so it shows exactly what OK will save, not the chooser's raw colour.
    const int index = NearestQBColor(Rgb{colour.red(), colour.green(), colour.blue()});
    if (surface == 0)
        m_model->setUpperColor(index);
    else
        m_model->setLowerColor(index);
    paintPanel(surface == 0 ? m_upperPanel : m_lowerPanel, paletteColour(index));
}

} // namespace ribcraft
