// SPDX-License-Identifier: MIT
#pragma once
// The program's side of the coupled viscous-inviscid solution: the outline
// of the shown panel solution and the Reynolds number and transition
// settings go to the kernel (extlib/viscous), its numbers come back into the
// state's CoupledStore. A point whose Newton iteration did not converge is
// kept with Converged = false and never shown or written as a result.

#include <string>
#include <vector>

#include "app/CommandResult.h"
#include "app/SharedState.h"
#include "app/WorkControl.h"
#include "base/Status.h"

namespace ribcraft {

// The settings' ranges (app/Commands.h takes them): the amplification
// exponent of free transition, and the trip positions in chords.
inline constexpr double MinNcrit = 1, MaxNcrit = 14;
inline constexpr double MinTrip = 0.01, MaxTrip = 1;

// The outline of the panel solution (points 1..PointCount+1) in the kernel's
// order: counter-clockwise from the upper trailing edge.
struct CoupledOutline {
    std::vector<double> x, y;
};
CoupledOutline CoupledOutlineOf(const SharedState& s);

// The kernel's options from the state's settings.
viscous::ViscousOptions CoupledOptionsOf(const SharedState& s);

// Solves the coupled solution of the shown panel solution's outline at
// s.Alpha into s.Coupled, starting from the last converged point of the same
// outline when there is one. A point that does not converge is kept
// unconverged and answered with a notice (it says nothing of separation: the
// solution could not settle); an outline the kernel refuses leaves no
// solution and fails.
CommandResult SolveCoupled(SharedState& s);

// The lift, moment and drag the result panel shows: the coupled solution's
// when Viscous is 1 ("N/A" while it has none that converged), else the
// described methods' texts.
struct ShownCoefficients {
    std::string lift, cmC4, drag;
    bool stalled = false;
};
ShownCoefficients ResultPanelCoefficients(const SharedState& s);

// How a coupled polar names its method in the legend and the saved files:
// "coupled viscous, Ncrit 9, trip 1/1 (upper/lower)".
std::string CoupledPolarLabel(const StoredPolar& polar);

// Whether the state holds a converged coupled solution of its present inputs
// (what the views and the report show while it is chosen).
bool HaveCoupledSolution(const SharedState& s);

// The coupled solution's surface pressure in the outline's order (trailing
// edge, lower surface, leading edge, upper surface): chord positions and Cp,
// the coupled one or the inviscid one. Empty without a converged solution.
struct CoupledDistribution {
    std::vector<float> x, cp, cpInviscid;
};
CoupledDistribution CoupledCpOf(const SharedState& s);

// A note on the points of a polar that did not converge ("" when all did).
std::string UnconvergedNote(int count, int total);

// The angles of a coupled polar, in the order they are solved: from 0 up to
// +20 degrees and from 0 down to -20 in steps of one degree, so that each
// point starts from its converged neighbour and the march keeps going past
// stall. Stored sorted by angle.
std::vector<double> CoupledPolarAngles();

// Sweeps the coupled polar of the state's outline into `polar` (sorted by
// angle): every angle is stored with its converged flag. With a control the
// sweep reports the angles done and stops before the next one once the
// control is cancelled (returns false then). A kernel refusal ends the sweep
// with its message.
struct CoupledSweepOutcome {
    bool cancelled = false;
    Status status;
    int unconverged = 0;
};
CoupledSweepOutcome SweepCoupledPolar(const SharedState& s, StoredPolar& polar, WorkControl* control);

} // namespace ribcraft
