// SPDX-License-Identifier: MIT
#pragma once
// Coefficients derived from a solution's lift, drag and leading-edge moment.

namespace ribcraft {

// The force normal to the chord, Cl cos(alpha) + Cd sin(alpha) (cd 0 where no
// drag is known, as for the inviscid solution).
double NormalForce(double cl, double alphaDegrees, double cd = 0);

// Moment about the quarter chord from the moment about the leading edge: the
// moment moves with the normal force, Cm(LE) + NormalForce / 4.
double QuarterChordMoment(double cl, double cmLe, double alphaDegrees, double cd = 0);

} // namespace ribcraft
