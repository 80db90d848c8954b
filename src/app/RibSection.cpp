// SPDX-License-Identifier: MIT
#include "app/RibSection.h"

#include <cmath>
#include <numbers>

#include "app/SharedState.h"
#include "extlib/airfoil/FileSection.h"
#include "extlib/airfoil/Outline.h"
#include "io/NumberFormat.h"

namespace ribcraft {

// Hands the one state to all three group references and to the solution flag and NACA number. The
// members are references, so the source sees later changes to the state and must not outlive it.
RibSource::RibSource(const SharedState& state)
    : RibSource(state, state, state, state.HaveSolution, state.SectionNumber) {}

// A usable outline needs at least two points, and PointCount + 1 must fit in cap::Outline because
// the arrays are 1-based and element 0 is unused.
bool RibSource::haveOutline() const {
    return haveSolution && points.PointCount >= 2 && points.PointCount + 1 <= cap::Outline;
}

Result<SectionShape> CurrentSectionShape(const RibSource& source) {
    if (!source.haveSolution) return Status::Error(ErrorKind::InvalidInput, "There is no section to cut ribs from.");
    const SectionInputs& s = source.section;
    // A flag of 1 selects the coordinate file's points. The &…[1] addresses skip the unused
    // element 0.
    if (s.RawAirfoilFlag == 1) {
        const auto raw =
            airfoil::ReadRawSection(&s.XUpper[1], &s.YUpper[1], s.NUpper, &s.XLower[1], &s.YLower[1], s.NLower);
        if (!raw) return Status::Error(ErrorKind::BadFile, "The coordinate file's section cannot be built.");
        return SectionShape::File(*raw);
    }
    return SectionShape::Naca(source.sectionNumber);
}

SectionFlap AnalysisFlap(const RibSource& source) {
    const FlapInputs& f = source.flap;
    // An inactive flap gives the default SectionFlap, whose angle FlapNote tests against 0.
    if (!airfoil::FlapIsActive(f.FlapAngleRad, f.HingeFraction)) return {};
    return {f.FlapAngleRad, f.HingeFraction};
}

std::string FlapNote(const RibSource& s) {
    const SectionFlap flap = AnalysisFlap(s);
    // For example, an angle of 0.349066 rad with a hinge of 0.75 formats as "20.0" and "75".
    if (flap.angle == 0) return {};
    return " (flap " + FormatNumber(flap.angle * 180 / std::numbers::pi, "0.0") + " deg at " +
           FormatNumber(100 * flap.hinge, "0") + " % included)";
}

} // namespace ribcraft
