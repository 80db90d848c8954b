// SPDX-License-Identifier: MIT
#include "gui/Form3.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "app/dialogs/HelpContexts.h"
#include "gui/DialogParts.h"
#include "gui/HelpWindow.h"
#include "gui/Splash.h"
#include "gui/WaitCursor.h"
#include "plot/Templates.h"
#include "render/QtSurface.h"

namespace ribcraft {

// The templates OK asked for, computed beside the window on a copy of the
// groups they are cut from; the window's state is never touched by the worker.
struct Form3::PrepareJob {
    // The worker reads only these copies of the RibSource parts, rebuilt by source(), so m_source
    // may change or go away while it runs.
    SectionInputs section;
    PointsInputs points;
    FlapInputs flap;
    bool haveSolution = false;
    int32_t sectionNumber = 0;
    RibSource source() const { return {section, points, flap, haveSolution, sectionNumber}; }
    // The model's settings as they were when OK was pressed; later edits in the boxes do not reach
    // a run already started.
    TemplateJob job;
    // A copy of the opened wing, or null when none is open; non-null makes the worker call
    // PrepareWingTemplates instead of PrepareTemplates.
    std::unique_ptr<Wing> wing;
    std::string folder;
    // Shared by both threads: the interface thread calls cancel() and the progress timer reads
    // total() and done() while the worker advances them.
    WorkControl control;
    // Empty until the worker's lambda assigns it; preparingFinished dereferences it only after the
    // thread's finished signal.
    std::optional<Result<PreparedTemplates>> result;
    // Set when the thread is created and cleared in preparingFinished; the destructor and
    // finishPreparing wait on it only while it is non-null.
    QThread* thread = nullptr;
};

// The model starts from the section and takes the last settings when given. Without a printer the
// dialog makes and owns one, so m_printer is never null after this.
Form3::Form3(const RibSource& source, QWidget* parent, QPrinter* printer, const TemplatesModel* last)
    : QDialog(parent), m_source(source), m_model(std::make_unique<TemplatesModel>(source.section)), m_printer(printer) {
    if (last) m_model->restore(*last);
    if (!m_printer) {
        m_ownPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer = m_ownPrinter.get();
    }
    setObjectName("Form3");
    setWindowTitle(QString::fromStdString(m_model->caption()));
    setModal(true);

    auto* dimensions = new QGroupBox("Airfoil Dimensions", this);
    dimensions->setObjectName("Frame1");
    auto* grid = new QGridLayout(dimensions);
    // The index names the box Text<index> and its spin button SpinButton<index>, so the tip row
    // (index 1) owns SpinButton1, found below.
    m_root = addRow(grid, 0, "Root Chord", 5);
    m_tip = addRow(grid, 1, "Tip Chord", 1);
    m_skin = addRow(grid, 2, "Skin Thickness", 3);
    m_sections = addRow(grid, 3, "Number of Sections", 2);
    // May be null if no such child exists; showModel checks it before use.
    m_tipSpin = dimensions->findChild<SpinButton*>("SpinButton1");
    // Each edit hands the typed text to the model; only the sections box redraws every box from
    // the model, including whether the tip box is enabled.
    connect(m_root, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_model->rootTextChanged(t.toStdString()); });
    connect(m_tip, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_model->tipTextChanged(t.toStdString()); });
    connect(m_skin, &QLineEdit::textEdited, this,
            [this](const QString& t) { m_model->skinTextChanged(t.toStdString()); });
    connect(m_sections, &QLineEdit::textEdited, this, [this](const QString& t) {
        m_model->sectionsTextChanged(t.toStdString());
        showModel();
    });

    auto* units = new QGroupBox("Units", this);
    units->setObjectName("Frame2");
    auto* unitRow = new QHBoxLayout(units);
    m_inches = new QRadioButton("in", units);
    m_inches->setObjectName("Option2");
    m_centimetres = new QRadioButton("cm", units);
    m_centimetres->setObjectName("Option3");
    unitRow->addWidget(m_inches);
    unitRow->addWidget(m_centimetres);
    // The two radio buttons share a parent and are auto-exclusive, so checking "in" also unchecks
    // "cm"; this one connection sees both changes.
    connect(m_centimetres, &QRadioButton::toggled, this, [this](bool on) { m_model->setCentimetres(on); });

    auto* wingRow = new QHBoxLayout;
    auto* openWingButton = new QPushButton("Open Wing…", this);
    openWingButton->setObjectName("cmdOpenWing");
    // Not auto-default, so it never becomes the default button and Enter in a box does not open
    // the file dialog.
    openWingButton->setAutoDefault(false);
    connect(openWingButton, &QPushButton::clicked, this, [this] { openWing(); });
    m_wingNote = new QLabel(this);
    m_wingNote->setObjectName("lblWing");
    wingRow->addWidget(openWingButton);
    wingRow->addWidget(m_wingNote, 1);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, const char*> names[] = {
        {"SSCommand1", "OK"}, {"Command1", "Cancel"}, {"Command2", "Help ?"}};
    QPushButton* made[3] = {};
    for (int i = 0; i < 3; ++i) {
        made[i] = new QPushButton(names[i].second, this);
        made[i]->setObjectName(names[i].first);
        made[i]->setAutoDefault(true);
        made[i]->setDefault(i == 0); // Enter prints, Escape cancels
        buttons->addWidget(made[i]);
    }
    m_okButton = made[0];
    connect(made[0], &QPushButton::clicked, this, [this] { ok(); });
    connect(made[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(made[2], &QPushButton::clicked, this, [this] { ShowHelp(this, HelpContext, HelpPrintTemplates); });

    // Shown while the templates take long to compute: how far, and Cancel stops it.
    m_progressRow = new QWidget(this);
    m_progressRow->setObjectName("prepareRow");
    auto* progressLine = new QHBoxLayout(m_progressRow);
    progressLine->setContentsMargins(0, 0, 0, 0);
    progressLine->addWidget(new QLabel("Computing the templates…", m_progressRow));
    m_progress = new QProgressBar(m_progressRow);
    m_progress->setObjectName("prepareProgress");
    progressLine->addWidget(m_progress, 1);
    m_progressRow->setVisible(false);
    m_progressTimer = new QTimer(this);
    m_progressTimer->setInterval(100);
    // Every 100 ms: the first tick counts to 1, the second (about 200 ms in) shows the row.
    connect(m_progressTimer, &QTimer::timeout, this, [this] {
        if (!preparing()) return;
        // Short work (a few ribs) ends before the display would show.
        if (++m_progressTicks >= 2) m_progressRow->setVisible(true);
        const int total = m_job->control.total();
        m_progress->setRange(0, total); // a total of 0 shows the busy bar
        if (total > 0) m_progress->setValue(m_job->control.done());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dimensions);
    layout->addWidget(units);
    layout->addLayout(wingRow);
    layout->addWidget(m_progressRow);
    layout->addLayout(buttons);
    // Fills the boxes from the restored model before the dialog is sized.
    showModel();
    DialogKeys(this, HelpContext, HelpPrintTemplates);
    adjustSize();
    CentreOverParent(this);
}

// m_running also holds runs dropped by cancelPreparing, so every worker still alive is told to
// stop and waited for before the dialog goes.
Form3::~Form3() {
    // A computation still going ends first: it holds copies only.
    for (const auto& job : m_running) {
        job->control.cancel();
        if (job->thread) job->thread->wait();
    }
}

// Caption, box and spin button go into one grid row of the group box that owns the grid; only the
// box is returned.
QLineEdit* Form3::addRow(QGridLayout* grid, int row, const QString& label, int index) {
    QWidget* owner = grid->parentWidget();
    auto* caption = new QLabel(label, owner);
    auto* box = new QLineEdit(owner);
    box->setObjectName(QString("Text%1").arg(index));
    box->setMaximumWidth(60);
    NumberBox(box, false, true); // chords, skin and count: no letters, no sign
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new SpinButton(QString("SpinButton%1").arg(index), owner), row, 2);
    return box;
}

void Form3::showModel() {
    // Checking a radio button below can fire the centimetres toggled connection, which writes the
    // same value back to the model.
    ShowText(m_root, m_model->rootText());
    ShowText(m_tip, m_model->tipText());
    ShowText(m_skin, m_model->skinText());
    ShowText(m_sections, m_model->sectionsText());
    m_tip->setEnabled(m_model->tipEnabled());
    if (m_tipSpin) m_tipSpin->setEnabled(m_model->tipEnabled());
    (m_model->centimetres() ? m_centimetres : m_inches)->setChecked(true);
}

// Draws synchronously through print. A drawing failure is returned as it is; a save failure after
// a successful drawing is returned in its place.
CommandResult Form3::printToPdf(const QString& path) {
    const WaitCursor wait;
    // Drawn in memory: a refused job or a failed write leaves any existing file as it was.
    CommandResult result;
    const Status saved = SavePdf(
        path.toStdString(),
        [&](PdfSurface& surface) {
            result = print(surface);
            return result.status();
        },
        QPageSize::Letter, 600, TemplateMarginMm);
    if (result.ok() && !saved) return CommandResult::from(saved);
    return result;
}

// Each side gets the larger of the printer's margin and TemplateMarginMm: a printer reporting 3 mm
// left and 20 mm top keeps 20 mm top and has its left raised. The margins are only set if a side
// changed, and the change stays on the printer.
CommandResult Form3::printToPrinter(QPrinter& printer, const PreparedTemplates& prepared) {
    const WaitCursor wait;
    // The printer's own margins where they are wider, else a quarter inch: an
    // edge the printer cannot reach would cut a leading edge off.
    const QMarginsF now = printer.pageLayout().margins(QPageLayout::Millimeter);
    const QMarginsF wanted(std::max(now.left(), TemplateMarginMm), std::max(now.top(), TemplateMarginMm),
                           std::max(now.right(), TemplateMarginMm), std::max(now.bottom(), TemplateMarginMm));
    if (wanted != now) printer.setPageMargins(wanted, QPageLayout::Millimeter);
    PrinterSurface surface(printer);
    return PrintPreparedTemplates(surface, prepared);
}

// An opened wing takes precedence over the taper described by the boxes.
CommandResult Form3::print(Surface& target) {
    if (m_wing) return PrintWingTemplates(target, m_source, *m_wing, m_wingFolder);
    return PrintTemplates(target, m_source, m_model->job());
}

// A preset m_wingPath skips the file dialog; cancelling the dialog returns without change. A
// failed load keeps any wing already opened.
void Form3::openWing() {
    QString path = m_wingPath;
    if (path.isEmpty())
        path = QFileDialog::getOpenFileName(this, "Open Wing File", QString(), "Wing File (*.json);;All Files (*)");
    if (path.isEmpty()) return;
    Result<Wing> wing = LoadWing(path.toStdString());
    if (!wing.ok()) {
        m_lastResult = CommandResult::from(wing.status());
        if (m_showMessages) QMessageBox::warning(this, windowTitle(), QString::fromStdString(wing.status().message()));
        return;
    }
    const std::string file = path.toStdString();
    // The folder is the text before the last '/': "/a/wings/w.json" gives "/a/wings", a bare
    // "w.json" gives "".
    const size_t slash = file.find_last_of('/');
    m_wingFolder = slash == std::string::npos ? "" : file.substr(0, slash);
    m_wing = std::make_unique<Wing>(std::move(wing).value());
    m_lastResult = {};
    // The boxes describe a plain taper; an opened wing is printed as it is.
    for (QWidget* box : std::initializer_list<QWidget*>{m_root, m_tip, m_skin, m_sections, m_inches, m_centimetres})
        box->setEnabled(false);
    m_wingNote->setText(QString("Printing the wing %1").arg(QFileInfo(path).fileName()));
}

// Each paintRequested, including repaints after the preview's page settings change, draws the same
// prepared templates and overwrites m_lastResult; exec blocks, so the captured reference stays
// valid.
void Form3::preview(const PreparedTemplates& prepared) {
    QPrintPreviewDialog preview(m_printer, this);
    preview.setObjectName("TemplatePreview");
    preview.setWindowTitle(windowTitle());
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this, &prepared](QPrinter* printer) { m_lastResult = printToPrinter(*printer, prepared); });
    preview.exec();
}

// Ignored while a run goes on. Without a PDF path the computation runs on a worker and the preview
// follows; with one, the PDF is drawn here and a failure keeps the dialog open.
void Form3::ok() {
    if (preparing()) return;
    if (m_pdfPath.isEmpty()) {
        startPreparing(); // the preview follows when the templates are computed
        return;
    }
    m_lastResult = printToPdf(m_pdfPath);
    if (!m_lastResult.ok()) {
        if (m_showMessages) QMessageBox::warning(this, windowTitle(), QString::fromStdString(m_lastResult.message()));
        return;
    }
    accept();
}

// m_job is set only from startPreparing until the run finishes or is cancelled.
bool Form3::preparing() const {
    return m_job != nullptr;
}

// Everything the worker needs is copied first, the wing deeply, so it never reads m_source,
// m_model or m_wing.
void Form3::startPreparing() {
    auto job = std::make_shared<PrepareJob>();
    job->section = m_source.section;
    job->points = m_source.points;
    job->flap = m_source.flap;
    job->haveSolution = m_source.haveSolution;
    job->sectionNumber = m_source.sectionNumber;
    job->job = m_model->job();
    if (m_wing) job->wing = std::make_unique<Wing>(*m_wing);
    job->folder = m_wingFolder;
    QThread* thread = QThread::create([job] {
        job->result = job->wing ? PrepareWingTemplates(job->source(), *job->wing, job->folder, &job->control)
                                : PrepareTemplates(job->source(), job->job, &job->control);
    });
    job->thread = thread;
    // The thread object lives in the interface thread, so finished reaches this lambda there,
    // queued; deleteLater then frees the thread object.
    connect(thread, &QThread::finished, this, [this, job] { preparingFinished(job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_job = job;
    m_running.push_back(job);
    setPreparingDisplay(true);
    thread->start(QThread::LowPriority);
}

// OK, both groups and Open Wing are disabled while a run goes on; Cancel stays usable so reject
// can stop it. The bar starts busy until a total is known.
void Form3::setPreparingDisplay(bool on) {
    m_okButton->setEnabled(!on);
    for (auto* frame : findChildren<QGroupBox*>())
        frame->setEnabled(!on);
    if (auto* openWingButton = findChild<QPushButton*>("cmdOpenWing")) openWingButton->setEnabled(!on);
    if (on) {
        m_progressTicks = 0;
        m_progress->setRange(0, 0);
        m_progressTimer->start();
    } else {
        m_progressTimer->stop();
        m_progressRow->setVisible(false);
    }
}

// Runs on the interface thread. A cancelled run is no longer m_job and is dropped after leaving
// m_running. A failure keeps the dialog open; on success the preview's last paint decides whether
// it closes.
void Form3::preparingFinished(const std::shared_ptr<PrepareJob>& job) {
    job->thread = nullptr;
    std::erase(m_running, job);
    if (job != m_job) return; // cancelled: its outcome is dropped whole
    m_job.reset();
    setPreparingDisplay(false);
    const Result<PreparedTemplates>& prepared = *job->result;
    if (!prepared.ok()) {
        m_lastResult = CommandResult::from(prepared.status());
    } else {
        m_lastResult = {};
        preview(*prepared);
    }
    if (!m_lastResult.ok()) {
        if (m_showMessages) QMessageBox::warning(this, windowTitle(), QString::fromStdString(m_lastResult.message()));
        return;
    }
    accept();
}

// The worker stops only when it next checks control; m_running still holds it until then, so the
// destructor can wait for it.
void Form3::cancelPreparing() {
    if (!preparing()) return;
    m_job->control.cancel();
    m_job.reset();
    setPreparingDisplay(false);
    m_lastResult = CommandResult::failure(ErrorKind::Cancelled, "The templates were cancelled: nothing was printed.");
}

// Waits up to 50 ms per pass, then delivers posted events so the queued preparingFinished can run
// and clear m_job; returns whether the run ended within timeoutMs.
bool Form3::finishPreparing(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (preparing() && clock.elapsed() < timeoutMs) {
        if (QThread* thread = m_job->thread) thread->wait(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !preparing();
}

// Cancel or Escape during a run stops only the run and keeps the dialog open; a second press
// closes it.
void Form3::reject() {
    if (preparing()) {
        cancelPreparing();
        return;
    }
    QDialog::reject();
}

} // namespace ribcraft
