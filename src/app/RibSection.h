// SPDX-License-Identifier: MIT
#pragma once
// The section that ribs and templates are cut from: the current section (a
// NACA number, or the coordinate file that was read) as a smooth shape, drawn
// at each rib's chord to a fixed tolerance. The analysis flap belongs to the
// analysis: a rib is cut from the section without it unless the builder asks
// for the flap to be included.

#include <string>

#include "app/Revisions.h"
#include "base/Status.h"
#include "geometry/SectionShape.h"

namespace ribcraft {

struct SharedState;

// What ribs and templates are cut from, and nothing more: the section group
// (NACA number or coordinate file, and its name), the point count of the
// solved outline, whether a solution is present and the NACA number it was
// solved for, and the analysis flap. It refers to the groups where they live;
// the window, the batch tool and the tests make it from their whole state.
struct RibSource {
    const SectionInputs& section;
    const PointsInputs& points;
    const FlapInputs& flap;
    const bool& haveSolution;     // the state's HaveSolution
    const int32_t& sectionNumber; // the state's SectionNumber: the NACA number solved for

    RibSource(const SectionInputs& sectionGroup, const PointsInputs& pointsGroup, const FlapInputs& flapGroup,
              const bool& solved, const int32_t& naca)
        : section(sectionGroup), points(pointsGroup), flap(flapGroup), haveSolution(solved), sectionNumber(naca) {}
    RibSource(const SharedState& state); // NOLINT: implicit by design, a whole state holds every group

    // Whether a solved outline of a usable point count is present.
    bool haveOutline() const;
};

// Largest distance between a cut outline and the section's curve.
inline constexpr double RibToleranceMm = 0.02;

// The current section's shape; refused when there is no section.
Result<SectionShape> CurrentSectionShape(const RibSource& source);

// The flap the analysis has set (angle 0 when none).
SectionFlap AnalysisFlap(const RibSource& source);

// " (flap 20.0 deg at 75 % included)" for a set flap, "" otherwise: the note
// a rib label carries when the flap was cut into it.
std::string FlapNote(const RibSource& source);

} // namespace ribcraft
