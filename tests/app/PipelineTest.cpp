// SPDX-License-Identifier: MIT
// The computing half of the redraw on a whole SharedState, as the window and
// the batch tool run it: section, panel solution, drag and thin-airfoil texts.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <regex>
#include <string>

#include "analysis/SurfaceStations.h"
#include "app/PanelDriver.h"
#include "app/Recompute.h"
#include "io/NumberFormat.h"

namespace ribcraft {
namespace {

constexpr double kPi = std::numbers::pi;

// Zero-lift angle (radians) of a NACA 4-digit mean line by thin-airfoil theory,
// alpha0 = -(1/pi) * integral over 0..pi of dz/dx (cos t - 1) dt, with
// x = (1 - cos t) / 2 and dz/dx = k (p - x) on each side of the camber
// position. F is the antiderivative of (p - x)(cos t - 1).
double NacaZeroLiftAngle(double m, double p) {
    const auto F = [p](double t) { return (p - 1) * std::sin(t) - (p - 0.5) * t + t / 4 + std::sin(2 * t) / 8; };
    const double tp = std::acos(1 - 2 * p);
    const double front = 2 * m / (p * p), back = 2 * m / ((1 - p) * (1 - p));
    return -(front * (F(tp) - F(0)) + back * (F(kPi) - F(tp))) / kPi;
}

// A state solved the way the first redraw solves it.
SharedState Solved(const std::string& section, const std::string& angle) {
    SharedState s;
    s.SectionName = section;
    s.AngleText = angle;
    s.AirfoilType = int(section.size());
    const CommandResult r = RecomputeForRedraw(s);
    EXPECT_TRUE(r.ok()) << r.message();
    return s;
}

bool SameOutline(const SharedState& a, const SharedState& b) {
    const size_t bytes = sizeof(float) * size_t(a.PointCount + 1);
    return a.PointCount == b.PointCount && std::memcmp(&a.SectionX[1], &b.SectionX[1], bytes) == 0 &&
           std::memcmp(&a.SectionY[1], &b.SectionY[1], bytes) == 0;
}

void ExpectSameResults(const SharedState& a, const SharedState& b) {
    EXPECT_EQ(a.SectionNumber, b.SectionNumber);
    EXPECT_EQ(a.Alpha, b.Alpha);
    EXPECT_TRUE(SameOutline(a, b));
    EXPECT_EQ(a.ClPanel, b.ClPanel);
    EXPECT_EQ(a.Cd, b.Cd);
    EXPECT_EQ(a.StagPoint, b.StagPoint);
    EXPECT_EQ(a.Texts.LiftText, b.Texts.LiftText);
    EXPECT_EQ(a.Texts.CmLeText, b.Texts.CmLeText);
    EXPECT_EQ(a.Texts.CmC4Text, b.Texts.CmC4Text);
    EXPECT_EQ(a.Texts.AlphaCl0Text, b.Texts.AlphaCl0Text);
    EXPECT_EQ(a.Texts.XcpText, b.Texts.XcpText);
    EXPECT_EQ(a.Texts.DragText, b.Texts.DragText);
}

TEST(Pipeline, DefaultStartSolvesSymmetricSectionAtZero) {
    SharedState s; // NACA 0012 at 0 degrees, 120 points
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_TRUE(s.HaveSolution);
    EXPECT_EQ(s.SectionNumber, 12);
    EXPECT_FALSE(NewFlag(s));
    EXPECT_NEAR(s.ClPanel, 0.0, 1e-4); // symmetric flow: no lift
    EXPECT_EQ(s.Texts.LiftText, "0.000");
    EXPECT_EQ(s.Texts.CmLeText, "0.000");
    EXPECT_EQ(s.Texts.XcpText, "N/A");
    EXPECT_EQ(s.Texts.AlphaCl0Text, "0.00 Deg.");
    // Drag: six decimals, a plausible laminar/turbulent value at Re 1e6.
    EXPECT_TRUE(std::regex_match(s.Texts.DragText, std::regex(R"(\d+\.\d{6})"))) << s.Texts.DragText;
    EXPECT_TRUE(std::isfinite(s.Cd));
    EXPECT_GT(s.Cd, 0.003);
    EXPECT_LT(s.Cd, 0.012);
    EXPECT_FALSE(s.Texts.Stalled);
    // The stagnation point sits at the leading edge, where the two surfaces
    // meet (distribution points 60 and 61 of 120).
    EXPECT_GE(s.StagPoint, 60);
    EXPECT_LE(s.StagPoint, 61);
    const int search = FindStagnationPanel({&s.SectionX[1], size_t(s.PointCount) + 1},
                                           {&s.SurfaceV[1], size_t(s.PointCount)}, s.PointCount);
    EXPECT_TRUE(search == 60 || search == 61) << search;
    // Mirror panels carry the same speed, so the leading-edge pair ties and
    // the search takes the later one whenever they are equal to the bit.
    if (std::fabs(s.SurfaceV[60]) == std::fabs(s.SurfaceV[61])) {
        EXPECT_EQ(search, 61);
    }
    EXPECT_NEAR(std::fabs(s.SurfaceV[60]), std::fabs(s.SurfaceV[61]), 1e-4);
}

TEST(Pipeline, SymmetricSectionGivesOppositeLiftAtOppositeAngles) {
    const SharedState up = Solved("0012", "5");
    const SharedState down = Solved("0012", "-5");
    EXPECT_GT(up.ClPanel, 0.5);
    EXPECT_NEAR(up.ClPanel, -down.ClPanel, 1e-4 * std::fabs(up.ClPanel) + 1e-5);
    EXPECT_NEAR(up.LiftCoeff, -down.LiftCoeff, 1e-4);
    // Thin-airfoil theory for a symmetric section: Cl = 2 pi alpha.
    EXPECT_NEAR(up.LiftCoeff, 2 * kPi * 5 * kPi / 180, 0.002);
}

TEST(Pipeline, CamberedSectionPanelAndThinAirfoilLift) {
    const SharedState s = Solved("2412", "4");
    // Linear-vortex panel solutions of 2412 at 4 degrees give Cl near 0.73;
    // thickness lifts it above the thin-airfoil value. Accept 0.70..0.77.
    EXPECT_GT(s.ClPanel, 0.70);
    EXPECT_LT(s.ClPanel, 0.77);

    const double alpha0 = NacaZeroLiftAngle(0.02, 0.4); // -2.077 degrees
    EXPECT_NEAR(alpha0 * 180 / kPi, -2.077, 0.001);
    const double cl = 2 * kPi * (4 * kPi / 180 - alpha0);
    EXPECT_NEAR(s.LiftCoeff, cl, 0.005); // camber line of 61 stations
    EXPECT_NEAR(s.AlphaCl0, alpha0 * 180 / kPi, 0.03);
    EXPECT_EQ(s.Texts.LiftText, FormatNumber(s.LiftCoeff, "##0.000"));
    EXPECT_NEAR(Val(s.Texts.LiftText), cl, 0.006);
    EXPECT_EQ(s.Texts.AlphaCl0Text, FormatNumber(s.AlphaCl0, "##0.00") + " Deg.");
    EXPECT_NE(s.Texts.XcpText, "N/A");
    EXPECT_EQ(s.Texts.XcpText.substr(s.Texts.XcpText.size() - 3), " %c");
    // Quarter-chord moment of the 2412 mean line is about -0.053, independent of angle.
    EXPECT_NEAR(s.CmC4, -0.053, 0.003);
}

TEST(Pipeline, InvalidSectionNumberKeepsEverything) {
    const SharedState good = Solved("2412", "4");
    for (const char* bad : {"12345", "0000", "99999", "abc", "1e999"}) {
        SCOPED_TRACE(bad);
        SharedState s = good;
        s.SectionName = bad;
        const CommandResult r = RecomputeForRedraw(s);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.message().find(bad), std::string::npos) << r.message();
        EXPECT_EQ(r.kind(), ErrorKind::InvalidInput); // a typed value, not a boundary-layer fault
        ExpectSameResults(s, good);
        EXPECT_FALSE(NewFlag(s)); // the inputs are those of the shown solution again
    }
}

TEST(Pipeline, UnusableAngleKeepsEverything) {
    const SharedState good = Solved("2412", "4");
    for (const char* bad : {"1e999", "-1e400", "91", "-120", "1e5"}) {
        SCOPED_TRACE(bad);
        SharedState s = good;
        s.AngleText = bad;
        const CommandResult r = RecomputeForRedraw(s);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.message().find("is not a usable angle of attack"), std::string::npos) << r.message();
        ExpectSameResults(s, good);
    }
    // A text that is no number at all reads as 0 degrees, as typed boxes do.
    SharedState s = good;
    s.AngleText = "x";
    EXPECT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_EQ(s.Alpha, 0.0f);
}

TEST(Pipeline, AngleChangeReusesTheOutline) {
    SharedState s = Solved("2412", "0");
    const SharedState before = s;
    s.AngleText = "6";
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_EQ(s.Alpha, 6.0f);
    EXPECT_TRUE(SameOutline(s, before));
    EXPECT_GT(s.ClPanel, before.ClPanel + 0.5); // about 2 pi * 6 degrees more
    EXPECT_NE(s.Texts.LiftText, before.Texts.LiftText);
}

TEST(Pipeline, CancelledDialogKeepsTheSolutionUntilAnInputChanges) {
    SharedState s = Solved("0012", "0");
    s.DialogCancelled = 1;
    // Nothing it was made from changed: the stored solution is reused, not recomputed.
    s.SurfaceCp[1] = 42;
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_EQ(s.SurfaceCp[1], 42);
    // A new angle in the box is solved even so: the results must match the inputs shown.
    s.AngleText = "8";
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_EQ(s.Alpha, 8.0f);
    EXPECT_NE(s.Texts.LiftText, "0.000");
    EXPECT_NE(s.SurfaceCp[1], 42);
}

TEST(Pipeline, SeparationModelFeedsEffectiveAngleToThinAirfoil) {
    // Deep enough into separation that the effective angle differs.
    SharedState s;
    s.SectionName = "2412";
    s.AngleText = "16";
    s.FlowSeperationModel = 1;
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    ASSERT_GT(std::fabs(s.EffectiveAlpha - 16), 0.1) << "no separation at 16 degrees";

    SharedState atEffective = s;
    UpdateThinAirfoil(atEffective, s.EffectiveAlpha);
    EXPECT_EQ(s.LiftCoeff, atEffective.LiftCoeff);
    EXPECT_EQ(s.Texts.LiftText, atEffective.Texts.LiftText);
    // The zero-lift angle is still taken from the section's own angle.
    EXPECT_NEAR(s.AlphaCl0, 16 - s.LiftCoeff / (2 * kPi) * 180 / kPi, 1e-5);

    SharedState plain = s;
    plain.FlowSeperationModel = 0;
    ASSERT_TRUE(RecomputeForRedraw(plain).ok());
    EXPECT_GT(std::fabs(plain.LiftCoeff - s.LiftCoeff), 0.01);
    // Thin-airfoil theory is linear in the angle: the two lifts differ by 2 pi per radian.
    EXPECT_NEAR(plain.LiftCoeff - s.LiftCoeff, 2 * kPi * (16 - s.EffectiveAlpha) * kPi / 180, 0.002);
    // The zero-lift angle subtracts the effective lift from the section's own
    // angle, so it moves by the angle the separation model took away.
    EXPECT_NEAR(s.AlphaCl0 - plain.AlphaCl0, 16 - s.EffectiveAlpha, 0.002);
}

TEST(Pipeline, FlapChangesOutlineAndLift) {
    SharedState s = Solved("0012", "0");
    const SharedState before = s;
    s.FlapLength = 20;
    s.FlapDeflection = 10;
    s.FlapAngleRad = float(10 / 180.0 * kPi);
    s.HingeFraction = 0.8f;
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    EXPECT_LT(s.SectionY[1], before.SectionY[1] - 0.02); // trailing edge down by about 0.2 sin 10
    EXPECT_GT(s.ClPanel, 0.3);                           // a down flap lifts a symmetric section
    EXPECT_GT(s.LiftCoeff, 0.3);
}

} // namespace
} // namespace ribcraft
