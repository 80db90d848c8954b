// SPDX-License-Identifier: MIT
#pragma once
// Solved NACA sections for the fuzz targets that start from a section on screen (ribs,
// templates): made as the naca command makes them, and kept, so that an input pays for the
// geometry it is about rather than for the panel solution.

#include <map>
#include <memory>
#include <string>

#include "FuzzBytes.h"
#include "app/PanelDriver.h"
#include "app/Recompute.h"
#include "app/SharedState.h"
#include "app/dialogs/DialogProtocol.h"

namespace ribcraft::fuzz {

// The solved section of these digits at the given point count, or nullptr when the program
// refuses the section.
inline const SharedState* SolvedSection(const std::string& digits, int points) {
    static std::map<std::string, std::unique_ptr<SharedState>> kept;
    const std::string key = digits + "/" + std::to_string(points);
    if (const auto it = kept.find(key); it != kept.end()) return it->second.get();
    auto s = std::make_unique<SharedState>();
    s->SectionName = digits;
    s->RawAirfoilFlag = 0;
    s->SurfacePoints = points / 2;
    s->PointCount = points;
    const bool accepted = CheckSection(*s, int32_t(std::stol(digits))).ok();
    if (accepted) {
        s->AirfoilType = int(digits.size());
        AfterNacaAccepted(*s);
    }
    if (!accepted || !RecomputeForRedraw(*s).ok()) s.reset();
    return (kept[key] = std::move(s)).get();
}

// The section an input starts from: NACA digits and a point count (20 to 340) from its first
// bytes, solved; nullptr when the program refuses it.
inline const SharedState* ChosenSection(Bytes& in) {
    const std::string digits = NacaDigits(in);
    const int points[] = {20, 60, 120, 340};
    return SolvedSection(digits, points[in.choice(4)]);
}

} // namespace ribcraft::fuzz
