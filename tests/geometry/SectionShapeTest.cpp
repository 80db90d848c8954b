// SPDX-License-Identifier: MIT
// Section shapes for cutting ribs, checked against the NACA 4-digit formulas
// written out here: the outline drawn to a tolerance stays within it of the
// true curve at every chord, and blends interpolate the shapes at common
// stations (the NACA thickness is linear in t, so 0012 and 0024 blend to 0018).

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "extlib/airfoil/FileSection.h"
#include "geometry/RibGeometry.h"
#include "geometry/SectionShape.h"

namespace ribcraft {
namespace {

// NACA 4-digit section MPTT with the closed trailing edge (-0.1036 x^4): the
// surface point at mean-line station x.
Point2 naca4(double m, double p, double t, double x, bool upper) {
    const double yt =
        5 * t * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
    double yc = 0, dyc = 0;
    if (m > 0) {
        if (x < p)
            yc = m / (p * p) * (2 * p * x - x * x), dyc = 2 * m / (p * p) * (p - x);
        else
            yc = m / ((1 - p) * (1 - p)) * (1 - 2 * p + 2 * p * x - x * x), dyc = 2 * m / ((1 - p) * (1 - p)) * (p - x);
    }
    const double th = std::atan(dyc), sign = upper ? 1 : -1;
    return {x - sign * yt * std::sin(th), yc + sign * yt * std::cos(th)};
}

double distanceToLoop(const Loop& loop, Point2 p) {
    return DistanceToLoop(loop, p);
}

TEST(SectionShape, OutlineStaysWithinTheToleranceOfTheFormulaAtEveryChord) {
    struct Case {
        int number;
        double m, p, t;
    };
    for (const Case c : {Case{6, 0, 0, 0.06}, Case{2412, 0.02, 0.4, 0.12}, Case{4412, 0.04, 0.4, 0.12},
                         Case{24, 0, 0, 0.24}, Case{6409, 0.06, 0.4, 0.09}}) {
        const Result<SectionShape> shape = SectionShape::Naca(c.number);
        ASSERT_TRUE(shape.ok()) << c.number;
        for (const double chord : {25.4, 254.0, 1500.0}) {
            const double tol = 0.02; // mm
            const Loop loop = shape->outline(chord, tol);
            double worst = 0;
            for (int k = 1; k < 4000; ++k) {
                const double x = (1 - std::cos(std::numbers::pi * k / 4000)) / 2;

                for (const bool up : {true, false}) {
                    const Point2 q = naca4(c.m, c.p, c.t, x, up);
                    worst = std::max(worst, distanceToLoop(loop, {chord * q.x, chord * q.y}));
                }
            }
            EXPECT_LT(worst, tol * 1.05) << c.number << " chord " << chord << " points " << loop.size();
            EXPECT_FALSE(LoopSelfIntersects(loop)) << c.number;
            // Drawn to the tolerance, not to a point count: a longer chord needs more points.
            EXPECT_LT(loop.size(), 1200u) << c.number << " chord " << chord;
        }
        EXPECT_LT(shape->outline(25.4, 0.02).size(), shape->outline(1500, 0.02).size());
    }
}

TEST(SectionShape, HalfwayBlendOfTwoThicknessesIsTheSectionBetween) {
    const SectionShape a = *SectionShape::Naca(12), b = *SectionShape::Naca(24), mid = *SectionShape::Naca(18);
    const SectionShape blend = SectionShape::Blend(a, b, 0.5);
    double worst = 0;
    for (int k = 0; k <= 200; ++k) {
        const double s = k / 200.0;
        for (const bool up : {true, false}) {
            const Point2 p = up ? blend.upper(s) : blend.lower(s), q = up ? mid.upper(s) : mid.lower(s);
            worst = std::max(worst, std::hypot(p.x - q.x, p.y - q.y));
        }
    }
    EXPECT_LT(worst, 1e-7);
    // The ends of a blend are its sections.
    const SectionShape cambered = *SectionShape::Naca(4412);
    const SectionShape end = SectionShape::Blend(a, cambered, 1);
    for (const double s : {0.01, 0.3, 0.9})
        EXPECT_DOUBLE_EQ(end.upper(s).y, cambered.upper(s).y);
}

TEST(SectionShape, FileSectionFollowsItsPointsAndFlapsTurnTheTail) {
    // A file holding NACA 0012 at 40 points a surface, with an unnormalised chord of 2.
    airfoil::RawSection raw;
    for (int k = 0; k <= 40; ++k) {
        const double x = (1 - std::cos(std::numbers::pi * k / 40)) / 2;
        const Point2 q = naca4(0, 0, 0.12, x, true);
        raw.xUpper.push_back(2 * x), raw.yUpper.push_back(2 * q.y);
        raw.xLower.push_back(2 * x), raw.yLower.push_back(-2 * q.y);
    }
    const Result<SectionShape> file = SectionShape::File(raw);
    ASSERT_TRUE(file.ok()) << file.status().message();
    const Loop loop = file->outline(100, 0.02);
    for (int k = 0; k <= 40; ++k)
        EXPECT_LT(distanceToLoop(loop, {50 * raw.xUpper[k], 50 * raw.yUpper[k]}), 0.03) << k;
    // A 20-degree flap at 75 %: the trailing edge lies 25 sin 20 deg below the chord line.
    const Loop flapped = file->outline(100, 0.02, {20 * std::numbers::pi / 180, 0.75});
    double lowest = 0;
    for (const Point2& p : flapped)
        lowest = std::min(lowest, p.y);
    EXPECT_NEAR(lowest, -25 * std::sin(20 * std::numbers::pi / 180), 0.2);
    EXPECT_FALSE(LoopSelfIntersects(flapped));
    EXPECT_FALSE(SectionShape::Naca(0).ok());
    EXPECT_FALSE(SectionShape::File(airfoil::RawSection{}).ok());
}

} // namespace
} // namespace ribcraft
