// SPDX-License-Identifier: MIT
#pragma once
// The computing half of the redraw Command1_Click: every result the current
// view shows is brought up to date with the inputs before anything is drawn.
// Results know what they were made from (app/Revisions.h): a result whose
// inputs changed is computed again, and one that cannot be computed is shown
// as not available, never an older one. No drawing here.

#include <string>

#include "app/CommandResult.h"
#include "app/SharedState.h"
#include "app/WorkControl.h"

namespace ribcraft {

// What a view needs beyond the result panel (section, panel solution, drag
// and thin-airfoil coefficients, which every view shows).
struct ResultNeeds {
    // The detailed boundary layer: the boundary-layer and report views and the
    // boundary-layer sub-view of the airfoil view.
    bool BoundaryLayer = false;
    bool UserMesh = false; // the mesh of the mesh view
    // The flow field and the contours of ViewCode::Streamlines or
    // ViewCode::PressureContours; 0 when the view shows no contours.
    int Contours = 0;
    bool Polar = false; // the current section's polar
    // The coupled viscous solution of the current angle: every view while it
    // is chosen (Viscous 1), since the result panel shows its numbers.
    bool Coupled = false;
};

// What the view state.VFlag (with its sub-view) shows.
ResultNeeds NeedsOfView(const SharedState& s);

// Brings the results `needs` asks for up to date with the inputs:
// - the panel solution, the drag and the thin-airfoil coefficients always;
//   an input the panel method refuses (an unknown section, an angle that is
//   no usable number, a file section without inside) is put back to the one
//   the shown solution was made from, and the reason is returned;
// - the detailed boundary layer, the user mesh, the flow field with its
//   contours, and the polar when asked for. One that fails is dropped (shown
//   as not available) and its message returned.
// A boundary-layer update request (BlUpdateRequest) solves the boundary layer
// again and is answered once.
// A control lets a polar sweep report its angles and stop early.
CommandResult BringUpToDate(SharedState& s, const ResultNeeds& needs, WorkControl* control = nullptr);

// The recompute step of the redraw: BringUpToDate for the current view, then
// the plot title and the legend of that view.
CommandResult RecomputeForRedraw(SharedState& s);

// ---- the long part of a redraw, off the interface thread
//
// The window splits a redraw in two. The short part (section, panel solution,
// drag, thin-airfoil coefficients) runs at once; the long results the view
// needs (detailed boundary layer, user mesh, flow field with contours, the
// polar) are computed on a copy of the state beside the window and taken back
// only if the inputs have not changed meanwhile. A cancelled run is simply
// not taken back, so the shown state stays exactly as it was.

// Whether the needs ask for any of the long results.
bool AnyLongNeed(const ResultNeeds& needs);

// The short part of the redraw of the current view, with the plot title and
// legend; `pending` receives the long results the view still lacks (all
// false when the view is complete). A boundary-layer update request stays
// set for the long part.
CommandResult RecomputeShortPart(SharedState& s, ResultNeeds& pending);

// The long part on a copy made after RecomputeShortPart: computes `pending`.
CommandResult RecomputeLongPart(SharedState& work, const ResultNeeds& pending, WorkControl* control);

// Takes the long results of `work` (the copy RecomputeLongPart ran on) into
// s, when the inputs of s are still those the copy was made from. Returns
// false, and leaves s as it is, when they are not.
bool AdoptLongPart(SharedState& s, SharedState&& work, const ResultNeeds& pending);

// Moves the revision of every input group whose values changed since the
// last call.
void NoteInputChanges(SharedState& s);

// Whether a result made with `stamp` still belongs to the inputs of `groups`
// (InputGroup bits), as they are now.
bool IsCurrent(const SharedState& s, const ResultStamp& stamp, unsigned groups);

// The described flags, derived from the revisions and never stored: NewFlag
// (the panel solution is out of date or missing), NewGrid (the user mesh is),
// CompBlFlag (a stored boundary layer is).
bool NewFlag(const SharedState& s);
bool NewGrid(const SharedState& s);
bool CompBlFlag(const SharedState& s);

// The outline and surface arrays were used for other angles (a sweep): they
// no longer hold the shown solution, so the next redraw solves it again.
void PanelArraysReused(SharedState& s);

// A section name typed into the section-name box: the box names the section
// from now on, a NACA section by its digits (a coordinate file read before is
// left). A name that is no NACA section is refused by the next redraw.
void SectionNameTyped(SharedState& s, const std::string& text);

// Thin-airfoil evaluation of the current outline at angleDegrees, with the
// result texts; the zero-lift angle is taken from the section's own angle.
// False (texts "N/A", coefficients 0) when the camber line cannot be integrated.
bool UpdateThinAirfoil(SharedState& s, double angleDegrees);

// ---- titles and legend

// The plot title of view vflag for the section name T.
std::string PlotTitle(int vflag, const std::string& sectionName);
// Writes PlotTitle(VFlag, section name) into the state's plot title.
void SetPlotTitle(SharedState& state);
// The "Upper Surface" / "Lower Surface" legend is shown for views 2 and 3 only.
bool LegendVisible(int vflag);

} // namespace ribcraft
