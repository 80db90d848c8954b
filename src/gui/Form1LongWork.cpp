// SPDX-License-Identifier: MIT
// Long work of the main window beside the interface thread: the polar, the
// detailed boundary layer, the user mesh and the flow field are computed on a
// copy of the shared state while the window keeps answering. The status bar
// shows what runs, how far it is and a Cancel button (Esc does the same). A
// finished run is taken back only if the inputs have not changed meanwhile; a
// cancelled one is dropped, so the window's state stays exactly as it was.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QThread>

#include "app/Recompute.h"
#include "base/ViewCodes.h"
#include "gui/Form1.h"
#include "gui/FrmBlwarning.h"
#include "gui/Glyphs.h"
#include "gui/PlotCanvas.h"

namespace ribcraft {

struct Form1::LongJob {
    SharedState work;
    ResultNeeds pending;
    InputRevisions rev;
    WorkControl control;
    CommandResult result;
    CommandResult started; // the outcome of the short part of the redraw that started it
    QThread* thread = nullptr;
    bool finished = false; // the worker returned (read on the interface thread only)
    bool taken = false;    // its outcome was handled
};

namespace {

bool SameNeeds(const ResultNeeds& a, const ResultNeeds& b) {
    return a.BoundaryLayer == b.BoundaryLayer && a.UserMesh == b.UserMesh && a.Contours == b.Contours &&
           a.Polar == b.Polar;
}

QString WhatRuns(const ResultNeeds& n) {
    if (n.Polar) return QStringLiteral("Computing the polar");
    if (n.BoundaryLayer) return QStringLiteral("Solving the boundary layer");
    if (n.Contours != 0) return QStringLiteral("Computing the flow field");
    return QStringLiteral("Building the mesh");
}

} // namespace

void Form1::buildLongWorkDisplay() {
    m_workLabel = new QLabel(this);
    m_workLabel->setObjectName(QStringLiteral("workLabel"));
    m_workProgress = new QProgressBar(this);
    m_workProgress->setObjectName(QStringLiteral("workProgress"));
    m_workProgress->setMaximumWidth(160);
    m_workProgress->setTextVisible(true);
    m_workCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_workCancel->setObjectName(QStringLiteral("workCancel"));
    m_workCancel->setToolTip(QStringLiteral("Stop this computation (Esc); the shown results stay as they are"));
    m_workCancel->setFocusPolicy(Qt::NoFocus);
    statusBar()->addPermanentWidget(m_workLabel);
    statusBar()->addPermanentWidget(m_workProgress);
    statusBar()->addPermanentWidget(m_workCancel);
    // The status bar keeps one height whether a message, the progress display or nothing shows,
    // so the drawing area above it does not change size.
    statusBar()->setFixedHeight(statusBar()->sizeHint().height());
    for (QWidget* w : std::initializer_list<QWidget*>{m_workLabel, m_workProgress, m_workCancel})
        w->setVisible(false);
    connect(m_workCancel, &QPushButton::clicked, this, [this] { CancelLongWork(true); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] {
        if (longWorkRunning()) CancelLongWork();
    });
    m_workTimer.setInterval(100);
    connect(&m_workTimer, &QTimer::timeout, this, &Form1::showLongWorkProgress);
}

bool Form1::longWorkRunning() const {
    return m_job && !m_job->taken;
}

void Form1::showLongWorkProgress() {
    if (!longWorkRunning()) return;
    const int total = m_job->control.total();
    m_workProgress->setRange(0, total); // a total of 0 shows the busy bar
    if (total > 0) m_workProgress->setValue(m_job->control.done());
}

void Form1::setLongWorkDisplay(bool on, const QString& what) {
    m_workLabel->setText(what + QStringLiteral("…"));
    m_workProgress->setRange(0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{m_workLabel, m_workProgress, m_workCancel})
        w->setVisible(on);
    m_picture1->setCursor(on ? QCursor(Qt::BusyCursor) : ZoomCursor(m_state.whiteBackground()));
    if (on)
        m_workTimer.start();
    else
        m_workTimer.stop();
}

// The drawing area while the view's results are being computed or after they
// were cancelled: a note instead of a picture of results that are not there.
void Form1::drawWaitingPicture(const QString& text) {
    ImageSurface& surface = m_picture1->surface();
    surface.Cls();
    surface.SetScaleMode(3);
    const std::string line = text.toStdString();
    surface.SetCurrentX((surface.ScaleWidth() - surface.TextWidth(line)) / 2);
    surface.SetCurrentY((surface.ScaleHeight() - surface.TextHeight(line)) / 2);
    surface.PrintNoNewline(line);
    m_picture1->update();
}

QString Form1::cancelledNote() const {
    return WhatRuns(m_cancelled.pending) + QStringLiteral(" was cancelled. Choose the view again to compute it.");
}

Form1::LongWorkState Form1::startOrKeepLongWork(const ResultNeeds& pending) {
    const InputRevisions& rev = m_state.Inputs.Rev;
    if (longWorkRunning() && SameNeeds(m_job->pending, pending) && m_job->rev == rev) return LongWorkState::Running;
    // Not started again by a mere redraw (a resize, a colour): choosing a view
    // or changing an input asks for it again.
    if (m_cancelled.set && SameNeeds(m_cancelled.pending, pending) && m_cancelled.rev == rev)
        return m_cancelled.byUser ? LongWorkState::Cancelled : LongWorkState::Settled;
    m_cancelled.set = false;
    CancelLongWork(false);
    auto job = std::make_shared<LongJob>();
    job->work = m_state;
    job->pending = pending;
    job->rev = rev;
    job->started = m_lastRedraw;
    QThread* thread =
        QThread::create([job] { job->result = RecomputeLongPart(job->work, job->pending, &job->control); });
    job->thread = thread;
    connect(thread, &QThread::finished, this, [this, job] { longWorkFinished(job); });
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_job = job;
    m_jobs.push_back(job);
    setLongWorkDisplay(true, WhatRuns(pending));
    thread->start(QThread::LowPriority);
    return LongWorkState::Running;
}

void Form1::CancelLongWork() {
    CancelLongWork(true);
}

void Form1::CancelLongWork(bool byUser) {
    if (!longWorkRunning()) return;
    m_job->control.cancel();
    m_job->taken = true;
    if (byUser) {
        m_cancelled = {true, true, m_job->pending, m_job->rev};
        const QString what = WhatRuns(m_job->pending);
        statusBar()->showMessage(what + QStringLiteral(" was cancelled: the results shown before are kept."), 10000);
        drawWaitingPicture(cancelledNote());
    }
    m_job.reset();
    setLongWorkDisplay(false, {});
}

void Form1::longWorkFinished(const std::shared_ptr<LongJob>& job) {
    job->finished = true;
    job->thread = nullptr;
    std::erase(m_jobs, job);
    if (job->taken) return; // cancelled or overtaken: dropped whole
    job->taken = true;
    m_job.reset();
    setLongWorkDisplay(false, {});
    const bool adopted = AdoptLongPart(m_state, std::move(job->work), job->pending);
    // Draw with the results taken back (or start again for the inputs as they are
    // now). A result that failed stays failed until a view is chosen or an input changes.
    if (adopted) m_cancelled = {true, false, job->pending, job->rev};
    Command1_Click();
    if (!adopted) return;
    if (m_lastRedraw.ok() && !job->started.ok()) m_lastRedraw = job->started;
    const CommandResult& r = job->result;
    if (!r.ok()) {
        if (m_lastRedraw.ok()) m_lastRedraw = r;
        reportFailure(r);
    }
    if (!r.warning.empty()) {
        if (m_lastRedraw.warning.empty()) m_lastRedraw.warning = r.warning;
        if (m_showNotices) frmBlwarning::showWarnings(QString::fromStdString(r.warning), this);
    }
    if (!r.notice.empty()) {
        m_lastRedraw.notice = r.notice;
        statusBar()->showMessage(QString::fromStdString(r.notice), 10000);
        if (m_showNotices) QMessageBox::information(this, windowTitle(), QString::fromStdString(r.notice));
    }
}

bool Form1::finishLongWork(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (longWorkRunning() && clock.elapsed() < timeoutMs) {
        QThread* thread = m_job->thread;
        if (thread) thread->wait(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return !longWorkRunning();
}

void Form1::endLongWork() {
    // Every run still going ends before the window does: it holds a copy only,
    // so stopping it loses nothing.
    for (const auto& job : m_jobs) {
        job->control.cancel();
        job->taken = true;
    }
    for (const auto& job : m_jobs)
        if (job->thread) job->thread->wait();
    m_jobs.clear();
    m_job.reset();
}

} // namespace ribcraft
