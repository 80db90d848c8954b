// SPDX-License-Identifier: MIT
// Everyday conveniences of the main window: reading a coordinate file dropped
// on the window or chosen from "Recent files", and "Export View...".

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QVBoxLayout>

#include "app/FileCommands.h"
#include "app/RecentFiles.h"
#include "app/dialogs/ExportViewModel.h"
#include "gui/DialogParts.h"
#include "gui/Form1.h"
#include "gui/PlotCanvas.h"
#include "gui/Splash.h"
#include "gui/WaitCursor.h"
#include "render/ExportView.h"

namespace ribcraft {

namespace {

// The recent-file list is stored under this key in the application's default QSettings.
const QString RecentKey = QStringLiteral("recentFiles");

// Copies keep the list order in both directions, which the recent-file functions depend on.
std::vector<std::string> toStd(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

QStringList toQt(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list)
        out.push_back(QString::fromStdString(s));
    return out;
}

// The local file of a drag, when it carries exactly one.
QString droppedFile(const QMimeData* mime) {
    // More than one URL, or a URL that is not a local file, gives an empty string, which the drag
    // handlers read as "not a file drop".
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1) return {};
    const QUrl url = mime->urls().front();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void Form1::buildDesktopCommands() {
    // Drops must be enabled for dragEnterEvent and dropEvent below to be called.
    setAcceptDrops(true);
    m_mnuExportView = new QAction(QStringLiteral("Export &View..."), this);
    m_mnuExportView->setObjectName(QStringLiteral("mnuExportView"));
    m_mnuRecent = new QMenu(QStringLiteral("Recent &Files"), this);
    m_mnuRecent->setObjectName(QStringLiteral("mnuRecent"));
    // Both go above "E&xit", after the existing commands.
    m_menus.mnuFile->insertAction(m_menus.exit1, m_mnuExportView);
    m_menus.mnuFile->insertMenu(m_menus.exit1, m_mnuRecent);
    // The separator, inserted last before Exit, sits between the recent-file menu and Exit.
    m_menus.mnuFile->insertSeparator(m_menus.exit1);
    connect(m_mnuExportView, &QAction::triggered, this, &Form1::ExportViewCommand);
    fillRecentMenu();
}

QStringList Form1::recentFiles() const {
    // The list is read fresh from the settings on each call; a missing key gives an empty list.
    return QSettings().value(RecentKey).toStringList();
}

void Form1::fillRecentMenu() {
    m_mnuRecent->clear();
    const QStringList files = recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        // Labels are numbered from 1 for access keys; e.g. the third file "/data/a.dat" shows as
        // "&3 a.dat".
        const QString label = QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(files[i]).fileName());
        QAction* a = m_mnuRecent->addAction(label);
        a->setToolTip(files[i]);
        a->setStatusTip(files[i]);
        // The path is captured by value, so each action opens its own file even after the list
        // changes.
        connect(a, &QAction::triggered, this, [this, path = files[i]] { OpenFile(path); });
    }
    // An empty list leaves the menu disabled rather than showing it empty.
    m_mnuRecent->setEnabled(!files.isEmpty());
}

void Form1::rememberFile(const QString& path, bool readable) {
    // The absolute path makes the same file, reached by two relative paths, one entry.
    const std::string p = QFileInfo(path).absoluteFilePath().toStdString();
    const auto list =
        readable ? RecentFilesAfterReading(toStd(recentFiles()), p) : RecentFilesWithout(toStd(recentFiles()), p);
    QSettings().setValue(RecentKey, toQt(list));
    fillRecentMenu();
}

bool Form1::OpenFile(const QString& path) {
    HideTip();
    WaitCursor wait;
    const bool ok = readAirfoilFile(path);
    // The file is remembered whether or not it was read, so an unreadable one is dropped from the
    // list.
    rememberFile(path, ok);
    if (ok) {
        // Only a read file becomes the dialog path, which also supplies Export View's default
        // folder.
        m_dialogPath = QFileInfo(path).absoluteFilePath();
        m_dialogPathRead = true;
    }
    return ok;
}

void Form1::dragEnterEvent(QDragEnterEvent* e) {
    // A drag that is not a single local file is left unaccepted, so the drop is refused.
    if (!droppedFile(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Form1::dropEvent(QDropEvent* e) {
    const QString path = droppedFile(e->mimeData());
    if (path.isEmpty()) return;
    e->acceptProposedAction();
    // Read after the drop has finished, so that a message box does not hold the drag.
    QMetaObject::invokeMethod(
        this, [this, path] { OpenFile(path); }, Qt::QueuedConnection);
}

bool Form1::askExportSize(int& width, int& height) {
    // The size texts start from the current width and height; both stay unchanged unless the
    // dialog is accepted.
    ExportViewModel model(width, height);
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ExportViewDialog"));
    dialog.setWindowTitle(QStringLiteral("Export View"));
    auto* form = new QFormLayout;
    auto* widthBox = new QLineEdit(QString::fromStdString(model.widthText), &dialog);
    widthBox->setObjectName(QStringLiteral("Width"));
    auto* heightBox = new QLineEdit(QString::fromStdString(model.heightText), &dialog);
    heightBox->setObjectName(QStringLiteral("Height"));
    NumberBox(widthBox, false, false);
    NumberBox(heightBox, false, false);
    form->addRow(QStringLiteral("Width (pixels, 96 per inch)"), widthBox);
    form->addRow(QStringLiteral("Height (pixels)"), heightBox);
    auto* column = new QVBoxLayout(&dialog);
    column->addLayout(form);
    column->addLayout(CommandRow(
        &dialog,
        [&] {
            model.widthText = widthBox->text().toStdString();
            model.heightText = heightBox->text().toStdString();
            // The dialog closes only when the checks pass; otherwise ShowCheck reports them using
            // the named boxes and the dialog stays open.
            if (ShowCheck(&dialog, model.check(), {{"Width", widthBox}, {"Height", heightBox}})) dialog.accept();
        },
        [&] { dialog.reject(); }, nullptr));
    dialog.adjustSize();
    CentreOverParent(&dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    width = model.width();
    height = model.height();
    return true;
}

void Form1::ExportViewCommand() {
    HideTip();
    // The suggested size is the plot widget's current size.
    int width = m_picture1->width(), height = m_picture1->height();
    if (!askExportSize(width, height)) return;
    const QString png = QStringLiteral("PNG picture (*.png)"), svg = QStringLiteral("SVG drawing (*.svg)"),
                  pdf = QStringLiteral("PDF document (*.pdf)");
    QFileDialog dialog(this, QStringLiteral("Export View of ") + QString::fromStdString(m_state.SectionName));
    dialog.setNameFilters({png, svg, pdf});
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // PNG is the default suffix, matching the first filter.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    // The folder of the last export, else of the file dialog, else the working folder; the name from the
    // plot title with its colon dropped ("0012 Cp v.s. Chord Position.png").
    const QString folder = !m_exportPath.isEmpty()   ? m_exportPath
                           : !m_dialogPath.isEmpty() ? QFileInfo(m_dialogPath).absolutePath()
                                                     : QDir::currentPath();
    QString title = QString::fromStdString(m_state.Texts.PlotTitle).replace(QLatin1Char(':'), QLatin1Char(' '));
    title = title.simplified();
    dialog.selectFile(QDir(folder).filePath(QString::fromStdString(SuggestedFileName(title.toStdString(), ".png"))));
    // The default suffix follows the chosen filter, so a name typed without an extension gets that
    // filter's extension.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, svg, pdf](const QString& f) {
        dialog.setDefaultSuffix(f == svg   ? QStringLiteral("svg")
                                : f == pdf ? QStringLiteral("pdf")
                                           : QStringLiteral("png"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString path = dialog.selectedFiles().front();
    // The folder is remembered before the export runs, so it is kept even if the export fails.
    m_exportPath = QFileInfo(path).absolutePath();
    exportView(path, width, height);
}

bool Form1::exportView(const QString& path, int width, int height) {
    // The format comes from the path's extension; any extension other than .png, .svg or .pdf
    // gives no format and a message.
    const auto format = PictureFormatFor(path.toStdString());
    if (!format) {
        notify(QStringLiteral("Export View writes .png, .svg or .pdf files: ") + path);
        return false;
    }
    WaitCursor wait;
    // A failed export reports its own message; success leaves a status bar note for ten seconds.
    if (const Status exported = ExportViewFile(m_state, *format, width, height, path.toStdString()); !exported) {
        notify(QString::fromStdString(exported.message()));
        return false;
    }
    statusBar()->showMessage(QStringLiteral("Exported ") + path, 10000);
    return true;
}

} // namespace ribcraft
