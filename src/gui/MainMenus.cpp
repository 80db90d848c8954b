// SPDX-License-Identifier: MIT
#include "gui/MainMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "app/MainCommands.h"

namespace ribcraft {

namespace {

// Adds an action with a UTF-8 caption and an object name. A '&' in the caption marks the item's
// access key.
QAction* item(QMenu* menu, const char* caption, const char* name) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

// Builds File and Edit. Ctrl+C copies, and Ctrl+Shift+C copies the data as text. The zoom
// separator and its three items start hidden. The separator is kept in mnuZoomSeparator so it can
// be shown together with them.
void buildFile(MainMenus& m, QMenuBar* bar) {
    m.mnuFile = bar->addMenu(QStringLiteral("&File"));
    m.mnuSave = item(m.mnuFile, "&Save ASCII File", "mnuSave");
    m.mnuFile->addSeparator();
    m.mnuDxf = item(m.mnuFile, "Export Airfoil &DXF File", "mnuDxf");
    m.mnuExportRibs = item(m.mnuFile, "Export &Ribs…", "mnuExportRibs");
    m.mnuFile->addSeparator();
    m.mnuPrint = item(m.mnuFile, "&Print Airfoil Template", "mnuPrint");
    m.mnuPrinterSetup = item(m.mnuFile, "Printer Set&up", "mnuPrinterSetup");
    m.mnuFile->addSeparator();
    m.exit1 = item(m.mnuFile, "E&xit", "exit1");

    m.mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    m.mnuCopy = item(m.mnuEdit, "&Copy", "mnuCopy");
    m.mnuCopy->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    m.mnuCopyData = item(m.mnuEdit, "Copy &Data as Text", "mnuCopyData");
    m.mnuCopyData->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    m.mnuZoomSeparator = m.mnuEdit->addSeparator();
    m.mnuZoomIn = item(m.mnuEdit, "Zoom &In", "mnuZoomIn");
    m.mnuZoomOut = item(m.mnuEdit, "Zoom &Out", "mnuZoomOut");
    m.mnuZoomReset = item(m.mnuEdit, "&Reset", "mnuZoomReset");
    for (QAction* a : {m.mnuZoomSeparator, m.mnuZoomIn, m.mnuZoomOut, m.mnuZoomReset})
        a->setVisible(false);
}

// Builds View/Compute with its Airfoil sub-menu, whose Boundary Layer item is checkable. The items
// listed by checkedViews are made checkable only after every item has been built, so the list
// holds actions that already exist.
void buildView(MainMenus& m, QMenuBar* bar) {
    m.mnuView = bar->addMenu(QStringLiteral("&View/Compute"));
    m.mnuAirfoilView = m.mnuView->addMenu(QStringLiteral("&Airfoil"));
    m.mnuCoordinates = item(m.mnuAirfoilView, "&Coordinates", "mnuCoordinates");
    m.mnuVelocityDistribution = item(m.mnuAirfoilView, "&Velocity Distribution", "mnuVelocityDistribution");
    m.mnuPressureDistribution = item(m.mnuAirfoilView, "&Pressure Distribution", "mnuPressureDistribution");
    m.mnuAirfoilBoundaryLayer = item(m.mnuAirfoilView, "&Boundary Layer", "mnuAirfoilBoundaryLayer");
    m.mnuAirfoilBoundaryLayer->setCheckable(true);
    m.mnuCp = item(m.mnuView, "Surface C&p", "mnuCp");
    m.mnuVelocity = item(m.mnuView, "Surface &Velocity", "mnuVelocity");
    m.mnuView->addSeparator();
    m.mnuBoundaryLayer = item(m.mnuView, "&Boundary Layer", "mnuBoundaryLayer");
    m.mnuPolar = item(m.mnuView, "&Cl-Cd Polar", "mnuPolar");
    m.mnuClCm = item(m.mnuView, "Cl/C&m vs AOA", "mnuClCm");
    m.mnuTransition = item(m.mnuView, "&Transition Point", "mnuTransition");
    m.mnuResetPolar = item(m.mnuView, "R&ESET POLAR", "mnuResetPolar");
    m.mnuView->addSeparator();
    m.mnuStream = item(m.mnuView, "&Stream Lines", "mnuStream");
    m.mnuPressure = item(m.mnuView, "Pressure C&oefficient", "mnuPressure");
    m.mnuView->addSeparator();
    m.mnuMesh = item(m.mnuView, "Mes&h", "mnuMesh");
    for (QAction* a : m.checkedViews())
        a->setCheckable(true);
}

// Builds Airfoils and Devices. Only the two NACA series items are checkable; General Airfoils is
// not.
void buildSections(MainMenus& m, QMenuBar* bar) {
    m.mnuAirfoils = bar->addMenu(QStringLiteral("&Airfoils"));
    m.Digit4 = item(m.mnuAirfoils, "NACA &4 Digit Series", "Digit4");
    m.Digit5 = item(m.mnuAirfoils, "NACA &5 Digit Series", "Digit5");
    m.Digit4->setCheckable(true);
    m.Digit5->setCheckable(true);
    m.mnuAirfoils->addSeparator();
    m.mnuGeneral = item(m.mnuAirfoils, "&General Airfoils", "mnuGeneral");

    m.mnuDevices = bar->addMenu(QStringLiteral("&Devices"));
    m.mnuAngle = item(m.mnuDevices, "Change &Angle of Attack", "mnuAngle");
    m.mnuFlap = item(m.mnuDevices, "Configure &Flap", "mnuFlap");
}

// Builds B.L. Solver and Report. Separators divide the upper-surface items, the lower-surface
// items and the last two commands.
void buildSolver(MainMenus& m, QMenuBar* bar) {
    m.mnuBlSolver = bar->addMenu(QStringLiteral("&B.L. Solver"));
    m.mnuBlUpperProfiles = item(m.mnuBlSolver, "&Upper Surface Velocity Profiles", "mnuBlUpperProfiles");
    m.mnuBlUpperFriction = item(m.mnuBlSolver, "Upper Surface &Friction Coeff.", "mnuBlUpperFriction");
    m.mnuBlUpperThickness = item(m.mnuBlSolver, "Upper Surface &Thickness", "mnuBlUpperThickness");
    m.mnuBlSolver->addSeparator();
    m.mnuBlLowerProfiles = item(m.mnuBlSolver, "&Lower Surface Velocity Profiles", "mnuBlLowerProfiles");
    m.mnuBlLowerFriction = item(m.mnuBlSolver, "Lower Surface F&riction Coeff.", "mnuBlLowerFriction");
    m.mnuBlLowerThickness = item(m.mnuBlSolver, "Lower Surface T&hickness", "mnuBlLowerThickness");
    m.mnuBlSolver->addSeparator();
    m.mnuBlAirfoilView = item(m.mnuBlSolver, "&Airfoil View", "mnuBlAirfoilView");
    m.mnuBlUpdate = item(m.mnuBlSolver, "Update  Boundary Layer &Solution", "mnuBlUpdate");

    m.mnuReportMenu = bar->addMenu(QStringLiteral("&Report"));
    m.mnuReport = item(m.mnuReportMenu, "&Aeordynamics Coefficients", "mnuReport");
    m.mnuFourier = item(m.mnuReportMenu, "&Fourier Coefficients", "mnuFourier");
}

// Builds Options and Help. Black and White Background are two checkable items with no action group
// joining them here. Help on This View takes the platform's standard help-contents shortcut.
void buildOptions(MainMenus& m, QMenuBar* bar) {
    m.mnuOptionsMenu = bar->addMenu(QStringLiteral("&Options"));
    m.mnuOptions = item(m.mnuOptionsMenu, "&No. Points about Airfoil", "mnuOptions");
    m.mnuShowPoints = item(m.mnuOptionsMenu, "Show Points", "mnuShowPoints");
    m.mnuCpUp = item(m.mnuOptionsMenu, "−Cp &Up", "mnuCpUp");
    m.mnuCpUp->setCheckable(true);
    m.mnuOptionsMenu->addSeparator();
    m.mnuAeroSettings = item(m.mnuOptionsMenu, "Aerodynamics Setting/&Reynolds No.", "mnuAeroSettings");
    m.mnuOptionsMenu->addSeparator();
    m.mnuMeshControls = item(m.mnuOptionsMenu, "&Mesh Controls", "mnuMeshControls");
    m.mnuOptionsMenu->addSeparator();
    m.mnuBlack = item(m.mnuOptionsMenu, "&Black Background", "mnuBlack");
    m.mnuWhite = item(m.mnuOptionsMenu, "&White Background", "mnuWhite");
    m.mnuBlack->setCheckable(true);
    m.mnuWhite->setCheckable(true);

    m.mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    m.mnuAbout = item(m.mnuHelp, "&About", "mnuAbout");
    m.mnuContents = item(m.mnuHelp, "&Contents", "mnuContents");
    m.mnuViewHelp = item(m.mnuHelp, "Help on This &View", "mnuViewHelp");
    m.mnuViewHelp->setShortcut(QKeySequence(QKeySequence::HelpContents));
}

// The colour pop-up is given owner as its parent, with the Popup window flag, when owner is a
// widget; qobject_cast yields null otherwise. Its eight items take their captions from
// ColorCommandCaption in ColorCommand order, so item i stands for command i, and all of them share
// one object name.
void buildColor(MainMenus& m, QObject* owner) {
    // Not on the menu bar: shown only as a pop-up over the legend labels.
    m.mnuColor = new QMenu(QStringLiteral("Color"));
    m.mnuColor->setObjectName(QStringLiteral("mnuColor"));
    m.mnuColor->setParent(qobject_cast<QWidget*>(owner), Qt::Popup);
    for (int i = 0; i < 8; ++i)
        m.mnuColorItems[i] = item(m.mnuColor, ColorCommandCaption(static_cast<ColorCommand>(i)), "mnuColorItem");
}

} // namespace

// Returns the caption unchanged when it is empty or already holds any '&'. Otherwise it puts '&'
// before a letter or digit whose lower case is not in taken, trying word starts first. For
// example, "Show Points" with taken "s": S is taken, so P at index 5 gives "Show &Points". With
// every letter taken, the caption stays without a key.
QString WithAccessKey(const QString& caption, const QString& taken) {
    if (caption.contains(QLatin1Char('&')) || caption.isEmpty()) return caption;
    auto free = [&](QChar c) { return c.isLetterOrNumber() && !taken.contains(c.toLower()); };
    // A word's first letter reads best; any other letter of the caption otherwise.
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || caption[i - 1] == QLatin1Char(' ')) && free(caption[i]))
            return QString(caption).insert(i, QLatin1Char('&'));
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (free(caption[i])) return QString(caption).insert(i, QLatin1Char('&'));
    return caption;
}

// Returns, in lower case, the character after the first single '&', skipping "&&" pairs as literal
// ampersands. For example, "A&&B &Copy" gives 'c'. No '&', or only a trailing one, gives a null
// QChar.
QChar AccessKeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
        ++i; // "&&" is a plain ampersand
    }
    return {};
}

// Works in two passes over one menu's actions. The first collects every key already set, so a
// preset key is not handed to an earlier item. The second gives each caption without a key a free
// one and adds it to taken at once, so later items avoid it. Sub-menus recurse with their own
// taken set, so the same key can appear in different menus.
void AssignAccessKeys(QWidget* menuOrBar) {
    const QList<QAction*> actions = menuOrBar->actions();
    QString taken;
    for (QAction* a : actions)
        if (const QChar c = AccessKeyOf(a->text()); !c.isNull()) taken += c;
    for (QAction* a : actions) {
        if (a->isSeparator()) continue;
        if (AccessKeyOf(a->text()).isNull()) {
            a->setText(WithAccessKey(a->text(), taken));
            if (const QChar c = AccessKeyOf(a->text()); !c.isNull()) taken += c;
        }
        if (QMenu* sub = a->menu()) AssignAccessKeys(sub);
    }
}

// Menus appear on the bar in the order the build functions add them. The colour pop-up is not on
// the bar, so it needs its own AssignAccessKeys call.
MainMenus BuildMainMenus(QMenuBar* bar, QObject* owner) {
    MainMenus m;
    buildFile(m, bar);
    buildView(m, bar);
    buildSections(m, bar);
    buildSolver(m, bar);
    buildOptions(m, bar);
    buildColor(m, owner);
    // Every menu and item has an access key, none twice in one menu.
    AssignAccessKeys(bar);
    AssignAccessKeys(m.mnuColor);
    return m;
}

} // namespace ribcraft
