// SPDX-License-Identifier: MIT
// Start-up: hourglass pointer, the start-up window painted and shown, the
// main window loaded with every default and shown; the first resize of the
// main window closes the start-up window.
//
// ribcraft [--version] [--help] [FILE]: FILE is a coordinate file read at start.

#include <QApplication>
#include <QCommandLineParser>
#include <QCursor>
#include <QTimer>

#include "gui/Form1.h"
#include "gui/Splash.h"

int main(int argc, char** argv) {
    // Fractional screen scales (125 %, 150 %) draw at the true scale, not rounded.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ribcraft"));
    // No display name: the platform would append it to every window title, and the
    // main window's caption is "Ribcraft (Full) Version 1.0" exactly.
    QApplication::setApplicationVersion(QString::fromUtf8(RIBCRAFT_VERSION));
    QApplication::setOrganizationName(QStringLiteral("ribcraft"));
    QApplication::setDesktopFileName(QStringLiteral("ribcraft"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Airfoil design and analysis; wing-rib templates."));
    options.addHelpOption();
    options.addVersionOption();
    options.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Airfoil coordinate file to read at start."),
                                  QStringLiteral("[file]"));
    options.process(app);

    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The start-up window is on the screen, painted, before the main window is
    // built and before its first solution runs.
    ribcraft::Splash splash;
    splash.showPainted();
    ribcraft::Form1 form1;
    QObject::connect(&form1, &ribcraft::Form1::firstResized, &splash, [&splash] {
        // The main window is ready within a fraction of a second: the start-up
        // window stays a moment longer so that it is seen at all.
        QTimer::singleShot(800, &splash, [&splash] { splash.dismiss(); });
    });
    form1.show();
    // Over the main window, not hidden behind it, for the moment it stays.
    splash.raise();
    QApplication::restoreOverrideCursor();
    if (!options.positionalArguments().isEmpty())
        QTimer::singleShot(0, &form1, [&form1, path = options.positionalArguments().front()] { form1.OpenFile(path); });
    return app.exec();
}
