// SPDX-License-Identifier: MIT
// Thickness repair, surface drag and the options dialog's rules.

#include <gtest/gtest.h>

#include <cmath>

#include "app/BoundaryLayer.h"
#include "app/dialogs/BoundaryLayerOptionsModel.h"

namespace ribcraft {
namespace {

// Ten stations 0.1 apart with falling edge velocity; delta* = 0.001 i up to
// `solved`, the other columns derived from it, nothing past `solved`.
BlSurfaceSolution surface(int solved, int stations = 10) {
    BlSurfaceSolution w;
    w.StationCount = stations;
    w.SolvedCount = solved;
    w.TrailingStation = stations + 1;
    w.ArcLength.assign(stations + 1, 0.0);
    w.EdgeVelocity.assign(stations + 1, 0.0);
    w.StationX.assign(stations + 1, 0.0);
    for (auto& c : w.Thickness)
        c.assign(stations + 1, 0.0);
    for (int i = 1; i <= stations; ++i) {
        w.ArcLength[i] = 0.1 * (i - 1);
        w.StationX[i] = 0.1 * (i - 1);
        w.EdgeVelocity[i] = 1.2 - 0.02 * i;
        if (i > solved) continue;
        w.Thickness[0][i] = 0.003 * i;
        w.Thickness[1][i] = 0.001 * i;
        w.Thickness[2][i] = 0.0005 * i;
        w.Thickness[3][i] = 0.0008 * i;
    }
    return w;
}

TEST(ThicknessRepair, ExtendsEveryColumnFromTheLastSoundStation) {
    BlSurfaceSolution w = surface(8);
    w.Thickness[1][7] = 0.0055; // delta* falls from station 6 to 7 in decelerating flow,
    w.Thickness[2][7] = 0.0028; // and theta with it: the layer breaks down
    RepairThickness(w);
    // First bad station b = 6, so k' = 5: the line through stations 4 and 5,
    // slope 0.001 / (0.1 + 1e-6) for delta*, half that for theta.
    const double slope = 0.001 / (0.1 + 1e-6);
    for (int i = 5; i <= 10; ++i) {
        EXPECT_NEAR(w.thickness(i, 2), 0.005 + slope * 0.1 * (i - 5), 1e-12) << i;
        EXPECT_NEAR(w.thickness(i, 3), 0.0025 + slope / 2 * 0.1 * (i - 5), 1e-12) << i;
        EXPECT_NEAR(w.thickness(i, 4), 0.004 + 0.8 * slope * 0.1 * (i - 5), 1e-12) << i;
    }
    // Stations before k' stay as solved; the layer thickness delta follows the
    // same line, so that the layer's edge does not fall onto the surface behind
    // the separation (the solver left zeros at stations 9 and 10).
    EXPECT_EQ(w.thickness(4, 2), 0.004);
    EXPECT_EQ(w.thickness(4, 1), 0.012);
    for (int i = 5; i <= 10; ++i)
        EXPECT_NEAR(w.thickness(i, 1), 0.015 + 3 * slope * 0.1 * (i - 5), 1e-12) << i;
}

TEST(ThicknessRepair, TransitionThinningDeltaStarWhileThetaGrowsIsNoSeparation) {
    // At transition the shape factor falls, so delta* thins while theta keeps growing.
    BlSurfaceSolution w = surface(8);
    w.Thickness[1][7] = 0.0055;
    const BlSurfaceSolution before = w;
    RepairThickness(w);
    // Nothing before the last solved station changes; the line starts there.
    for (int i = 1; i <= 8; ++i)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(w.thickness(i, c), before.thickness(i, c)) << i << ' ' << c;
    EXPECT_GT(w.thickness(10, 3), w.thickness(8, 3));
}

TEST(ThicknessRepair, ALayerSolvedToTheEndIsLeftAlone) {
    BlSurfaceSolution w = surface(10);
    const BlSurfaceSolution before = w;
    RepairThickness(w);
    for (int c = 1; c <= 4; ++c)
        for (int i = 1; i <= 10; ++i)
            EXPECT_NEAR(w.thickness(i, c), before.thickness(i, c), 1e-15) << c << " " << i;
}

TEST(ThicknessRepair, SeparatedLayerIsContinuedPastTheLastSolvedStation) {
    BlSurfaceSolution w = surface(6);
    RepairThickness(w); // k' = 6: line through 5 and 6
    EXPECT_NEAR(w.thickness(10, 2), 0.006 + 0.001 / (0.1 + 1e-6) * 0.4, 1e-12);
}

TEST(ThicknessRepair, GrowthFasterThanOnePerChordCountsAsSeparation) {
    BlSurfaceSolution w = surface(8);
    w.Thickness[1][5] = 0.2; // jumps by 0.196 over 0.1 of arc
    RepairThickness(w);      // b = 4, k' = 3: line through 2 and 3
    EXPECT_NEAR(w.thickness(5, 2), 0.003 + 0.001 / (0.1 + 1e-6) * 0.2, 1e-12);
}

TEST(ThicknessRepair, ThinningInAcceleratingFlowIsNoSeparation) {
    BlSurfaceSolution w = surface(10);
    for (int i = 1; i <= 10; ++i)
        w.EdgeVelocity[i] = 0.5 + 0.1 * i; // accelerating everywhere
    w.Thickness[1][3] = 0.0015;            // delta* dips after station 2
    const double dip = w.thickness(3, 2);
    RepairThickness(w);
    EXPECT_EQ(w.thickness(3, 2), dip);
    EXPECT_NEAR(w.thickness(10, 2), 0.01, 1e-15);
}

TEST(SurfaceDrag, SquireYoungAtTheDragStationOnlyWhenTheLayerReachesIt) {
    BlSurfaceSolution w = surface(10);
    for (int i = 1; i <= 10; ++i)
        w.EdgeVelocity[i] = 1;
    // Attached to the 0.95-chord station j = 9 (x = 0.8 here): 2 theta(8) / x(9).
    w.TrailingStation = 9;
    ASSERT_TRUE(DragAvailable(w));
    EXPECT_NEAR(SurfaceDragCoefficient(w), 2 * 0.004 / 0.8, 1e-15);
    // The edge velocity enters with the power (5 + H) / 2, H = 2 at the last solved station.
    w.EdgeVelocity[8] = 1.1;
    EXPECT_NEAR(SurfaceDragCoefficient(w), 2 * 0.004 / 0.8 * std::pow(1.1, 3.5), 1e-15);
    // A shape factor above 2.5 enters as 2.5, as in the drag estimate.
    w.Thickness[1][10] = 0.05;
    EXPECT_NEAR(SurfaceDragCoefficient(w), 2 * 0.004 / 0.8 * std::pow(1.1, 3.75), 1e-15);
    // With the drag station at 10, separated at m = 9 with 0.1 chord of arc left:
    // Squire-Young at the separation, 2 theta(8) / s(9) Ue(8)^((5 + H) / 2), H = 2.
    w.TrailingStation = 10;
    w.SolvedCount = 9;
    EXPECT_FALSE(ReachesDragStation(w));
    ASSERT_TRUE(DragAvailable(w));
    EXPECT_NEAR(SurfaceDragCoefficient(w), 2 * 0.004 / 0.8 * std::pow(1.1, 3.5), 1e-15);
    // Separated at m = 5 with 0.5 chord of arc left: not available. Squire-Young
    // from the separation point grows without bound with a small arc length near
    // the nose and the straight-line shape factor behind it (NACA 0012 at 20
    // degrees, Re 6e6: Cd 6.4e15), and leaves out the separated wake.
    w.SolvedCount = 5;
    EXPECT_FALSE(DragAvailable(w));
    EXPECT_TRUE(std::isnan(SurfaceDragCoefficient(w)));
    // Nothing to work with: not a number, which the driver reports as a fault.
    w.SolvedCount = 1;
    EXPECT_TRUE(std::isnan(SurfaceDragCoefficient(w)));
}

TEST(BoundaryLayerOptions, ListsAndLoadedTexts) {
    const auto profiles = BoundaryLayerOptionsModel::profileCountList();
    ASSERT_EQ(profiles.size(), 20u);
    EXPECT_EQ(profiles.front(), "2");
    EXPECT_EQ(profiles.back(), "40");
    const auto points = BoundaryLayerOptionsModel::pointCountList();
    ASSERT_EQ(points.size(), 16u);
    EXPECT_EQ(points[1], "60");
    EXPECT_EQ(points.back(), "340");
    EXPECT_EQ(BoundaryLayerOptionsModel::blPointsList(),
              (std::vector<std::string>{"16", "24", "32", "40", "48", "56", "64"}));
    EXPECT_EQ(BoundaryLayerOptionsModel::gridHeightList().size(), 10u);
    EXPECT_EQ(BoundaryLayerOptionsModel::gridHeightList().back(), "100");
    EXPECT_EQ(BoundaryLayerOptionsModel::maxCdList().size(), 11u);
    EXPECT_EQ(BoundaryLayerOptionsModel::maxCdList().back(), "96");

    SharedState s;
    s.BlDisplayOpt = 5; // a friction view, which the dialog does not offer
    BoundaryLayerOptionsModel m(BoundaryLayerDialogGroupsOf(s));
    EXPECT_EQ(m.reText, "1000000");
    EXPECT_EQ(m.pointCountText, "120");
    EXPECT_EQ(m.blPointsText, "32");
    EXPECT_EQ(m.gridHeightText, "50");
    EXPECT_EQ(m.profileCountText, "10");
    EXPECT_EQ(m.maxCdText, "32");
    EXPECT_EQ(m.transitionModel, 3);
    EXPECT_EQ(m.polarSolution, 1);
    EXPECT_EQ(m.flowSeparationModel, 0);
    EXPECT_EQ(m.displayOption, 0);
    EXPECT_TRUE(m.ok().ok());
    EXPECT_EQ(s.BlDisplayOpt, 5); // kept when none of the four is chosen
}

TEST(BoundaryLayerOptions, OkStoresEverySetting) {
    SharedState s;
    BoundaryLayerOptionsModel m(BoundaryLayerDialogGroupsOf(s));
    m.reText = "2.5e5";
    m.transitionModel = 1;
    m.roughnessText = "0.3";
    m.displayBlasius = false;
    m.profileCountText = "24";
    m.pointCountText = "340";
    m.blPointsText = "48";
    m.gridHeightText = "70";
    m.maxCdText = "64";
    m.flowSeparationModel = 1;
    m.displayOption = 4;
    m.polarSolution = 2;
    EXPECT_TRUE(m.ok().ok());
    EXPECT_EQ(s.re, 250000);
    EXPECT_EQ(s.BlOptions, 1);
    EXPECT_EQ(s.BlRough, 0.3);
    EXPECT_EQ(s.DisplayBlasius, 0);
    EXPECT_EQ(s.BlVelView, 24);
    EXPECT_EQ(s.SurfacePoints, 170);
    EXPECT_EQ(s.PointCount, 340);
    EXPECT_EQ(s.BlPoints, 48);
    EXPECT_EQ(s.BlLimit, 70);
    EXPECT_EQ(s.MaxCdSetting, 64);
    EXPECT_EQ(s.FlowSeperationModel, 1);
    EXPECT_EQ(s.BlDisplayOpt, 4);
    EXPECT_EQ(s.PolarSolution, 2);

    BoundaryLayerOptionsModel again(BoundaryLayerDialogGroupsOf(s));
    again.polarSolution = 1; // "Solution due to E. Truckenbrodt"
    EXPECT_TRUE(again.ok().ok());
    EXPECT_EQ(s.PolarSolution, 1);
}

TEST(BoundaryLayerOptions, TypedValuesThatWouldBreakASolutionArePulledIntoRangeOrRefused) {
    SharedState s;
    BoundaryLayerOptionsModel m(BoundaryLayerDialogGroupsOf(s));
    m.reText = "5";
    m.pointCountText = "1000";
    m.blPointsText = "1.2";
    m.profileCountText = "0.2";
    m.gridHeightText = "0.5";
    m.maxCdText = "0.1";
    EXPECT_TRUE(m.ok().ok());
    EXPECT_EQ(s.re, BoundaryLayerOptionsModel::MinRe);
    EXPECT_EQ(s.PointCount, 340);
    EXPECT_EQ(s.BlPoints, BoundaryLayerOptionsModel::MinBlPoints);
    EXPECT_EQ(s.BlVelView, 1);
    EXPECT_EQ(s.BlLimit, 1);
    EXPECT_EQ(s.MaxCdSetting, 1);
    // No number, or a value of zero or less where that makes no sense: refused, nothing of the dialog kept.
    for (const auto& [text, box] : std::vector<std::pair<const char*, std::string BoundaryLayerOptionsModel::*>>{
             {"-5", &BoundaryLayerOptionsModel::reText},
             {"abc", &BoundaryLayerOptionsModel::blPointsText},
             {"0", &BoundaryLayerOptionsModel::gridHeightText},
             {"", &BoundaryLayerOptionsModel::maxCdText}}) {
        BoundaryLayerOptionsModel bad(BoundaryLayerDialogGroupsOf(s));
        bad.pointCountText = "100";
        bad.*box = text;
        EXPECT_FALSE(bad.ok().ok()) << text;
        EXPECT_EQ(s.PointCount, 340) << text;
    }
    m.blPointsText = "5000";
    m.reText = "1e12";
    m.pointCountText = "61"; // 30.5 rounds to the even 30
    EXPECT_TRUE(m.ok().ok());
    EXPECT_EQ(s.BlPoints + 1, cap::BlProfilePoints);
    EXPECT_EQ(s.re, BoundaryLayerOptionsModel::MaxRe);
    EXPECT_EQ(s.PointCount, 60);
}

TEST(BoundaryLayerOptions, CancelChangesNothingButTheProtocolFlag) {
    SharedState s;
    BoundaryLayerOptionsModel m(BoundaryLayerDialogGroupsOf(s));
    m.reText = "5000";
    m.polarSolution = 2;
    m.cancel();
    EXPECT_TRUE(m.cancelled());
    EXPECT_EQ(s.re, 1000000);
    EXPECT_EQ(s.PolarSolution, 1);
}

} // namespace
} // namespace ribcraft
