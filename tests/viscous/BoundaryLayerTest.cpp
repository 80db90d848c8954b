// SPDX-License-Identifier: MIT
// The integral boundary layer of the coupled solution against similarity
// solutions and flat-plate laws, marched with a prescribed edge speed.

#include <gtest/gtest.h>

#include <cmath>

#include "extlib/viscous/Closures.h"
#include "extlib/viscous/Viscous.h"

namespace ribcraft::viscous {
namespace {

std::vector<double> Geometric(double from, double to, int n) {
    std::vector<double> x;
    for (int k = 0; k <= n; ++k)
        x.push_back(from * std::pow(to / from, double(k) / n));
    return x;
}

// Laminar flat plate: whatever the start, the march settles on the similarity
// solution the closures imply (H 2.5681, theta sqrt(Re_x) / x = 0.6660),
// which lies within 1 % of Blasius (H 2.5911, 0.6641, Cf sqrt(Re_x) 0.6641).
TEST(ViscousBoundaryLayer, LaminarFlatPlateReachesBlasius) {
    const double re = 1e6;
    const std::vector<double> xi = Geometric(1e-4, 1.0, 400);
    const std::vector<double> ue(xi.size(), 1.0);
    MarchStart start;
    start.theta = 0.5 * std::sqrt(xi[0] / re); // a quarter off the similarity value
    start.dstar = 3.0 * start.theta;
    const auto layer = MarchLayer(xi, ue, re, 1e9, &start);
    ASSERT_TRUE(layer.ok()) << layer.status().message();
    for (size_t k : {size_t(300), size_t(350), size_t(400)}) {
        const double rex = re * xi[k];
        const double thetaSim = layer->theta[k] * std::sqrt(rex) / xi[k];
        const double cfSim = layer->cf[k] * std::sqrt(rex);
        EXPECT_NEAR(thetaSim, 0.6660, 0.0005);
        EXPECT_NEAR(layer->h[k], 2.5681, 0.0005);
        EXPECT_NEAR(thetaSim / 0.6641, 1.0, 0.01);
        EXPECT_NEAR(layer->h[k] / 2.5911, 1.0, 0.01);
        EXPECT_NEAR(cfSim / 0.6641, 1.0, 0.01);
        EXPECT_FALSE(layer->turbulent[k]);
    }
}

// Stagnation point (ue = K xi): the first station solves the similarity
// balances, H 2.2295 and theta sqrt(K / nu) = 0.2912 with these closures
// (exact Hiemenz flow: 2.2162 and 0.29234).
TEST(ViscousBoundaryLayer, StagnationPointSimilarity) {
    for (double k : {0.5, 3.0}) {
        const double re = 2e5;
        const std::vector<double> xi{1e-3, 2e-3, 3e-3};
        const std::vector<double> ue{k * 1e-3, k * 2e-3, k * 3e-3};
        const auto layer = MarchLayer(xi, ue, re, 9, nullptr);
        ASSERT_TRUE(layer.ok());
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(layer->h[i], 2.2295, 2e-3);
            EXPECT_NEAR(layer->theta[i] * std::sqrt(k * re), 0.2912, 1e-3);
            EXPECT_NEAR(layer->theta[i] * std::sqrt(k * re) / 0.29234, 1.0, 0.01);
        }
    }
}

// Envelope amplification on a Blasius layer (Hk 2.591, theta = 0.6641 x /
// sqrt(Re_x)): integrated along the plate the rate reaches n = 9 at
// Re_x = 3.06e6.
TEST(ViscousBoundaryLayer, AmplificationReachesNcritAtPublishedReynolds) {
    const double re = 1e7, hk = 2.5911;
    double n = 0, x = 1e-4, rexAt9 = 0;
    const double dx = 1e-5;
    while (x < 1.0 && rexAt9 == 0) {
        auto rate = [&](double xx) {
            const double theta = 0.6641 * xx / std::sqrt(re * xx);
            return AmplificationRate(hk, re * theta, theta, 0.0, 9.0);
        };
        const double step = 0.5 * (rate(x) + rate(x + dx)) * dx;
        if (n + step >= 9) rexAt9 = re * (x + dx * (9 - n) / step);
        n += step;
        x += dx;
    }
    EXPECT_NEAR(rexAt9 / 3.06e6, 1.0, 0.02);
    // The march with its own laminar closures (Hk 2.568) amplifies slower and
    // turns turbulent once n passes 9, between the stations that bracket it.
    const std::vector<double> xi = Geometric(1e-3, 1.0, 600);
    const std::vector<double> ue(xi.size(), 1.0);
    MarchStart start;
    start.theta = 0.666 * std::sqrt(xi[0] / re);
    start.dstar = 2.568 * start.theta;
    const auto layer = MarchLayer(xi, ue, re, 9, &start);
    ASSERT_TRUE(layer.ok());
    size_t tr = 0;
    while (tr < xi.size() && !layer->turbulent[tr])
        ++tr;
    ASSERT_LT(tr, xi.size());
    EXPECT_LT(layer->amplification[tr - 1], 9.0);
    EXPECT_GT(re * xi[tr], 3.06e6);
    EXPECT_LT(re * xi[tr], 4.5e6);
}

// Turbulent flat plate from Re_x = 1e5 (Re_theta 360, H 1.5, equilibrium
// shear): the integral method's skin friction at Re_x = 1e7 lies within 5 %
// of the Prandtl-Schlichting law 0.0592 Re_x^-0.2 and within 8 % of White's
// 0.455 / ln^2(0.06 Re_x); the shape factor settles near 1.3-1.4.
TEST(ViscousBoundaryLayer, TurbulentFlatPlateFollowsFlatPlateLaws) {
    const double re = 1e7;
    std::vector<double> xi;
    for (int k = 0; k <= 800; ++k)
        xi.push_back(0.01 + 0.99 * k / 800.0);
    const std::vector<double> ue(xi.size(), 1.0);
    MarchStart start;
    start.turbulent = true;
    start.theta = 360.0 / re;
    start.dstar = 1.5 * start.theta;
    const auto layer = MarchLayer(xi, ue, re, 9, &start);
    ASSERT_TRUE(layer.ok());
    const double cf = layer->cf.back();
    EXPECT_NEAR(cf / (0.0592 * std::pow(re, -0.2)), 1.0, 0.05);
    EXPECT_NEAR(cf / (0.455 / std::pow(std::log(0.06 * re), 2)), 1.0, 0.08);
    EXPECT_GT(layer->h.back(), 1.25);
    EXPECT_LT(layer->h.back(), 1.40);
    // Momentum balance of a zero-pressure-gradient layer: d(theta)/dx = Cf / 2.
    const size_t k = xi.size() / 2;
    const double slope = (layer->theta[k + 1] - layer->theta[k - 1]) / (xi[k + 1] - xi[k - 1]);
    EXPECT_NEAR(slope / (0.5 * layer->cf[k]), 1.0, 0.02);
}

TEST(ViscousBoundaryLayer, MarchRefusesStationsThatDoNotAdvance) {
    const std::vector<double> xi{0.1, 0.1, 0.2}, ue{1, 1, 1};
    EXPECT_FALSE(MarchLayer(xi, ue, 1e6, 9).ok());
    const std::vector<double> xi2{0.1, 0.2}, ue2{1, -1};
    EXPECT_FALSE(MarchLayer(xi2, ue2, 1e6, 9).ok());
}

} // namespace
} // namespace ribcraft::viscous
