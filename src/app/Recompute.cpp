// SPDX-License-Identifier: MIT
#include "app/Recompute.h"

#include <algorithm>
#include <cmath>

#include "analysis/Drag.h"
#include "app/BoundaryLayer.h"
#include "app/CoupledDriver.h"
#include "app/DragDriver.h"
#include "app/FlowFieldDriver.h"
#include "app/PanelDriver.h"
#include "app/PolarSweep.h"
#include "app/dialogs/DialogProtocol.h"
#include "base/ViewCodes.h"
#include "geometry/LinAero.h"
#include "geometry/ThinAirfoil.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// The inputs of the state, group by group.
const InputGroups& InputsOf(const SharedState& s) {
    // SharedState is its own InputGroups: the returned reference binds to that part of s, so the
    // groups are read where they are.
    return s;
}

ResultStamp StampNow(const SharedState& s) {
    // A stamp marks a result as made and records the revision of every input group at this moment;
    // IsCurrent later compares it group by group.
    return {true, s.Inputs.Rev};
}

// What the shown panel solution was made from, with the displays of its inputs.
SolvedInputs CaptureSolvedInputs(const SharedState& s) {
    SolvedInputs in;
    in.Made = true;
    // Seen was set by NoteInputChanges at the start of this recompute, so these are exactly the
    // values the new panel solution was made from.
    in.Values = s.Inputs.Seen;
    in.Rev = s.Inputs.Rev;
    in.AirfoilType = s.AirfoilType;
    in.FlapDeflection = s.FlapDeflection;
    in.FlapLength = s.FlapLength;
    in.FlapDeflectionText = s.Texts.FlapDeflectionText;
    in.FlapLengthText = s.Texts.FlapLengthText;
    in.AngleDisplay = s.Texts.AngleDisplay;
    return in;
}

// Puts the section, points, flap and angle back to those of the shown
// solution, with their displays and revisions, so that the solution is
// current again and the screen shows its inputs.
void RestoreSolvedInputs(SharedState& s) {
    const SolvedInputs& in = s.Inputs.PanelMadeFrom;
    // Each cast assigns only that base part of the state from the saved values, so the section,
    // points, flap and angle groups return and every other group is left as it is.
    static_cast<SectionInputs&>(s) = in.Values;
    static_cast<PointsInputs&>(s) = in.Values;
    static_cast<FlapInputs&>(s) = in.Values;
    static_cast<AngleInputs&>(s) = in.Values;
    s.AirfoilType = in.AirfoilType;
    s.FlapDeflection = in.FlapDeflection;
    s.FlapLength = in.FlapLength;
    s.Texts.FlapDeflectionText = in.FlapDeflectionText;
    s.Texts.FlapLengthText = in.FlapLengthText;
    s.Texts.AngleDisplay = in.AngleDisplay;
    // Only the groups of the panel solution change here; the others were
    // noted at the start of this recompute and are as they were.
    InputTracking& t = s.Inputs;
    for (int g = 0; g < InputGroupCount; ++g)
        if ((1u << g) & PanelGroups) t.Rev.Of[size_t(g)] = in.Rev.Of[size_t(g)];
    // Seen is taken again, so the next NoteInputChanges finds the restored values unchanged and
    // the restored panel stamp counts as current.
    t.Seen = InputsOf(s);
}

// ---- the results

bool PanelStep(SharedState& s, CommandResult& out) {
    ResultStamps& made = s.Inputs.Stamps;
    // False both when the solution is already current and when it fails; BringUpToDate ignores the
    // value and looks at HaveSolution instead.
    if (!NewFlag(s)) return false;
    const CommandResult r = PlainSolution(s);
    if (!r.ok()) {
        out = r;
        // Without an earlier solution there is nothing to put back, so the refused inputs stay as
        // they are.
        if (s.Inputs.PanelMadeFrom.Made) RestoreSolvedInputs(s);
        return false;
    }
    made.Panel = StampNow(s);
    // The angle display follows the typed angle only once a solution from it exists; on failure it
    // keeps the solved angle.
    s.Texts.AngleDisplay = AngleDisplayFor(s.AngleText);
    s.Inputs.PanelMadeFrom = CaptureSolvedInputs(s);
    // The drag sets the stagnation point the later steps use: it follows every new panel solution.
    made.Drag.Made = false;
    made.ThinAirfoil.Made = false;
    return true;
}

void DragStep(SharedState& s, CommandResult& out) {
    ResultStamps& made = s.Inputs.Stamps;
    // Without a panel solution neither the drag nor the thin-airfoil coefficients are computed.
    if (!s.HaveSolution) return;
    if (!IsCurrent(s, made.Drag, DragGroups)) {
        const CommandResult drag = RunDrag(s);
        if (drag.ok()) {
            made.Drag = StampNow(s);
            // The drag's notice is taken only when nothing earlier failed or left a notice.
            if (out.ok() && out.notice.empty()) out.notice = drag.notice;
        } else {
            // A failed drag is shown as failed, never as the previous section's drag.
            made.Drag.Made = false;
            s.Cd = 0;
            s.StallFlag = 0;
            s.EffectiveAlpha = s.Alpha;
            s.Texts.DragText = "N/A";
            s.Texts.Stalled = false;
            // The first failure of a recompute is the one returned; later failures never replace
            // it.
            if (out.ok()) out = drag;
        }
        // The thin-airfoil coefficients are redone after every new drag, successful or not,
        // because their angle can be the drag's effective angle.
        made.ThinAirfoil.Made = false;
    }
    if (!IsCurrent(s, made.ThinAirfoil, DragGroups)) {
        // Example: separation model 1, drag made, Alpha 10 and EffectiveAlpha 8 give 8; without
        // the model or without a drag, 10.
        const double angle = (s.FlowSeperationModel == 1 && made.Drag.Made) ? s.EffectiveAlpha : s.Alpha;
        // A failure leaves an empty stamp, so the next recompute tries again.
        made.ThinAirfoil = UpdateThinAirfoil(s, angle) ? StampNow(s) : ResultStamp{};
    }
}

// The coupled solution of the present inputs, when it is chosen. It is kept
// with its stamp: a point that did not converge is a result of these inputs
// too (shown as not available), and is not solved again until they change.
void CoupledStep(SharedState& s, CommandResult& out) {
    if (s.Viscous != 1) return;
    ResultStamps& made = s.Inputs.Stamps;
    if (IsCurrent(s, made.Coupled, CoupledGroups)) return;
    const CommandResult r = SolveCoupled(s);
    // The stamp follows Coupled.Solved rather than r.ok(), so a run that solved with unconverged
    // points is not repeated until its inputs change.
    made.Coupled = s.Coupled.Solved ? StampNow(s) : ResultStamp{};
    if (!r.ok()) {
        if (out.ok()) out = r;
    } else if (out.ok() && !r.notice.empty()) {
        // Notices are joined with a single space after any notice already set.
        out.notice += (out.notice.empty() ? "" : " ") + r.notice;
    }
}

// The detailed boundary layer is dropped when it cannot be solved: its
// views, the report's column and the airfoil view's edge show nothing of it.
void DropBoundaryLayer(SharedState& s) {
    s.Bl = BoundaryLayerStore{};
    s.ClBl = s.CmLeBl = s.CdCFD = 0;
    s.DisplacedY.fill(0.0f);
    s.EdgeY.fill(0.0f);
    s.Inputs.Stamps.BoundaryLayer.Made = false;
}

void BoundaryLayerStep(SharedState& s, bool needed, CommandResult& out) {
    const bool requested = s.BlUpdateRequest == 1;
    s.BlUpdateRequest = 0; // answered once, whether or not the solution succeeds
    if (!needed && !requested) return;
    ResultStamps& made = s.Inputs.Stamps;
    // A request solves again even when the stored layer is current.
    if (!requested && IsCurrent(s, made.BoundaryLayer, BoundaryLayerGroups) && s.Bl.Solved) return;
    const CommandResult r =
        s.HaveSolution ? BoundaryLayer(s) : CommandResult::failure(ErrorKind::BoundaryLayerFailed, BlErrorMessage);
    if (!r.ok()) {
        DropBoundaryLayer(s);
        if (out.ok()) out = r;
        return;
    }
    made.BoundaryLayer = StampNow(s);
    // An earlier warning is kept in place of the layer's own.
    if (out.ok() && out.warning.empty()) out.warning = r.warning;
}

void FlowStep(SharedState& s, const ResultNeeds& needs, CommandResult& out) {
    ResultStamps& made = s.Inputs.Stamps;
    // The user mesh is rebuilt independently of the contours, whenever the view asks for it and
    // its inputs changed.
    if (needs.UserMesh && NewGrid(s)) {
        const CommandResult r = ComputeFlowField(s, 1);
        made.UserMesh = r.ok() ? StampNow(s) : ResultStamp{};
        if (!r.ok() && out.ok()) out = r;
    }
    if (needs.Contours == 0) return;
    if (!IsCurrent(s, made.FlowField, FlowFieldGroups)) {
        const CommandResult r = ComputeFlowField(s, 0);
        made.FlowField = r.ok() ? StampNow(s) : ResultStamp{};
        if (!r.ok()) {
            if (out.ok()) out = r;
            return;
        }
    }
    // A different contour kind needs only new contours, not a new flow field; a contour failure
    // clears the flow-field stamp, so the whole field is computed again next time.
    if (s.Flow.ContourView != needs.Contours) {
        const CommandResult r = ComputeContours(s, needs.Contours);
        if (!r.ok()) {
            made.FlowField = {};
            if (out.ok()) out = r;
        }
    }
}

// The polar of the current section; the sweep runs on a copy of the state,
// so nothing of its angles is left in the shown solution.
void PolarStep(SharedState& s, CommandResult& out, WorkControl* control) {
    if (FindPolar(s, CurrentPolarKey(s)) != 0) return;
    // Polar writes Alpha, the arrays and the stamps of the state it runs on; working on a copy
    // keeps those of s untouched.
    SharedState work = s;
    const PolarOutcome polar = Polar(work, control);
    // Only the polar store and its count are taken back from the copy.
    s.Polars = std::move(work.Polars);
    s.PolarCount = work.PolarCount;
    if (!polar.result.ok()) {
        if (out.ok()) out = polar.result;
    } else if (out.ok()) {
        // Each is taken only into an empty slot, so a notice such as the full-store message shows
        // when nothing earlier set one.
        if (out.warning.empty()) out.warning = polar.result.warning;
        if (out.notice.empty()) out.notice = polar.result.notice;
    }
}

} // namespace

bool UpdateThinAirfoil(SharedState& s, double angleDegrees) {
    LinAero aero; // one object per evaluation
    aero.AngleOfAttack = angleDegrees;
    aero.NumberOfPoints = s.PointCount;
    aero.SimulationOrder = 200;
    // The outline is handed over by its first 1-based elements, y before x.
    if (!aero.AeroCoeff(s.SectionY[1], s.SectionX[1]).ok()) {
        std::fill(std::begin(s.A), std::end(s.A), 0.0f);
        s.LiftCoeff = s.CmLeadingEdge = 0;
        s.CmC4 = s.AlphaCl0 = 0;
        for (std::string* t :
             {&s.Texts.LiftText, &s.Texts.CmLeText, &s.Texts.AlphaCl0Text, &s.Texts.CmC4Text, &s.Texts.XcpText})
            *t = "N/A";
        return false;
    }
    const float a[9] = {aero.A0, aero.A1, aero.A2, aero.A3, aero.A4, aero.A5, aero.A6, aero.A7, aero.A8};
    // The nine Fourier coefficients go into s.A in order, A0 first.
    std::copy(std::begin(a), std::end(a), s.A);

    // Only A0 to A2 enter the coefficients, and the angle given is s.Alpha, not angleDegrees.
    const ThinAirfoilCoefficients c = CoefficientsFromFourier(aero.A0, aero.A1, aero.A2, s.Alpha, s.Pi);
    s.LiftCoeff = c.LiftCoeff;
    s.CmLeadingEdge = c.CmLeadingEdge;
    s.CmC4 = c.CmC4;
    s.AlphaCl0 = c.AlphaCl0;
    s.Texts.LiftText = FormatNumber(c.LiftCoeff, "##0.000");
    s.Texts.CmLeText = FormatNumber(c.CmLeadingEdge, "##0.000");
    s.Texts.AlphaCl0Text = FormatNumber(c.AlphaCl0, "##0.00") + " Deg.";
    s.Texts.CmC4Text = FormatNumber(c.CmC4, "##0.000");
    // Xcp shows as a whole percentage of chord only when the coefficients have one.
    s.Texts.XcpText = c.HasXcp ? FormatNumber(c.Xcp, "##0") + " %c" : "N/A";
    return true;
}

void NoteInputChanges(SharedState& s) {
    InputTracking& t = s.Inputs;
    const InputGroups& now = InputsOf(s);
    for (int g = 0; g < InputGroupCount; ++g)
        if (!t.Started || !SameGroup(1u << g, now, t.Seen)) t.Rev.Of[size_t(g)] = ++t.Clock;
    t.Seen = now;
    t.Started = true;
}

bool IsCurrent(const SharedState& s, const ResultStamp& stamp, unsigned groups) {
    const InputTracking& t = s.Inputs;
    // Nothing is current for a result never made, or before the inputs were first noted.
    if (!stamp.Made || !t.Started) return false;
    for (int g = 0; g < InputGroupCount; ++g) {
        const unsigned bit = 1u << g;
        if (!(bit & groups)) continue;
        // The revision check catches changes noted since the stamp; SameGroup catches edits made
        // after the last NoteInputChanges.
        if (stamp.From.Of[size_t(g)] != t.Rev.Of[size_t(g)] || !SameGroup(bit, InputsOf(s), t.Seen)) return false;
    }
    return true;
}

bool NewFlag(const SharedState& s) {
    return !s.HaveSolution || !IsCurrent(s, s.Inputs.Stamps.Panel, PanelGroups);
}

bool NewGrid(const SharedState& s) {
    return !IsCurrent(s, s.Inputs.Stamps.UserMesh, UserMeshGroups);
}

bool CompBlFlag(const SharedState& s) {
    // True only when a layer exists and is stale; no layer at all gives false.
    return s.Bl.Solved && !IsCurrent(s, s.Inputs.Stamps.BoundaryLayer, BoundaryLayerGroups);
}

void PanelArraysReused(SharedState& s) {
    // Clearing Made is enough: IsCurrent fails on any unmade stamp, so NewFlag turns true.
    s.Inputs.Stamps.Panel.Made = false;
}

void SectionNameTyped(SharedState& s, const std::string& text) {
    s.SectionName = text;
    // Clearing the file flag lets the typed name define the section; CurrentPolarKey then leaves
    // the file points out of the key.
    s.RawAirfoilFlag = 0;
}

ResultNeeds NeedsOfView(const SharedState& s) {
    ResultNeeds n;
    n.BoundaryLayer = s.VFlag == ViewCode::BoundaryLayer || s.VFlag == ViewCode::Report ||
                      (s.VFlag == ViewCode::Airfoil && s.XChoice == AirfoilSubView::BoundaryLayer);
    n.UserMesh = s.VFlag == ViewCode::Mesh;
    // Contours holds the view code itself, which ComputeContours receives and Flow.ContourView is
    // compared with.
    n.Contours = (s.VFlag == ViewCode::Streamlines || s.VFlag == ViewCode::PressureContours) ? s.VFlag : 0;
    n.Polar = s.VFlag == ViewCode::Polar;
    n.Coupled = s.Viscous == 1;
    return n;
}

CommandResult BringUpToDate(SharedState& s, const ResultNeeds& needs, WorkControl* control) {
    // Noting first gives every later IsCurrent the revisions of the inputs as they are now.
    NoteInputChanges(s);
    CommandResult out;
    PanelStep(s, out);
    if (!s.HaveSolution) {
        // Without a panel solution nothing else can be computed, so a boundary-layer request is
        // dropped rather than kept.
        s.BlUpdateRequest = 0;
        return out;
    }
    DragStep(s, out);
    if (needs.Coupled) CoupledStep(s, out);
    BoundaryLayerStep(s, needs.BoundaryLayer, out);
    FlowStep(s, needs, out);
    if (needs.Polar) PolarStep(s, out, control);
    return out;
}

bool AnyLongNeed(const ResultNeeds& n) {
    return n.BoundaryLayer || n.UserMesh || n.Contours != 0 || n.Polar || n.Coupled;
}

CommandResult RecomputeShortPart(SharedState& s, ResultNeeds& pending) {
    const ResultNeeds view = NeedsOfView(s);
    // The update request is the long part's to answer.
    const int request = s.BlUpdateRequest;
    s.BlUpdateRequest = 0;
    // No needs: only the section, panel solution, drag and thin-airfoil coefficients are made
    // here.
    CommandResult r = BringUpToDate(s, ResultNeeds{});
    SetPlotTitle(s);
    s.Texts.LegendVisible = LegendVisible(s.VFlag);
    pending = {};
    if (!s.HaveSolution) return r; // nothing long can be computed, and the request is answered
    // The request is put back so the long part's BoundaryLayerStep answers it.
    s.BlUpdateRequest = request;
    const ResultStamps& made = s.Inputs.Stamps;
    // Example: the report view with a stale layer, or any view with a request pending, sets
    // BoundaryLayer.
    pending.BoundaryLayer = request == 1 || (view.BoundaryLayer &&
                                             (!s.Bl.Solved || !IsCurrent(s, made.BoundaryLayer, BoundaryLayerGroups)));
    pending.UserMesh = view.UserMesh && NewGrid(s);
    if (view.Contours != 0 && (!IsCurrent(s, made.FlowField, FlowFieldGroups) || s.Flow.ContourView != view.Contours))
        pending.Contours = view.Contours;
    // The polar is pending only when no active polar has the current key.
    pending.Polar = view.Polar && FindPolar(s, CurrentPolarKey(s)) == 0;
    pending.Coupled = view.Coupled && !IsCurrent(s, made.Coupled, CoupledGroups);
    return r;
}

CommandResult RecomputeLongPart(SharedState& work, const ResultNeeds& pending, WorkControl* control) {
    return BringUpToDate(work, pending, control);
}

bool AdoptLongPart(SharedState& s, SharedState&& work, const ResultNeeds& pending) {
    // The copy noted its inputs when it was made and changed none of them.
    const InputGroups& now = InputsOf(s);
    for (int g = 0; g < InputGroupCount; ++g)
        if (!SameGroup(1u << g, now, work.Inputs.Seen)) return false;
    // Equal values are not enough: a change undone since the copy was made has moved the
    // revisions, and a different HaveSolution means a different panel state.
    if (s.Inputs.Rev != work.Inputs.Rev || s.HaveSolution != work.HaveSolution) return false;
    ResultStamps& made = s.Inputs.Stamps;
    if (pending.BoundaryLayer) {
        // What the detailed layer and the lift of its displaced contour write.
        s.Bl = std::move(work.Bl);
        s.ClBl = work.ClBl;
        s.CmLeBl = work.CmLeBl;
        s.CdCFD = work.CdCFD;
        s.DisplacedY = work.DisplacedY;
        s.EdgeY = work.EdgeY;
        s.ScratchCp = work.ScratchCp;
        s.ScratchV = work.ScratchV;
        s.SectionX = work.SectionX;
        s.SectionY = work.SectionY;
        s.PanelCl = work.PanelCl;
        s.PanelCmLE = work.PanelCmLE;
        s.DialogCancelled = work.DialogCancelled;
        s.BlUpdateRequest = work.BlUpdateRequest;
        made.BoundaryLayer = work.Inputs.Stamps.BoundaryLayer;
    }
    if (pending.UserMesh || pending.Contours != 0) {
        // The mesh and the contours share Flow, so either need takes the whole flow state with
        // both stamps.
        s.Flow = std::move(work.Flow);
        s.MeshGridX = std::move(work.MeshGridX);
        s.MeshGridY = std::move(work.MeshGridY);
        made.UserMesh = work.Inputs.Stamps.UserMesh;
        made.FlowField = work.Inputs.Stamps.FlowField;
    }
    if (pending.Polar) {
        s.Polars = std::move(work.Polars);
        s.PolarCount = work.PolarCount;
    }
    if (pending.Coupled) {
        s.Coupled = std::move(work.Coupled);
        made.Coupled = work.Inputs.Stamps.Coupled;
        made.CoupledStart = work.Inputs.Stamps.CoupledStart;
    }
    return true;
}

CommandResult RecomputeForRedraw(SharedState& s) {
    // No control is passed: a polar the view needs is swept here without progress or cancellation.
    CommandResult r = BringUpToDate(s, NeedsOfView(s));
    SetPlotTitle(s);
    s.Texts.LegendVisible = LegendVisible(s.VFlag);
    return r;
}

std::string PlotTitle(int vflag, const std::string& T) {
    switch (vflag) {
    case ViewCode::Airfoil:
        return T + " Distribution";
    case ViewCode::SurfaceCp:
        return T + ":  Cp v.s. Chord Position";
    case ViewCode::SurfaceVelocity:
        return " NACA " + T + ":  Velocity v.s. Chord Position";
    case ViewCode::Streamlines:
        return T + ":  Streamlines";
    case ViewCode::PressureContours:
        return T + ":  Pressure (Red - High; Blue - Low) ";
    case ViewCode::Mesh:
        return T + ":  O-Grid";
    case ViewCode::BoundaryLayer:
        return T + ":  Boundary Layer Solution";
    case ViewCode::Report:
    case ViewCode::Fourier:
        return T + ":  Report";
    case ViewCode::Polar:
        return " Current Airfoil: " + T;
    default:
        // Views without a case of their own get the bare section name.
        return T;
    }
}

void SetPlotTitle(SharedState& state) {
    state.Texts.PlotTitle = PlotTitle(state.VFlag, state.SectionName);
}

bool LegendVisible(int vflag) {
    // Any other view code, including unknown ones, hides the legend.
    return vflag == ViewCode::SurfaceCp || vflag == ViewCode::SurfaceVelocity;
}

} // namespace ribcraft
