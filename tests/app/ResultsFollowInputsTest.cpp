// SPDX-License-Identifier: MIT
// Every number shown belongs to the inputs shown. The property: after any
// sequence of commands, what the window would show and export for the
// current view equals what a fresh state shows after applying only the final
// inputs once. Then one regression test for each way results used to lag
// behind their inputs.

#include "Sessions.h"

namespace ribcraft {
namespace {

// ---- one regression test for each way results used to lag behind their inputs

// The boundary layer solves the displaced contour with the panel method as
// well; the plain solution's panel stations, which the Cp export lists, are
// those of the plain outline whatever was solved after it.
TEST(ShownResults, StationsOfThePlainSolutionOutliveTheBoundaryLayer) {
    for (const int flapDeflection : {0, -5}) {
        Inputs in;
        in.points = 20;
        in.flapSet = true, in.flapLength = 30, in.flapDeflection = flapDeflection;
        in.vflag = 2;
        SharedState s = Fresh(in);
        const std::string plainExport = AsciiFileText(s);
        const auto plainStations = s.DistX;
        s.VFlag = 7, s.BlDisplayOpt = 1;
        ASSERT_TRUE(RecomputeForRedraw(s).ok());
        ASSERT_TRUE(s.Bl.Solved);
        s.VFlag = 2;
        ASSERT_TRUE(RecomputeForRedraw(s).ok());
        EXPECT_TRUE(SameFloats(s.DistX, plainStations, 1, s.PointCount + 1)) << "flap " << flapDeflection;
        EXPECT_EQ(AsciiFileText(s), plainExport) << "flap " << flapDeflection;
    }
}

// The first seed's sessions; the long tests run four more.
class EveryShownNumber : public ::testing::TestWithParam<unsigned> {};

TEST_P(EveryShownNumber, BelongsToTheShownInputs) {
    RunSessions(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Seeds, EveryShownNumber, ::testing::Values(1u));

} // namespace
} // namespace ribcraft
