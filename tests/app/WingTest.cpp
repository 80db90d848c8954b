// SPDX-License-Identifier: MIT
// The wing's ribs against geometry worked out here: the twist of each rib
// read back from its chord line, one flat datum under every foot, blends
// checked against the NACA thickness formula (linear in t, so 0012 and 0024
// meet halfway at 0018), sheeting thicknesses by region, notch depths, stock,
// holes and elliptic chords; the wing file read back as written and refused
// when it is not one; nesting keeps every part on its sheet, clear of the others.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "app/Recompute.h"
#include "app/RibExport.h"
#include "app/Wing.h"
#include "geometry/RibGeometry.h"
#include "io/NumberFormat.h"

namespace ribcraft {
namespace {

namespace fs = std::filesystem;

// Checks the ribs, stations, nested layouts and files that the wing code produces against geometry
// worked out independently here. halfThickness gives the NACA four-digit half-thickness at chord
// fraction x for thickness ratio t, and surfaceAt probes a rib's loops along a vertical. Together
// they let sheeting, notch and stock depths be measured as differences between the bare section
// and the cut part. The WingRibs fixture runs RecomputeForRedraw once in SetUp, so the shared
// state is solved before any wing is built. plain() supplies a 254 to 152 chord, seven-rib wing
// that each test adjusts, and tests that write files put them under the build directory's
// test-output/wing folder.
double halfThickness(double t, double x) {
    return 5 * t * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

// Top or bottom of the loops along the vertical through x.
double surfaceAt(const std::vector<Loop>& loops, double x, bool top) {
    // Starting at minus infinity for the top (plus for the bottom) lets any crossing win; if no
    // edge crosses x the infinity comes back unchanged, and any depth check built on it fails.
    double best = top ? -INFINITY : INFINITY;
    for (const Loop& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point2 a = loop[i], b = loop[(i + 1) % loop.size()];
            // Keeps only edges whose ends lie on opposite sides of x. The half-open test counts a
            // vertex lying exactly on x once, not twice, and skips vertical edges, so the division
            // on the next line never has a zero denominator.
            if ((a.x <= x) == (b.x <= x)) continue;
            // Linear interpolation along the edge: from a = (0, 0) to b = (10, 4) at x = 5 gives y
            // = 2.
            const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
            best = top ? std::max(best, y) : std::min(best, y);
        }
    return best;
}

// st is shared by every build in a test, so a test that changes it must put it back before the
// next build.
struct WingRibs : ::testing::Test {
    SharedState st;
    void SetUp() override { ASSERT_TRUE(RecomputeForRedraw(st).ok()); }
    // With no tip given, the tip keeps its default and tipDiffers is left untouched, so every rib
    // uses the root section.
    static Wing plain(const char* root, const char* tip = nullptr) {
        Wing w;
        w.root = {WingSection::Kind::Naca, root, ""};
        if (tip) w.tip = {WingSection::Kind::Naca, tip, ""}, w.tipDiffers = true;
        w.rootChord = 254, w.tipChord = 152, w.ribs = 7;
        return w;
    }
    // On failure it records a non-fatal error and returns no ribs, so the caller's size assertion
    // stops the test instead of indexing an empty result.
    std::vector<WingRib> build(const Wing& w) {
        const Result<std::vector<WingRib>> ribs = BuildWingRibs(st, w);
        EXPECT_TRUE(ribs.ok()) << ribs.status().message();
        return ribs.ok() ? *ribs : std::vector<WingRib>{};
    }
};

TEST_F(WingRibs, WashoutTurnsEachRibAboutItsPivotAndFeetReachOneFlatDatum) {
    Wing w = plain("2412");
    // Three degrees of washout about the 25 % point, with feet 5 below the lowest part.
    w.washout = 3, w.pivotPercent = 25, w.chordLine = true, w.jigFeet = true, w.footClearance = 5;
    w.skinTop = w.skinBottom = 1.5;
    const std::vector<WingRib> ribs = build(w);
    ASSERT_EQ(ribs.size(), 7u);
    double lowestPart = INFINITY, datum = NAN;
    for (const WingRib& rib : ribs) {
        ASSERT_GE(rib.marks.size(), 1u);
        const auto& chord = rib.marks.front(); // the chord line, leading edge first
        const double angle = std::atan2(chord[1].y - chord[0].y, chord[1].x - chord[0].x) * 180 / std::numbers::pi;
        // Twist grows linearly with the rib number over six intervals: rib 1 at 0, rib 4 at 1.5
        // and rib 7 at 3 degrees.
        EXPECT_NEAR(angle, 3.0 * (rib.number - 1) / 6, 1e-9) << rib.number; // nose down, linear to the tip
        // The chord line keeps its length, so the rib is turned without being scaled.
        EXPECT_NEAR(std::hypot(chord[1].x - chord[0].x, chord[1].y - chord[0].y), rib.chord, 1e-9);
        // The pivot keeps its place on the chord line at 25 %.
        EXPECT_NEAR(chord[0].x + 0.25 * (chord[1].x - chord[0].x), 0.25 * rib.chord, 1e-9);
        // The 25 % point of the chord line stays at height zero, the pivot about which the rib
        // turns.
        EXPECT_NEAR(chord[0].y + 0.25 * (chord[1].y - chord[0].y), 0, 1e-9);
        // The datum is the last mark: every rib's reaches down to the same line.
        const auto& d = rib.marks.back();
        // The datum mark is horizontal.
        EXPECT_DOUBLE_EQ(d[0].y, d[1].y);
        // The first rib fixes the reference datum; every later rib must match it exactly.
        if (std::isnan(datum)) datum = d[0].y;
        EXPECT_DOUBLE_EQ(d[0].y, datum);
        double bottom = INFINITY;
        for (const Point2& p : rib.part.front())
            bottom = std::min(bottom, p.y);
        // The lowest point of the part lies on the datum, so the feet reach it.
        EXPECT_NEAR(bottom, datum, 1e-6) << rib.number; // the feet stand on it
        ASSERT_EQ(rib.part.size(), 1u);
        EXPECT_FALSE(LoopSelfIntersects(rib.part.front()));
    }
    // Clear of the lowest point of any rib without its feet.
    w.jigFeet = false;
    // Rebuilt without feet to find the lowest point of any rib.
    for (const WingRib& rib : build(w))
        for (const Point2& p : rib.part.front())
            lowestPart = std::min(lowestPart, p.y);
    // The datum lies footClearance (5) below that lowest point.
    EXPECT_NEAR(datum, lowestPart - 5, 1e-6);
}

TEST_F(WingRibs, BlendHalfwayBetweenTwoThicknessesIsTheSectionBetween) {
    Wing w = plain("0012", "0024");
    // Three equal ribs put rib 2 halfway. Since the thickness law is linear in t, the halfway
    // section between 0.12 and 0.24 is 0.18.
    w.rootChord = w.tipChord = 200, w.ribs = 3;
    const std::vector<WingRib> ribs = build(w);
    ASSERT_EQ(ribs.size(), 3u);
    double worst = 0;
    for (int k = 1; k < 1000; ++k) {
        // Cosine spacing of 999 stations with the ends excluded, denser at nose and tail; k = 500
        // gives x = 0.5.
        const double x = (1 - std::cos(std::numbers::pi * k / 1000)) / 2;
        for (const double sign : {1.0, -1.0})
            worst = std::max(worst, DistanceToLoop(ribs[1].outline, {200 * x, sign * 200 * halfThickness(0.18, x)}));
    }
    // Worst distance from either surface of NACA 0018 at 200 mm to the blended outline.
    EXPECT_LT(worst, 0.021); // mm: the outline's own tolerance
    EXPECT_NE(ribs[1].label.find("NACA 0012 to NACA 0024 rib #2"), std::string::npos) << ribs[1].label;
}

TEST_F(WingRibs, SheetingByRegionNotchesFromTheRightSurfaceStockAndHoles) {
    Wing w = plain("0012");
    // Two ribs, the root at 254 and the tip at 127.
    w.ribs = 2, w.tipChord = 127;
    w.skinTop = 1.5, w.skinBottom = 0.8, w.leSheetingPercent = 25, w.leSheeting = 2.4;
    // Both spars sit at 40 % with width 6. Their depths of 5 and 4 are the ones measured below.
    w.spars = {{40, 6, 5, true, false, false, true}, {40, 6, 4, false, true, true, true}};
    w.leStock = Wing::LeStock::Diamond, w.leStockSize = 6;
    w.teStockWidth = 10;
    w.holes = 2, w.holeShare = 0.6;
    const std::vector<WingRib> ribs = build(w);
    ASSERT_EQ(ribs.size(), 2u);
    for (const WingRib& rib : ribs) {
        // Notch sizes scale with chord over 254: 1 at the root and 0.5 at the tip, where the top
        // notch is 2.5 deep.
        const double c = rib.chord, scale = c / 254;
        // Signed bare-section surface in millimetres at x, positive on top.
        auto outer = [&](double x, bool top) { return (top ? 1 : -1) * c * halfThickness(0.12, x / c); };
        // Sheeting: 2.4 over the front quarter, then 1.5 on top and 0.8 below.
        EXPECT_NEAR(outer(0.15 * c, true) - surfaceAt(rib.part, 0.15 * c, true), 2.4, 0.05);
        // At 15 % both surfaces are inside the 25 % leading-edge sheeting, so both are cut down
        // 2.4.
        EXPECT_NEAR(surfaceAt(rib.part, 0.15 * c, false) - outer(0.15 * c, false), 2.4, 0.05);
        // At 70 % the top is cut 1.5 and the bottom 0.8.
        EXPECT_NEAR(outer(0.7 * c, true) - surfaceAt(rib.part, 0.7 * c, true), 1.5, 0.05);
        EXPECT_NEAR(surfaceAt(rib.part, 0.7 * c, false) - outer(0.7 * c, false), 0.8, 0.05);
        // Tapered notches at 40 %: the top one 5 deep from the sheeted surface, the bottom one 4 from the bare one.
        const double x = 0.4 * c, half = 3 * scale;
        // The average of the surface 1 mm either side of the notch gives the sheeted surface that
        // the notch is cut from.
        const double topBeside =
            (surfaceAt(rib.part, x - half - 1, true) + surfaceAt(rib.part, x + half + 1, true)) / 2;
        EXPECT_NEAR(topBeside - surfaceAt(rib.part, x, true), 5 * scale, 0.05) << c;
        // The bottom notch depth is measured from the bare section, not the sheeted one.
        EXPECT_NEAR(surfaceAt(rib.part, x, false) - outer(x, false), 4 * scale, 0.05) << c;
        // Just inside the notch edge the surface already equals the notch floor, so the notch is
        // as wide as 6 times scale.
        EXPECT_NEAR(surfaceAt(rib.part, x - half + 0.01, true), surfaceAt(rib.part, x, true), 1e-6); // width 6 * scale
        // Diamond leading-edge stock: a V let into the nose to half its diagonal; the rib ends 10 short of the chord.
        double front = INFINITY, back = -INFINITY;
        for (const Point2& p : rib.part.front())
            front = std::min(front, p.x), back = std::max(back, p.x);
        // The trailing-edge stock width of 10 is taken off the back of the rib.
        EXPECT_NEAR(back, c - 10, 1e-6);
        // Half the diagonal of a 6 mm square: about 4.243.
        const double h = 6 * std::numbers::sqrt2 / 2;
        // On the chord line, 0.3 ahead of the V's tip lies outside the rib and 0.3 behind lies
        // inside.
        EXPECT_FALSE(InsideLoop(rib.part.front(), {h - 0.3, 0}));
        EXPECT_TRUE(InsideLoop(rib.part.front(), {h + 0.3, 0}));
        // At 0.3 ahead of the tip, a 45 degree flank reaches a height of 0.3, so y = 0.2 is in the
        // V and y = 0.5 is in the rib.
        EXPECT_FALSE(InsideLoop(rib.part.front(), {h - 0.3, 0.2})); // inside the V: its flanks run at 45 degrees
        EXPECT_TRUE(InsideLoop(rib.part.front(), {h - 0.3, 0.5}));
        // Holes: wholly inside the rib, apart from each other, behind the spar.
        ASSERT_EQ(rib.holes.size(), 2u) << c;
        for (const Loop& hole : rib.holes) {
            // The hole minus the part is empty only if the hole lies wholly inside the part.
            EXPECT_TRUE(CombineLoops({hole}, rib.part, LoopOp::Difference).empty());
            for (const Point2& p : hole)
                EXPECT_GT(p.x, x + half);
        }
        // An empty intersection means the two holes do not overlap.
        EXPECT_TRUE(CombineLoops({rib.holes[0]}, {rib.holes[1]}, LoopOp::Intersection).empty());
    }
}

TEST_F(WingRibs, EllipticAndListedStationsGiveTheirChordsAndTwists) {
    Wing w = plain("2412");
    w.planform = Wing::Planform::Elliptic, w.rootChord = 200, w.tipChord = 80, w.ribs = 5, w.washout = 2;
    std::vector<double> span;
    const std::vector<WingStation> st = WingStations(w, &span);
    ASSERT_EQ(st.size(), 5u);
    // The tip-to-root ratio is 80 / 200 = 0.4, so the last station is where sqrt(1 - eta²) = 0.4,
    // or eta ≈ 0.9165.
    const double etaMax = std::sqrt(1 - 0.4 * 0.4);
    for (size_t k = 0; k < 5; ++k) {
        // Stations are evenly spaced in eta, from 0 out to etaMax.
        const double eta = etaMax * k / 4;
        EXPECT_NEAR(st[k].chord, 200 * std::sqrt(1 - eta * eta), 1e-9);
        EXPECT_NEAR(span[k], 100 * eta, 1e-9);
        // Washout of 2 over four intervals gives 0.5 degrees per station.
        EXPECT_NEAR(st[k].twist, 0.5 * k, 1e-12);
    }
    EXPECT_DOUBLE_EQ(st.back().chord, 80);
    w.planform = Wing::Planform::List;
    // Each listed station gives its own chord and twist; the third is read back below.
    w.stations = {{250, 0}, {240, 0.5}, {200, -1}};
    const std::vector<WingRib> ribs = build(w);
    ASSERT_EQ(ribs.size(), 3u);
    EXPECT_DOUBLE_EQ(ribs[2].chord, 200);
    EXPECT_DOUBLE_EQ(ribs[2].twist, -1);
    w.planform = Wing::Planform::Elliptic, w.tipChord = 300;
    // A tip of 300 on a 200 root would need sqrt(1 - 1.5²), which has no real value, so the wing
    // is refused.
    EXPECT_FALSE(CheckWing(w).ok());
}

TEST_F(WingRibs, NoZeroAreaOrCrossingLoopOverASweepOfSectionsAndOptions) {
    const fs::path dir = fs::path(RIBCRAFT_BINARY_DIR) / "test-output" / "wing";
    fs::create_directories(dir);
    {
        // The file runs from the trailing edge over the top to the nose, then back along the
        // bottom.
        std::ofstream f(dir / "clark.dat"); // a flat-bottomed section as a coordinate file (Selig order)
        f << "flat bottom\n";
        for (int k = 40; k >= 0; --k) {
            const double x = (1 - std::cos(std::numbers::pi * k / 40)) / 2;
            // The top surface is thinned to 70 % ahead of x = 0.02.
            f << x << " " << 2 * halfThickness(0.117, x) * (x < 0.02 ? 0.7 : 1) << "\n";
        }
        // Starting at k = 1 keeps the nose point from being written twice; the bottom is nearly
        // flat at 3 % of the half-thickness.
        for (int k = 1; k <= 40; ++k) {
            const double x = (1 - std::cos(std::numbers::pi * k / 40)) / 2;
            f << x << " " << -0.03 * halfThickness(0.117, x) << "\n";
        }
    }
    int ribsChecked = 0;
    // Eight roots, three variants each, four ribs each.
    for (const char* root : {"0006", "0012", "0024", "2412", "4412", "6409", "23012", "file"})
        for (int variant = 0; variant < 3; ++variant) {
            Wing w = plain("0012");
            if (std::string(root) == "file")
                w.root = {WingSection::Kind::File, "", "clark.dat"};
            else
                w.root = {WingSection::Kind::Naca, root, ""};
            w.ribs = 4, w.tipChord = 120;
            w.skinTop = w.skinBottom = 1.5;
            w.washout = 2;
            if (variant >= 1) {
                w.spars = {{30, 6, 2, true, false}, {30, 6, 1.5, false, true}};
                w.holes = 3, w.jigFeet = true, w.chordLine = true;
                w.leStock = Wing::LeStock::Square, w.leStockSize = 5;
            }
            if (variant == 2) {
                w.tip = {WingSection::Kind::Naca, "0009", ""}, w.tipDiffers = true;
                w.skinBottom = 0.8, w.leSheetingPercent = 30, w.leSheeting = 2;
                // The flap lives in the shared state, not the wing, so it is reset right after the
                // build.
                st.FlapAngleRad = static_cast<float>(15 * std::numbers::pi / 180), st.HingeFraction = 0.75f;
                w.includeFlap = true;
                w.teStockWidth = 8;
            }
            const Result<std::vector<WingRib>> ribs = BuildWingRibs(st, w, dir.string());
            // The reset comes before the assertion, so st is cleared whatever the build returned.
            st.FlapAngleRad = 0, st.HingeFraction = 0;
            ASSERT_TRUE(ribs.ok()) << root << " " << variant << ": " << ribs.status().message();
            for (const WingRib& rib : *ribs) {
                ASSERT_EQ(rib.part.size(), 1u) << root << " " << variant;
                for (const std::vector<Loop>* set : {&rib.part, &rib.holes})
                    for (const Loop& loop : *set) {
                        // An area over 1 mm² rules out collapsed loops.
                        EXPECT_GT(std::abs(LoopArea(loop)), 1.0) << root << " " << variant << " rib " << rib.number;
                        EXPECT_FALSE(LoopSelfIntersects(loop)) << root << " " << variant << " rib " << rib.number;
                    }
                ++ribsChecked;
            }
        }
    // 8 × 3 × 4 = 96 ribs confirms no case built fewer ribs than asked.
    EXPECT_EQ(ribsChecked, 8 * 3 * 4);
}

TEST_F(WingRibs, WingFileReadsBackAsWrittenAndWhatIsNotOneIsRefused) {
    const fs::path dir = fs::path(RIBCRAFT_BINARY_DIR) / "test-output" / "wing";
    fs::create_directories(dir);
    Wing w = plain("2412", "0009");
    w.unit = RibUnit::Inches, w.rootChord = 10, w.tipChord = 6, w.planform = Wing::Planform::List;
    w.stations = {{10, 0}, {8, 1.25}, {6, 2.5}};
    w.washout = 2.5, w.chordLine = true, w.jigFeet = true, w.footClearance = 0.2, w.footWidth = 0.2;
    // In inches: 1/16 on top and 1/32 below, with 3/32 over the front quarter.
    w.skinTop = 1.0 / 16, w.skinBottom = 1.0 / 32, w.leSheetingPercent = 25, w.leSheeting = 3.0 / 32;
    w.capStripWidth = 0.25, w.capStripThickness = 1.0 / 32;
    w.spars = {{25, 0.25, 0.25, true, true, true, true}, {65, 0.125, 0.25, false, true}};
    w.leStock = Wing::LeStock::Square, w.leStockSize = 0.25, w.teStockWidth = 0.5;
    w.holes = 2, w.holeShare = 0.5, w.stockThickness = 1.0 / 16, w.includeFlap = true;
    const fs::path file = dir / "wing.json";
    ASSERT_TRUE(SaveWing(w, file.string()).ok());
    const Result<Wing> back = LoadWing(file.string());
    ASSERT_TRUE(back.ok()) << back.status().message();
    // Comparing the JSON written from both wings checks every field at once.
    EXPECT_EQ(WingToJson(*back).write(), WingToJson(w).write());

    struct Case {
        const char* text;
        const char* words;
    };
    // Each case pairs bad file contents with a phrase the load error must contain.
    for (const Case& c : {Case{"", "not a JSON document"}, Case{"{\"format\": \"ribcraft-wing\", ", "line 1"},
                          Case{"[1, 2]", "one object"}, Case{"{\"format\": \"drawing\"}", "Not a wing file"},
                          Case{R"({"format": "ribcraft-wing", "unit": "ft"})", "unit must be"},
                          Case{R"({"format": "ribcraft-wing", "ribs": 2.5})", "ribs must be a whole number"},
                          Case{R"({"format": "ribcraft-wing", "ribs": "7"})", "ribs must be a number"},
                          Case{R"({"format": "ribcraft-wing", "root_chord": 0.1})", "Root Chord must be at least"},
                          Case{R"({"format": "ribcraft-wing", "root_chord": 1e300})", "Root Chord must be at most"},
                          Case{R"({"format": "ribcraft-wing", "spars": [{"side": "left"}]})", "side must be"},
                          Case{R"({"format": "ribcraft-wing", "root": {"naca": 2412}})", "\"root\" must be"},
                          Case{R"({"format": "ribcraft-wing", "washout": 1e999})", "not a number"},
                          Case{R"({"format": "ribcraft-wing", "version": 2})", "another version"}}) {
        const fs::path bad = dir / "bad.json";
        // The temporary stream is flushed and closed at the end of this statement, before LoadWing
        // opens the file.
        std::ofstream(bad) << c.text;
        const Result<Wing> r = LoadWing(bad.string());
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_NE(r.status().message().find(c.words), std::string::npos) << r.status().message();
    }
    EXPECT_FALSE(LoadWing((dir / "missing.json").string()).ok());
    // A wing whose section file is missing cannot be drawn, and says which file.
    Wing missing = plain("2412");
    missing.root = {WingSection::Kind::File, "", "no-such-section.dat"};
    // The build must fail, and its message must name the missing section file.
    const Result<std::vector<WingRib>> none = BuildWingRibs(st, missing, dir.string());
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.status().message().find("no-such-section.dat"), std::string::npos);
}

TEST_F(WingRibs, NestedPartsStayOnTheirSheetsClearOfEachOther) {
    Wing w = plain("2412");
    w.skinTop = w.skinBottom = 1.5, w.holes = 2, w.jigFeet = true, w.washout = 2, w.ribs = 12;
    // The 4 is the gap checked below, both to the sheet edges and between parts.
    const RibSheet sheet{400, 200, 4};
    const Result<RibDrawing> d = LayOutWing(st, w, "", sheet);
    ASSERT_TRUE(d.ok()) << d.status().message();
    ASSERT_GE(d->sheets.size(), 2u);
    std::vector<std::pair<size_t, Loop>> parts; // sheet and the part grown by half the gap
    for (const RibDrawing::Rib& rib : d->ribs) {
        ASSERT_FALSE(rib.cut.empty());
        const Loop& part = rib.cut.front();
        // sheets.size() marks "on no sheet" until a sheet holds the whole part.
        size_t on = d->sheets.size();
        for (size_t s = 0; s < d->sheets.size(); ++s) {
            const Loop& sh = d->sheets[s];
            bool inside = true;
            // sh[0] and sh[2] serve as the low and high corners; every vertex must keep 4 from
            // each edge, with 1e-9 slack.
            for (const Point2& p : part)
                inside = inside && p.x >= sh[0].x + 4 - 1e-9 && p.x <= sh[2].x - 4 + 1e-9 &&
                         p.y >= sh[0].y + 4 - 1e-9 && p.y <= sh[2].y - 4 + 1e-9;
            if (inside) on = s;
        }
        ASSERT_LT(on, d->sheets.size()) << "a part is not on a sheet with its gap";
        ASSERT_EQ(rib.engraved.size(), 1u);
        // The rib's number is engraved at a point inside its own part.
        EXPECT_TRUE(InsideLoop(part, {rib.engraved[0].x, rib.engraved[0].y})); // the number is engraved inside
        parts.push_back({on, part});
    }
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j) {
            // Only parts on the same sheet are compared.
            if (parts[i].first != parts[j].first) continue;
            // Every point of one part lies at least the gap from the other.
            double gapBetween = INFINITY;
            // This measures vertices of one part against the edges of the other.
            for (const Point2& p : parts[i].second)
                gapBetween = std::min(gapBetween, DistanceToLoop(parts[j].second, p));
            EXPECT_GE(gapBetween, 4 - 1e-6) << i << " " << j;
        }
    // A sheet smaller than a rib is refused.
    const Result<RibDrawing> small = LayOutWing(st, w, "", {200, 100, 4});
    ASSERT_FALSE(small.ok());
    // Both sides of the sheet size appear in the message with one decimal.
    EXPECT_NE(small.status().message().find("does not fit on a sheet of 200.0 x 100.0 mm."), std::string::npos)
        << small.status().message();
}

TEST_F(WingRibs, LaserFilesCutInRedEngraveInBlueAndReadBackAtTrueSize) {
    const fs::path dir = fs::path(RIBCRAFT_BINARY_DIR) / "test-output" / "wing";
    fs::create_directories(dir);
    Wing w = plain("2412");
    w.ribs = 3, w.skinTop = w.skinBottom = 1.5, w.holes = 2, w.chordLine = true, w.washout = 2;
    w.spars = {{30, 6, 6, true, false}};
    const fs::path svg = dir / "wing.svg", dxf = dir / "wing.dxf";
    // The same wing is written as SVG (true) and as DXF (false).
    ASSERT_TRUE(ExportWing(st, w, "", svg.string(), true).ok());
    ASSERT_TRUE(ExportWing(st, w, "", dxf.string(), false).ok());
    std::ifstream in(svg);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Result<RibDrawing> d = LayOutWing(st, w);
    ASSERT_TRUE(d.ok());
    // 1 mm in the file is 1 mm on the bed: the size in mm equals the view box.
    char size[200];
    // The expected header is built with the same number format the file uses.
    std::snprintf(size, sizeof size, "width=\"%smm\" height=\"%smm\" viewBox=\"0 0 %s %s\"",
                  FormatNumber(d->width, "0.0#####").c_str(), FormatNumber(d->height, "0.0#####").c_str(),
                  FormatNumber(d->width, "0.0#####").c_str(), FormatNumber(d->height, "0.0#####").c_str());
    EXPECT_NE(text.find(size), std::string::npos) << text.substr(0, 400);
    EXPECT_NE(
        text.find("<g id=\"cut\" inkscape:groupmode=\"layer\" inkscape:label=\"cut\" fill=\"none\" stroke=\"#ff0000\""),
        std::string::npos);
    EXPECT_NE(text.find("<g id=\"engrave\" inkscape:groupmode=\"layer\" inkscape:label=\"engrave\" fill=\"none\" "
                        "stroke=\"#0000ff\""),
              std::string::npos);
    // The text expected on the second of the three ribs.
    EXPECT_NE(text.find(">#2 50%</text>"), std::string::npos);
    // The DXF check needs python3 with ezdxf; without it the rest of the test is skipped.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    const fs::path script = dir / "check_wing.py";
    // The script reads the file's unit settings, audits it, requires closed polylines on the cut
    // layer, and prints the cut count and each engraved line's angle.
    std::ofstream(script) << R"(import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
assert doc.units == 4 and doc.header['$INSUNITS'] == 4
assert not doc.audit().has_errors
cut = [e for e in doc.modelspace() if e.dxf.layer == 'cut']
assert all(e.dxftype() == 'LWPOLYLINE' and e.closed for e in cut)
lines = [e for e in doc.modelspace() if e.dxf.layer == 'engrave' and e.dxftype() == 'LWPOLYLINE']
angles = []
for e in lines:
    (x0, y0), (x1, y1) = [p[:2] for p in e.get_points('xy')]
    angles.append(round(math.degrees(math.atan2(y1 - y0, x1 - x0)), 6))
print(len(cut), angles)
)";
    const fs::path out = dir / "check_wing.txt";
    // The script's output and errors both go to the text file, so a failure can show them.
    const int rc = std::system(
        ("/usr/bin/python3 '" + script.string() + "' '" + dxf.string() + "' > '" + out.string() + "' 2>&1").c_str());
    std::ifstream result(out);
    const std::string printed((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    // A non-zero exit reports what the script printed.
    EXPECT_EQ(rc, 0) << printed;
    // Three parts and two holes each; the chord lines at 0, 1 and 2 degrees.
    EXPECT_EQ(printed, "9 [0.0, 1.0, 2.0]\n");
}

} // namespace
} // namespace ribcraft
