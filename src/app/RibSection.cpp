// SPDX-License-Identifier: MIT
#include "app/RibSection.h"

#include <cmath>
#include <numbers>

#include "extlib/airfoil/FileSection.h"
#include "extlib/airfoil/Outline.h"
#include "io/NumberFormat.h"

namespace ribcraft {

Result<SectionShape> CurrentSectionShape(const SharedState& s) {
    if (!s.HaveSolution) return Status::Error(ErrorKind::InvalidInput, "There is no section to cut ribs from.");
    if (s.RawAirfoilFlag == 1) {
        const auto raw =
            airfoil::ReadRawSection(&s.XUpper[1], &s.YUpper[1], s.NUpper, &s.XLower[1], &s.YLower[1], s.NLower);
        if (!raw) return Status::Error(ErrorKind::BadFile, "The coordinate file's section cannot be built.");
        return SectionShape::File(*raw);
    }
    return SectionShape::Naca(s.SectionNumber);
}

SectionFlap AnalysisFlap(const SharedState& s) {
    if (!airfoil::FlapIsActive(s.FlapAngleRad, s.HingeFraction)) return {};
    return {s.FlapAngleRad, s.HingeFraction};
}

std::string FlapNote(const SharedState& s) {
    const SectionFlap flap = AnalysisFlap(s);
    if (flap.angle == 0) return {};
    return " (flap " + FormatNumber(flap.angle * 180 / std::numbers::pi, "0.0") + " deg at " +
           FormatNumber(100 * flap.hinge, "0") + " % included)";
}

} // namespace ribcraft
