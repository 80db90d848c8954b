// SPDX-License-Identifier: MIT
// The commands of the main window: each reads what it needs, changes the
// shared state through the core and redraws.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

#include "app/Commands.h"
#include "app/FileCommands.h"
#include "app/MainCommands.h"
#include "app/dialogs/DialogProtocol.h"
#include "app/dialogs/HelpContexts.h"
#include "base/ViewCodes.h"
#include "gui/Form1.h"
#include "gui/Form10.h"
#include "gui/Form2.h"
#include "gui/Form4.h"
#include "gui/Form5.h"
#include "gui/Form6.h"
#include "gui/Form7.h"
#include "gui/Form8.h"
#include "gui/FrmBoundaryLayer.h"
#include "gui/Glyphs.h"
#include "gui/GridControl.h"
#include "gui/HelpWindow.h"
#include "gui/PlotCanvas.h"
#include "gui/ResultPanel.h"
#include "gui/ToolBars.h"
#include "gui/WaitCursor.h"
#include "io/AsciiExport.h"

namespace ribcraft {

// Each group is passed to the dialog's constructor ahead of the parent; the result is false when
// the dialog was cancelled, which is why callers return early on false.
template <typename Dialog, typename... Groups> bool Form1::runDialog(Groups&&... groups) {
    // The lambda tells RunDialog whether the dialog was cancelled; the dialog lives only inside
    // the lambda, so it is destroyed before any redraw.
    return RunDialog(m_state, [&] {
        Dialog dialog(groups..., this);
        dialog.exec();
        return dialog.cancelled();
    });
}

template <typename Dialog> void Form1::nacaCommand() {
    CommandResult chosen;
    const bool accepted = RunDialog(m_state, [this, &chosen] {
        // Both NACA dialogs get the same two views of the state, the dialog values and the section
        // inputs.
        Dialog dialog(static_cast<NacaDialogValues&>(m_state), static_cast<SectionInputs&>(m_state), this);
        dialog.exec();
        // The outcome is read while the dialog still exists, because chosen must outlive it for
        // the checks below.
        chosen = dialog.outcome();
        return dialog.cancelled();
    });
    if (!accepted) return showSectionChecks(); // the menu item checked itself when chosen
    // Accepted digits can still fail to make a section; then the checks are shown again and the
    // failure reported, with no redraw.
    if (!chosen.ok()) {
        // Digits that make no section: the section on screen stays.
        showSectionChecks();
        reportFailure(chosen);
        return;
    }
    // The WaitCursor stays in scope through Command1_Click, so it covers the whole redraw.
    WaitCursor wait;
    Command1_Click();
}

void Form1::Naca4Command() {
    nacaCommand<Form4>();
}

void Form1::Naca5Command() {
    nacaCommand<Form5>();
}

void Form1::AngleCommand(bool fromToolBar) {
    const bool accepted = runDialog<Form6>(static_cast<AngleInputs&>(m_state));
    // The after-dialog step and the panel refresh run even on cancel, so the panel texts match the
    // state either way.
    AfterAngleDialog(m_state, accepted);
    m_panDisplay->showTexts(m_state);
    if (!accepted) return;
    // Both branches redraw; fromToolBar only decides whether the wait cursor is up during it.
    if (fromToolBar) {
        WaitCursor wait;
        Command1_Click();
    } else {
        Command1_Click();
    }
}

void Form1::FlapCommand(bool fromToolBar) {
    const bool accepted = runDialog<Form7>(static_cast<FlapDialogValues&>(m_state), m_state.Texts);
    // This step runs whether or not the dialog was accepted, with a different constant for a
    // toolbar start and a menu start.
    AfterFlapDialog(m_state, fromToolBar ? FlapPiToolBar : FlapPiMenu);
    if (!accepted) return;
    WaitCursor wait;
    Command1_Click();
}

void Form1::OptionsCommand() {
    if (!runDialog<Form8>(static_cast<PointsInputs&>(m_state), static_cast<ViewSettings&>(m_state))) return;
    WaitCursor wait;
    recolourLegend(); // the dialog may have changed the surface colours
    Command1_Click();
}

void Form1::MeshControlsCommand() {
    if (!runDialog<GridControl>(static_cast<MeshInputs&>(m_state))) return;
    WaitCursor wait;
    Command1_Click();
}

void Form1::AeroSettingsCommand() {
    if (!runDialog<frmBoundaryLayer>(BoundaryLayerDialogGroupsOf(m_state))) return;
    WaitCursor wait;
    Command1_Click();
}

void Form1::AirfoilView(int xchoice) {
    m_cancelled.set = false; // a view chosen again is computed again
    // An airfoil sub-view replaces any checked view, so the boundary-layer item and every checked
    // view item are unchecked first.
    m_menus.mnuAirfoilBoundaryLayer->setChecked(false);
    for (QAction* a : m_menus.checkedViews())
        a->setChecked(false);
    ChooseView(m_state, ViewCode::Airfoil, xchoice);
    Command1_Click();
}

void Form1::CheckedView(QAction* item, int vflag) {
    m_cancelled.set = false;
    // Only the chosen item stays checked, which makes the six view actions behave as one exclusive
    // group.
    for (QAction* a : m_menus.checkedViews())
        a->setChecked(a == item);
    ChooseView(m_state, vflag);
    // Only these three views get the wait cursor; the others redraw without it.
    if (vflag == ViewCode::Streamlines || vflag == ViewCode::PressureContours || vflag == ViewCode::Mesh) {
        WaitCursor wait;
        Command1_Click();
    } else {
        Command1_Click();
    }
}

void Form1::PolarCommand(int polarView, bool reset) {
    m_cancelled.set = false;
    // A reset ignores polarView; the reset menu item passes Unset for it.
    if (reset)
        ResetPolars(m_state);
    else
        ChooseView(m_state, ViewCode::Polar, polarView);
    Command1_Click();
}

void Form1::BoundaryLayerView(int displayOpt) {
    m_cancelled.set = false;
    ChooseView(m_state, ViewCode::BoundaryLayer, displayOpt);
    Command1_Click();
}

void Form1::ShowPointsCommand() {
    ToggleShowPoints(m_state);
    m_menus.mnuShowPoints->setText(QString::fromStdString(m_state.Texts.ShowPointsCaption));
    // The caption can change with the toggle, so the options menu's access keys are assigned
    // again.
    AssignAccessKeys(m_menus.mnuOptionsMenu);
    Command1_Click();
}

void Form1::BackgroundCommand(bool white) {
    m_menus.mnuWhite->setChecked(white);
    m_menus.mnuBlack->setChecked(!white);
    SelectBackground(m_state, white);
    // The zoom cursor depends on the background, so it is swapped together with it.
    m_picture1->setCursor(ZoomCursor(white));
    recolourLegend();
    Command1_Click();
}

void Form1::ColorCommand(int index) {
    ApplyColorCommand(m_state, static_cast<ribcraft::ColorCommand>(index));
    recolourLegend();
    Command1_Click();
}

void Form1::LegendClicked(int index, bool rightButton) {
    if (rightButton) {
        // A right click only records which legend entry the colour menu will change and opens that
        // menu; the redraw then comes from ColorCommand.
        m_state.ColorTarget = index;
        m_menus.mnuColor->popup(QCursor::pos());
        return;
    }
    CycleLegendColor(m_state, index);
    recolourLegend();
    // The curve takes the label's new colour at once, through the normal redraw.
    Command1_Click();
}

void Form1::ZoomCommand(int which) {
    if (which == 0)
        ZoomIn(m_state);
    else if (which == 1)
        ZoomOut(m_state);
    else
        ZoomReset(m_state);
    Command1_Click();
}

void Form1::CopyDataCommand() {
    HideTip();
    // A view with no data table ends here, before any redraw.
    if (!SaveDialogTitle(m_state.VFlag, m_state.SectionName)) {
        notify(QStringLiteral("This view has no data to copy as text. Use \"Copy\" for its picture."));
        return;
    }
    // The data of what the view shows now, with a long result finished first.
    Command1_Click();
    // A long computation still running that cannot be finished leaves the clipboard untouched.
    if (longWorkRunning() && !finishLongWork()) return;
    // A failed redraw also copies nothing, so no table from stale results reaches the clipboard.
    if (!m_lastRedraw.ok()) return;
    QApplication::clipboard()->setText(QString::fromStdString(ViewDataTable(m_state)));
    statusBar()->showMessage(QStringLiteral("The view's data is on the clipboard as text."), 5000);
}

void Form1::CopyCommand() {
    QClipboard* clip = QApplication::clipboard();
    clip->clear();
    clip->setImage(m_picture1->surface().image());
}

void Form1::showHelpCall(int command, int data) {
    // The object ShowHelp returns is kept in m_help and replaces any earlier one.
    m_help = ShowHelp(this, command, data);
}

void Form1::ContextHelp() {
    const HelpCall call = ContextHelpFor(m_state.VFlag);
    showHelpCall(call.command, call.data);
}

void Form1::ShowTip() {
    // The delay may run out while a dialog the click opened is up: no tip then.
    if (QApplication::activeModalWidget()) return;
    const TipPlacement t = ribcraft::ShowTip(m_tipIndex, m_tipButtonLeft);
    // An empty text means no tip for this index; the label keeps its old text and stays hidden.
    if (t.Text.empty()) return;
    m_Text6->setText(QString::fromStdString(t.Text));
    // Window units are twips (15 per pixel).
    m_Text6->setGeometry(t.Left / 15, t.Top / 15, std::max(t.Width / 15, m_Text6->sizeHint().width()),
                         m_Text6->sizeHint().height());
    m_Text6->raise();
    m_Text6->setVisible(true);
}

void Form1::HideTip() {
    m_Text6->setVisible(false);
    // Stopping the timer here keeps a pending tip from appearing after it was hidden.
    m_Timer1.stop();
}

void Form1::connectMenus() {
    connect(m_menus.exit1, &QAction::triggered, qApp, &QApplication::quit);
    connect(m_menus.mnuSave, &QAction::triggered, this, &Form1::SaveCommand);
    connect(m_menus.mnuDxf, &QAction::triggered, this, &Form1::DxfCommand);
    connect(m_menus.mnuExportRibs, &QAction::triggered, this, &Form1::ExportRibsCommand);
    connect(m_menus.mnuPrint, &QAction::triggered, this, &Form1::PrintTemplatesCommand);
    connect(m_menus.mnuPrinterSetup, &QAction::triggered, this, &Form1::PrinterSetupCommand);
    connect(m_menus.mnuGeneral, &QAction::triggered, this, &Form1::GeneralAirfoilsCommand);
    connect(m_menus.mnuCopy, &QAction::triggered, this, &Form1::CopyCommand);
    connect(m_menus.mnuCopyData, &QAction::triggered, this, &Form1::CopyDataCommand);
    connect(m_menus.mnuViewHelp, &QAction::triggered, this, &Form1::ContextHelp);
    connect(m_menus.mnuZoomIn, &QAction::triggered, this, [this] { ZoomCommand(0); });
    connect(m_menus.mnuZoomOut, &QAction::triggered, this, [this] { ZoomCommand(1); });
    connect(m_menus.mnuZoomReset, &QAction::triggered, this, [this] { ZoomCommand(2); });
    connect(m_menus.mnuCoordinates, &QAction::triggered, this, [this] { AirfoilView(AirfoilSubView::Coordinates); });
    connect(m_menus.mnuVelocityDistribution, &QAction::triggered, this,
            [this] { AirfoilView(AirfoilSubView::VelocityDistribution); });
    connect(m_menus.mnuPressureDistribution, &QAction::triggered, this,
            [this] { AirfoilView(AirfoilSubView::PressureDistribution); });
    connect(m_menus.mnuAirfoilBoundaryLayer, &QAction::triggered, this,
            [this] { AirfoilView(AirfoilSubView::BoundaryLayer); });
    connect(m_menus.mnuBlAirfoilView, &QAction::triggered, this,
            [this] { AirfoilView(AirfoilSubView::BoundaryLayer); });
    // codes[i] pairs with checkedViews()[i], so this order must match the order checkedViews
    // returns, and that list must hold at least six actions.
    const std::array<int, 6> codes = {ViewCode::SurfaceCp,   ViewCode::SurfaceVelocity,  ViewCode::BoundaryLayer,
                                      ViewCode::Streamlines, ViewCode::PressureContours, ViewCode::Mesh};
    const auto views = m_menus.checkedViews();
    for (int i = 0; i < 6; ++i)
        connect(views[i], &QAction::triggered, this, [this, a = views[i], v = codes[i]] { CheckedView(a, v); });
    connect(m_menus.mnuPolar, &QAction::triggered, this, [this] { PolarCommand(PolarSubView::ClCd, false); });
    connect(m_menus.mnuClCm, &QAction::triggered, this, [this] { PolarCommand(PolarSubView::ClCmAlpha, false); });
    connect(m_menus.mnuTransition, &QAction::triggered, this,
            [this] { PolarCommand(PolarSubView::Transition, false); });
    connect(m_menus.mnuResetPolar, &QAction::triggered, this, [this] { PolarCommand(PolarSubView::Unset, true); });
    connect(m_menus.Digit4, &QAction::triggered, this, &Form1::Naca4Command);
    connect(m_menus.Digit5, &QAction::triggered, this, &Form1::Naca5Command);
    connect(m_menus.mnuAngle, &QAction::triggered, this, [this] { AngleCommand(false); });
    connect(m_menus.mnuFlap, &QAction::triggered, this, [this] { FlapCommand(false); });
    const std::array<std::pair<QAction*, int>, 6> bl = {{{m_menus.mnuBlUpperProfiles, BlSubView::UpperProfiles},
                                                         {m_menus.mnuBlUpperFriction, BlSubView::UpperFriction},
                                                         {m_menus.mnuBlUpperThickness, BlSubView::UpperThickness},
                                                         {m_menus.mnuBlLowerProfiles, BlSubView::LowerProfiles},
                                                         {m_menus.mnuBlLowerFriction, BlSubView::LowerFriction},
                                                         {m_menus.mnuBlLowerThickness, BlSubView::LowerThickness}}};
    // Each of the six boundary-layer items maps to its sub-view; all of them go through
    // BoundaryLayerView.
    for (const auto& [a, opt] : bl)
        connect(a, &QAction::triggered, this, [this, o = opt] { BoundaryLayerView(o); });
    connect(m_menus.mnuBlUpdate, &QAction::triggered, this, [this] {
        m_cancelled.set = false;
        // Unlike the view commands, this keeps the current view and only sets BlUpdateRequest
        // before the redraw.
        m_state.BlUpdateRequest = 1;
        Command1_Click();
    });
    connect(m_menus.mnuReport, &QAction::triggered, this, [this] {
        m_cancelled.set = false;
        ChooseView(m_state, ViewCode::Report);
        Command1_Click();
    });
    connect(m_menus.mnuFourier, &QAction::triggered, this, [this] {
        ChooseView(m_state, ViewCode::Fourier);
        Command1_Click();
    });
    connect(m_menus.mnuOptions, &QAction::triggered, this, &Form1::OptionsCommand);
    connect(m_menus.mnuMeshControls, &QAction::triggered, this, &Form1::MeshControlsCommand);
    connect(m_menus.mnuAeroSettings, &QAction::triggered, this, &Form1::AeroSettingsCommand);
    connect(m_menus.mnuShowPoints, &QAction::triggered, this, &Form1::ShowPointsCommand);
    // The action's checked state goes into the state as it is, then the view is redrawn.
    connect(m_menus.mnuCpUp, &QAction::triggered, this, [this](bool on) {
        m_state.CpNegativeUp = on;
        Command1_Click();
    });
    connect(m_menus.mnuBlack, &QAction::triggered, this, [this] { BackgroundCommand(false); });
    connect(m_menus.mnuWhite, &QAction::triggered, this, [this] { BackgroundCommand(true); });
    connect(m_menus.mnuAbout, &QAction::triggered, this, [this] {
        Form2 about(this);
        about.exec();
    });
    connect(m_menus.mnuContents, &QAction::triggered, this, [this] { showHelpCall(HelpContents, 10); });
    // The eight colour items map to indices 0 to 7, which ColorCommand casts to the colour command
    // type.
    for (int i = 0; i < 8; ++i)
        connect(m_menus.mnuColorItems[i], &QAction::triggered, this, [this, i] { ColorCommand(i); });
    connect(m_panDisplay, &ResultPanel::angleEntered, this, [this] {
        // An angle the solution cannot take is refused here: the display and
        // the results stay those of the last accepted angle.
        if (const CommandResult r = SetAngle(m_state, m_state.AngleText); !r.ok()) {
            // The whole entry is selected so the user can retype the angle at once.
            m_panDisplay->Text2->selectAll();
            notify(QString::fromStdString(r.message()));
            return;
        }
        Command1_Click();
    });
    connect(m_panDisplay, &ResultPanel::sectionEntered, this, [this] {
        // The typed section is drawn as choosing a view draws it; a name that is
        // no section is refused by the redraw and the shown one put back.
        m_cancelled.set = false;
        WaitCursor wait;
        Command1_Click();
    });
    connect(m_panDisplay, &ResultPanel::resultsDoubleClicked, this, [this] {
        // The dialog is modal and reads only the panel texts, so nothing is redrawn after it
        // closes.
        Form10 coefficients(m_state.Texts, this);
        coefficients.exec();
    });
}

void Form1::connectToolBars() {
    connect(m_SSPanel2, &ToolBarPanel::buttonHovered, this, [this](int number) {
        // Indexed by button number, with zero meaning no tip; e.g. hovering button 2 arms tip 1,
        // button 5 arms tip 4, and buttons 3, 6 and 7 show none.
        const int tips[8] = {0, 3, 1, 0, 2, 4, 0, 0};
        if (tips[number] == 0) return;
        // The same tip already pending or showing is left alone, so moving over its button does
        // not restart the delay.
        if (m_tipIndex == tips[number] && (m_Timer1.isActive() || m_Text6->isVisible())) return;
        HideTip();
        m_tipIndex = tips[number];
        // SSCommand is zero-based, hence number - 1; the x position in pixels is turned into twips
        // for ShowTip, e.g. 40 pixels gives 600.
        m_tipButtonLeft = m_SSPanel2->SSCommand[number - 1]->mapTo(this, QPoint(0, 0)).x() * 15;
        m_Timer1.start();
    });
    connect(m_SSPanel2, &ToolBarPanel::panelHovered, this, &Form1::HideTip);
    connect(m_SSPanel2, &ToolBarPanel::buttonLeft, this, [this] { m_Timer1.stop(); });
    connect(m_SSPanel2, &ToolBarPanel::buttonClicked, this, [this](int number) {
        m_Timer1.stop();
        // Every button but 5 hides the tip before its command runs.
        if (number != 5) m_Text6->setVisible(false);
        // Unknown button numbers fall to default and do nothing.
        switch (number) {
        case 2:
            Naca4Command();
            break;
        case 4:
            Naca5Command();
            break;
        case 5:
            showHelpCall(HelpContents, 1);
            break;
        case 6:
            AngleCommand(true);
            break;
        case 7:
            FlapCommand(true);
            break;
        case 1:
            PrintTemplatesCommand();
            break;
        case 3:
            SaveCommand();
            break;
        default:
            break;
        }
    });
    connect(m_Picture4, &GraphicToolBar::hotSpotClicked, this, [this](int k) {
        switch (k) {
        case 0:
            SaveCommand();
            break;
        case 1:
            PrintTemplatesCommand();
            break;
        case 2:
            AngleCommand(true);
            break;
        case 3:
            // Hot spot 3 opens the airfoil menu at the cursor instead of running a command.
            m_menus.mnuAirfoils->popup(QCursor::pos());
            break;
        case 4:
            FlapCommand(true);
            break;
        case 5:
            ContextHelp();
            break;
        default:
            break;
        }
    });
    connect(m_Picture10, &QuickButtons::quickClicked, this, [this](int index) {
        switch (index) {
        case 0:
            Naca4Command();
            break;
        case 1:
            Naca5Command();
            break;
        case 2:
            AngleCommand(true);
            break;
        case 3:
            FlapCommand(true);
            break;
        default:
            break;
        }
    });
}

} // namespace ribcraft
