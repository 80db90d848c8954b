// SPDX-License-Identifier: MIT
// The coupled viscous-inviscid solution: its panel part against exact
// potential flow, its polars against reference points of the peer program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../extlib/airfoil/KarmanTrefftz.h"
#include "extlib/airfoil/NacaSection.h"
#include "extlib/viscous/PanelSystem.h"
#include "extlib/viscous/Viscous.h"

namespace ribcraft::viscous {
namespace {

// NACA outline from our generator, counter-clockwise from the upper trailing edge.
void Naca(int number, std::vector<double>& x, std::vector<double>& y, int pointsPerSurface = 80) {
    const auto o = airfoil::BuildNacaOutline(number, pointsPerSurface);
    ASSERT_TRUE(o.has_value());
    x.assign(o->x.rbegin(), o->x.rend());
    y.assign(o->y.rbegin(), o->y.rend());
}

// A coupled solver holding that outline (one that refused it answers every
// solve with an error, which the tests' checks of ok() catch).
ViscousSolver NacaSolver(int number, int pointsPerSurface = 80) {
    std::vector<double> x, y;
    Naca(number, x, y, pointsPerSurface);
    ViscousSolver solver;
    EXPECT_TRUE(solver.setOutline(x, y).ok()) << "NACA " << number;
    return solver;
}

struct PolarPoint {
    double alpha, cl, cd, cdp, cm, xtrUpper, xtrLower;
};

std::vector<PolarPoint> ReadPolar(const std::string& name) {
    std::ifstream in(std::string(RIBCRAFT_TEST_DATA) + "/viscous/" + name);
    std::vector<PolarPoint> points;
    std::string line;
    bool table = false;
    while (std::getline(in, line)) {
        if (line.find("------") != std::string::npos) {
            table = true;
            continue;
        }
        if (!table) continue;
        std::istringstream row(line);
        PolarPoint p{};
        if (row >> p.alpha >> p.cl >> p.cd >> p.cdp >> p.cm >> p.xtrUpper >> p.xtrLower) points.push_back(p);
    }
    return points;
}

// Karman-Trefftz section sampled evenly in the circle plane: lift within
// 0.5 % of the exact value at 160 panels, and closer at 320.
TEST(ViscousPanel, InviscidLiftMatchesKarmanTrefftz) {
    const airfoil::test::KarmanTrefftz kt(-0.08, 0.08, 10.0);
    for (double alpha : {-2.0, 4.0, 10.0}) {
        double errors[2];
        int k = 0;
        for (int n : {160, 320}) {
            std::vector<double> x, y;
            for (int i = 0; i <= n; ++i) {
                const auto p = kt.normalised(2.0 * std::numbers::pi * i / n);
                x.push_back(p.real());
                y.push_back(p.imag());
            }
            PanelSystem ps;
            ASSERT_TRUE(ps.setOutline(x, y));
            ps.setAlpha(alpha * std::numbers::pi / 180.0);
            errors[k++] = std::abs(ps.circulationLift() / kt.exactCl(alpha) - 1.0);
        }
        EXPECT_LT(errors[0], 0.005) << alpha;
        EXPECT_LT(errors[1], errors[0]) << alpha;
    }
}

// A panel system that comes back to an angle it set up before (it keeps the
// last few) gives exactly what a fresh one gives at that angle, wake nodes
// included; a new outline forgets the angles of the old one.
TEST(ViscousPanel, AngleSetUpComesBackUnchanged) {
    std::vector<double> x2412, y2412, x0012, y0012;
    Naca(2412, x2412, y2412);
    Naca(12, x0012, y0012, 60);
    auto same = [](const PanelSystem& a, const PanelSystem& b) {
        return a.wakeNodes() == b.wakeNodes() && a.x() == b.x() && a.y() == b.y() && a.s() == b.s() &&
               a.inviscid() == b.inviscid() && a.inviscidSlope() == b.inviscidSlope() &&
               a.sourceInfluence() == b.sourceInfluence();
    };
    const double deg = std::numbers::pi / 180.0;
    PanelSystem kept;
    ASSERT_TRUE(kept.setOutline(x2412, y2412));
    for (double a : {2.0, 1.5, 1.25, 1.5, 2.0, -6.0, 9.0, 12.0, 2.0, 1.25}) {
        kept.setAlpha(a * deg);
        PanelSystem fresh;
        ASSERT_TRUE(fresh.setOutline(x2412, y2412));
        fresh.setAlpha(a * deg);
        EXPECT_TRUE(same(kept, fresh)) << a;
    }
    ASSERT_TRUE(kept.setOutline(x0012, y0012));
    kept.setAlpha(2.0 * deg);
    PanelSystem fresh;
    ASSERT_TRUE(fresh.setOutline(x0012, y0012));
    fresh.setAlpha(2.0 * deg);
    EXPECT_TRUE(same(kept, fresh));
}

// Reference points of the peer program on the same coordinates (see the
// README beside the data): drag within 5 % and transition within 0.03 c.
// NACA 2412 at Re 1e6 and 4 degrees from a cold start on 80, 160 and 320
// panels: each doubling changes lift and drag by less than the one before
// (the discrete solution converges), and the last change is below 0.002 in
// Cl and 1 % in Cd.
TEST(ViscousCoupled, LiftAndDragConvergeAsThePanelsDouble) {
    std::vector<double> cl, cd;
    for (int half : {40, 80, 160}) {
        ViscousSolver solver = NacaSolver(2412, half);
        ViscousOptions o;
        o.reynolds = 1e6;
        const auto r = solver.solve(4.0, o);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r->converged) << 2 * half << " panels";
        cl.push_back(r->cl);
        cd.push_back(r->cd);
    }
    EXPECT_LT(std::abs(cl[2] - cl[1]), std::abs(cl[1] - cl[0]));
    EXPECT_LT(std::abs(cd[2] - cd[1]), std::abs(cd[1] - cd[0]));
    EXPECT_LT(std::abs(cl[2] - cl[1]), 0.002);
    EXPECT_LT(std::abs(cd[2] / cd[1] - 1), 0.01);
}

TEST(ViscousCoupled, SymmetricSectionAtZeroLiftMatchesReference) {
    ViscousSolver solver = NacaSolver(12);
    ViscousOptions o;
    o.reynolds = 1e6;
    const auto r = solver.solve(0.0, o);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r->converged);
    const auto ref = ReadPolar("naca0012_re1e6.pol");
    const PolarPoint* p0 = nullptr;
    for (const auto& p : ref)
        if (p.alpha == 0.0) p0 = &p;
    ASSERT_NE(p0, nullptr);
    EXPECT_NEAR(r->cl, 0.0, 1e-4);
    EXPECT_NEAR(r->cd / p0->cd, 1.0, 0.05);
    EXPECT_NEAR(r->xtrUpper, p0->xtrUpper, 0.03);
    EXPECT_NEAR(r->xtrLower, p0->xtrLower, 0.03);
    EXPECT_NEAR(r->xtrUpper, r->xtrLower, 1e-3);
    // Friction and pressure parts add up to the wake's momentum defect.
    EXPECT_NEAR(r->cdf + r->cdp, r->cd, 1e-12);
    EXPECT_GT(r->cdf, 0.5 * r->cd);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A warm sweep of a NACA section from 0 degrees up, every point converged,
// each result handed to `check` with the peer's point at that angle.
void SweepAgainstReference(int section, double reynolds, double to, double step, const std::string& polar,
                           const std::function<void(const ViscousResult&, const PolarPoint&)>& check) {
    ViscousSolver solver = NacaSolver(section);
    ViscousOptions o;
    o.reynolds = reynolds;
    const auto ref = ReadPolar(polar);
    ASSERT_FALSE(ref.empty());
    ViscousState warm;
    for (double alpha = 0; alpha <= to; alpha += step) {
        const auto r = solver.solve(alpha, o, warm.valid() ? &warm : nullptr);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r->converged) << alpha;
        warm = r->state;
        for (const auto& p : ref)
            if (p.alpha == alpha) check(*r, p);
    }
}

// A sweep from 0 to 12 degrees in steps of 2 against the peer's polar: the
// medians of the lift and drag differences, and of the transition
// differences on both surfaces, below the given targets, and no lift
// difference above maxDcl.
void ExpectSweepWithinTargets(int section, double reynolds, const std::string& polar, double dcl0, double dcd0,
                              double maxDcl) {
    std::vector<double> dcl, dcd, dxt;
    SweepAgainstReference(section, reynolds, 12, 2, polar, [&](const ViscousResult& r, const PolarPoint& p) {
        dcl.push_back(std::abs(r.cl - p.cl));
        dcd.push_back(std::abs(r.cd / p.cd - 1));
        dxt.push_back(std::abs(r.xtrUpper - p.xtrUpper));
        dxt.push_back(std::abs(r.xtrLower - p.xtrLower));
    });
    ASSERT_GE(dcl.size(), 5u);
    EXPECT_LT(Median(dcl), dcl0);
    EXPECT_LT(Median(dcd), dcd0);
    EXPECT_LT(Median(dxt), 0.03);
    EXPECT_LT(*std::max_element(dcl.begin(), dcl.end()), maxDcl);
}

// A cambered section swept from 0 degrees up to beyond the laminar bucket
// with warm starts, against the peer's polar on the same coordinates: every
// point converges, and the medians of the differences meet the targets of
// the high Reynolds number band (lift 0.02, drag 5 %, transition 0.03 c).
TEST(ViscousCoupled, CamberedSweepMatchesReferenceWithinTargets) {
    ExpectSweepWithinTargets(2412, 1e6, "naca2412_re1e6.pol", 0.02, 0.05, 0.05);
}

// The same at a model aircraft's Reynolds number, where laminar separation
// bubbles set transition and drag: the targets of the low band (lift 0.03,
// drag 8 %, transition 0.03 c).
TEST(ViscousCoupled, LowReynoldsSweepMatchesReferenceWithinTargets) {
    ExpectSweepWithinTargets(2412, 2e5, "naca2412_re2e5.pol", 0.03, 0.08, 0.08);
}

// At a high Reynolds number the coupled equations also hold solutions with a
// layer separated just ahead of the trailing edge (the edge speed following
// the inviscid wedge flow down, or a laminar layer thickening without bound
// there). A warm sweep of a symmetric section from 0 degrees past its
// maximum lift must stay on the attached solution the peer finds: every
// point within 0.04 of its lift.
TEST(ViscousCoupled, SweepStaysOffTheTrailingEdgeSeparatedSolution) {
    int compared = 0;
    SweepAgainstReference(12, 3e6, 16, 1, "naca0012_re3e6.pol", [&](const ViscousResult& r, const PolarPoint& p) {
        EXPECT_NEAR(r.cl, p.cl, 0.04) << p.alpha << " degrees";
        ++compared;
    });
    EXPECT_GE(compared, 15);
}

// A symmetric section gives mirrored results at opposite angles.
TEST(ViscousCoupled, SymmetricSectionGivesMirroredResults) {
    ViscousSolver solver = NacaSolver(12);
    ViscousOptions o;
    o.reynolds = 1e6;
    auto expectMirrored = [](const ViscousResult& p, const ViscousResult& m) {
        ASSERT_TRUE(p.converged && m.converged) << p.alpha;
        EXPECT_NEAR(p.cl, -m.cl, 1e-4) << p.alpha;
        EXPECT_NEAR(p.cd / m.cd, 1.0, 0.005) << p.alpha;
        EXPECT_NEAR(p.xtrUpper / m.xtrLower, 1.0, 0.005) << p.alpha;
        EXPECT_NEAR(p.xtrLower / m.xtrUpper, 1.0, 0.005) << p.alpha;
        EXPECT_GT(p.cl, 0.05);
    };
    for (double alpha : {3.0, 7.0}) {
        const auto p = solver.solve(alpha, o), m = solver.solve(-alpha, o);
        ASSERT_TRUE(p.ok() && m.ok());
        expectMirrored(*p, *m);
    }
    // A warm sweep upwards reaches -alpha and +alpha from opposite sides
    // (from -alpha - 1 and from alpha - 1): the answer must not depend on it.
    std::vector<ViscousResult> sweep;
    ViscousState warm;
    for (int alpha = -6; alpha <= 6; ++alpha) {
        const auto r = solver.solve(alpha, o, warm.valid() ? &warm : nullptr);
        ASSERT_TRUE(r.ok());
        ASSERT_TRUE(r->converged) << alpha;
        warm = r->state;
        sweep.push_back(*r);
    }
    for (int k = 1; k <= 6; ++k)
        expectMirrored(sweep[size_t(6 + k)], sweep[size_t(6 - k)]);
}

// The warm sweeps of NACA 0012 at Re 2e5 from 13 to 16 degrees, up and down,
// for the test below; the stalled lift at 16 degrees goes into `stalled`.
void ExpectFoldRounded(int half, std::vector<double>& stalled) {
    ViscousSolver solver = NacaSolver(12, half);
    ViscousOptions o;
    o.reynolds = 2e5;
    auto sweep = [&](double sign) {
        std::vector<ViscousResult> out;
        ViscousState warm;
        for (double alpha = 13; alpha <= 16; ++alpha) {
            const auto r = solver.solve(sign * alpha, o, warm.valid() ? &warm : nullptr);
            if (!r.ok() || !r->converged) break;
            warm = r->state;
            out.push_back(*r);
        }
        return out;
    };
    const auto up = sweep(1), down = sweep(-1);
    ASSERT_EQ(up.size(), 4u);
    ASSERT_EQ(down.size(), 4u);
    EXPECT_LT(up[3].cl, up[0].cl - 0.2); // stalled at 16 degrees
    for (size_t k = 0; k < up.size(); ++k) {
        EXPECT_NEAR(up[k].cl, -down[k].cl, 1e-4) << up[k].alpha;
        EXPECT_NEAR(up[k].cd / down[k].cd, 1.0, 0.005) << up[k].alpha;
    }
    // Down to 15 degrees on the stalled side and up again: the same stalled solution at 16.
    const auto back = solver.solve(15, o, &up[3].state);
    ASSERT_TRUE(back.ok() && back->converged);
    const auto again = solver.solve(16, o, &back->state);
    ASSERT_TRUE(again.ok() && again->converged);
    EXPECT_NEAR(again->cl, up[3].cl, 1e-4);
    EXPECT_NEAR(again->cd, up[3].cd, 1e-5);
    stalled.push_back(up[3].cl);
}

// Past its maximum lift the lift curve of NACA 0012 at Re 2e5 folds back:
// the attached solutions end between 14 and 16 degrees (14.5 on 160 panels)
// and stalled ones take over. A warm sweep upwards must go round the fold
// to the stalled solution at 16 degrees; stepping down to 15 on the stalled
// side and up again must come back to it; and the sweep downwards must give
// the mirrored answers. On 120 panels (the window's default) and on 160; the
// two give neighbouring stalled lifts.
TEST(ViscousCoupled, SweepGoesRoundTheFoldOfTheLiftCurve) {
    std::vector<double> stalled;
    for (int half : {60, 80}) {
        SCOPED_TRACE(half);
        ExpectFoldRounded(half, stalled);
    }
    ASSERT_EQ(stalled.size(), 2u);
    EXPECT_NEAR(stalled[0], stalled[1], 0.04);
}

// Along a sweep through stall with few iterations allowed, a point reported
// converged is a solution: started from its own state it converges at once
// to the same forces. Points that ran out of iterations say so.
TEST(ViscousCoupled, SweepReportsOnlyTrueSolutionsAsConverged) {
    ViscousSolver solver = NacaSolver(2412);
    ViscousOptions o;
    o.reynolds = 1e6;
    o.maxIterations = 7;
    ViscousState warm;
    int converged = 0, failed = 0;
    for (double alpha = 0; alpha <= 20; alpha += 1) {
        const auto r = solver.solve(alpha, o, warm.valid() ? &warm : nullptr);
        ASSERT_TRUE(r.ok());
        if (!r->converged) {
            ++failed;
            EXPECT_GT(r->residual, 0.0);
            continue;
        }
        ++converged;
        warm = r->state;
        ViscousOptions check = o;
        check.maxIterations = 3;
        const auto again = solver.solve(alpha, check, &r->state);
        ASSERT_TRUE(again.ok());
        EXPECT_TRUE(again->converged) << alpha;
        EXPECT_NEAR(again->cl, r->cl, 1e-4) << alpha;
        EXPECT_NEAR(again->cd, r->cd, 1e-5) << alpha;
    }
    EXPECT_GT(converged, 0);
    EXPECT_GT(failed, 0);
}

// A point cut off before it converged says so.
TEST(ViscousCoupled, UnconvergedPointIsNeverReportedConverged) {
    ViscousSolver solver = NacaSolver(2412);
    ViscousOptions o;
    o.reynolds = 1e6;
    o.maxIterations = 2;
    const auto r = solver.solve(6.0, o);
    ASSERT_TRUE(r.ok());
    EXPECT_FALSE(r->converged);
    EXPECT_LE(r->iterations, 4);
    o.mach = 0.3;
    EXPECT_FALSE(solver.solve(6.0, o).ok());
}

} // namespace
} // namespace ribcraft::viscous
