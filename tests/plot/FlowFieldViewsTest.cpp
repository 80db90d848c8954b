// SPDX-License-Identifier: MIT
// The flow-field views on the recording surface, through the redraw: what is
// computed for which view, what the mesh, streamline and pressure views draw,
// and the undistorted window.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../extlib/airfoil/KarmanTrefftz.h"
#include "app/FlowFieldDriver.h"
#include "io/NumberFormat.h"
#include "plot/AnalysisViews.h"
#include "plot/FlowFieldViews.h"
#include "plot/RecordingSurface.h"
#include "plot/Redraw.h"
#include "plot/SurfacePlots.h"

namespace ribcraft {
namespace {

using Item = RecordingSurface::Item;

struct FlowViews : ::testing::Test {
    SharedState st;
    RecordingSurface s{800, 600};
    void SetUp() override { paint(true); }
    void paint(bool white) {
        s.SetBackColor(QBColor(white ? 15 : 0));
        s.SetForeColor(QBColor(white ? 0 : 15));
    }
    CommandResult show(int vflag) {
        st.VFlag = vflag;
        s.clearItems();
        return RedrawView(st, s);
    }
    int linesIn(Rgb c) const {
        const auto l = s.lines();
        return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const Item& i) { return i.pen.color == c; }));
    }
};

// Ring lines MY (MX - 1) and radial lines MX (MY - 1), all in the fore colour.
int MeshLines(int mx, int my) {
    return my * (mx - 1) + mx * (my - 1);
}

TEST_F(FlowViews, MeshViewDrawsTheUserMeshAndKeepsIt) {
    ASSERT_TRUE(show(6).ok());
    EXPECT_EQ(static_cast<int>(s.lines().size()), MeshLines(41, 21));
    EXPECT_EQ(linesIn(QBColor(0)), MeshLines(41, 21));
    EXPECT_FALSE(NewGrid(st));
    EXPECT_EQ(st.Texts.PlotTitle, PlotTitle(6, st.SectionName));
    // Ring 1 is the section: k = 1 at its trailing edge.
    EXPECT_FLOAT_EQ(st.MeshGridX[0], st.SectionX[1]);
    const std::vector<float> kept = st.MeshGridX;

    // A streamline view in between uses its own 61 x 31 mesh, and the mesh
    // view then shows the kept user mesh, not rebuilt.
    ASSERT_TRUE(show(4).ok());
    EXPECT_EQ(st.Flow.MX, FlowMeshX);
    EXPECT_EQ(st.Flow.MY, FlowMeshY);
    ASSERT_TRUE(show(6).ok());
    EXPECT_EQ(static_cast<int>(s.lines().size()), MeshLines(41, 21));
    EXPECT_EQ(st.MeshGridX, kept);

    // New mesh controls rebuild it.
    st.MeshX = 61, st.MeshY = 31, st.OuterRadius = 4;
    ASSERT_TRUE(show(6).ok());
    EXPECT_EQ(static_cast<int>(s.lines().size()), MeshLines(61, 31));
    const float x = st.MeshGridX[cap::At2(1, 31, cap::MeshI)], y = st.MeshGridY[cap::At2(1, 31, cap::MeshI)];
    EXPECT_NEAR(std::hypot(x - 0.5, y), 4.0, 1e-3);
}

TEST_F(FlowViews, MeshControlsApplyOnlyToTheMeshView) {
    st.MeshX = 101, st.MeshY = 51, st.OuterRadius = 20, st.GridCluster = 1.1;
    ASSERT_TRUE(show(5).ok());
    EXPECT_EQ(st.Flow.MX, 61);
    EXPECT_EQ(st.Flow.MY, 31);
    EXPECT_NEAR(std::hypot(st.Flow.gridX(16, 31) - 0.5, st.Flow.gridY(16, 31)), 6.0, 1e-3);
    EXPECT_TRUE(NewGrid(st)); // the user mesh is still to be built
}

TEST_F(FlowViews, MeshSizesBeyondTheStoreAreClamped) {
    st.MeshX = 500, st.MeshY = 300, st.OuterRadius = 12;
    ASSERT_TRUE(show(6).ok());
    EXPECT_EQ(st.Flow.KeptMX, cap::MeshI);
    EXPECT_EQ(st.Flow.KeptMY, cap::MeshJ);
    EXPECT_EQ(static_cast<int>(s.lines().size()), MeshLines(cap::MeshI, cap::MeshJ));
}

TEST_F(FlowViews, AMeshTheLibraryRefusesKeepsTheOldOne) {
    ASSERT_TRUE(show(6).ok());
    const std::vector<float> kept = st.MeshGridX;
    st.OuterRadius = 0.2; // the circle would cut the section
    const CommandResult r = show(6);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.message().empty());
    EXPECT_EQ(st.MeshGridX, kept);
    EXPECT_TRUE(NewGrid(st));
    EXPECT_TRUE(s.lines().empty());
}

TEST_F(FlowViews, StreamlinesUseFiftyOneLevelsAndTheDividingLineColour) {
    // Levels from 1.5 down in steps of 0.06, coloured by the side of the
    // dividing streamline they lie on; the dividing streamline last.
    const ContourWork w = StreamlineLevels(0.1f, true);
    ASSERT_EQ(w.NC, 51);
    EXPECT_FLOAT_EQ(w.levels[0], 1.5f);
    EXPECT_FLOAT_EQ(w.levels[49], -1.44f);
    EXPECT_FLOAT_EQ(w.levels[50], 0.1f);
    for (int k = 0; k < 50; ++k)
        EXPECT_EQ(w.colours[k], QBColor(w.levels[k] > 0.1f ? 9 : 12)) << k;
    EXPECT_EQ(w.colours[50], QBColor(0));
    EXPECT_EQ(StreamlineLevels(0.1f, false).colours[50], QBColor(15));
    EXPECT_EQ(StreamlineLevels(0.3f, true).colours[20], QBColor(0)); // a level equal to the dividing one

    // Drawn: both sides' colours; on white the dividing streamline is black
    // besides the 60 lines of the section itself.
    st.AngleText = "4";
    ASSERT_TRUE(show(4).ok());
    EXPECT_GT(linesIn(QBColor(9)), 100);
    EXPECT_GT(linesIn(QBColor(12)), 100);
    EXPECT_GT(linesIn(QBColor(0)), 60 + 20);
    paint(false);
    ASSERT_TRUE(show(4).ok());
    EXPECT_EQ(linesIn(QBColor(0)), 0);
    EXPECT_GT(linesIn(QBColor(15)), 60 + 20);
}

TEST_F(FlowViews, PressureContoursUseThirtyThreeLevelsRedToBlue) {
    const ContourWork w = PressureLevels(1.0, -2.2);
    ASSERT_EQ(w.NC, 33);
    EXPECT_FLOAT_EQ(w.levels[0], 1.0f);
    EXPECT_FLOAT_EQ(w.levels[16], -0.6f);
    EXPECT_FLOAT_EQ(w.levels[32], -2.2f);
    const std::vector<Rgb> rainbow = BuildRainbow(21);
    EXPECT_EQ(w.colours[0], rainbow[2]);   // 84 / 33 = 2.55 rounds to 3: entry 2, red
    EXPECT_EQ(w.colours[32], rainbow[83]); // entry 83, blue
    for (int k = 1; k < 33; ++k)
        EXPECT_GE(w.colours[k].b, w.colours[k - 1].b - 0) << "bluer as the level falls, " << k;
}

TEST_F(FlowViews, PressureLegendEveryThirdLevelWithSampleLines) {
    ASSERT_TRUE(show(5).ok());
    const auto texts = s.texts();
    ASSERT_NE(s.findText("Pressure Coefficient"), nullptr);
    const ContourWork w = PressureLevels(st.CpHigh, st.CpLow);
    const double xl = s.ScaleLeft() + s.ScaleWidth() - s.TextWidth("XXXXXXXXXXXXXXX");
    for (int k = 1; k <= 31; k += 3) {
        const std::string line = "          Cp = " + FormatNumber(w.levels[k - 1], "##0.0000");
        const Item* t = s.findText(line);
        ASSERT_NE(t, nullptr) << line;
        EXPECT_NEAR(t->x1, xl, 1e-9);
        // Its sample line: from xl, three X wide, half a line down, in the level's colour.
        const auto lines = s.lines();
        const bool sample = std::any_of(lines.begin(), lines.end(), [&](const Item& l) {
            return l.pen.color == w.colours[k - 1] && std::abs(l.x1 - xl) < 1e-9 &&
                   std::abs(l.x2 - xl - s.TextWidth("XXX")) < 1e-9 &&
                   std::abs(l.y1 - (t->y1 + s.TextHeight("X") / 2)) < 1e-9;
        });
        EXPECT_TRUE(sample) << line;
    }
    EXPECT_EQ(static_cast<int>(texts.size()), 12);
}

TEST_F(FlowViews, LegendTextsStopAtTheBottomButSampleLinesGoOn) {
    RecordingSurface low(800, 150); // lines of 16 pixels: the heading and 8 entries start inside
    low.SetBackColor(QBColor(15));
    st.VFlag = 5;
    ASSERT_TRUE(RedrawView(st, low).ok());
    EXPECT_EQ(static_cast<int>(low.texts().size()), 1 + 8);
    const double xl = low.ScaleLeft() + low.ScaleWidth() - low.TextWidth("XXXXXXXXXXXXXXX");
    const auto lines = low.lines();
    const auto samples = std::count_if(lines.begin(), lines.end(), [&](const Item& l) {
        return std::abs(l.x1 - xl) < 1e-9 && std::abs(l.x2 - xl - low.TextWidth("XXX")) < 1e-9;
    });
    EXPECT_EQ(samples, 11);
}

TEST_F(FlowViews, WindowKeepsXAndTheCentreOfY) {
    st.ContMinY = 0, st.ContMaxY = 1;
    RecordingSurface wide(800, 400), tall(400, 800);
    st.VFlag = 4;
    ASSERT_TRUE(RedrawView(st, wide).ok());
    EXPECT_DOUBLE_EQ(wide.ScaleLeft(), -0.5);
    EXPECT_DOUBLE_EQ(wide.ScaleLeft() + wide.ScaleWidth(), 1.5);
    EXPECT_DOUBLE_EQ(wide.ScaleTop(), 1.0); // 2 across 800 pixels: 400 pixels hold 1
    EXPECT_DOUBLE_EQ(wide.ScaleTop() + wide.ScaleHeight(), 0.0);
    ASSERT_TRUE(RedrawView(st, tall).ok());
    EXPECT_DOUBLE_EQ(tall.ScaleTop(), 2.5); // 800 pixels hold 4, about the centre 0.5
    EXPECT_DOUBLE_EQ(tall.ScaleTop() + tall.ScaleHeight(), -1.5);
    EXPECT_EQ(st.ContMinY, 0); // the shared window is not touched
    EXPECT_EQ(st.ContMaxY, 1);
    EXPECT_DOUBLE_EQ(std::abs(tall.PixelsPerUnitX()), std::abs(tall.PixelsPerUnitY()));
}

TEST_F(FlowViews, NothingSolvedNothingDrawn) {
    SharedState bare;
    bare.VFlag = 5;
    FlowFieldView(s, bare);
    EXPECT_TRUE(s.lines().empty());
    EXPECT_FALSE(ComputeFlowField(bare, 0).ok());
}

// The pressure contours of a cambered section at incidence: no segment runs
// through the section or across its outline, and next to it the contours follow the field in short
// pieces (long straight segments there drew rays from the leading and
// trailing edges across the coarse cells of an evenly ringed mesh).
TEST_F(FlowViews, PressureContoursStayOutsideTheSectionAndFollowItClosely) {
    st.SectionName = "2412";
    st.AngleText = "4";
    ASSERT_TRUE(show(5).ok());
    const FlowFieldStore& f = st.Flow;
    std::vector<double> rx, ry;
    for (int k = 1; k <= f.MX; ++k)
        rx.push_back(f.gridX(k, 1)), ry.push_back(f.gridY(k, 1));
    const auto inside = [&](double x, double y) {
        bool in = false;
        for (size_t i = 0; i + 1 < rx.size(); ++i)
            if ((ry[i] > y) != (ry[i + 1] > y) && x < rx[i] + (y - ry[i]) / (ry[i + 1] - ry[i]) * (rx[i + 1] - rx[i]))
                in = !in;
        return in;
    };
    const auto distance = [&](double x, double y) {
        double d = 1e300;
        for (size_t i = 0; i + 1 < rx.size(); ++i) {
            const double dx = rx[i + 1] - rx[i], dy = ry[i + 1] - ry[i];
            const double t = std::clamp(((x - rx[i]) * dx + (y - ry[i]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
            d = std::min(d, std::hypot(x - rx[i] - t * dx, y - ry[i] - t * dy));
        }
        return d;
    };
    // A segment crosses an outline edge when each passes strictly between the
    // other's ends (end points on the outline only touch it).
    const auto crosses = [&](const Item& line) {
        const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
            return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        };
        for (size_t i = 0; i + 1 < rx.size(); ++i) {
            const double e = 1e-9;
            const double a = side(rx[i], ry[i], rx[i + 1], ry[i + 1], line.x1, line.y1);
            const double b = side(rx[i], ry[i], rx[i + 1], ry[i + 1], line.x2, line.y2);
            const double c = side(line.x1, line.y1, line.x2, line.y2, rx[i], ry[i]);
            const double d = side(line.x1, line.y1, line.x2, line.y2, rx[i + 1], ry[i + 1]);
            if (((a > e && b < -e) || (a < -e && b > e)) && ((c > e && d < -e) || (c < -e && d > e))) return true;
        }
        return false;
    };
    int contours = 0, through = 0, longNearSection = 0;
    for (const Item& line : s.lines()) {
        if (line.pen.color == s.ForeColor()) continue; // the section ring
        const double mx = 0.5 * (line.x1 + line.x2), my = 0.5 * (line.y1 + line.y2);
        if (mx < -0.5 || mx > 1.5) continue; // the legend's sample lines
        ++contours;
        const double d = distance(mx, my);
        if ((inside(mx, my) && d > 1e-6) || crosses(line)) ++through;
        if (d < 0.05 && std::hypot(line.x2 - line.x1, line.y2 - line.y1) > 0.06) ++longNearSection;
    }
    EXPECT_GT(contours, 500);
    EXPECT_EQ(through, 0);
    EXPECT_EQ(longNearSection, 0);
}

// Far from the section (more than 2 chords from mid-chord) the pressure
// contours lie where the exact potential flow has their level. The section is
// a Karman-Trefftz section read as a coordinate file; the exact pressure at a
// contour's end point comes from the conformal map. Seen: 0.00016 at most
// with 120 points (levels 0.073 apart). The bound of 0.001 leaves room for
// the panel method's far-field error and the linear interpolation across the
// outer cells; the exact field half a degree off the solved angle is already
// 0.003 away.
TEST_F(FlowViews, FarPressureContoursLieOnTheExactLevels) {
    const airfoil::test::KarmanTrefftz kt(-0.08, 0.08, 10.0);
    std::vector<double> xu, yu, xl, yl;
    kt.fileLists(100, xu, yu, xl, yl);
    st.RawAirfoilFlag = 1;
    st.NUpper = st.NLower = int(xu.size());
    for (size_t k = 0; k < xu.size(); ++k) {
        st.XUpper[k + 1] = float(xu[k]), st.YUpper[k + 1] = float(yu[k]);
        st.XLower[k + 1] = float(xl[k]), st.YLower[k + 1] = float(yl[k]);
    }
    const double alpha = 4;
    st.AngleText = "4";
    ASSERT_TRUE(show(5).ok());
    const ContourSegments& c = st.Flow.Contours;
    int far = 0;
    double worst = 0, lowest = 1e9, highest = -1e9;
    for (size_t l = 0; l < c.Levels.size(); ++l)
        for (int k = 1; k <= c.Counts[l]; ++k) {
            const size_t at = size_t(cap::At2(k, int(l) + 1, cap::Segments));
            for (const auto& [x, y] : {std::pair{c.X1[at], c.Y1[at]}, std::pair{c.X2[at], c.Y2[at]}}) {
                if (std::hypot(x - 0.5, y) <= 2) continue;
                const double v = kt.fieldSpeed({x, y}, alpha);
                ASSERT_TRUE(std::isfinite(v)) << x << " " << y;
                worst = std::max(worst, std::abs(c.Levels[l] - (1 - v * v)));
                lowest = std::min<double>(lowest, c.Levels[l]), highest = std::max<double>(highest, c.Levels[l]);
                ++far;
            }
        }
    EXPECT_GT(far, 100);
    EXPECT_LT(highest - lowest, 0.5) << "only the levels near the free stream's reach that far";
    EXPECT_LT(worst, 0.001);
}

} // namespace
} // namespace ribcraft
