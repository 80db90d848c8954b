// SPDX-License-Identifier: MIT
// Rib files for cutters: NACA 2412, root 10 in, tip 6 in, 5 ribs, skin 1/16 in,
// laid out, written as DXF and read back with ezdxf, and as SVG (rasterised
// by the batch tests); bad values leave no file behind.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "app/Recompute.h"
#include "app/RibExport.h"
#include "geometry/RibGeometry.h"
#include "io/NumberFormat.h"

namespace ribcraft {
namespace {

namespace fs = std::filesystem;

// Fixture for every rib test: each one gets its own SharedState holding a solved NACA 2412 at zero
// angle, plus an output folder under the build tree that the export tests write into.
struct RibExport : ::testing::Test {
    // The state the ribs are laid out from; tests that change the section or the flap recompute it
    // before laying out.
    SharedState st;
    fs::path dir;
    // The section is recomputed here, before any test lays out ribs from it. An ASSERT failure in
    // SetUp ends the test before its body runs.
    void SetUp() override {
        st.SectionName = "2412";
        st.AngleText = "0";
        // The type is the digit count of the name, the same rule the section sweep below uses.
        st.AirfoilType = 4;
        ASSERT_TRUE(RecomputeForRedraw(st).ok());
        dir = fs::path(RIBCRAFT_BINARY_DIR) / "test-output" / "ribs";
        // Does nothing when the folder already exists, so reruns and tests share it.
        fs::create_directories(dir);
    }
    // The wing from the file's header. The label test shows the default unit is inches, and the
    // chords go linearly from root to tip: 10, 9, 8, 7, 6 for five ribs.
    static RibJob wing() {
        RibJob job;
        job.RootChord = 10, job.TipChord = 6, job.Ribs = 5, job.SkinThickness = 1.0 / 16;
        return job;
    }
    // Reads a whole file byte for byte. A file that cannot be opened gives an empty string rather
    // than an error.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs a shell command, returning its exit code and its output.
    std::pair<int, std::string> run(const std::string& command) const {
        // Output goes to a file in the test folder because std::system returns only the status.
        const fs::path out = dir / "command-output.txt";
        // Both stdout and stderr are captured, so a failing script's assertion text reaches the
        // test message.
        const int rc = std::system((command + " > '" + out.string() + "' 2>&1").c_str());
        return {rc, read(out)};
    }
};

TEST_F(RibExport, LayoutGivesEveryRibItsChordAndItsOwnPlaceOnTheSheet) {
    RibJob job = wing();
    // Notch fields, as the later tests use them: position in % of chord, width, depth, top,
    // bottom.
    job.Notches = {{30, 0.25, 0.25, true, true}};
    const Result<RibDrawing> d = LayOutRibs(st, job);
    ASSERT_TRUE(d.ok()) << d.status().message();
    ASSERT_EQ(d->ribs.size(), 5u);
    // Y grows upward and ribs stack downward from the top of the sheet. Starting at the sheet
    // height makes the first label only need to fit on the sheet.
    double previousBottom = d->height;
    for (size_t k = 0; k < d->ribs.size(); ++k) {
        const RibDrawing::Rib& rib = d->ribs[k];
        ASSERT_EQ(rib.outline.size(), 1u);
        ASSERT_EQ(rib.inset.size(), 1u);
        // Bounding box of the rib's outer outline.
        double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
        for (const Point2& p : rib.outline.front())
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y),
            ymax = std::max(ymax, p.y);
        // Chords 10, 9, 8, 7, 6: the cambered section's nose stands 3e-5 of the chord ahead of its mean line.
        EXPECT_NEAR(xmax - xmin, 10 - k, 5e-5 * (10 - k));
        // One under the other: the label above the rib, both below the previous rib, all on the sheet.
        EXPECT_LT(rib.label.y + rib.label.height, previousBottom);
        EXPECT_LT(ymax, rib.label.y);
        EXPECT_GT(xmin, 0);
        EXPECT_LT(xmax, d->width);
        EXPECT_GT(ymin, 0);
        // The next rib's label must lie below this rib's lowest point.
        previousBottom = ymin;
        EXPECT_FALSE(LoopSelfIntersects(rib.outline.front()));
        EXPECT_FALSE(LoopSelfIntersects(rib.inset.front()));
        // The notches are in both outlines: top and bottom, 0.25 wide, at 30 % of the chord from
        // the mean line's start, which lies one chord ahead of the trailing edge.
        const double x0 = xmax - (10 - k);
        for (const Loop* loop : {&rib.outline.front(), &rib.inset.front()}) {
            int corners = 0;
            for (const Point2& p : *loop)
                corners += std::abs(p.x - (x0 + 0.3 * (10 - k) - 0.125)) < 1e-7 ||
                           std::abs(p.x - (x0 + 0.3 * (10 - k) + 0.125)) < 1e-7;
            EXPECT_GE(corners, 8) << k; // two floor corners and two surface points per notch
        }
    }
    // Rib #3 of 5 sits at (3 - 1) / (5 - 1) = 50 % of the span, with chord 8.
    EXPECT_EQ(d->ribs[2].label.text, "2412 Airfoil #3: chord = 8.00 in.;  span location = 50.0 %");
}

TEST_F(RibExport, DxfSaysItsUnitsAndReadsBackAtTrueSizeWithClosedCleanPolylines) {
    // The check needs an outside Python package, so without it the test is skipped rather than
    // failed.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3 with ezdxf is not installed";
    RibJob job = wing();
    job.Unit = RibUnit::Millimetres;
    // 254 mm and 152.4 mm are the 10 in and 6 in wing; each chord step is 25.4 mm.
    job.RootChord = 254, job.TipChord = 152.4, job.SkinThickness = 1.5;
    job.Notches = {{25, 6, 6, true, false}};
    const fs::path file = dir / "wing.dxf";
    ASSERT_TRUE(ExportRibs(st, job, file.string()).ok());
    const fs::path script = dir / "check_dxf.py";
    // The same wing in inches: a reader that honours the file's units sees the same sizes in millimetres.
    RibJob inches = job;
    inches.Unit = RibUnit::Inches;
    // The same geometry divided by 25.4, so both files must read back as identical millimetre
    // sizes.
    inches.RootChord = 10, inches.TipChord = 6, inches.SkinThickness = 1.5 / 25.4;
    inches.Notches = {{25, 6 / 25.4, 6 / 25.4, true, false}};
    const fs::path inchFile = dir / "wing-in.dxf";
    ASSERT_TRUE(ExportRibs(st, inches, inchFile.string()).ok());
    // The temporary stream is flushed and closed at the end of this statement, before the script
    // runs. Unit code 4 is millimetres and 1 is inches, following the DXF $INSUNITS convention.
    // The script checks, for each file in turn: version, units, a clean audit, the three layers,
    // closed polylines with area over 1 mm² and no crossing non-adjacent segments, five polylines
    // per layer and five labels, and the chords in mm.
    std::ofstream(script) << R"(import sys, ezdxf
from ezdxf import units
for path, code in ((sys.argv[1], 4), (sys.argv[2], 1)):
    doc = ezdxf.readfile(path)
    assert doc.dxfversion == 'AC1015', doc.dxfversion
    assert doc.header['$INSUNITS'] == code and doc.units == code, (path, doc.header['$INSUNITS'])
    auditor = doc.audit()
    assert not auditor.has_errors, [str(e.message) for e in auditor.errors]
    to_mm = units.conversion_factor(doc.units, units.MM)
    assert {'outline', 'inset', 'labels'} <= {l.dxf.name for l in doc.layers}
    msp = doc.modelspace()
    def crosses(p, q, r, s):
        d = (q[0] - p[0]) * (s[1] - r[1]) - (q[1] - p[1]) * (s[0] - r[0])
        if d == 0: return False
        t = ((r[0] - p[0]) * (s[1] - r[1]) - (r[1] - p[1]) * (s[0] - r[0])) / d
        u = ((r[0] - p[0]) * (q[1] - p[1]) - (r[1] - p[1]) * (q[0] - p[0])) / d
        return 0 <= t <= 1 and 0 <= u <= 1
    counts = {}
    chords = []
    for e in msp:
        layer = e.dxf.layer
        counts[(e.dxftype(), layer)] = counts.get((e.dxftype(), layer), 0) + 1
        if e.dxftype() != 'LWPOLYLINE': continue
        assert e.closed, layer
        pts = [(x * to_mm, y * to_mm) for x, y in e.get_points('xy')]
        n = len(pts)
        area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n)) / 2
        assert abs(area) > 1, (layer, area)
        for i in range(n):
            for j in range(i + 2, n):
                if i == 0 and j == n - 1: continue
                assert not crosses(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]), (layer, i, j)
        if layer == 'outline':
            xs = [p[0] for p in pts]
            chords.append(max(xs) - min(xs))
    assert counts == {('LWPOLYLINE', 'outline'): 5, ('LWPOLYLINE', 'inset'): 5, ('TEXT', 'labels'): 5}, counts
    for got, want in zip(chords, [254, 228.6, 203.2, 177.8, 152.4]):
        assert abs(got - want) < 0.01, (path, got, want)
    print('ok', len(chords))
)";
    // The millimetre file is passed first and the inch file second, matching the order of codes 4
    // and 1 in the script.
    const auto [rc, out] =
        run("/usr/bin/python3 '" + script.string() + "' '" + file.string() + "' '" + inchFile.string() + "'");
    EXPECT_EQ(rc, 0) << out;
    // One "ok 5" per file, so both files passed with five outline chords each.
    EXPECT_NE(out.find("ok 5\nok 5"), std::string::npos) << out;
}

TEST_F(RibExport, SvgCarriesItsRealUnits) {
    const fs::path file = dir / "wing.svg";
    RibJob job = wing();
    job.Svg = true;
    // One rib is enough to check the header.
    job.Ribs = 1;
    ASSERT_TRUE(ExportRibs(st, job, file.string()).ok());
    const std::string svg = read(file);
    // The layout is redone to learn the sheet size, formatted as the file must write it for the
    // strings to match.
    const Result<RibDrawing> d = LayOutRibs(st, job);
    ASSERT_TRUE(d.ok());
    // width and height carry the unit; the view box is in the same unit.
    const std::string size = "width=\"" + FormatNumber(d->width, "0.0#####") + "in\" height=\"" +
                             FormatNumber(d->height, "0.0#####") + "in\"";
    EXPECT_NE(svg.find(size), std::string::npos) << svg.substr(0, 400);
    EXPECT_NE(svg.find("viewBox=\"0 0 " + FormatNumber(d->width, "0.0#####") + " "), std::string::npos);
}

TEST_F(RibExport, BadValuesAreRefusedWithAClearMessageAndLeaveNoFile) {
    struct Case {
        std::vector<std::string> words;
        const char* message;
    };
    const std::string f = (dir / "refused.dxf").string();
    // Removes any file left by an earlier run, so the existence checks below test only this run.
    fs::remove(f);
    const std::vector<Case> cases = {
        {{"ribs", f, "-10", "6", "5", "0.0625"}, "Root Chord must be greater than 0."},
        {{"ribs", f, "0", "6", "5", "0.0625"}, "Root Chord must be greater than 0."},
        {{"ribs", f, "10", "0", "5", "0.0625"}, "Tip Chord must be greater than 0."},
        {{"ribs", f, "ten", "6", "5", "0.0625"}, "ROOT is not a number: ten"},
        {{"ribs", f, "10", "6", "10000", "0.0625"}, "SECTIONS must be a whole number from 1 to 500: 10000"},
        {{"ribs", f, "10", "6", "2.5", "0.0625"}, "SECTIONS must be a whole number"},
        {{"ribs", f, "10", "6", "5", "-0.1"}, "Skin Thickness cannot be negative."},
        {{"ribs", f, "10", "6", "5", "0.7"}, "The skin of 0.7 in. is too thick for rib #1 (chord = 10.00 in.)."},
        {{"ribs", f, "10", "1", "5", "0.07"}, "The skin of 0.07 in. is too thick for rib #5 (chord = 1.00 in.)."},
        {{"ribs", f, "10", "6", "5", "0", "notch", "30", "0.25", "2", "top"}, "Spar notch 1 on rib #1"},
        {{"ribs", f, "10", "6", "5", "0", "notch", "0", "0.25", "0.2", "top"}, "between 0 and 100 %"},
        {{"ribs", f, "10", "6", "5", "0", "notch", "30", "0.25", "0.2", "side"}, "top, the bottom or both"},
        {{"ribs", f, "10", "6", "5", "0", "yards"}, "ribs takes FILE ROOT TIP"},
        {{"ribs", f, "1e-320", "1e-320", "5", "0"}, "Root Chord must be at least 0.0394 in."},
        {{"ribs", f, "10", "0.5", "5", "0", "mm"}, "Tip Chord must be at least 1.0 mm."},
        {{"ribs", f, "1e300", "22.8", "3", "0", "mm", "svg"}, "Root Chord must be at most 100000.0 mm."},
        {{"ribs", f, "10", "4000", "3", "0"}, "Tip Chord must be at most 3937.0079 in."},
    };
    // A parse failure's status stands for the result. Otherwise the export itself must refuse.
    // Either way no file may appear.
    for (const Case& c : cases) {
        Result<RibJob> job = ParseRibsCommand(c.words);
        // The skin cases show each rib is checked: 0.7 in fails already at rib #1 (chord 10). 0.07
        // in passes the root but fails at the 1.00 in tip, rib #5. The value 1e-320 is positive
        // yet below the 1 mm minimum, and 4000 in is above the 100000 mm limit.
        Status s = job.ok() ? ExportRibs(st, *job, f) : job.status();
        EXPECT_FALSE(s.ok()) << c.message;
        EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
        EXPECT_FALSE(fs::exists(f)) << c.message;
    }
    // A refused export keeps an earlier file as it was; a good one replaces it whole.
    std::ofstream(f) << "earlier";
    // A skin of 0.9 in is too thick for the 10 in root, so the export is refused.
    EXPECT_FALSE(ExportRibs(st, *ParseRibsCommand({"ribs", f, "10", "6", "5", "0.9"}), f).ok());
    EXPECT_EQ(read(f), "earlier");
    // The cm/svg words switch both unit and format, and the new content replaces the old entirely.
    ASSERT_TRUE(ExportRibs(st, *ParseRibsCommand({"ribs", f, "10", "6", "5", "0.0625", "cm", "svg"}), f).ok());
    EXPECT_TRUE(read(f).starts_with("<?xml"));
    // No entry named like a leftover temporary of refused.dxf may remain in the folder after the
    // two exports.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".refused")) << entry.path(); // no temporary left
    // A folder that does not exist.
    EXPECT_FALSE(ExportRibs(st, wing(), (dir / "missing" / "x.dxf").string()).ok());
    // Without a section.
    EXPECT_FALSE(ExportRibs(SharedState{}, wing(), f).ok());
}

// Extent of a rib's outline along the chord.
double chordExtent(const Loop& loop) {
    // Starting at ±infinity means the first point sets both ends. An empty loop gives -infinity.
    double lo = INFINITY, hi = -INFINITY;
    for (const Point2& p : loop)
        lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    return hi - lo;
}

// Top or bottom of a loop along the vertical through x.
double surfaceAt(const Loop& loop, double x, bool top) {
    double best = top ? -INFINITY : INFINITY;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point2 a = loop[i], b = loop[(i + 1) % loop.size()];
        // Skips edges that do not straddle x. Because the test uses <=, a vertex lying exactly at
        // x is counted through only one of its two edges. Vertical edges are always skipped, so
        // the division below never divides by zero.
        if ((a.x <= x) == (b.x <= x)) continue;
        const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        // With several crossings, keeps the highest for the top or the lowest for the bottom. If
        // nothing crosses, ±infinity is returned.
        best = top ? std::max(best, y) : std::min(best, y);
    }
    return best;
}

TEST_F(RibExport, AnalysisFlapStaysOutOfTheRibsUnlessAskedForAndThenTheLabelSaysSo) {
    // A 20 degree flap hinged at 75 % of the chord is set in the analysis state, so the plain
    // layout must ignore it.
    st.FlapAngleRad = static_cast<float>(20 * std::numbers::pi / 180), st.HingeFraction = 0.75f;
    ASSERT_TRUE(RecomputeForRedraw(st).ok());
    RibJob job = wing();
    // With no skin, the outline alone is measured, on two ribs.
    job.Unit = RibUnit::Millimetres, job.RootChord = 254, job.TipChord = 152, job.Ribs = 2, job.SkinThickness = 0;
    const Result<RibDrawing> plain = LayOutRibs(st, job);
    ASSERT_TRUE(plain.ok()) << plain.status().message();
    // The nose of 2412 stands 3e-5 of the chord ahead of the mean line: 254.008 mm.
    EXPECT_NEAR(chordExtent(plain->ribs[0].outline.front()), 254, 0.01);
    EXPECT_EQ(plain->ribs[0].label.text.find("flap"), std::string::npos);
    job.IncludeFlap = true;
    const Result<RibDrawing> flapped = LayOutRibs(st, job);
    ASSERT_TRUE(flapped.ok());
    // The tail turns about the hinge on the mean line (0.75, yc): the trailing edge, 0.25 aft and yc
    // below it, comes to 0.25 cos 20 deg - yc sin 20 deg aft of the hinge.
    const double yc = 0.02 / 0.36 * (0.2 + 0.8 * 0.75 - 0.75 * 0.75), a = 20 * std::numbers::pi / 180;
    EXPECT_NEAR(chordExtent(flapped->ribs[0].outline.front()), 254 * (0.75 + 0.25 * std::cos(a) - yc * std::sin(a)),
                0.1);
    EXPECT_NE(flapped->ribs[0].label.text.find("(flap 20.0 deg at 75 % included)"), std::string::npos)
        << flapped->ribs[0].label.text;
}

TEST_F(RibExport, OutlineFollowsTheSectionToAFiftiethOfAMillimetreWhateverThePointCount) {
    // The coarse solution must not coarsen the rib outline.
    st.SurfacePoints = 20; // `points 20`: straight panels of up to 40 mm on a 254 mm chord
    ASSERT_TRUE(RecomputeForRedraw(st).ok());
    RibJob job = wing();
    job.Unit = RibUnit::Millimetres, job.RootChord = 254, job.Ribs = 1, job.SkinThickness = 0;
    const Result<RibDrawing> d = LayOutRibs(st, job);
    ASSERT_TRUE(d.ok());
    Loop rib = d->ribs[0].outline.front();
    // Back to the section's own frame: the trailing edge at x = 254 on the chord line.
    double xmax = -INFINITY, yte = 0;
    for (const Point2& p : rib)
        if (p.x > xmax) xmax = p.x, yte = p.y;
    for (Point2& p : rib)
        p.x -= xmax - 254, p.y -= yte;
    // NACA 2412 from its published formulas (closed trailing edge).
    double worst = 0;
    for (int k = 1; k < 2000; ++k) {
        // Cosine spacing, clustered at both the nose and the tail, where curvature is highest.
        const double x = (1 - std::cos(std::numbers::pi * k / 2000)) / 2;
        const double yt =
            0.6 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
        const double yc = x < 0.4 ? 0.02 / 0.16 * (0.8 * x - x * x) : 0.02 / 0.36 * (0.2 + 0.8 * x - x * x);
        // The mean-line slope: 2m/p² · (p - x) gives 0.25 ahead of the peak, and 2m/(1-p)² gives
        // 0.02/0.18 aft of it.
        const double th = std::atan(x < 0.4 ? 0.25 * (0.4 - x) : 0.02 / 0.18 * (0.4 - x));
        for (const double sign : {1.0, -1.0})
            worst = std::max(worst, DistanceToLoop(rib, {254 * (x - sign * yt * std::sin(th)),
                                                         254 * (yc + sign * yt * std::cos(th))}));
    }
    // About a fiftieth of a millimetre, with a little slack.
    EXPECT_LT(worst, 0.021);
}

TEST_F(RibExport, NotchDepthIsMeasuredFromTheSurfaceTheSparSitsOn) {
    RibJob job = wing();
    job.Unit = RibUnit::Millimetres, job.RootChord = 254, job.Ribs = 1, job.SkinThickness = 1.5;
    for (const bool bare : {false, true}) {
        // The sixth field marks the spar as sitting on the bare outline rather than under the
        // skin.
        job.Notches = {{30, 6, 6, true, true, bare}};
        const Result<RibDrawing> d = LayOutRibs(st, job);
        ASSERT_TRUE(d.ok()) << d.status().message();
        const Loop& outer = d->ribs[0].outline.front();
        const Loop& inner = d->ribs[0].inset.front();
        double xmax = -INFINITY;
        for (const Point2& p : outer)
            xmax = std::max(xmax, p.x);
        // xmax - 254 is the leading point, so the centre is 76.2 mm aft of it.
        const double x = xmax - 254 + 0.3 * 254; // the notch's centre
        // The surfaces just beside the notch, and its floors at the centre.
        for (const bool top : {true, false}) {
            // Sampled 3.5 mm either side, just outside the 6 mm wide notch, on the surface the
            // spar rests on: the inset when sheeted, the outline when bare.
            const double beside =
                (surfaceAt(bare ? outer : inner, x - 3.5, top) + surfaceAt(bare ? outer : inner, x + 3.5, top)) / 2;
            const double floor = surfaceAt(inner, x, top);
            // The depth is 6 mm whichever surface it is measured from.
            EXPECT_NEAR(std::abs(beside - floor), 6, 0.05) << (bare ? "bare " : "sheeted ") << (top ? "top" : "bottom");
            EXPECT_NEAR(surfaceAt(outer, x, top), floor, 1e-6); // one floor for both outlines
        }
    }
    // Two notches that together leave nothing between them are refused, naming both.
    job.Notches = {{30, 6, 15, true, false}, {30, 6, 14, false, true}};
    const Result<RibDrawing> d = LayOutRibs(st, job);
    ASSERT_FALSE(d.ok());
    EXPECT_NE(d.status().message().find("Spar notches 1 (top, 15.0 mm. deep) and 2 (bottom, 14.0 mm. deep) on rib #1"),
              std::string::npos)
        << d.status().message();
    EXPECT_NE(d.status().message().find("together are deeper than the rib is thick there (27."), std::string::npos)
        << d.status().message();
}

TEST_F(RibExport, InnerOutlinesHaveNoZeroAreaOrCrossingLoopOverASweepOfSections) {
    struct Case {
        const char* name;
        double flap;
    };
    for (const Case c : {Case{"0006", 0}, Case{"0012", 0}, Case{"0024", 0}, Case{"2412", 0}, Case{"4412", 0},
                         Case{"6409", 0}, Case{"23012", 0}, Case{"4412", 20}, Case{"0012", -25}}) {
        st.SectionName = c.name;
        // The type is the digit count, 4 or 5.
        st.AirfoilType = static_cast<int>(std::string(c.name).size());
        st.FlapAngleRad = static_cast<float>(c.flap * std::numbers::pi / 180), st.HingeFraction = 0.7f;
        ASSERT_TRUE(RecomputeForRedraw(st).ok()) << c.name;
        RibJob job = wing();
        job.Unit = RibUnit::Millimetres, job.RootChord = 254, job.TipChord = 100, job.Ribs = 3;
        // The flap is taken into the ribs only when the section actually has one.
        job.IncludeFlap = c.flap != 0;
        for (const double skin : {0.8, 1.5, 3.0}) {
            job.SkinThickness = skin;
            const Result<RibDrawing> d = LayOutRibs(st, job);
            // The thin 0006 with the thick skins may be refused, but only as too thick. Any other
            // refusal fails the test.
            if (!d.ok()) {
                EXPECT_NE(d.status().message().find("too thick"), std::string::npos) << d.status().message();
                continue;
            }
            for (const RibDrawing::Rib& rib : d->ribs)
                for (const Loop& loop : rib.inset) {
                    // The area floor scales with the skin squared, so it rejects only
                    // near-degenerate loops.
                    EXPECT_GT(std::abs(LoopArea(loop)), 1e-4 * skin * skin) << c.name << " skin " << skin;
                    EXPECT_FALSE(LoopSelfIntersects(loop)) << c.name << " skin " << skin;
                    // Every vertex of every inner loop must lie inside the rib's outer outline.
                    for (const Point2& p : loop)
                        ASSERT_TRUE(InsideLoop(rib.outline.front(), p)) << c.name;
                }
        }
    }
}

TEST(RibWords, UnitsFormatsAndNotchesAreRead) {
    // An uppercase .SVG extension still selects SVG. Each notch takes five words after "notch".
    const Result<RibJob> job = ParseRibsCommand({"ribs", "w.SVG", "250", "150", "7", "1.5", "mm", "notch", "25", "6",
                                                 "4", "both", "notch", "60", "3", "3", "bottom"});
    ASSERT_TRUE(job.ok()) << job.status().message();
    EXPECT_TRUE(job->Svg);
    EXPECT_EQ(job->Unit, RibUnit::Millimetres);
    EXPECT_EQ(job->Ribs, 7);
    ASSERT_EQ(job->Notches.size(), 2u);
    EXPECT_TRUE(job->Notches[0].Top && job->Notches[0].Bottom);
    EXPECT_TRUE(!job->Notches[1].Top && job->Notches[1].Bottom);
    // Seven ribs from 250 to 150 step by 100 / 6 ≈ 16.67. Rib 4 counts from one: 250 - 3 · 16.67 =
    // 200.
    EXPECT_DOUBLE_EQ(RibChord(*job, 4), 200);
    // An explicit "dxf" word overrides the .svg extension, and "cm" sets centimetres.
    const Result<RibJob> dxf = ParseRibsCommand({"ribs", "w.svg", "10", "6", "5", "0", "dxf", "cm"});
    ASSERT_TRUE(dxf.ok());
    EXPECT_FALSE(dxf->Svg);
    EXPECT_EQ(dxf->Unit, RibUnit::Centimetres);
}

} // namespace
} // namespace ribcraft
