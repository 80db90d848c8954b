// SPDX-License-Identifier: MIT
// The coupled solution's settings over the dialog's whole range, set through
// the command layer and solved by the redraw: NACA 0012 at 2 degrees, Re 1e6,
// 160 points; Ncrit from its least to its greatest value with free transition,
// and trips from the leading edge to mid-chord on each surface.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/Commands.h"
#include "app/CoupledDriver.h"
#include "app/Recompute.h"

namespace ribcraft {
namespace {

SharedState Section() {
    SharedState s;
    EXPECT_TRUE(ChooseNacaSection(s, "0012").ok());
    EXPECT_TRUE(SetPointCount(s, "160").ok());
    EXPECT_TRUE(SetAngle(s, "2").ok());
    EXPECT_TRUE(SetValue(s, "Viscous", 1.0).ok());
    return s;
}

// A converged point's numbers are those of a flow; one that is not shows none.
void ExpectSound(const SharedState& s) {
    const CoupledStore& c = s.Coupled;
    ASSERT_TRUE(c.Solved);
    const ShownCoefficients shown = ResultPanelCoefficients(s);
    if (!c.Converged) {
        EXPECT_EQ(shown.lift, "N/A");
        EXPECT_EQ(shown.drag, "N/A");
        return;
    }
    EXPECT_NE(shown.lift, "N/A");
    EXPECT_GT(c.Cd, 0);
    EXPECT_NEAR(c.Cdf + c.Cdp, c.Cd, 1e-9 + 1e-6 * c.Cd);
    EXPECT_GT(c.Cdf, 0);
    for (double x : {c.XtrUpper, c.XtrLower}) {
        EXPECT_GE(x, 0);
        EXPECT_LE(x, 1);
    }
    EXPECT_GT(c.Cl, 0); // 2 degrees on a symmetric section
}

TEST(CoupledSettings, NcritOverItsRangeMovesTransitionForwardAsItFalls) {
    double lastUpper = -1;
    int converged = 0;
    for (double ncrit : {MinNcrit, 4.0, 9.0, MaxNcrit}) {
        SCOPED_TRACE(ncrit);
        SharedState s = Section();
        ASSERT_TRUE(SetValue(s, "Ncrit", ncrit).ok());
        const CommandResult r = RecomputeForRedraw(s);
        ASSERT_TRUE(r.ok()) << r.message();
        ExpectSound(s);
        if (!s.Coupled.Converged) continue;
        ++converged;
        // A quieter stream (greater Ncrit) keeps the layer laminar at least as far.
        EXPECT_GE(s.Coupled.XtrUpper, lastUpper - 0.01);
        lastUpper = s.Coupled.XtrUpper;
    }
    EXPECT_GE(converged, 1);
}

TEST(CoupledSettings, TripsAcrossTheirRangeForceTransitionNoLaterThanTheTrip) {
    int converged = 0;
    for (const char* surface : {"TripUpper", "TripLower"})
        for (double trip : {MinTrip, 0.1, 0.5}) {
            SCOPED_TRACE(std::string(surface) + " " + std::to_string(trip));
            SharedState s = Section();
            ASSERT_TRUE(SetValue(s, surface, trip).ok());
            const CommandResult r = RecomputeForRedraw(s);
            ASSERT_TRUE(r.ok()) << r.message();
            ExpectSound(s);
            if (!s.Coupled.Converged) continue;
            ++converged;
            const double xtr = std::string(surface) == "TripUpper" ? s.Coupled.XtrUpper : s.Coupled.XtrLower;
            EXPECT_LE(xtr, trip + 0.02);
        }
    EXPECT_GE(converged, 1);
}

TEST(CoupledSettings, ValuesBeyondTheRangeArePulledToItsEnds) {
    SharedState s;
    const CommandResult low = SetValue(s, "Ncrit", 0.5), high = SetValue(s, "TripLower", 3.0);
    EXPECT_TRUE(low.ok() && high.ok());
    EXPECT_EQ(s.Ncrit, MinNcrit);
    EXPECT_EQ(s.TripLower, MaxTrip);
    EXPECT_NE(low.warning.find("out of range"), std::string::npos);
    EXPECT_FALSE(SetValue(s, "TripUpper", 0.0).ok()); // no trip at the stagnation point
    EXPECT_FALSE(SetValue(s, "Viscous", 0.5).ok());
    EXPECT_EQ(s.TripUpper, 1);
    EXPECT_EQ(s.Viscous, 0);
}

} // namespace
} // namespace ribcraft
