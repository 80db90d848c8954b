// SPDX-License-Identifier: MIT
// The Print Templates dialog through Qt: its controls, the Tip Chord rule,
// printing to a PDF file, a refused job and Cancel.

#include <gtest/gtest.h>

#include "GuiTestApp.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "../plot/TestSection.h"
#include "gui/DialogParts.h"
#include "gui/Form3.h"
#include "gui/HelpWindow.h"

namespace ribcraft {
namespace {

QString outPdf(const char* name) {
    // Removing any earlier file at this path lets the QFile::exists checks see only what the
    // current run wrote.
    const auto dir = std::filesystem::path(RIBCRAFT_BINARY_DIR) / "test-output";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::filesystem::remove(path);
    return QString::fromStdString(path.string());
}

void typeInto(QLineEdit* box, const char* text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Runs `inPreview` on the print preview once it is up (the templates are
// computed beside the window first); the returned timer stops the watch.
std::unique_ptr<QTimer> whenPreviewUp(std::function<void(QPrintPreviewDialog*)> inPreview) {
    // The preview opens only after the templates have been computed beside the window, at no fixed
    // point, so a 5 ms timer polls the active modal widget. The timer is stopped before inPreview
    // runs, so the callback fires once. The returned unique_ptr owns the parentless timer;
    // replacing or destroying it ends the watch, and the raw pointer captured in the lambda stays
    // valid only that long.
    auto watch = std::make_unique<QTimer>();
    watch->setInterval(5);
    QTimer* timer = watch.get();
    QObject::connect(timer, &QTimer::timeout, [timer, inPreview] {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            inPreview(preview);
        }
    });
    timer->start();
    return watch;
}

struct TemplatesDialog : ::testing::Test {
    SharedState st;
    void SetUp() override {
        ensureApp();
        // The section is an ellipse at 30 with 0.12 thickness. On a 6-in root chord that is 0.72
        // in thick, which the skin checks further down rely on. SectionName gives the window
        // caption.
        test::FillEllipse(st, 30, 0.12);
        st.SectionName = "4412";
    }
};

TEST_F(TemplatesDialog, OpensWithCaptionTextsUnitsAndTipChordDisabled) {
    Form3 form(st, nullptr);
    EXPECT_EQ(form.windowTitle(), "Print NACA 4412 Template");
    const std::pair<const char*, const char*> boxes[] = {
        {"Text5", "6"}, {"Text1", "6"}, {"Text3", "0"}, {"Text2", "1"}};
    for (const auto& [name, text] : boxes) {
        auto* box = form.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_EQ(box->text(), text) << name;
        // name + 4 skips the "Text" prefix, so "Text5" must have a matching "SpinButton5".
        EXPECT_NE(form.findChild<SpinButton*>(QString("SpinButton") + (name + 4)), nullptr) << name;
    }
    EXPECT_TRUE(form.findChild<QRadioButton*>("Option2")->isChecked());
    EXPECT_EQ(form.findChild<QRadioButton*>("Option2")->text(), "in");
    EXPECT_EQ(form.findChild<QRadioButton*>("Option3")->text(), "cm");
    EXPECT_EQ(form.findChild<QPushButton*>("SSCommand1")->text(), "OK");
    EXPECT_EQ(form.findChild<QPushButton*>("Command1")->text(), "Cancel");
    EXPECT_EQ(form.findChild<QPushButton*>("Command2")->text(), "Help ?");
    // The Tip Chord box (Text1) and its spin button are disabled at one section. Typing 3 sections
    // enables them, and going back to 1 disables them again.
    EXPECT_FALSE(form.findChild<QLineEdit*>("Text1")->isEnabled());
    EXPECT_FALSE(form.findChild<SpinButton*>("SpinButton1")->isEnabled());

    auto* sections = form.findChild<QLineEdit*>("Text2");
    typeInto(sections, "3");
    EXPECT_TRUE(form.findChild<QLineEdit*>("Text1")->isEnabled());
    EXPECT_TRUE(form.findChild<SpinButton*>("SpinButton1")->isEnabled());
    typeInto(sections, "1");
    EXPECT_FALSE(form.findChild<QLineEdit*>("Text1")->isEnabled());
}

TEST_F(TemplatesDialog, OkPrintsTheTypedJobToThePdfAndCloses) {
    Form3 form(st, nullptr);
    const QString pdf = outPdf("form3.pdf");
    // With a PDF target set, OK writes the file instead of previewing. The outcome is read through
    // lastResult().
    form.setPdfOutput(pdf);
    form.setShowMessages(false);
    form.show();
    typeInto(form.findChild<QLineEdit*>("Text2"), "3");
    typeInto(form.findChild<QLineEdit*>("Text5"), "20");
    // Text1 is typed after Text2 is set to 3, because the tip chord box is disabled at one
    // section.
    typeInto(form.findChild<QLineEdit*>("Text1"), "10");
    form.findChild<QRadioButton*>("Option3")->click();
    EXPECT_TRUE(form.model().centimetres());
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_TRUE(form.lastResult().ok()) << form.lastResult().message();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());
    // The job carries the typed values: root chord 20, tip chord 10, 3 sections, centimetres.
    const TemplateJob job = form.model().job();
    EXPECT_EQ(job.RootChord, 20);
    EXPECT_EQ(job.TipChord, 10);
    EXPECT_EQ(job.Sections, 3);
    EXPECT_TRUE(job.Centimetres);
    EXPECT_GT(QFile(pdf).size(), 0);
}

TEST_F(TemplatesDialog, ReopensWithTheLastValuesAndRefusesARootChordOfZero) {
    Form3 first(st, nullptr);
    first.setPdfOutput(outPdf("form3-first.pdf"));
    first.setShowMessages(false);
    typeInto(first.findChild<QLineEdit*>("Text5"), "0");
    QTest::mouseClick(first.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_FALSE(first.lastResult().ok());
    EXPECT_NE(first.lastResult().message().find("Root Chord must be at least"), std::string::npos)
        << first.lastResult().message();
    // The refused root chord of 0 leaves no file behind. The retyped values then form an accepted
    // job.
    EXPECT_FALSE(QFile::exists(outPdf("form3-first.pdf")));
    typeInto(first.findChild<QLineEdit*>("Text2"), "4");
    typeInto(first.findChild<QLineEdit*>("Text5"), "25");
    typeInto(first.findChild<QLineEdit*>("Text1"), "15");
    typeInto(first.findChild<QLineEdit*>("Text3"), "0.15");
    first.findChild<QRadioButton*>("Option3")->click();
    QTest::mouseClick(first.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    ASSERT_TRUE(first.lastResult().ok()) << first.lastResult().message();

    // Passing the first dialog's model as the fourth argument opens the new dialog with the last
    // accepted values. Text1 is enabled because 4 sections were kept.
    Form3 again(st, nullptr, nullptr, &first.model());
    EXPECT_EQ(again.findChild<QLineEdit*>("Text2")->text(), "4");
    EXPECT_EQ(again.findChild<QLineEdit*>("Text5")->text(), "25");
    EXPECT_EQ(again.findChild<QLineEdit*>("Text1")->text(), "15");
    EXPECT_TRUE(again.findChild<QLineEdit*>("Text1")->isEnabled());
    EXPECT_EQ(again.findChild<QLineEdit*>("Text3")->text(), "0.15");
    EXPECT_TRUE(again.findChild<QRadioButton*>("Option3")->isChecked());
}

TEST_F(TemplatesDialog, OpensAWingFileAndPrintsThatWingsRibs) {
    // outPdf is used here only for a fresh path in the output folder; the file holds the wing
    // description, not a PDF.
    const QString wingFile = outPdf("form3-wing.json");
    {
        QFile f(wingFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"format": "ribcraft-wing", "unit": "mm", "root": {"naca": "2412"}, "root_chord": 200,
            "tip_chord": 120, "ribs": 3, "washout": 2, "chord_line": true, "jig_feet": true,
            "sheeting": {"top": 1.5, "bottom": 1.5}})");
    }
    Form3 form(st, nullptr);
    form.setShowMessages(false);
    form.setWingPath(wingFile);
    const QString pdf = outPdf("form3-wing.pdf");
    form.setPdfOutput(pdf);
    QTest::mouseClick(form.findChild<QPushButton*>("cmdOpenWing"), Qt::LeftButton);
    ASSERT_NE(form.wing(), nullptr) << form.lastResult().message();
    // Once a wing is open, the Root Chord box is disabled.
    EXPECT_FALSE(form.findChild<QLineEdit*>("Text5")->isEnabled());
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    ASSERT_TRUE(form.lastResult().ok()) << form.lastResult().message();
    QFile out(pdf);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_GT(out.size(), 1000);
}

TEST_F(TemplatesDialog, RefusedJobKeepsTheDialogOpenAndWritesNoFileAndCancelPrintsNothing) {
    const QString pdf = outPdf("form3-refused.pdf");
    {
        Form3 form(st, nullptr);
        form.setPdfOutput(pdf);
        form.setShowMessages(false);
        // "none" cannot be read as a number of sections, so OK refuses the job. The message names
        // the field, the dialog stays visible and no file is written.
        typeInto(form.findChild<QLineEdit*>("Text2"), "none");
        form.show();
        QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
        EXPECT_FALSE(form.lastResult().ok());
        EXPECT_NE(form.lastResult().message().find("Number of Sections"), std::string::npos);
        EXPECT_TRUE(form.isVisible());
        EXPECT_FALSE(QFile::exists(pdf));

        QTest::mouseClick(form.findChild<QPushButton*>("Command2"), Qt::LeftButton);
        // Help (Command2) creates a HelpWindow as a child of the dialog, opened on the templates
        // page.
        auto* help = form.findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->currentPage(), "templates.html");

        QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_FALSE(form.isVisible());
    }
    // Cancel and the destruction of the dialog at the end of the scope write nothing either.
    EXPECT_FALSE(QFile::exists(pdf));
}

// A refused job and a target that cannot be written both leave an existing document as it was.
TEST_F(TemplatesDialog, FailuresKeepTheExistingDocument) {
    const QString pdf = outPdf("form3-kept.pdf");
    std::ofstream(pdf.toStdString()) << "old document";
    Form3 form(st, nullptr);
    form.setShowMessages(false);
    form.setPdfOutput(pdf);
    typeInto(form.findChild<QLineEdit*>("Text2"), "0");
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_FALSE(form.lastResult().ok());

    typeInto(form.findChild<QLineEdit*>("Text2"), "2");
    // The target becomes the folder that holds the document. A folder cannot be written as a file,
    // so OK fails with "Cannot write the file".
    form.setPdfOutput(QString::fromStdString(std::filesystem::path(pdf.toStdString()).parent_path().string()));
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    EXPECT_FALSE(form.lastResult().ok());
    EXPECT_NE(form.lastResult().message().find("Cannot write the file"), std::string::npos)
        << form.lastResult().message();

    std::ifstream in(pdf.toStdString());
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "old document");
}

TEST_F(TemplatesDialog, OkPreviewsOnThePrinterOfPrinterSetupAndARefusedJobShowsNoPreview) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    // Passing a printer and no PDF target makes OK open a print preview on that printer. The
    // checks expect the very same QPrinter, one page, and the landscape layout set here still in
    // place afterwards.
    Form3 form(st, nullptr, &printer);
    form.setShowMessages(false);
    form.show();
    typeInto(form.findChild<QLineEdit*>("Text3"), "0.1");
    QPrinter* previewed = nullptr;
    int pages = 0;
    auto watch = whenPreviewUp([&](QPrintPreviewDialog* preview) {
        previewed = preview->printer();
        if (auto* pagesView = preview->findChild<QPrintPreviewWidget*>()) pages = pagesView->pageCount();
        preview->reject();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    // finishPreparing waits for the computation started by OK. The preview is answered by the
    // watch from inside its modal loop.
    ASSERT_TRUE(form.finishPreparing());
    EXPECT_EQ(previewed, &printer);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(form.lastResult().ok()) << form.lastResult().message();
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    // A skin too thick for the 6-in ellipse (0.72 in thick): the reason, no preview.
    typeInto(form.findChild<QLineEdit*>("Text3"), "0.5");
    form.show();
    bool opened = false;
    // Replacing watch destroys the first timer; the new one records whether any preview opens for
    // the refused job.
    watch = whenPreviewUp([&](QPrintPreviewDialog* preview) {
        opened = true;
        preview->reject();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    ASSERT_TRUE(form.finishPreparing());
    // processEvents gives a late preview its chance to open before opened is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_FALSE(form.lastResult().ok());
    EXPECT_NE(form.lastResult().message().find("too thick"), std::string::npos) << form.lastResult().message();
    EXPECT_TRUE(form.isVisible());
}

// Many templates take a while: OK computes them beside the window, which
// keeps answering; Cancel (the dialog's button) stops the computation, no
// preview opens, the dialog stays open with its values and the section's
// state is exactly as it was. OK again then previews as usual.
TEST_F(TemplatesDialog, CancelStopsTheComputationAndLeavesEverythingAsItWas) {
    QPrinter printer(QPrinter::HighResolution);
    Form3 form(st, nullptr, &printer);
    form.setShowMessages(false);
    form.show();
    // 4000 sections keep the computation running long enough to be cancelled. The copy of st taken
    // afterwards is what the state must still equal.
    typeInto(form.findChild<QLineEdit*>("Text2"), "4000"); // number of sections
    typeInto(form.findChild<QLineEdit*>("Text3"), "0.05");
    const SharedState before = st;
    bool opened = false;
    auto watch = whenPreviewUp([&](QPrintPreviewDialog* preview) {
        opened = true;
        preview->reject();
    });
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    ASSERT_TRUE(form.preparing());
    // The interface thread answers while the templates are computed.
    QElapsedTimer answered;
    answered.start();
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // A zero-delay call must run within 500 ms while the templates are computed, showing that the
    // interface thread is not blocked. OK stays disabled meanwhile, so the job cannot be started
    // twice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran; }, 2000));
    EXPECT_LT(answered.elapsed(), 500);
    EXPECT_FALSE(form.findChild<QPushButton*>("SSCommand1")->isEnabled());
    // Command1 stops the work. The dialog stays open with its typed values, OK is enabled again
    // and the result is marked Cancelled.
    QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton); // Cancel
    EXPECT_FALSE(form.preparing());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.lastResult().kind(), ErrorKind::Cancelled);
    EXPECT_TRUE(form.findChild<QPushButton*>("SSCommand1")->isEnabled());
    EXPECT_EQ(form.findChild<QLineEdit*>("Text2")->text(), "4000");
    // The 50 ms wait lets the still-running watch catch any preview that the cancelled work might
    // have opened.
    QTest::qWait(50);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(st == before);

    typeInto(form.findChild<QLineEdit*>("Text2"), "2");
    // With 2 sections the run completes, the watch sees and rejects the preview, and st is still
    // unchanged.
    QTest::mouseClick(form.findChild<QPushButton*>("SSCommand1"), Qt::LeftButton);
    ASSERT_TRUE(form.finishPreparing());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(form.lastResult().ok()) << form.lastResult().message();
    EXPECT_TRUE(st == before);
}

} // namespace
} // namespace ribcraft
