// SPDX-License-Identifier: MIT
// The detailed boundary layer's drag CdCFD over whole sections: bounded or
// declared not available with its reason, independent of the point count for
// attached layers, and of the size of measured-like reference drags.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "../Sampling.h"
#include "app/BoundaryLayer.h"
#include "app/Recompute.h"
#include "app/ReportSource.h"

namespace ribcraft {
namespace {

struct Case {
    std::string section;
    double re = 1e6;
    double alpha = 0;
    int points = 120;
};

std::string describe(const Case& c) {
    std::ostringstream o;
    o << "NACA " << c.section << ", Re " << c.re << ", " << c.alpha << " deg, " << c.points << " points";
    return o.str();
}

// The section with its panel solution and detailed boundary layer, as the
// boundary-layer views and the report ask for them.
SharedState solve(const Case& c, CommandResult& r) {
    SharedState s;
    s.SectionName = c.section;
    s.AirfoilType = int(c.section.size());
    s.re = c.re;
    s.PointCount = c.points;
    s.SurfacePoints = c.points / 2;
    s.AngleText = std::to_string(c.alpha);
    ResultNeeds needs;
    needs.BoundaryLayer = true;
    r = BringUpToDate(s, needs);
    return s;
}

TEST(BoundaryLayerDrag, EveryDragIsBoundedOrNotAvailableWithItsSeparation) {
    // NACA 0012 at 20 degrees and Re 6e6 gave Cd 6.4e15 from Squire-Young at a
    // separation near the nose; 102 of 384 cases of such a sweep gave Cd > 0.1.
    // Sanitizer builds take every third case: with eight angles a Reynolds number, each
    // section still meets every angle across its three Reynolds numbers.
    int available = 0, notAvailable = 0, index = 0;
    for (const char* section : {"0012", "2412", "4415", "23012"})
        for (double re : {1e5, 1e6, 6e6})
            for (double alpha : {-12.0, -4.0, 0.0, 4.0, 8.0, 12.0, 16.0, 20.0}) {
                if (!test::CaseRuns(index++, 3)) continue;
                const Case c{section, re, alpha, 120};
                SCOPED_TRACE(describe(c));
                CommandResult r;
                const SharedState s = solve(c, r);
                ASSERT_TRUE(r.ok()) << r.message();
                ASSERT_TRUE(s.Bl.Solved);
                const ReportInputs report = ReportInputsFor(s);
                if (std::isfinite(s.CdCFD)) {
                    ++available;
                    // No more than a plate broadside to the flow could have, with
                    // room to spare; no less than laminar friction on both sides.
                    EXPECT_LT(s.CdCFD, 0.5);
                    EXPECT_GT(s.CdCFD, 2 * 1.328 / std::sqrt(re));
                    EXPECT_TRUE(std::isfinite(report.CmC4B));
                    EXPECT_EQ(s.Bl.ResultLine, BlResultLine(s.ClBl, s.CdCFD));
                    EXPECT_EQ(s.Bl.ResultLine.find("N/A"), std::string::npos);
                } else {
                    ++notAvailable;
                    EXPECT_NE(r.warning.find(" Surface Seperation at x= "), std::string::npos) << r.warning;
                    EXPECT_TRUE(s.Bl.ResultLine.ends_with("  Cd = N/A")) << s.Bl.ResultLine;
                    EXPECT_TRUE(std::isnan(report.CmC4B));
                }
            }
    // Both kinds occur: attached layers at moderate angles, separated ones at 20 degrees.
    const int share = test::Sanitized ? 3 : 1;
    EXPECT_GT(available, 30 / share);
    EXPECT_GT(notAvailable, 10 / share);
}

// Reference drags made by another integral-boundary-layer program (see the
// data file for how); this method has no interaction between layer and outer
// flow, and lands 2 to 21 % above them.
struct Reference {
    Case c;
    double cd = 0;
};

std::vector<Reference> references() {
    std::ifstream in(std::string(RIBCRAFT_TEST_DATA) + "/app/reference_drag.txt");
    std::vector<Reference> refs;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream row(line);
        Reference ref;
        double cl = 0;
        row >> ref.c.section >> ref.c.re >> ref.c.alpha >> cl >> ref.cd;
        if (row) refs.push_back(ref);
    }
    return refs;
}

TEST(BoundaryLayerDrag, AttachedLayersConvergeWithThePointCountAndMatchReferenceDrag) {
    // NACA 2412 at 2 degrees and Re 1e6 warned of a separation at x = 0.39 with
    // 260-340 points (CdCFD 0.0102-0.0133) but not with 220 or fewer (0.0066).
    const std::vector<Reference> refs = references();
    ASSERT_EQ(refs.size(), 10u);
    for (const Reference& ref : refs) {
        double finest = 0;
        std::vector<double> cds;
        // Sanitizer builds take every third point count from the finest on (340 and 200).
        int index = 0;
        for (int points : {340, 300, 260, 200, 160, 120}) {
            if (!test::CaseRuns(index++, 3)) continue;
            Case c = ref.c;
            c.points = points;
            SCOPED_TRACE(describe(c));
            CommandResult r;
            const SharedState s = solve(c, r);
            ASSERT_TRUE(r.ok()) << r.message();
            EXPECT_EQ(r.warning, "");
            ASSERT_TRUE(std::isfinite(s.CdCFD));
            if (points == 340) finest = s.CdCFD;
            EXPECT_NEAR(s.CdCFD, finest, 0.06 * finest);
            EXPECT_NEAR(s.CdCFD, 1.125 * ref.cd, 0.175 * ref.cd); // 0.95 to 1.3 times the reference
        }
    }
}

TEST(BoundaryLayerDrag, LayerEdgeStaysOffTheSurfaceBehindASeparation) {
    // The always-laminar layer of NACA 0012 at 4 degrees, Re 1e5, separates on the
    // upper surface; behind it the edge used to fall back onto the section.
    SharedState s;
    s.BlOptions = 1;
    s.re = 1e5;
    s.AngleText = "4";
    ResultNeeds needs;
    needs.BoundaryLayer = true;
    const CommandResult r = BringUpToDate(s, needs);
    ASSERT_TRUE(r.ok()) << r.message();
    const BlSurfaceSolution& up = s.Bl.Upper;
    ASSERT_GT(up.SeparationPoint, s.PointCount / 2) << r.warning;
    ASSERT_LT(up.SolvedCount, up.StationCount - 10);
    const double atSeparation = s.EdgeY[up.SeparationPoint] - s.SectionY[up.SeparationPoint];
    ASSERT_GT(atSeparation, 0);
    for (int p = up.SeparationPoint; p <= s.PointCount; ++p) {
        EXPECT_GE(s.EdgeY[p] - s.SectionY[p], atSeparation) << p;
        EXPECT_GT(s.EdgeY[p], s.DisplacedY[p]) << p; // the edge stays outside the displacement surface
    }
}

} // namespace
} // namespace ribcraft
