// SPDX-License-Identifier: MIT
// The file commands of the main window: reading a coordinate file, the Save
// command, the DXF export and the printer set-up. The three file dialogs
// share one remembered path, as they share one dialog in the window.

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QStatusBar>

#include "app/Commands.h"
#include "app/FileCommands.h"
#include "gui/Form1.h"
#include "gui/Form3.h"
#include "gui/FrmExportRibs.h"
#include "gui/WaitCursor.h"
#include "io/AirfoilReader.h"
#include "io/AsciiExport.h"
#include "io/DxfExport.h"

namespace ribcraft {

namespace {

// The two entries of the shared dialog's filter; index 1 is DXF, 2 text.
const QString DxfFilter = QStringLiteral("AutoCad DXF File (*.dxf)");
const QString AsciiFilter = QStringLiteral("Ascii File (*.dat)");
// Reading also offers the other names coordinate files come under, and any file.
const QString CoordinateFilter = QStringLiteral("Coordinate Files (*.dat *.txt *.cor)");
const QString AllFilter = QStringLiteral("All files (*)");

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

QString Form1::fileDialog(bool save, const QString& title, int filterIndex) {
    QFileDialog dialog(this, title);
    if (save) {
        dialog.setNameFilters({DxfFilter, AsciiFilter});
        dialog.selectNameFilter(filterIndex == 1 ? DxfFilter : AsciiFilter);
    } else {
        dialog.setNameFilters({AsciiFilter, CoordinateFilter, AllFilter});
        dialog.selectNameFilter(AsciiFilter);
    }
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false); // ask before overwriting
    dialog.setOption(QFileDialog::ReadOnly, false);
    if (!m_dialogPath.isEmpty()) dialog.selectFile(m_dialogPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    m_dialogPath = dialog.selectedFiles().front();
    m_dialogPathRead = !save;
    return m_dialogPath;
}

void Form1::GeneralAirfoilsCommand() {
    if (!m_fileDialogPrimed) {
        // The first time: the folder of the file read last (in an earlier run), else the home folder.
        const QStringList recent = recentFiles();
        const QString folder = !recent.isEmpty() && QFileInfo(recent.front()).dir().exists()
                                   ? QFileInfo(recent.front()).absolutePath()
                                   : QDir::homePath();
        m_dialogPath = QDir(folder).filePath(QStringLiteral("*.dat"));
        m_fileDialogPrimed = true;
    }
    const QString path = fileDialog(false, QStringLiteral("Read Airfoil File "), 2);
    if (path.isEmpty()) {
        m_state.DialogCancelled = 1;
        return;
    }
    WaitCursor wait;
    rememberFile(path, readAirfoilFile(path));
}

bool Form1::readAirfoilFile(const QString& path) {
    const CommandResult r = OpenSectionFile(m_state, path.toStdString(), [this] {
        Command1_Click();
        return m_lastRedraw;
    });
    if (r.ok()) {
        if ((!r.warning.empty() || !r.notice.empty()) && m_showNotices) {
            // A shape worth a look (a thick trailing edge, few points), or what the reader
            // changed (put onto the unit chord, re-splined): read, but say so.
            QApplication::restoreOverrideCursor();
            if (!r.warning.empty()) QMessageBox::warning(this, windowTitle(), q(r.warning));
            if (!r.notice.empty()) QMessageBox::information(this, windowTitle(), q(r.notice));
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
    }
    if (!r.ok()) {
        m_state.DialogCancelled = 1;
        m_lastMessage = q(r.message());
        if (m_showNotices) {
            QApplication::restoreOverrideCursor();
            QMessageBox::critical(this, windowTitle(), m_lastMessage);
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        }
    }
    return r.ok();
}

void Form1::SaveCommand() {
    HideTip();
    const auto title = SaveDialogTitle(m_state.VFlag, m_state.SectionName);
    if (!title) {
        // The stream-line and pressure pictures have no data behind them to write as text.
        notify(q(NoTextToSave));
        return;
    }
    m_saveTitle = q(*title);
    // Never offer the coordinate file just read as the place for a listing: the
    // proposal is then named after what is saved ("Pressure Coefficient for 2412.dat").
    if (m_dialogPathRead) proposeFile(q(SuggestedFileName(title->substr(title->find(' ') + 1), ".dat")));
    const QString path = fileDialog(true, m_saveTitle, 2);
    if (path.isEmpty()) return;
    WaitCursor wait;
    // The file holds what the view shows for the inputs on screen, a box edited without Enter included.
    Command1_Click();
    if (longWorkRunning() && !finishLongWork()) return;
    if (!m_lastRedraw.ok()) return;
    if (const CommandResult r = AsciiFile(m_state, path.toStdString()); !r.ok())
        reportWriteFailure(r);
    else
        statusBar()->showMessage(QStringLiteral("Saved ") + path, 10000);
}

void Form1::DxfCommand() {
    proposeFile(q(SuggestedFileName(m_state.SectionName, ".dxf")));
    const QString path = fileDialog(true, q(DxfDialogTitle(m_state.SectionName)), 1);
    if (path.isEmpty()) return;
    WaitCursor wait;
    Command1_Click();
    if (!m_lastRedraw.ok()) return;
    if (const CommandResult r = ExportDxf(m_state, path.toStdString()); !r.ok())
        reportWriteFailure(r);
    else
        statusBar()->showMessage(QStringLiteral("Saved ") + path, 10000);
}

// A file that could not be written is always said in a message box: the user expects a file.
void Form1::reportWriteFailure(const CommandResult& r) {
    reportFailure(r);
    if (!m_showNotices) return;
    QApplication::restoreOverrideCursor();
    QMessageBox::critical(this, windowTitle(), m_lastMessage);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

QPrinter& Form1::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void Form1::proposeFile(const QString& fileName) {
    // Same folder as the last file of the dialog, the proposed name.
    const QFileInfo last(m_dialogPath);
    const QString folder = m_dialogPath.isEmpty() ? QDir::currentPath() : last.absolutePath();
    m_dialogPath = QDir(folder).filePath(fileName);
    m_dialogPathRead = false;
}

void Form1::notify(const QString& message) {
    m_lastMessage = message;
    statusBar()->showMessage(message, 10000);
    if (m_showNotices) QMessageBox::information(this, windowTitle(), message);
}

void Form1::PrinterSetupCommand() {
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec(); // Cancel raises nothing
}

void Form1::ExportRibsCommand() {
    HideTip();
    FrmExportRibs dialog(RibSource(m_state), this, m_lastRibExport.get());
    if (dialog.exec() == QDialog::Accepted) m_lastRibExport = std::make_shared<RibExportModel>(dialog.model());
}

void Form1::PrintTemplatesCommand() {
    HideTip();
    // The templates go to the printer (page size, orientation) chosen in Printer Setup.
    Form3 dialog(RibSource(m_state), this, &printer(), m_lastTemplates.get());
    if (dialog.exec() == QDialog::Accepted) m_lastTemplates = std::make_shared<TemplatesModel>(dialog.model());
}

} // namespace ribcraft
