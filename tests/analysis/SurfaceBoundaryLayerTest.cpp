// SPDX-License-Identifier: MIT
#include "analysis/SurfaceBoundaryLayer.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace ribcraft {
namespace {

// One surface with 1-based station arrays (element 0 unused) and the caller's
// layer arrays prefilled with a marker, so untouched entries can be seen.
struct Surface {
    static constexpr double Marker = 7.0;
    explicit Surface(int stations) : n(stations) {
        for (auto* v : {&ue, &s, &delta1, &theta, &tauW, &spare})
            v->assign(n + 2, Marker);
    }
    int n;
    std::vector<double> ue, s, delta1, theta, tauW, spare;
    double cd = -1;
    int last = -1, transition = -1, skipped = -1;

    bool run(double re, int polarSolution = 0) {
        const auto tail = [](std::vector<double>& v) { return std::span<double>(v).subspan(1); };
        return SurfaceBoundaryLayer(tail(ue), std::span<const double>(s).subspan(1), tail(delta1), tail(theta),
                                    tail(tauW), tail(spare), n, cd, last, {re, polarSolution}, transition, skipped);
    }
};

// Stations at s = 0, h, 2h, ... with the edge velocity U(s).
Surface makeSurface(int n, double length, const std::function<double(double)>& u) {
    Surface f(n);
    for (int i = 1; i <= n; ++i) {
        f.s[i] = length * (i - 1) / (n - 1);
        f.ue[i] = u(f.s[i]);
    }
    return f;
}

// Flat plate: Thwaites gives theta = sqrt(0.45 s / re) exactly (the
// trapezoidal integral of Ue^5 = 1 is exact); Michel's criterion
// Re_theta > 2.9 Re_x^0.4 then holds from Re_x = (2.9 / sqrt(0.45))^10 on.
const double MichelFlatPlateReX = std::pow(2.9 / std::sqrt(0.45), 10);

TEST(SurfaceBoundaryLayer, LaminarFlatPlateMatchesThwaitesAndBlasius) {
    const double re = 1e6; // Re_x stays below 2.28e6: laminar to the trailing edge
    Surface f = makeSurface(101, 1.0, [](double) { return 1.0; });
    ASSERT_TRUE(f.run(re));
    EXPECT_EQ(f.skipped, 0);
    EXPECT_EQ(f.transition, f.n);
    EXPECT_EQ(f.last, f.n);
    const double shear = std::pow(0.09, 0.62);
    for (int i = 2; i <= f.n; ++i) {
        const double thwaites = std::sqrt(0.45 * f.s[i] / re);
        const double blasius = 0.664 * f.s[i] / std::sqrt(re * f.s[i]);
        EXPECT_NEAR(f.theta[i] / thwaites, 1.0, 0.005) << i;
        EXPECT_NEAR(f.theta[i] / blasius, 1.0, 0.03) << i;
        EXPECT_NEAR(f.delta1[i] / f.theta[i], 2.59, 0.005) << i;
        EXPECT_NEAR(f.tauW[i] * f.theta[i] * re, shear, 1e-9) << i;
    }
    // Squire-Young at station n - 1 with Ue = 1: twice the momentum thickness.
    EXPECT_NEAR(f.cd / (2 * std::sqrt(0.45 * f.s[f.n - 1] / re)), 1.0, 1e-9);
    EXPECT_EQ(f.ue[f.n + 1], f.ue[1]);
    EXPECT_EQ(f.tauW[1], Surface::Marker); // the stagnation station keeps the caller's value
}

TEST(SurfaceBoundaryLayer, LaminarSurfaceAlwaysUsesSquireYoungWithShapeFactorCapped) {
    // Uniform Ue = 0.8: theta = sqrt(0.45 s / (0.8 re)), H = 2.59 enters as 2.5,
    // so Cd = 2 theta(n-1) 0.8^3.75 for both solution methods.
    const double re = 1e6, u = 0.8;
    for (int polarSolution : {0, 1}) {
        Surface f = makeSurface(51, 1.0, [u](double) { return u; });
        ASSERT_TRUE(f.run(re, polarSolution));
        ASSERT_EQ(f.last, f.n);
        const double theta = std::sqrt(0.45 * f.s[f.n - 1] / (u * re));
        EXPECT_NEAR(f.cd / (2 * theta * std::pow(u, 3.75)), 1.0, 1e-9) << polarSolution;
    }
}

TEST(SurfaceBoundaryLayer, MichelTransitionOnFlatPlate) {
    const double re = 1e7; // Re_x threshold at s = 0.2276: between stations 0.22 and 0.23
    Surface f = makeSurface(101, 1.0, [](double) { return 1.0; });
    ASSERT_TRUE(f.run(re, 1));
    int expected = 0;
    for (int i = 2; i <= f.n && expected == 0; ++i)
        if (f.s[i] * re > MichelFlatPlateReX) expected = i;
    EXPECT_EQ(f.transition, expected);
    EXPECT_EQ(f.last, f.n); // a flat plate never separates
    // The laminar arrays stop at the transition station; theta goes on.
    EXPECT_NE(f.delta1[expected], Surface::Marker);
    EXPECT_EQ(f.delta1[expected + 1], Surface::Marker);
    EXPECT_EQ(f.tauW[expected + 1], Surface::Marker);
    for (int i = expected + 1; i <= f.n; ++i)
        EXPECT_GT(f.theta[i], f.theta[i - 1]) << i;

    // Quadrature: Q = 1 - s_t (Ue = 1), Le = 62.5 re^0.25 theta_t^1.25.
    const double st = f.s[expected];
    const double le = 62.5 * std::pow(re, 0.25) * std::pow(std::sqrt(0.45 * st / re), 1.25);
    const double cq = 0.074 / std::pow(re, 0.2) * std::pow(1 - st + le, 0.8);
    EXPECT_NEAR(f.cd / cq, 1.0, 1e-9);
    // Between the laminar (Blasius) and the fully turbulent plate of unit length.
    EXPECT_GT(f.cd, 1.328 / std::sqrt(re));
    EXPECT_LT(f.cd, 0.074 / std::pow(re, 0.2));

    // Squire-Young from the marched turbulent layer agrees with the
    // quadrature's power law to well inside the 50 % band.
    Surface g = makeSurface(101, 1.0, [](double) { return 1.0; });
    ASSERT_TRUE(g.run(re, 0));
    EXPECT_NEAR(g.cd / cq, 1.0, 0.10);
    EXPECT_NEAR(g.cd, 2 * g.theta[g.n - 1], 1e-15);
}

TEST(SurfaceBoundaryLayer, AdverseGradientEndsLaminarPartAtSeparation) {
    // Howarth's retarded flow Ue = 1 - s/L: Thwaites gives
    // lambda = -0.075 (Ue^-6 - 1), so lambda = -0.09 at Ue = 2.2^(-1/6).
    const double L = 4, re = 1e5;
    Surface f = makeSurface(201, 1.0, [L](double s) { return 1 - s / L; });
    ASSERT_TRUE(f.run(re));
    const double sSeparation = L * (1 - std::pow(2.2, -1.0 / 6));
    const int t = f.transition;
    ASSERT_GT(t, 2);
    EXPECT_GE(f.s[t], sSeparation - 0.005);
    EXPECT_LT(f.s[t - 1], sSeparation + 0.005);
    // The station that ended it has lambda <= -0.09 and does not meet Michel's test.
    const double lambda = f.theta[t] * f.theta[t] * (-1 / L) * re;
    EXPECT_LE(lambda, -0.09);
    EXPECT_GT(f.theta[t - 1] * f.theta[t - 1] * (-1 / L) * re, -0.09);
    EXPECT_LT(f.ue[t] * f.theta[t] * re, 2.9 * std::pow(f.s[t] * re * f.ue[t], 0.4));
    EXPECT_TRUE(std::isfinite(f.cd));
    EXPECT_GT(f.cd, 0);
}

TEST(SurfaceBoundaryLayer, TurbulentSeparationStopsTheMarch) {
    // Transition early (re = 2e7), then a steep deceleration from s = 0.4 on.
    Surface f = makeSurface(101, 1.0, [](double s) { return s < 0.4 ? 1.0 : 1.0 - 1.2 * (s - 0.4); });
    ASSERT_TRUE(f.run(2e7, 0));
    ASSERT_LT(f.transition, 41);
    EXPECT_GT(f.last, f.transition);
    EXPECT_LT(f.last, f.n);
    EXPECT_NE(f.theta[f.last], Surface::Marker);
    for (int i = f.last + 1; i <= f.n; ++i)
        EXPECT_EQ(f.theta[i], Surface::Marker) << i;
    EXPECT_TRUE(std::isfinite(f.cd));
}

TEST(SurfaceBoundaryLayer, TurbulentDragChoice) {
    // Squire-Young is kept up to a difference of exactly 50 % of Cq.
    EXPECT_EQ(ChooseTurbulentCd(1.5, 1.0, 0), 1.5);
    EXPECT_EQ(ChooseTurbulentCd(0.5, 1.0, 0), 0.5);
    EXPECT_EQ(ChooseTurbulentCd(1.5000001, 1.0, 0), 1.0);
    EXPECT_EQ(ChooseTurbulentCd(0.4999999, 1.0, 0), 1.0);
    // PolarSolution 1 takes the quadrature even when Squire-Young is close.
    EXPECT_EQ(ChooseTurbulentCd(1.01, 1.0, 1), 1.0);
    // Missing values: the other one; neither: no result. Cq = 0 keeps Squire-Young.
    EXPECT_EQ(ChooseTurbulentCd(NAN, 1.0, 0), 1.0);
    EXPECT_EQ(ChooseTurbulentCd(2.0, NAN, 1), 2.0);
    EXPECT_TRUE(std::isnan(ChooseTurbulentCd(NAN, INFINITY, 0)));
    EXPECT_EQ(ChooseTurbulentCd(0.003, 0.0, 0), 0.003);
    // Squire-Young: H above 2.5 enters as 2.5.
    EXPECT_DOUBLE_EQ(SquireYoung(0.002, 0.9, 3.4), 2 * 0.002 * std::pow(0.9, 3.75));
    EXPECT_DOUBLE_EQ(SquireYoung(0.002, 0.9, 1.4), 2 * 0.002 * std::pow(0.9, 3.2));
}

TEST(SurfaceBoundaryLayer, AcceleratedLaminarLayerKeepsAPhysicalShapeFactor) {
    // A layer accelerated past lambda = 0.25 near the trailing edge must not
    // take the turned-over branch of the H(lambda) fit.
    Surface f = makeSurface(61, 1.0, [](double s) { return s < 0.9 ? 1.0 : 1.0 + 3 * (s - 0.9); });
    ASSERT_TRUE(f.run(1e5));
    ASSERT_EQ(f.last, f.n);
    for (int i = 2; i <= f.n; ++i)
        EXPECT_GE(f.delta1[i] / f.theta[i], 1.99) << i;
    EXPECT_GT(f.cd, 0);
    EXPECT_LT(f.cd, 0.01);
}

TEST(SurfaceBoundaryLayer, FaultsInsideTheMarchAreSkipped) {
    // A zero edge velocity at station 3: theta(3) would be infinite and keeps
    // the caller's value; the march goes on, the result is finite, and that one
    // statement is counted (every other one of the laminar march stays finite).
    Surface f = makeSurface(41, 1.0, [](double) { return 1.0; });
    f.ue[3] = 0;
    ASSERT_TRUE(f.run(1e6));
    EXPECT_EQ(f.theta[3], Surface::Marker);
    EXPECT_TRUE(std::isfinite(f.cd));
    EXPECT_EQ(f.skipped, 1);
    // Negative velocities as stored (no real Ue^3.5, no real root): either a
    // finite drag or a failure that leaves SurfaceCd as it was, never NaN.
    Surface g = makeSurface(41, 1.0, [](double s) { return -0.5 - s; });
    const double before = g.cd;
    const bool okG = g.run(1e7);
    EXPECT_TRUE(okG ? std::isfinite(g.cd) : g.cd == before);
}

TEST(SurfaceBoundaryLayer, UnusableInputLeavesResultsUntouched) {
    Surface good = makeSurface(11, 1.0, [](double) { return 1.0; });
    const auto rejected = [](Surface f, double re) {
        const bool ok = f.run(re);
        return !ok && f.cd == -1 && f.last == -1 && f.transition == -1 && f.theta[2] == Surface::Marker;
    };
    EXPECT_TRUE(rejected(good, 0));
    EXPECT_TRUE(rejected(good, -1e6));
    EXPECT_TRUE(rejected(good, NAN));
    Surface nanVelocity = good;
    nanVelocity.ue[5] = NAN;
    EXPECT_TRUE(rejected(nanVelocity, 1e6));
    Surface nanArc = good;
    nanArc.s[4] = INFINITY;
    EXPECT_TRUE(rejected(nanArc, 1e6));
    Surface one = good;
    one.n = 1;
    EXPECT_TRUE(rejected(one, 1e6));
    // Ue needs room for station n + 1.
    std::vector<double> ue(11, 1.0), s(11), d(11), t(11), w(11);
    for (int i = 0; i < 11; ++i)
        s[i] = i * 0.1;
    double cd = -1;
    int last = -1, tp = -1, skipped = -1;
    EXPECT_FALSE(SurfaceBoundaryLayer(ue, s, d, t, w, {}, 11, cd, last, {1e6, 0}, tp, skipped));
    EXPECT_EQ(cd, -1);
    EXPECT_TRUE(SurfaceBoundaryLayer(std::span<double>(ue).first(11), std::span<const double>(s).first(10), d, t, w, {},
                                     10, cd, last, {1e6, 0}, tp, skipped));
}

} // namespace
} // namespace ribcraft
