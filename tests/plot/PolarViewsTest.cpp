// SPDX-License-Identifier: MIT
// The polar views on the recording surface, with stored polars whose first
// one belongs to the current section, so that nothing is swept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "analysis/Drag.h"
#include "app/PolarSweep.h"
#include "plot/AnalysisViews.h"
#include "plot/RecordingSurface.h"
#include "plot/Redraw.h"

namespace ribcraft {
namespace {

using Item = RecordingSurface::Item;

// Polar j: Cl = 0.08 a + 0.01 j, Cd x 1000 = 5 + 0.05 a^2 + j / 4, Cm = -0.05 + 0.01 j,
// transition 0.5 -/+ 0.02 a: every curve inside its graph's range.
StoredPolar syntheticPolar(PolarKey key, int j) {
    StoredPolar p{std::move(key), {}};
    for (int k = 0; k < 21; ++k) {
        const double a = -20 + 2 * k;
        p.PolarData.push_back(
            {a, 0.08 * a + 0.01 * j, 5 + 0.05 * a * a + j / 4.0, -0.05 + 0.01 * j, 0.5 - 0.02 * a, 0.5 + 0.02 * a});
    }
    return p;
}

struct PolarViews : ::testing::Test {
    SharedState state;
    RecordingSurface surface{800, 600};

    void store(int count) {
        state.Polars.Polars.push_back(syntheticPolar(CurrentPolarKey(state), 0));
        for (int j = 1; j < count; ++j)
            state.Polars.Polars.push_back(syntheticPolar({"44" + std::to_string(10 + j), 5, 20, 3e5}, j));
        state.PolarCount = count;
    }
    CommandResult draw(int polarView) {
        state.VFlag = 10;
        state.PolarView = polarView;
        return RedrawView(state, surface);
    }
    int textCount(const std::string& text) const {
        int n = 0;
        for (const Item& t : surface.texts())
            n += t.text == text;
        return n;
    }
    // Colour of the segment drawn between two points of a curve.
    std::optional<Item> segment(double x1, double y1, double x2, double y2) const {
        for (const Item& l : surface.lines())
            if (std::abs(l.x1 - x1) < 1e-9 && std::abs(l.y1 - y1) < 1e-9 && std::abs(l.x2 - x2) < 1e-9 &&
                std::abs(l.y2 - y2) < 1e-9)
                return l;
        return std::nullopt;
    }
    std::optional<Item> curveSegment(int j, int xColumn, int yColumn) const {
        const auto& rows = state.Polars.Polars[size_t(j)].PolarData;
        return segment(rows[10][size_t(xColumn)], rows[10][size_t(yColumn)], rows[11][size_t(xColumn)],
                       rows[11][size_t(yColumn)]);
    }
};

TEST_F(PolarViews, OneGridGraphPerCurveAndPolar) {
    store(3);
    ASSERT_TRUE(draw(1).ok());
    EXPECT_EQ(textCount("Lift/Drag Polar"), 3);
    EXPECT_EQ(textCount("Lift Coefficient"), 3);
    EXPECT_EQ(textCount("Cd X 1000"), 3);
    EXPECT_EQ(textCount("Cl/Cm vs AOA"), 0);
    EXPECT_EQ(state.Texts.PlotTitle, " Current Airfoil: 0012");

    surface.clearItems();
    ASSERT_TRUE(draw(2).ok());
    EXPECT_EQ(textCount("Cl/Cm vs AOA"), 6);
    EXPECT_EQ(textCount("Angle of Attack (Deg.)"), 6);
    EXPECT_EQ(textCount("Cl and Cm about c/4"), 6);

    surface.clearItems();
    ASSERT_TRUE(draw(3).ok());
    EXPECT_EQ(textCount("Transition Pt. (--- Lower Surf.)"), 6);
    EXPECT_EQ(textCount("Transition Location %c"), 6);
}

TEST_F(PolarViews, CurvesTakeTheColumnsAndStylesOfTheirView) {
    store(2);
    ASSERT_TRUE(draw(1).ok());
    const auto cd = curveSegment(1, PolarCl, PolarCd);
    ASSERT_TRUE(cd);
    EXPECT_EQ(cd->pen.style, DrawSolid);
    EXPECT_EQ(cd->pen.width, 1);

    surface.clearItems();
    ASSERT_TRUE(draw(2).ok());
    ASSERT_NE(curveSegment(1, PolarAngle, PolarCl), std::nullopt);
    ASSERT_TRUE(curveSegment(1, PolarAngle, PolarCm));
    EXPECT_EQ(curveSegment(1, PolarAngle, PolarCl)->pen.color, curveSegment(1, PolarAngle, PolarCm)->pen.color);

    surface.clearItems();
    ASSERT_TRUE(draw(3).ok());
    const auto upper = curveSegment(1, PolarCl, PolarUpperTransition);
    const auto lower = curveSegment(1, PolarCl, PolarLowerTransition);
    ASSERT_TRUE(upper);
    ASSERT_TRUE(lower);
    EXPECT_EQ(upper->pen.style, DrawSolid);
    EXPECT_EQ(lower->pen.style, DrawDot);
}

// Relative luminance and contrast ratio of two colours (the usual sRGB
// definitions): 1 for equal colours, 21 for black on white.
double luminance(Rgb c) {
    auto lin = [](int v) {
        const double x = v / 255.0;
        return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(Rgb a, Rgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every stored polar stands out from the background (contrast at least 3, the
// usual floor for lines and large text), no two polars share colour and line
// style, and colours that are used twice differ clearly from all others.
TEST_F(PolarViews, PolarsAreLegibleAndTellApartOnEitherBackground) {
    store(20);
    for (const int back : {15, 0}) {
        surface.clearItems();
        surface.SetBackColor(QBColor(back));
        ASSERT_TRUE(draw(1).ok());
        std::vector<std::pair<Rgb, int>> looks;
        for (int j = 0; j < 20; ++j) {
            const auto l = curveSegment(j, PolarCl, PolarCd);
            ASSERT_TRUE(l) << j;
            EXPECT_GE(contrast(l->pen.color, QBColor(back)), 3.0) << "polar " << j << " on " << back;
            for (const auto& [colour, style] : looks) {
                EXPECT_FALSE(colour == l->pen.color && style == l->pen.style) << "polar " << j;
                if (!(colour == l->pen.color)) {
                    const double d =
                        std::hypot(colour.r - l->pen.color.r, colour.g - l->pen.color.g, colour.b - l->pen.color.b);
                    EXPECT_GT(d, 90) << "polar " << j << " too close to an earlier colour";
                }
            }
            looks.emplace_back(l->pen.color, l->pen.style);
        }
    }
}

// Polars that differ in one input only each get a legend entry of their own
// that names that input.
TEST_F(PolarViews, LegendEntriesDifferForPolarsThatDifferInOneInput) {
    const PolarKey base = CurrentPolarKey(state);
    std::vector<PolarKey> keys(5, base);
    keys[1].SurfacePoints = 170;
    keys[2].PolarSolution = 2;
    keys[3].FlowSeperationModel = 1;
    keys[4].re = 1.001e6; // rounds to the same "1.00e+6"
    for (size_t j = 0; j < keys.size(); ++j)
        state.Polars.Polars.push_back(syntheticPolar(keys[j], int(j)));
    state.PolarCount = int(keys.size());
    ASSERT_TRUE(draw(1).ok());
    // Each polar's legend line: the texts in its colour right of the frame, left to right, top to bottom.
    std::vector<std::string> entries;
    for (size_t j = 0; j < keys.size(); ++j) {
        const Rgb colour = curveSegment(int(j), PolarCl, PolarCd)->pen.color;
        std::vector<const Item*> parts;
        const std::vector<Item> texts = surface.texts();
        for (const Item& t : texts)
            if (t.pen.color == colour && t.x1 > 2.4) parts.push_back(&t);
        std::string entry;
        for (const Item* t : parts)
            entry += t->text + " ";
        entries.push_back(entry);
    }
    for (size_t j = 0; j < entries.size(); ++j)
        for (size_t k = j + 1; k < entries.size(); ++k)
            EXPECT_NE(entries[j], entries[k]) << j << " and " << k;
    EXPECT_NE(entries[1].find("340 pts"), std::string::npos) << entries[1];
    EXPECT_NE(entries[2].find("Squire-Young"), std::string::npos) << entries[2];
    EXPECT_NE(entries[3].find(", sep. model"), std::string::npos) << entries[3];
    EXPECT_NE(entries[0].find("no sep. model"), std::string::npos) << entries[0];
}

// Points beyond the described ranges (deep stall, high drag) widen the frame
// instead of vanishing: every segment of every curve is drawn, so every stored
// point lies inside the frame, and the ticks stay on round steps.
TEST_F(PolarViews, NoStoredPointLiesOutsideTheFrame) {
    store(2);
    auto& rows = state.Polars.Polars[1].PolarData;
    rows.front() = {-20, -1.95, 85.0, 0.31, 0.97, 0.02};
    rows.back() = {20, 2.71, 140.0, -2.6, 0.01, 1.0};
    state.Polars.Polars[1].Stalled.assign(rows.size(), false);
    state.Polars.Polars[1].Stalled.back() = true;
    for (const int view : {1, 2, 3}) {
        surface.clearItems();
        ASSERT_TRUE(draw(view).ok());
        const std::vector<std::pair<int, int>> curves =
            view == 1 ? std::vector<std::pair<int, int>>{{PolarCl, PolarCd}}
            : view == 2
                ? std::vector<std::pair<int, int>>{{PolarAngle, PolarCl}, {PolarAngle, PolarCm}}
                : std::vector<std::pair<int, int>>{{PolarCl, PolarUpperTransition}, {PolarCl, PolarLowerTransition}};
        for (int j = 0; j < 2; ++j)
            for (const auto& [xc, yc] : curves) {
                const auto& data = state.Polars.Polars[size_t(j)].PolarData;
                for (size_t k = 0; k + 1 < data.size(); ++k)
                    EXPECT_TRUE(segment(data[k][size_t(xc)], data[k][size_t(yc)], data[k + 1][size_t(xc)],
                                        data[k + 1][size_t(yc)]))
                        << "view " << view << " polar " << j << " segment " << k;
            }
    }
    // The lift/drag polar's Cd axis takes 140 counts in steps that are whole multiples of the
    // described 4 counts (16: at most 12 divisions), up to 144.
    surface.clearItems();
    ASSERT_TRUE(draw(1).ok());
    EXPECT_NE(surface.findText("144.0"), nullptr);
    EXPECT_NE(surface.findText("16.0"), nullptr);
    EXPECT_NE(surface.findText("2.8"), nullptr); // Cl axis widened to 2.8 by steps of 0.4
}

TEST_F(PolarViews, LegendNamesEveryPolarInItsColourRightOfTheFrame) {
    store(2);
    surface.SetBackColor(QBColor(15));
    ASSERT_TRUE(draw(1).ok());
    const Item* header = surface.findText("       Airfoil  Flap     Re");
    ASSERT_NE(header, nullptr);
    EXPECT_GT(header->x1, 2.4); // in the wide margin right of the Cl axis
    EXPECT_LT(header->x1, surface.ScaleLeft() + surface.ScaleWidth());

    const Item* name1 = surface.findText("0012 ");
    const Item* name2 = surface.findText("4411 ");
    const Item* flap2 = surface.findText(" (20,5)");
    const Item* re1 = surface.findText("1.00e+6");
    const Item* re2 = surface.findText("3.00e+5");
    ASSERT_TRUE(name1 && name2 && flap2 && re1 && re2);
    EXPECT_NE(surface.findText(" (0,0)"), nullptr);
    const Rgb colour1 = curveSegment(0, PolarCl, PolarCd)->pen.color;
    const Rgb colour2 = curveSegment(1, PolarCl, PolarCd)->pen.color;
    EXPECT_EQ(name1->pen.color, colour1);
    EXPECT_EQ(name2->pen.color, colour2);
    EXPECT_EQ(re2->pen.color, colour2);
    // One line each, below the header, in order, each with its sample line.
    EXPECT_LT(name1->y1, header->y1);
    EXPECT_LT(name2->y1, name1->y1);
    EXPECT_DOUBLE_EQ(re2->y1, name2->y1);
    EXPECT_GT(flap2->x1, name2->x1);
    EXPECT_GT(re2->x1, flap2->x1);
    int samples = 0;
    for (const Item& l : surface.lines())
        samples += l.y1 == l.y2 && l.x1 > 2.4 && l.x2 < name1->x1 + 1e-9 && l.pen.color == colour2;
    EXPECT_EQ(samples, 1);
}

// Whatever the names and flap settings, no two legend texts of a polar
// overlap, every text ends inside the picture (a narrow picture puts the flap
// and Reynolds number on a second line), and each heading stands over its column.
TEST_F(PolarViews, LegendColumnsNeverOverlapAndStayInThePicture) {
    const std::vector<std::pair<std::string, PolarKey>> sets = {
        {"short", {"12", 0, 0, 1e6}},
        {"long name", {"MY 4412 SELIG", 20, 10, 1e6}},
        {"long flap", {"23012", 12.5, -7.25, 2.5e5}},
        {"both", {"A VERY LONG SECTION NAME 4415", 33.3, 15.5, 1.2e7}},
    };
    for (const auto& [what, key] : sets) {
        state = SharedState{};
        surface.clearItems();
        store(1);
        state.Polars.Polars.push_back(syntheticPolar(key, 1));
        state.PolarCount = 2;
        surface.SetBackColor(QBColor(15));
        ASSERT_TRUE(draw(1).ok()) << what;
        const Rgb colour2 = curveSegment(1, PolarCl, PolarCd)->pen.color;
        std::vector<const Item*> row;
        const std::vector<Item> texts = surface.texts();
        for (const Item& t : texts)
            if (t.text.find(key.SectionName.substr(0, 5)) == 0 || t.text.find(" (") == 0 ||
                t.text.find("e+") != std::string::npos)
                if (t.pen.color == colour2) row.push_back(&t);
        ASSERT_EQ(row.size(), 3u) << what;
        const double right = surface.ScaleLeft() + surface.ScaleWidth();
        for (const Item* a : row) {
            EXPECT_LE(a->x1 + surface.TextWidth(a->text), right + 1e-9) << what << ": " << a->text;
            for (const Item* b : row) {
                if (a != b && a->y1 == b->y1 && a->x1 <= b->x1) {
                    EXPECT_LT(a->x1 + surface.TextWidth(a->text), b->x1) << what << ": " << a->text;
                }
            }
        }
        const Item* flap = row[0]->text.find(" (") == 0 ? row[0] : row[1]->text.find(" (") == 0 ? row[1] : row[2];
        const Item* flapHeading = surface.findText("Flap");
        if (flapHeading) {
            EXPECT_DOUBLE_EQ(flapHeading->x1, flap->x1) << what;
        } else {
            EXPECT_NE(surface.findText("       Airfoil  Flap     Re"), nullptr) << what;
        }
    }
}

TEST_F(PolarViews, WideMarginWhileDrawingAndScaleGraphClearedAfter) {
    store(1);
    ASSERT_TRUE(draw(1).ok());
    EXPECT_EQ(state.ScaleGraph, 0);
    // Right edge xmax + 3.5 mx, left edge xmin - mx: mx = 20 * 4 * 8 / 800 = 0.4 before the scale is set.
    const double left = surface.ScaleLeft(), right = left + surface.ScaleWidth();
    const double mx = -1.6 - left;
    EXPECT_NEAR(right, 2.4 + 3.5 * mx, 1e-9);
}

TEST_F(PolarViews, AFailedSweepDrawsNothingAndLeavesScaleGraph) {
    state.re = 0; // the current polar does not exist and cannot be computed
    store(1);
    state.Polars.Polars[0].Key.re = 1e6;
    const CommandResult r = draw(1);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(state.ScaleGraph, 0);
    EXPECT_EQ(textCount("Lift/Drag Polar"), 0);
}

} // namespace
} // namespace ribcraft
