// SPDX-License-Identifier: MIT
#include "gui/Form1.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPrinter>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/MainCommands.h"
#include "app/Recompute.h"
#include "base/ViewCodes.h"
#include "gui/DialogParts.h"
#include "gui/FrmBlwarning.h"
#include "gui/Glyphs.h"
#include "gui/HelpWindow.h"
#include "gui/PlotCanvas.h"
#include "gui/ResultPanel.h"
#include "gui/Splash.h"
#include "gui/ToolBars.h"
#include "plot/PointReadout.h"
#include "plot/SurfacePlots.h"

namespace ribcraft {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The legend label's colour as the curve is drawn: deepened where the palette
// colour would not stand out from the background.
QString paletteCss(int index, bool white) {
    const Rgb c = LegibleOn(QBColor(index), white ? QBColor(15) : QBColor(0));
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

// A library run on the interface thread (drawing, fonts, the platform's
// plugins) can leave the upper halves of the processor's vector registers in
// use. Plain double arithmetic after that runs many times slower on some
// processors (25 times on the machine this was measured on), so the solver
// took four times the CPU in the window that it takes in the batch tool. The
// redraw clears that state before it computes; a worker thread starts clean.
void ClearUpperVectorState() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx)
        asm volatile("vzeroupper" ::
                         : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10",
                           "xmm11", "xmm12", "xmm13", "xmm14", "xmm15");
#endif
}

} // namespace

Form1::Form1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Ribcraft (Full) Version 1.0"));
    // The shared state starts with every default (the load handler's steps).
    m_state.resetToStartup();
    m_menus = BuildMainMenus(menuBar(), this);
    // The zoom items are hidden on the menu; keys still reach them.
    const std::pair<QAction*, QKeySequence> zoomKeys[] = {
        {m_menus.mnuZoomIn, QKeySequence::ZoomIn},
        {m_menus.mnuZoomOut, QKeySequence::ZoomOut},
        {m_menus.mnuZoomReset, QKeySequence(QStringLiteral("Ctrl+0"))}};
    for (const auto& [target, keys] : zoomKeys) {
        auto* key = new QAction(this);
        key->setShortcut(keys);
        connect(key, &QAction::triggered, target, &QAction::trigger);
        addAction(key);
    }
    buildWindow();
    connectMenus();
    connectToolBars();
    buildDesktopCommands();
    buildLongWorkDisplay();
    m_Timer1.setInterval(1500);
    m_Timer1.setSingleShot(true);
    connect(&m_Timer1, &QTimer::timeout, this, &Form1::ShowTip);
    m_Picture4->SetUpButtons();
    m_menus.mnuBlack->setChecked(false);
    m_menus.mnuWhite->setChecked(true);
    m_menus.mnuShowPoints->setText(q(m_state.Texts.ShowPointsCaption));
    AssignAccessKeys(menuBar());
    m_picture1->setCursor(ZoomCursor(true));
    recolourLegend();
    m_panDisplay->showTexts(m_state);
    resize(1000, 700);
    CentreOnScreen(this);
}

Form1::~Form1() {
    endLongWork();
}

void Form1::buildWindow() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(4, 2, 4, 2);
    column->setSpacing(2);

    m_SSPanel2 = new ToolBarPanel(central);
    column->addWidget(m_SSPanel2);

    auto* graphicRow = new QHBoxLayout;
    m_Picture4 = new GraphicToolBar(central);
    m_Picture10 = new QuickButtons(central);
    graphicRow->addWidget(m_Picture4);
    graphicRow->addWidget(m_Picture10);
    graphicRow->addStretch(1);
    column->addLayout(graphicRow);

    m_SSPanel1 = new QLabel(central);
    m_SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    m_SSPanel1->setFrameShape(QFrame::StyledPanel);
    m_SSPanel1->setAlignment(Qt::AlignCenter);
    column->addWidget(m_SSPanel1);

    auto* middle = new QHBoxLayout;
    m_picture1 = new PlotCanvas(central);
    m_panDisplay = new ResultPanel(central);
    m_panDisplay->setFixedWidth(220);
    middle->addWidget(m_picture1, 1);
    middle->addWidget(m_panDisplay);
    column->addLayout(middle, 1);

    auto* legend = new QHBoxLayout;
    const char* names[2] = {"Upper Surface", "Lower Surface"};
    for (int i = 0; i < 2; ++i) {
        m_Label7[i * 2] = new QLabel(QStringLiteral("\u2014\u2014"), central);
        m_Label7[i * 2]->setObjectName(QStringLiteral("Label7_%1").arg(i * 2));
        m_Label5[i] = new QLabel(QString::fromUtf8(names[i]), central);
        m_Label5[i]->setObjectName(QStringLiteral("Label5_%1").arg(i));
        m_Label5[i]->installEventFilter(this);
        m_Label5[i]->setToolTip(QStringLiteral("Click: next colour; right click: colour menu"));
        legend->addWidget(m_Label7[i * 2]);
        legend->addWidget(m_Label5[i]);
        legend->addSpacing(16);
    }
    m_Label7[1] = nullptr;
    m_Label2 = new QLabel(central);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setMinimumWidth(160);
    // A long read-out (a polar point's values) is cut, never widens the window.
    m_Label2->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    legend->addWidget(m_Label2, 1);
    column->addLayout(legend);
    setCentralWidget(central);

    // The tip floats over the window at top 660 twips (44 pixels).
    m_Text6 = new QLabel(this);
    m_Text6->setObjectName(QStringLiteral("Text6"));
    m_Text6->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 1px"));
    m_Text6->setVisible(false);
    m_Text6->installEventFilter(this);
    central->setMouseTracking(true);
    central->installEventFilter(this);
    // A dialog opened over the window takes the tip away with it.
    installEventFilter(this);
    // The graphic tool bar and the quick buttons have tooltips of their own:
    // the button-panel tip goes when the mouse reaches them.
    m_Picture4->installEventFilter(this);
    m_Picture10->installEventFilter(this);

    connect(m_picture1, &PlotCanvas::resized, this, [this] { Command1_Click(); });
    connect(m_picture1, &PlotCanvas::mouseMovedTo, this, [this](double x, double y) {
        // Near a drawn point: its values; elsewhere the pointer position.
        const ImageSurface& surface = m_picture1->surface();
        const double ux = surface.FromDeviceX(1) - surface.FromDeviceX(0);
        const double uy = surface.FromDeviceY(1) - surface.FromDeviceY(0);
        const std::string point = longWorkRunning() ? std::string() : PointReadout(m_state, x, y, ux, uy);
        m_Label2->setText(q(point.empty() ? MouseReadout(x, y) : point));
    });
    connect(m_picture1, &PlotCanvas::rubberBandFinished, this, [this](double x1, double y1, double x2, double y2) {
        if (ApplyRubberBand(m_state, x1, y1, x2, y2)) Command1_Click();
    });
    connect(m_picture1, &PlotCanvas::rightButtonPressed, this,
            [this](const QPoint& at) { m_menus.mnuView->popup(at); });
    connect(m_panDisplay->Text1, &QLineEdit::textEdited, this,
            [this](const QString& t) { SectionNameTyped(m_state, t.toStdString()); });
    NumberBox(m_panDisplay->Text2, true, true);
    connect(m_panDisplay->Text2, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_state.AngleText = t.toStdString(); });
}

void Form1::EnableMenus() {
    for (QAction* a : {m_menus.mnuSave, m_menus.mnuDxf, m_menus.mnuPrint, m_menus.mnuPrinterSetup})
        if (!a->isEnabled()) a->setEnabled(true);
}

void Form1::Command1_Click() {
    ++m_redrawCount;
    EnableMenus();
    m_picture1->setRubberBandEnabled(HasFreeWindow(m_state.VFlag));
    ImageSurface& surface = m_picture1->surface();
    const Rgb back = m_state.whiteBackground() ? QBColor(15) : QBColor(0);
    const Rgb fore = m_state.whiteBackground() ? QBColor(0) : QBColor(15);
    surface.SetBackColor(back);
    surface.SetForeColor(fore);
    // The short part here; what the view still lacks is computed beside the window.
    ClearUpperVectorState();
    ResultNeeds pending;
    m_lastRedraw = RecomputeShortPart(m_state, pending);
    if (AnyLongNeed(pending)) {
        switch (startOrKeepLongWork(pending)) {
        case LongWorkState::Running:
            drawWaitingPicture(m_workLabel->text());
            break;
        case LongWorkState::Cancelled:
            drawWaitingPicture(cancelledNote());
            break;
        case LongWorkState::Settled: // what the run could not compute is drawn as not there
            DrawView(surface, std::as_const(m_state));
            m_picture1->update();
            break;
        }
    } else {
        if (longWorkRunning()) CancelLongWork(false); // the view no longer needs it
        m_cancelled.set = false;
        DrawView(surface, std::as_const(m_state));
        m_picture1->update();
    }
    showResults();
    if (!m_lastRedraw.ok()) reportFailure(m_lastRedraw);
    if (!m_lastRedraw.warning.empty() && m_showNotices)
        frmBlwarning::showWarnings(QString::fromStdString(m_lastRedraw.warning), this);
    if (!m_lastRedraw.notice.empty()) {
        statusBar()->showMessage(q(m_lastRedraw.notice), 10000);
        if (m_showNotices) QMessageBox::information(this, windowTitle(), q(m_lastRedraw.notice));
    }
}

void Form1::showResults() {
    m_panDisplay->showTexts(m_state);
    m_SSPanel1->setText(q(m_state.Texts.PlotTitle));
    for (QLabel* l : m_Label5)
        l->setVisible(m_state.Texts.LegendVisible);
    for (QLabel* l : m_Label7)
        if (l) l->setVisible(m_state.Texts.LegendVisible);
    m_menus.mnuBlAirfoilView->setEnabled(m_state.Bl.Solved);
    showSectionChecks();
    showViewChecks();
}

void Form1::showSectionChecks() {
    // A file section is neither NACA series.
    m_menus.Digit4->setChecked(m_state.RawAirfoilFlag == 0 && m_state.AirfoilType == 4);
    m_menus.Digit5->setChecked(m_state.RawAirfoilFlag == 0 && m_state.AirfoilType == 5);
}

void Form1::showViewChecks() {
    // Exactly the view on screen is checked: none for the airfoil, polar and report views.
    const std::array<int, 6> codes = {ViewCode::SurfaceCp,   ViewCode::SurfaceVelocity,  ViewCode::BoundaryLayer,
                                      ViewCode::Streamlines, ViewCode::PressureContours, ViewCode::Mesh};
    const auto views = m_menus.checkedViews();
    for (size_t i = 0; i < views.size(); ++i)
        views[i]->setChecked(m_state.VFlag == codes[i]);
    m_menus.mnuAirfoilBoundaryLayer->setChecked(m_state.VFlag == ViewCode::Airfoil &&
                                                m_state.XChoice == AirfoilSubView::BoundaryLayer);
}

void Form1::recolourLegend() {
    const int colours[2] = {m_state.UpperColor, m_state.LowerColor};
    for (int i = 0; i < 2; ++i) {
        const QString css =
            QStringLiteral("color: %1; background: %2")
                .arg(paletteCss(colours[i], m_state.whiteBackground()), m_state.whiteBackground() ? "white" : "black");
        m_Label5[i]->setStyleSheet(css);
        m_Label7[i * 2]->setStyleSheet(css);
    }
}

void Form1::reportFailure(const CommandResult& r) {
    m_lastMessage = q(r.message());
    statusBar()->showMessage(m_lastMessage, 10000);
    // The boundary-layer routines report their faults in a message box with OK only.
    if (r.kind() == ErrorKind::BoundaryLayerFailed && m_showNotices)
        QMessageBox::critical(this, windowTitle(), m_lastMessage);
}

void Form1::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    if (!m_resizedOnce) {
        m_resizedOnce = true;
        emit firstResized();
    }
}

void Form1::closeEvent(QCloseEvent* e) {
    // Closing the window ends the program at once; nothing is saved.
    endLongWork();
    if (m_help) m_help->close();
    e->accept();
}

bool Form1::eventFilter(QObject* watched, QEvent* e) {
    for (int i = 0; i < 2; ++i) {
        if (watched == m_Label5[i] && e->type() == QEvent::MouseButtonPress) {
            LegendClicked(i, static_cast<QMouseEvent*>(e)->button() == Qt::RightButton);
            return true;
        }
    }
    if (e->type() == QEvent::WindowBlocked && watched == this) {
        // A modal dialog (or a menu's command) came up: the tip and any tool-tip
        // go now, not when the pointer next crosses the tool bar.
        HideTip();
        QToolTip::hideText();
    }
    if (e->type() == QEvent::MouseMove && (watched == centralWidget() || watched == m_Text6)) HideTip();
    if (e->type() == QEvent::Enter && (watched == m_Picture4 || watched == m_Picture10)) HideTip();
    return QMainWindow::eventFilter(watched, e);
}

} // namespace ribcraft
