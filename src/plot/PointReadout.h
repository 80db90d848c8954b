// SPDX-License-Identifier: MIT
#pragma once
// The values of the drawn point nearest the pointer, for the position
// read-out under the drawing area: a polar's angle, Cl, Cd and Cm; a surface
// plot's chord position and Cp or velocity ratio; a boundary-layer graph's
// station with its thicknesses. Works in the user units the view left on the
// surface when it was drawn.

#include <string>

namespace ribcraft {

struct SharedState;

// The read-out of the point of the current view nearest (x, y), when one lies
// within `reach` pixels; empty otherwise. unitsPerPixelX/Y convert user units
// to pixels (their magnitude is used).
std::string PointReadout(const SharedState& s, double x, double y, double unitsPerPixelX, double unitsPerPixelY,
                         double reach = 10);

} // namespace ribcraft
