// SPDX-License-Identifier: MIT
#include "pictures/QtPictures.h"

#include <QGuiApplication>
#include <cstdlib>
#include <exception>

#include "plot/Redraw.h"
#include "plot/Templates.h"
#include "render/QtSurface.h"

namespace ribcraft {

namespace {

// Draws PNG views and PDF templates with Qt. prepare() must run first, because drawing and
// printing return NotAvailable without a GUI application object.
class QtPictureCommands final : public PictureCommands {
public:
    ~QtPictureCommands() override = default;

    // When an application object already exists it is used as it is. Otherwise the offscreen
    // platform is chosen, unless QT_QPA_PLATFORM is already set, and an object owned by m_app is
    // made.
    CommandResult prepare() override {
        // Text metrics and painting need a GUI application object, but never a screen.
        if (QGuiApplication::instance()) return {};
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Qt keeps references to argc and argv, so both are members that live at least as long as
        // m_app.
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
        return {};
    }

    CommandResult png(SharedState& state, int width, int height, const std::string& path) override {
        return guarded([&] { return drawPng(state, width, height, path); });
    }

    CommandResult templates(SharedState& state, const TemplateJob& job, TemplatePage page,
                            const std::string& path) override {
        return guarded([&] { return printTemplates(state, job, page, path); });
    }

    CommandResult wingTemplates(SharedState& state, const Wing& wing, const std::string& folder, TemplatePage page,
                                const std::string& path) override {
        return guarded([&] {
            return printPdf(page, path, [&](PdfSurface& pdf) { return PrintWingTemplates(pdf, state, wing, folder); });
        });
    }

private:
    // No exception leaves the plugin: the program may link another copy of the C++ runtime.
    template <typename F> static CommandResult guarded(F&& f) noexcept {
        try {
            return f();
        } catch (const std::exception& e) {
            return CommandResult::failure(ErrorKind::WriteFailed, std::string("the picture was not made: ") + e.what());
        }
    }

    CommandResult drawPng(SharedState& state, int width, int height, const std::string& path) {
        if (!QGuiApplication::instance())
            return CommandResult::failure(ErrorKind::NotAvailable, "pictures need a GUI application object");
        ImageSurface picture(width, height);
        picture.SetBackColor(state.whiteBackground() ? QBColor(15) : QBColor(0));
        picture.SetForeColor(state.whiteBackground() ? QBColor(0) : QBColor(15));
        // A failed redraw returns before saving, so no file is written.
        if (CommandResult r = RedrawView(state, picture); !r.ok()) return r;
        if (Status st = picture.SavePng(path); !st) return CommandResult::from(st);
        return {};
    }

    CommandResult printTemplates(SharedState& state, const TemplateJob& job, TemplatePage page,
                                 const std::string& path) {
        return printPdf(page, path, [&](PdfSurface& pdf) { return PrintTemplates(pdf, state, job); });
    }

    CommandResult printPdf(TemplatePage page, const std::string& path,
                           const std::function<CommandResult(PdfSurface&)>& print) {
        if (!QGuiApplication::instance())
            return CommandResult::failure(ErrorKind::NotAvailable, "pictures need a GUI application object");
        // Any page other than A4 or A3 gives Letter.
        const QPageSize::PageSizeId size = page == TemplatePage::A4   ? QPageSize::A4
                                           : page == TemplatePage::A3 ? QPageSize::A3
                                                                      : QPageSize::Letter;
        // The document is drawn in memory and replaces the file only when every page was printed.
        CommandResult printed;
        // A print failure is turned into an error Status so that SavePdf does not replace the
        // file. The print's own result is kept in `printed`.
        const Status saved = SavePdf(
            path,
            [&](PdfSurface& pdf) {
                printed = print(pdf);
                return printed.ok() ? Status::Ok() : Status::Error(ErrorKind::InvalidInput, printed.message());
            },
            size, 600, TemplateMarginMm);
        // The print's result is checked first so that the caller sees its own error rather than
        // the converted InvalidInput.
        if (!printed.ok()) return printed;
        if (!saved) return CommandResult::from(saved);
        return printed;
    }

    // A writable array, because argv holds char*, not const char*.
    char m_name[16] = "ribcraft-batch";
    int m_argc = 1;
    char* m_argv[2] = {m_name, nullptr};
    // Declared last, so it is destroyed before the argc and argv it refers to.
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace

std::unique_ptr<PictureCommands> MakeQtPictureCommands() {
    return std::make_unique<QtPictureCommands>();
}

} // namespace ribcraft
