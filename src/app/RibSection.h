// SPDX-License-Identifier: MIT
#pragma once
// The section that ribs and templates are cut from: the current section (a
// NACA number, or the coordinate file that was read) as a smooth shape, drawn
// at each rib's chord to a fixed tolerance. The analysis flap belongs to the
// analysis: a rib is cut from the section without it unless the builder asks
// for the flap to be included.

#include <string>

#include "app/SharedState.h"
#include "base/Status.h"
#include "geometry/SectionShape.h"

namespace ribcraft {

// Largest distance between a cut outline and the section's curve.
inline constexpr double RibToleranceMm = 0.02;

// The current section's shape; refused when there is no section.
Result<SectionShape> CurrentSectionShape(const SharedState& state);

// The flap the analysis has set (angle 0 when none).
SectionFlap AnalysisFlap(const SharedState& state);

// " (flap 20.0 deg at 75 % included)" for a set flap, "" otherwise: the note
// a rib label carries when the flap was cut into it.
std::string FlapNote(const SharedState& state);

} // namespace ribcraft
