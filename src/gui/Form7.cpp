// SPDX-License-Identifier: MIT
#include "gui/Form7.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/HelpWindow.h"
#include "gui/Splash.h"

namespace ribcraft {

namespace {

// A frame holding a text box over a slider with its end labels.
QGroupBox* sliderFrame(QWidget* parent, const QString& title, QLineEdit*& box, const QString& boxName, QSlider*& slider,
                       const QString& sliderName, int lo, int hi, const QStringList& labels) {
    // The grid has three rows: the box spans all columns on row 0, the slider spans them on row 1,
    // and row 2 holds one label per column.
    auto* frame = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(frame);
    box = new QLineEdit(frame);
    box->setObjectName(boxName);
    box->setMaximumWidth(70);
    slider = new QSlider(Qt::Horizontal, frame);
    slider->setObjectName(sliderName);
    slider->setRange(lo, hi);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(5);
    // The column count follows the labels: the deflection frame gets three columns, the length
    // frame two.
    const int columns = int(labels.size());
    grid->addWidget(box, 0, 0, 1, columns, Qt::AlignHCenter);
    grid->addWidget(slider, 1, 0, 1, columns);
    for (int i = 0; i < columns; ++i) {
        // With three labels, column 0 is left-aligned, column 2 right-aligned and column 1
        // centred. With two labels, the first is left-aligned and the second right-aligned. A
        // single label is left-aligned.
        const Qt::Alignment align = i == 0 ? Qt::AlignLeft : (i == columns - 1 ? Qt::AlignRight : Qt::AlignHCenter);
        grid->addWidget(new QLabel(labels[i], frame), 2, i, align);
    }
    return frame;
}

} // namespace

// The model works on the flap dialog's values and the main window's flap displays; the form only
// binds widgets to it.
Form7::Form7(FlapDialogValues& flap, PanelTexts& displays, QWidget* parent)
    : QDialog(parent), m_model(std::make_unique<FlapDialogModel>(flap, displays)) {
    setObjectName("Form7");
    setWindowTitle("Adjust Flap");
    setModal(true);
    auto* deflection = sliderFrame(this, "Flap Deflection (Degrees)", m_text2, "Text2", m_slider2, "Slider2",
                                   FlapDialogModel::DeflectionMin, FlapDialogModel::DeflectionMax, {"-30", "0", "30"});
    auto* length = sliderFrame(this, "Flap Length (%Chord)", m_text1, "Text1", m_slider1, "Slider1",
                               FlapDialogModel::LengthMin, FlapDialogModel::LengthMax, {"0", "50%"});

    // Builds a textEdited handler for a given model member function, so both boxes share one body:
    // call the rule with the typed text, then redraw.
    auto edited = [this](void (FlapDialogModel::*rule)(std::string_view)) {
        return [this, rule](const QString& text) {
            ((*m_model).*rule)(text.toStdString());
            showModel();
        };
    };
    // textEdited fires only on typing, so showModel's ShowText calls do not re-enter these
    // handlers.
    connect(m_text1, &QLineEdit::textEdited, this, edited(&FlapDialogModel::lengthTextChanged));
    connect(m_text2, &QLineEdit::textEdited, this, edited(&FlapDialogModel::deflectionTextChanged));
    // Slider1 is the length slider and Slider2 the deflection slider; each forwards its integer
    // position to the matching model rule.
    connect(m_slider1, &QSlider::valueChanged, this, [this](int position) {
        m_model->lengthSliderMoved(position);
        showModel();
    });
    connect(m_slider2, &QSlider::valueChanged, this, [this](int position) {
        m_model->deflectionSliderMoved(position);
        showModel();
    });

    // A sign may be typed: a negative length is pulled to 0, not read as positive.
    NumberBox(m_text1, true, true);
    // The deflection box is set up the same way as the length box.
    NumberBox(m_text2, true, true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(deflection);
    layout->addWidget(length);
    layout->addLayout(CommandRow(
        this,
        [this] {
            // Both boxes are checked together. The keys "FlapLength" and "FlapDeflection" tie the
            // check's result to Text1 and Text2, and a failed check keeps the dialog open.
            if (!ShowCheck(this, m_model->check(), {{"FlapLength", m_text1}, {"FlapDeflection", m_text2}})) return;
            if (!ShowOutcome(this, m_model->ok())) return;
            accept();
        },
        [this] { reject(); }, [this] { ShowHelp(this, HelpContext, HelpFlap); }));
    // Fills both boxes and both sliders from the model before the first show.
    showModel();
    DialogKeys(this, HelpContext, HelpFlap);
    adjustSize();
    CentreOverParent(this);
}

Form7::~Form7() = default;

void Form7::showModel() {
    ShowText(m_text1, m_model->lengthText());
    ShowText(m_text2, m_model->deflectionText());
    // Both blockers last to the end of the function. Otherwise setValue on one slider would call
    // its moved rule and overwrite the model's value with the slider's position.
    const QSignalBlocker block1(m_slider1);
    const QSignalBlocker block2(m_slider2);
    m_slider1->setValue(m_model->lengthSlider());
    m_slider2->setValue(m_model->deflectionSlider());
}

void Form7::reject() {
    // The model records the cancel first, then QDialog closes with a rejected result.
    m_model->cancel();
    QDialog::reject();
}

} // namespace ribcraft
