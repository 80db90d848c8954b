// SPDX-License-Identifier: MIT
#include "analysis/AeroCoefficients.h"

#include <cmath>
#include <numbers>

namespace ribcraft {

double NormalForce(double cl, double alphaDegrees, double cd) {
    // The angle arrives in degrees; for example, 6 degrees becomes about 0.1047 radians.
    const double a = alphaDegrees * std::numbers::pi / 180;
    return cl * std::cos(a) + cd * std::sin(a);
}

double QuarterChordMoment(double cl, double cmLe, double alphaDegrees, double cd) {
    // For example, cl 1 and cmLe -0.3 at 0 degrees give -0.3 + 0.25 = -0.05.
    return cmLe + 0.25 * NormalForce(cl, alphaDegrees, cd);
}

} // namespace ribcraft
