// SPDX-License-Identifier: MIT
#pragma once
// Every variable that more than one command touches: the main window's public
// and private state and the program-wide variables, under their own names and
// with their start-up defaults as member initialisers. Form1 owns one, the batch
// tool owns one, tests make their own. Arrays keep their 1-based meaning:
// element 0 is unused and element 1 is what the kernels receive.

#include <string>
#include <vector>

#include "app/BoundaryLayerStore.h"
#include "app/CoupledStore.h"
#include "app/FlowFieldStore.h"
#include "app/PolarStore.h"
#include "app/Revisions.h"
#include "base/ViewCodes.h"
#include "extlib/Capacities.h"

namespace ribcraft {

// Texts of the input/result panel as the window shows them. The GUI binds
// these to its controls; the batch tool prints them. The two boxes the user
// types into (the section name and the angle) are inputs (app/Revisions.h).
struct PanelTexts {
    std::string AngleDisplay = "0 Deg.";
    std::string FlapDeflectionText = "0.0 Deg.";
    std::string FlapLengthText = "0.0 %c";
    std::string LiftText;     // thin-airfoil lift coefficient
    std::string CmLeText;     // moment about the leading edge
    std::string CmC4Text;     // moment about the quarter chord
    std::string AlphaCl0Text; // angle for Cl = 0
    std::string XcpText;      // centre of pressure
    std::string DragText = "0.0000";
    bool Stalled = false;  // "Airfoil Stalled" shown
    std::string PlotTitle; // the plot title panel
    std::string ShowPointsCaption = "Show Points";
    bool LegendVisible = false; // "Upper Surface" / "Lower Surface" legend shown (views 2 and 3)
    friend bool operator==(const PanelTexts&, const PanelTexts&) = default;
};

// How the results are shown: the view and its sub-views, the windows of the
// mesh and contour views, scales and colours. Changing one recomputes nothing
// but what the new view needs.
struct ViewSettings {
    int VFlag = ViewCode::Airfoil;
    int XChoice = AirfoilSubView::Coordinates;
    int BlDisplayOpt = BlSubView::UpperProfiles;
    int PolarView = PolarSubView::Unset;
    double PointRadius = 0;
    int ShowStagPoint = 0;
    // mesh and flow-field windows
    double MeshMax = 1.5, MeshMin = -0.5, MeshMinY = -1, MeshMaxY = 1;
    double ContMaxX = 1.5, ContMinX = -0.5, ContMinY = -1, ContMaxY = 1;
    double CpHigh = 1, CpLow = 0;
    double ContMaxXDef = 1.5, ContMinXDef = -0.5, ContMinyDef = -1, ContMaxYDef = 1;
    double CpHighDef = 0, CpLowDef = 0;
    // boundary-layer and polar views
    int DisplayBlasius = 1;
    int BlVelView = 10;
    double MaxCdSetting = 32;
    int ScaleGraph = 0;
    // colours
    int UpperColor = 0, LowerColor = 14;
    // The surface Cp plot with -Cp upward (suction up, as aerodynamicists draw
    // it) on round ticks; off at start, Cp upward over the solution's own range.
    bool CpNegativeUp = false;
    int BackgroundColor = 0; // 0: the white background (black drawing), 15: the black one
    bool whiteBackground() const { return BackgroundColor == 0; }
    int ColorTarget = 0;
    friend bool operator==(const ViewSettings&, const ViewSettings&) = default;
};

// What the solvers made from the inputs, and the values derived from them.
struct Results {
    // ---- panel solution (outline order: trailing edge, lower surface, leading edge, upper surface;
    // PointCount points, with the point count of the inputs)
    float Alpha = 0;
    int32_t SectionNumber = 12;
    int32_t PanelMode = 0;
    Array1<float, cap::Outline> SectionX{}, SectionY{}, DistX{}, SurfaceCp{}, SurfaceV{};
    Array1<float, cap::Outline> DisplacedY{}, ScratchCp{}, ScratchV{}, EdgeY{};
    float PanelCl = 0, PanelCmLE = 0;
    double ClPanel = 0, CmLePanel = 0, ClBl = 0, CmLeBl = 0;
    bool HaveSolution = false; // an outline and distribution are present
    int StagPoint = 0;
    // Extrema of the last panel solution over points 1..PointCount (the airfoil view's ranges).
    double YMax = 0, YMin = 0, Vmax = 1, Vmin = 0;

    // ---- the user mesh kept for the mesh view and its export (k around, j outward, column by column,
    // cap::MeshPoints each). Empty until the first mesh is built: most sessions never show
    // the mesh, and a state without it is cheap to copy.
    std::vector<float> MeshGridX, MeshGridY;

    // ---- thin-airfoil results of the last evaluation
    float A[9] = {};
    float LiftCoeff = 0, CmLeadingEdge = 0;
    double CmC4 = 0, AlphaCl0 = 0;

    // ---- integral boundary layer (drag)
    double Cd = 0;
    double EffectiveAlpha = 0;
    int StallFlag = 0;
    double CdCFD = 0; // not a number while a surface's drag is not available ("N/A")
    int TransitionPoint = 0;
    // Chord positions (x/c) where the drag estimate's layers turn turbulent: upper and lower surface.
    double TransitionXUpper = 0, TransitionXLower = 0;

    // ---- flow field, detailed boundary layer and polars (each module's own store)
    FlowFieldStore Flow;
    BoundaryLayerStore Bl;
    PolarStore Polars;
    int PolarCount = 0;
    // The coupled viscous-inviscid solution of the current angle (Viscous 1).
    CoupledStore Coupled;

    PanelTexts Texts;
    friend bool operator==(const Results&, const Results&) = default;
};

// The section dialogs' own values: the digits of the NACA 4- and 5-digit
// dialogs and the kind of the section chosen last (4 or 5). The section
// itself is the section name box (SectionInputs).
struct NacaDialogValues {
    int AirfoilType = 4;
    int Naca4Camber = 0, Naca4Position = 0, Naca4Thickness = 12;
    int Naca5Lift = 2, Naca5Position = 10, Naca5Thickness = 8;
    friend bool operator==(const NacaDialogValues&, const NacaDialogValues&) = default;
};

// The flap dialog's own values: length in % chord and deflection in degrees.
// FlapAngleRad and HingeFraction (FlapInputs) follow them when the flap
// command ends.
struct FlapDialogValues {
    double FlapDeflection = 0;
    double FlapLength = 0;
    friend bool operator==(const FlapDialogValues&, const FlapDialogValues&) = default;
};

// The state: the inputs by group (app/Revisions.h), the view settings, the
// results, the dialogs' own values and what the commands themselves keep.
// A dialog is given only the groups it shows (app/dialogs).
struct SharedState : InputGroups, ViewSettings, Results, NacaDialogValues, FlapDialogValues {
    // Back to the state after the main window has loaded: the member
    // initialisers are that state, and the one place a default lives.
    void resetToStartup() { *this = SharedState{}; }

    // ---- free stream
    double VInf = 60, Pinf = 101000, RhoInf = 1.2, Qinf = 0.5 * RhoInf * VInf * VInf;

    // ---- command protocol
    int DialogCancelled = 0;
    int BlUpdateRequest = 0; // "Update" of the boundary-layer menu: solve it again once
    std::string ExportFileName;
    double Pi = 3.14159265358979323846;

    // ---- what every derived result was made from (app/Revisions.h, app/Recompute.h)
    InputTracking Inputs;
    friend bool operator==(const SharedState&, const SharedState&) = default;
};

} // namespace ribcraft
