// SPDX-License-Identifier: MIT
#include "gui/ResultPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "app/SharedState.h"

namespace ribcraft {

namespace {

// A label with UTF-8 text and an object name; an "&" in the text marks its access key.
QLabel* caption(const char* text, const char* name, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

// Editable boxes get Qt's defaults; only read-only ones are changed below.
QLineEdit* box(const char* name, bool readOnly, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(readOnly);
    if (readOnly) {
        // A result box is not typed into: Tab passes it by, the mouse can still
        // select its text, and it wears the window's colour rather than a box's.
        e->setFocusPolicy(Qt::ClickFocus);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: palette(window); }"));
    }
    return e;
}

// A framed label for a value; the 80-pixel minimum keeps the second column from collapsing while
// the text is empty, as it is before the first showTexts.
QLabel* value(const char* name, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(80);
    return l;
}

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

// Builds a two-column grid where r is the current row. A caption goes in column 0 at r and its box
// or value in column 1 at r++, so each pair shares a row and the next pair starts below it.
// Headings and the source note span both columns.
ResultPanel::ResultPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("panDisplay"));
    setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(this);
    int r = 0;
    auto* inputs = caption("Inputs", "Label18", this);
    inputs->setStyleSheet(QStringLiteral("font-weight: bold"));
    g->addWidget(inputs, r++, 0, 1, 2);
    // Alt+I and Alt+N reach the two boxes (the menu bar has the other first letters).
    QLabel* airfoil = caption("A&irfoil", "Label1", this);
    g->addWidget(airfoil, r, 0);
    g->addWidget(Text1 = box("Text1", false, this), r++, 1);
    // The buddy is what makes the caption's access key move the focus into the box.
    airfoil->setBuddy(Text1);
    QLabel* angle = caption("A&ngle", "Label6", this);
    g->addWidget(angle, r, 0);
    g->addWidget(Text2 = box("Text2", false, this), r++, 1);
    angle->setBuddy(Text2);
    // The angle display has no caption of its own; it sits in column 1 directly under the angle
    // box.
    g->addWidget(Text5 = box("Text5", true, this), r++, 1);
    g->addWidget(caption("Flap Length", "Label14", this), r, 0);
    g->addWidget(Label17 = value("Label17", this), r++, 1);
    g->addWidget(caption("Flap Defl.", "Label15", this), r, 0);
    g->addWidget(Label16 = value("Label16", this), r++, 1);
    auto* results = caption("Results", "Label19", this);
    results->setStyleSheet(QStringLiteral("font-weight: bold"));
    g->addWidget(results, r++, 0, 1, 2);
    // Where the numbers come from: the report and the boundary-layer views show
    // other values of Cl and Cd (panel solution, detailed layer) beside these.
    QLabel* source = caption("Thin-airfoil theory; Cd: integral boundary layer", "lblResultSource", this);
    source->setWordWrap(true);
    source->setStyleSheet(QStringLiteral("font-style: italic"));
    g->addWidget(source, r++, 0, 1, 2);
    g->addWidget(caption("Cl", "Label3", this), r, 0);
    g->addWidget(Text3 = box("Text3", true, this), r++, 1);
    g->addWidget(caption("Cm(l.e.)", "Label4", this), r, 0);
    g->addWidget(Text4 = box("Text4", true, this), r++, 1);
    g->addWidget(caption("Cm (c/4)", "Label8", this), r, 0);
    g->addWidget(Label11 = value("Label11", this), r++, 1);
    g->addWidget(caption("Angle (Cl=0)", "Label9", this), r, 0);
    g->addWidget(Label12 = value("Label12", this), r++, 1);
    g->addWidget(caption("Cent. of Pres.", "Label10", this), r, 0);
    g->addWidget(Label13 = value("Label13", this), r++, 1);
    g->addWidget(caption("Cd", "Label21", this), r, 0);
    g->addWidget(Label20 = value("Label20", this), r++, 1);
    // Starts hidden; only showTexts makes it visible, when the state says the section is stalled.
    Label22 = caption("Airfoil Stalled", "Label22", this);
    Label22->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    Label22->setVisible(false);
    g->addWidget(Label22, r++, 0, 1, 2);
    // Stretches the empty row below the last one, so spare height collects at the bottom and the
    // rows stay packed at the top.
    g->setRowStretch(r, 1);
    setToolTip(QStringLiteral("Double-click the results for the coefficients dialog"));
    // Enter is passed on as the panel's own signals without reading the text; the receiver takes
    // it from Text1 or Text2.
    connect(Text2, &QLineEdit::returnPressed, this, &ResultPanel::angleEntered);
    connect(Text1, &QLineEdit::returnPressed, this, &ResultPanel::sectionEntered);
}

// Rewrites every box from the state, including the two editable ones, so whatever was typed there
// and not taken up is replaced. The section name and angle come from the state itself, all other
// texts from its Texts.
void ResultPanel::showTexts(const SharedState& s) {
    const PanelTexts& t = s.Texts;
    Text1->setText(q(s.SectionName));
    Text2->setText(q(s.AngleText));
    Text5->setText(q(t.AngleDisplay));
    Label16->setText(q(t.FlapDeflectionText));
    Label17->setText(q(t.FlapLengthText));
    Text3->setText(q(t.LiftText));
    Text4->setText(q(t.CmLeText));
    Label11->setText(q(t.CmC4Text));
    Label12->setText(q(t.AlphaCl0Text));
    Label13->setText(q(t.XcpText));
    Label20->setText(q(t.DragText));
    Label22->setVisible(t.Stalled);
}

void ResultPanel::mouseDoubleClickEvent(QMouseEvent* e) {
    // Emits for a double click that reaches the frame, then lets the base class handle the event
    // as usual.
    emit resultsDoubleClicked();
    QFrame::mouseDoubleClickEvent(e);
}

} // namespace ribcraft
