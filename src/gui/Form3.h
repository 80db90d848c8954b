// SPDX-License-Identifier: MIT
#pragma once
// Print Templates dialog.
//
// Controls:
//   Frame1 "Airfoil Dimensions"  the four boxes, each with a spin button (the spin buttons do nothing)
//     Text5 "Root Chord"          chord of the first section (SpinButton5)
//     Text1 "Tip Chord"           chord of the last section; disabled while one section is asked for (SpinButton1)
//     Text3 "Skin Thickness"      inset of the dashed outline (SpinButton3)
//     Text2 "Number of Sections"  number of templates (SpinButton2)
//   Frame2 "Units"               Option2 "in" (selected at opening), Option3 "cm"
//   SSCommand1 "OK"               computes the templates beside the window (a progress bar and the
//                                 Cancel button stop it when it takes a while), then shows them in a
//                                 print preview on the printer chosen in "Printer Setup" (page size,
//                                 orientation); from there the user prints or saves a PDF; then closes
//   Command1 "Cancel"             stops a computation that runs (the dialog stays open, nothing is
//                                 changed); otherwise closes without printing
//   Command2 "Help ?"             help context 70
// The rules live in TemplatesModel, the printing in PrintTemplates.

#include <QDialog>
#include <QString>
#include <memory>
#include <vector>

#include "app/CommandResult.h"
#include "app/RibSection.h"
#include "app/Wing.h"
#include "app/dialogs/TemplatesModel.h"
#include "plot/Templates.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPrinter;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace ribcraft {

class SpinButton;
class Surface;

class Form3 : public QDialog {
    Q_OBJECT
public:
    // printer: the window's printer (from "Printer Setup"); null makes one of its own.
    // last: the values of the dialog's previous use, shown again (none: the start-up values).
    // The templates are cut from the solved section: the dialog reads only
    // the groups they are cut from (RibSource) and changes none of them.
    explicit Form3(const RibSource& source, QWidget* parent = nullptr, QPrinter* printer = nullptr,
                   const TemplatesModel* last = nullptr);
    ~Form3() override;

    const TemplatesModel& model() const { return *m_model; }
    QPrinter& printer() const { return *m_printer; }

    // When set, OK writes the templates straight to this PDF file (Letter
    // pages, true scale) instead of showing the preview.
    void setPdfOutput(const QString& path) { m_pdfPath = path; }
    // The outcome of the last OK: a failed job keeps the dialog open and
    // shows the message (unless messages are off, as in tests).
    const CommandResult& lastResult() const { return m_lastResult; }
    void setShowMessages(bool show) { m_showMessages = show; }
    // When set, Open Wing… reads this wing file instead of asking for one.
    void setWingPath(const QString& path) { m_wingPath = path; }
    // The wing whose templates OK prints (none: the straight taper of the boxes).
    const Wing* wing() const { return m_wing.get(); }
    // Whether OK's templates are being computed; waiting for that to end
    // (tests and scripted use; false when it did not end within the time).
    bool preparing() const;
    bool finishPreparing(int timeoutMs = 60000);
    // Stops the computation OK started; the dialog and the state stay as they were.
    void cancelPreparing();
    // Closing the window or pressing Escape: stops a computation that runs, else cancels the dialog.
    void reject() override;

private:
    struct PrepareJob;
    void startPreparing();
    void preparingFinished(const std::shared_ptr<PrepareJob>& job);
    void setPreparingDisplay(bool on);
    void openWing();
    // What OK prints: the opened wing's ribs, or the job of the boxes.
    CommandResult print(Surface& target);
    void ok();
    CommandResult printToPdf(const QString& path);
    CommandResult printToPrinter(QPrinter& printer, const PreparedTemplates& prepared);
    void preview(const PreparedTemplates& prepared);
    QLineEdit* addRow(QGridLayout* grid, int row, const QString& label, int index);
    void showModel();

    const RibSource m_source;
    std::unique_ptr<TemplatesModel> m_model;
    QLineEdit* m_root = nullptr;
    QLineEdit* m_tip = nullptr;
    QLineEdit* m_skin = nullptr;
    QLineEdit* m_sections = nullptr;
    SpinButton* m_tipSpin = nullptr;
    QRadioButton* m_inches = nullptr;
    QRadioButton* m_centimetres = nullptr;
    QPrinter* m_printer = nullptr;
    std::unique_ptr<QPrinter> m_ownPrinter;
    QString m_pdfPath;
    CommandResult m_lastResult;
    bool m_showMessages = true;
    std::unique_ptr<Wing> m_wing;
    std::string m_wingFolder;
    QString m_wingPath;
    QLabel* m_wingNote = nullptr;
    std::shared_ptr<PrepareJob> m_job;                  // the computation OK waits for
    std::vector<std::shared_ptr<PrepareJob>> m_running; // every computation whose worker has not returned
    QWidget* m_progressRow = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_okButton = nullptr;
    QTimer* m_progressTimer = nullptr;
    int m_progressTicks = 0;
};

} // namespace ribcraft
