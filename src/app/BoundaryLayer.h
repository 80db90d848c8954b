// SPDX-License-Identifier: MIT
#pragma once
// The detailed boundary layer of the current panel solution: stations of both
// surfaces, one solver call per surface, thickness repair after separation,
// the displaced contours DisplacedY and EdgeY, the drag CdCFD, the
// displaced-contour lift (newCLCm) and the separation warnings. The drawing
// of the boundary-layer views lives in plot (BoundaryLayerView).

#include <cstdint>
#include <functional>
#include <string>

#include "app/CommandResult.h"
#include "app/SharedState.h"

namespace ribcraft {

// The solver's argument list (that of Blayer2): ArcLength(1), EdgeVelocity(1),
// Re, ProfileY(1,1), ProfileU(1,1), WallShear(1), Thickness(1,1),
// StationCount, SolvedCount, Roughness, TransitionCode, GridHeight. 2-D
// arrays have the leading dimension cap::BlStations.
using BlSolver = std::function<void(double&, double&, double&, double&, double&, double&, double&, int32_t&, int32_t&,
                                    double&, int32_t&, double&)>;

// Solves both surfaces with the library solver (the redraw calls it when the
// stored solution is out of date, CompBlFlag, or an update was asked for).
// On success: the store, DisplacedY, EdgeY, CdCFD, ClBl, CmLeBl; the
// result's warning holds the separation caption(s), one per line. On any fault the previous solution stays and the
// program's boundary-layer message is returned.
CommandResult BoundaryLayer(SharedState& s);
// The same with another solver (tests).
CommandResult BoundaryLayer(SharedState& s, const BlSolver& solver);

// What the result line and the report show for a drag that is not available.
inline constexpr const char* DragNotAvailable = "N/A";

// The result line heading every boundary-layer view; a drag that is not a
// number (a layer separated far ahead of the trailing edge) shows as "N/A".
std::string BlResultLine(double clBl, double cdCfd);

// Separation caption of a surface ("Lower Surface Seperation at x= 0.12").
std::string SeparationCaption(bool upperSurface, double x);

// The separation test: fewer than 90 % of the surface's stations solved.
inline bool SeparationWarns(int solvedCount, int surfaceStations) {
    return surfaceStations > 0 && double(solvedCount) / double(surfaceStations) < 0.9;
}

// Thickness repair after separation: from the first solved station where
// delta* stops growing sensibly (rate < 0 or > 1 per unit arc length) to the
// last station of the surface, delta, delta*, theta and the fourth column
// follow the straight line through the two stations before it. Needs
// SolvedCount >= 2.
void RepairThickness(BlSurfaceSolution& surface);

// Whether the surface's layer was solved as far as its drag station (the
// first station past 0.95 chord).
bool ReachesDragStation(const BlSurfaceSolution& surface);

// Whether this method can give the surface's drag: its layer reaches the drag
// station, or separates with at most MaxSeparatedArcWithDrag chords of arc
// left to the trailing edge. Behind a longer separated arc the wake of the
// separated layer, which this method does not compute, carries much of the
// drag; and Squire-Young from a separation near the nose has no bound.
inline constexpr double MaxSeparatedArcWithDrag = 0.2;
bool DragAvailable(const BlSurfaceSolution& surface);

// Squire-Young drag of one surface, with H the shape factor of the last
// solved station, at most 2.5: at the drag station j,
// 2 theta(j - 1) / x(j) Ue(j - 1)^((5 + H) / 2); after a separation at
// station m close to the trailing edge, 2 theta(m - 1) / s(m) Ue(m - 1)^((5 + H) / 2).
// NaN when the drag is not available or the indexes it needs do not exist.
inline constexpr double MaxSquireYoungShape = 2.5;
double SurfaceDragCoefficient(const BlSurfaceSolution& surface);

} // namespace ribcraft
