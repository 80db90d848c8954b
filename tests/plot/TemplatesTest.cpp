// SPDX-License-Identifier: MIT
// Printed rib templates of NACA 0012 on a recording printer whose printable
// area is 8.5 x 11 inches at 100 dpi (the recording font makes the height of
// "c" 16 pixels, 0.16 inch).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "TestSection.h"
#include "plot/RecordingSurface.h"
#include "plot/Templates.h"

namespace ribcraft {
namespace {

// A recording printer that remembers where each page begins.
class PagedPrinter : public RecordingSurface {
public:
    explicit PagedPrinter(int width = 850, int height = 1100) : RecordingSurface(width, height, true, 100) {}
    void NewPage() override {
        pageStarts.push_back(items().size());
        RecordingSurface::NewPage();
    }
    // 0-based page of the item at index i.
    int pageOf(size_t i) const {
        return static_cast<int>(std::upper_bound(pageStarts.begin(), pageStarts.end(), i) - pageStarts.begin());
    }
    std::vector<size_t> pageStarts;
};

struct Labels {
    std::vector<std::string> text;
    std::vector<double> x; // page x of the label
    std::vector<int> page;
};

Labels labelsOf(const PagedPrinter& p) {
    Labels l;
    const auto& items = p.items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != RecordingSurface::Kind::Text || !items[i].text.starts_with("|__ ")) continue;
        l.text.push_back(items[i].text);
        l.x.push_back(items[i].x1);
        l.page.push_back(p.pageOf(i));
    }
    return l;
}

// Lines of a style outside the calibration band at the right of the page.
std::vector<RecordingSurface::Item> linesOfStyle(const PagedPrinter& p, int style) {
    const double band = p.ScaleWidth() - CalibrationBand(p.ScaleMode() == ScaleCentimetres);
    std::vector<RecordingSurface::Item> out;
    for (const auto& it : p.lines())
        if (it.pen.style == style && std::min(it.x1, it.x2) < band) out.push_back(it);
    return out;
}

struct Range {
    double lo = std::numeric_limits<double>::infinity(), hi = -std::numeric_limits<double>::infinity();
    void add(double v) { lo = std::min(lo, v), hi = std::max(hi, v); }
};

// Half thickness of NACA 00xx with the closed trailing edge, at unit chord.
double halfThickness(double t, double x) {
    return 5 * t * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

// Thickness of NACA 0012 at unit chord (its largest, near 30 % of the chord).
double sectionThickness() {
    double most = 0;
    for (int k = 0; k <= 100000; ++k)
        most = std::max(most, 2 * halfThickness(0.12, k / 100000.0));
    return most;
}

const double Thickness = sectionThickness();
constexpr double C = 0.16; // height of "c" in inches on the recording printer
// The drawn outline's corners lie on the curve and its chords within 0.02 mm of it, so a
// template is up to twice that narrower than the section is thick.
constexpr double Narrower = 0.04 / 25.4;
constexpr double Overlap = 0.5, Step = 11 - Overlap; // of strips along the chord, inches

struct Templates : ::testing::Test {
    SharedState st;
    void SetUp() override {
        // A solved state of the default section, NACA 0012; the analysis outline is not what is printed.
        test::FillEllipse(st, 30, 0.3);
        st.SectionName = "0012";
    }
    TemplateJob job(double root, double tip, double sections, double skin = 0) const {
        TemplateJob j;
        j.RootChord = root, j.TipChord = tip, j.Sections = sections, j.SkinThickness = skin;
        return j;
    }
};

TEST_F(Templates, OneSectionOfSixInchesPrintsOneTemplateAtTrueSizeWithTheExactLabel) {
    PagedPrinter p;
    const CommandResult r = PrintTemplates(p, st, job(6, 6, 1));
    ASSERT_TRUE(r.ok()) << r.message();
    EXPECT_EQ(p.pageCount(), 1);
    const Labels l = labelsOf(p);
    ASSERT_EQ(l.text.size(), 1u);
    EXPECT_EQ(l.text[0], "|__ 0012 Airfoil #1: chord = 6.00 in.;  span location = 0.0 %  Page 1");
    EXPECT_NEAR(l.x[0], C, 1e-12);
    const auto* label = p.findText(l.text[0]);
    EXPECT_EQ(label->font.angle, -90);
    EXPECT_NEAR(label->font.pixelHeight, -8.0 * 20 / 14.4, 1e-9); // 8 points at 100 dpi

    // The solid outline: the chord runs down the page from 0 to 6 inches, the
    // thickness across it, starting 1.5 text heights from the left edge.
    Range down, across;
    const auto solid = linesOfStyle(p, DrawSolid);
    ASSERT_GT(solid.size(), 40u);
    for (const auto& ln : solid) {
        down.add(ln.y1), down.add(ln.y2);
        across.add(ln.x1), across.add(ln.x2);
        EXPECT_EQ(ln.pen.color, QBColor(0));
    }
    EXPECT_NEAR(down.lo, 0, 1e-9);
    EXPECT_NEAR(down.hi, 6, 1e-9);
    EXPECT_NEAR(across.lo, 1.5 * C, 1e-9);
    EXPECT_NEAR(across.hi - across.lo, 6 * Thickness, Narrower);
    // The loop is closed: the last segment ends where the first begins.
    EXPECT_DOUBLE_EQ(solid.back().x2, solid.front().x1);
    EXPECT_DOUBLE_EQ(solid.back().y2, solid.front().y1);
    EXPECT_EQ(linesOfStyle(p, DrawDash).size(), solid.size());
}

TEST_F(Templates, TaperedWingGivesLinearChordsSpanStationsAndStackedTemplates) {
    PagedPrinter p;
    ASSERT_TRUE(PrintTemplates(p, st, job(10, 5, 3)).ok());
    const Labels l = labelsOf(p);
    ASSERT_EQ(l.text.size(), 3u);
    EXPECT_EQ(l.text[0], "|__ 0012 Airfoil #1: chord = 10.00 in.;  span location = 0.0 %  Page 1");
    EXPECT_EQ(l.text[1], "|__ 0012 Airfoil #2: chord = 7.50 in.;  span location = 50.0 %  Page 1");
    EXPECT_EQ(l.text[2], "|__ 0012 Airfoil #3: chord = 5.00 in.;  span location = 100.0 %  Page 1");
    EXPECT_EQ(p.pageCount(), 1);
    // Each template's band starts after the previous one's thickness plus the 0.25 in gap.
    EXPECT_NEAR(l.x[1] - l.x[0], 10 * Thickness + 0.25, Narrower);
    EXPECT_NEAR(l.x[2] - l.x[1], 7.5 * Thickness + 0.25, Narrower);
    EXPECT_DOUBLE_EQ(TemplateChord(10, 5, 3, 2), 7.5);
    EXPECT_DOUBLE_EQ(TemplateChord(10, 5, 1, 1), 10);
    EXPECT_DOUBLE_EQ(TemplateSpan(4, 2), 100.0 / 3);
}

TEST_F(Templates, RootLongerThanThePageIsPrintedInOverlappingStripsWithLabelsOnlyWhereTheRibIs) {
    PagedPrinter p;
    const double root = 25; // 11 in, then 10.5 in a strip: 3 strips; the 20-in tip needs 2
    ASSERT_TRUE(PrintTemplates(p, st, job(root, 20, 2)).ok());
    EXPECT_EQ(p.pageCount(), 3);
    const Labels l = labelsOf(p);
    ASSERT_EQ(l.text.size(), 5u); // the third strip holds the root rib only
    const std::vector<int> pages = {0, 0, 1, 1, 2};
    for (size_t k = 0; k < l.text.size(); ++k) {
        EXPECT_EQ(l.page[k], pages[k]);
        EXPECT_TRUE(l.text[k].ends_with(" %  Page " + std::to_string(pages[k] + 1))) << l.text[k];
    }
    EXPECT_TRUE(l.text[4].starts_with("|__ 0012 Airfoil #1:")) << l.text[4];
    // Strip p shows the root's chord from p * 10.5 in, cut off at the edge of the printable area.
    const auto& items = p.items();
    std::vector<Range> drawn(3);
    const double rootRight = 1.5 * C + 25 * Thickness; // right edge of the root's outline
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.kind != RecordingSurface::Kind::Line || it.pen.style != DrawSolid) continue;
        if (std::max(it.x1, it.x2) > rootRight + 1e-6 || std::min(it.x1, it.x2) < 1.5 * C - 1e-6) continue;
        drawn[static_cast<size_t>(p.pageOf(i))].add(it.y1), drawn[static_cast<size_t>(p.pageOf(i))].add(it.y2);
    }
    for (int strip = 0; strip < 3; ++strip) {
        EXPECT_NEAR(drawn[strip].lo, 0, 1e-6) << strip;
        EXPECT_NEAR(drawn[strip].hi, std::min(11.0, root - Step * strip), 1e-6) << strip;
    }
}

TEST_F(Templates, ChordOfExactlyOnePageIsOnePage) {
    for (const double chord : {11.0, 10.99}) {
        PagedPrinter p;
        ASSERT_TRUE(PrintTemplates(p, st, job(chord, chord, 1)).ok());
        EXPECT_EQ(p.pageCount(), 1) << chord;
        EXPECT_EQ(labelsOf(p).text.size(), 1u) << chord;
    }
    PagedPrinter longer;
    ASSERT_TRUE(PrintTemplates(longer, st, job(11.01, 11.01, 1)).ok());
    EXPECT_EQ(longer.pageCount(), 2);
}

TEST_F(Templates, FullRowContinuesOnANewPageWithoutBlankPages) {
    PagedPrinter p;
    const int n = 10;
    ASSERT_TRUE(PrintTemplates(p, st, job(6, 6, n)).ok());
    // A template of chord c takes c t + 0.25 in of the row; the next one fits when its label column,
    // outline and join marks (1.75 text heights + c t + 0.15) end before the 1-in band of the bar.
    auto fullAfter = [](double chord) {
        int k = 1;
        while (k * (chord * Thickness + 0.25) + 1.75 * C + chord * Thickness + 0.15 <= 8.5 - 1)
            ++k;
        return k;
    };
    const double step = 6 * Thickness + 0.25; // within the 0.02 mm the outline is drawn to
    const int perPage = fullAfter(6);
    const Labels l = labelsOf(p);
    ASSERT_EQ(l.text.size(), static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(l.page[k], k / perPage);
        EXPECT_NEAR(l.x[k], (k % perPage) * step + C, (k % perPage) * Narrower);
        // "Page N" is the sheet the label is printed on.
        EXPECT_TRUE(l.text[k].ends_with("Page " + std::to_string(k / perPage + 1))) << l.text[k];
    }
    EXPECT_EQ(p.pageCount(), (n + perPage - 1) / perPage);

    // A row that fills up with the last section of a strip starts no empty page.
    PagedPrinter q;
    ASSERT_TRUE(PrintTemplates(q, st, job(12, 12, fullAfter(12))).ok()); // 2 strips of one full row
    EXPECT_EQ(q.pageCount(), 2);
    for (int page : labelsOf(q).page)
        EXPECT_LT(page, 2);
}

TEST_F(Templates, CentimetresUseTheirOwnUnitTextGapAndScale) {
    PagedPrinter p;
    TemplateJob j = job(15, 10, 2);
    j.Centimetres = true;
    ASSERT_TRUE(PrintTemplates(p, st, j).ok());
    const Labels l = labelsOf(p);
    ASSERT_EQ(l.text.size(), 2u);
    EXPECT_EQ(l.text[0], "|__ 0012 Airfoil #1: chord = 15.00 cm.;  span location = 0.0 %  Page 1");
    EXPECT_EQ(l.text[1], "|__ 0012 Airfoil #2: chord = 10.00 cm.;  span location = 100.0 %  Page 1");
    EXPECT_EQ(p.ScaleMode(), ScaleCentimetres);
    EXPECT_NEAR(l.x[1] - l.x[0], 15 * Thickness + 1, 0.004); // 1 cm gap; 0.04 mm narrower at most
    Range down;
    for (const auto& ln : linesOfStyle(p, DrawSolid))
        down.add(ln.y1);
    EXPECT_NEAR(down.hi - down.lo, 15, 1e-4);
}

TEST_F(Templates, PrintedInsetRunsSkinInsideTheOutlineAndEndsBeforeTheTrailingEdge) {
    PagedPrinter p;
    const double skin = 0.2; // the 6-in section is 0.72 in thick
    ASSERT_TRUE(PrintTemplates(p, st, job(6, 6, 1, skin)).ok());
    Loop outline;
    for (const auto& ln : linesOfStyle(p, DrawSolid))
        outline.push_back({ln.x1, ln.y1});
    const auto dashed = linesOfStyle(p, DrawDash);
    ASSERT_GT(dashed.size(), 10u);
    Loop inset;
    double first = INFINITY, last = -INFINITY; // along the chord
    for (const auto& ln : dashed) {
        inset.push_back({ln.x1, ln.y1});
        EXPECT_NEAR(DistanceToLoop(outline, {ln.x1, ln.y1}), skin, 0.01 * skin);
        EXPECT_TRUE(InsideLoop(outline, {ln.x1, ln.y1}));
        first = std::min(first, ln.y1), last = std::max(last, ln.y1);
    }
    EXPECT_FALSE(LoopSelfIntersects(inset));
    // It ends near where the section is two skins thick: 6 * yt(x) = 0.2, a little further in
    // for the slope of the surface.
    auto where = [](double lo, double hi) {
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            ((6 * halfThickness(0.12, mid) > 0.2) == (6 * halfThickness(0.12, lo) > 0.2) ? lo : hi) = mid;
        }
        return 6 * lo;
    };
    EXPECT_NEAR(first, where(0, 0.3), 0.1);
    EXPECT_NEAR(last, where(0.3, 1), 0.15);
}

TEST_F(Templates, JobsThatCannotBePrintedDrawNothingAndSaySo) {
    struct Case {
        TemplateJob job;
        const char* words;
    };
    TemplateJob cm = job(6, 6, 1);
    const std::vector<Case> cases = {
        {job(6, 6, 0), "Number of Sections"},     // a count of 0, or a text that is not a number
        {job(6, 6, -2), "Number of Sections"},    //
        {job(-6, 6, 1), "negative"},              //
        {job(6, -1, 3), "negative"},              //
        {job(1000, 1000, 1), "pages"},            // 91 strips
        {job(6, 6, 100000), "pages"},             // far too many sections
        {job(std::nan(""), 6, 1), "not numbers"}, //
        {job(6, 6, 1, -0.1), "cannot be negative"},
        {job(6, 2, 3, 0.15), "The skin of 0.15 in. is too thick for Airfoil #3 (chord = 2.00 in.)"},
        {job(0, 0, 1, 0), "Root Chord must be at least 0.0394 in."}, // an empty page before
        {job(0.01, 0.01, 1, 0), "Root Chord must be at least 0.0394 in."},
        {job(6, 0.02, 2, 0), "Tip Chord must be at least 0.0394 in."},
        {job(80, 80, 1, 0), "thicker than the page is wide"},
    };
    for (const Case& c : cases) {
        PagedPrinter p;
        const CommandResult r = PrintTemplates(p, st, c.job);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.message().find(c.words), std::string::npos) << r.message();
        EXPECT_NE(r.message().find("nothing was printed"), std::string::npos) << r.message();
        EXPECT_TRUE(p.items().empty()) << r.message();
        EXPECT_EQ(p.pageCount(), 1) << r.message();
    }
    // A printer that reports no page height.
    struct Flat : PagedPrinter {
        double deviceHeight() const override { return 0; }
    } flat;
    const CommandResult r = PrintTemplates(flat, st, cm);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.message().find("printable area"), std::string::npos) << r.message();
    EXPECT_TRUE(flat.items().empty());
    // Not on a picture area, and not without a section.
    RecordingSurface screen(850, 1100, false, 100);
    EXPECT_FALSE(PrintTemplates(screen, st, cm).ok());
    EXPECT_TRUE(screen.items().empty());
    SharedState empty;
    PagedPrinter p;
    EXPECT_FALSE(PrintTemplates(p, empty, cm).ok());
    EXPECT_TRUE(p.items().empty());
}

// The bar's line and its ticks on one page: the vertical line in the band,
// and every horizontal line that ends on it.
struct Bar {
    double top = 0, bottom = 0, x = 0;
    std::vector<double> ticks; // y of each tick
};

std::vector<Bar> barsOf(const PagedPrinter& p) {
    const double band = p.ScaleWidth() - CalibrationBand(p.ScaleMode() == ScaleCentimetres);
    std::vector<Bar> bars(static_cast<size_t>(p.pageCount()));
    const auto& items = p.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        if (it.kind != RecordingSurface::Kind::Line || std::min(it.x1, it.x2) < band) continue;
        Bar& b = bars[static_cast<size_t>(p.pageOf(i))];
        if (it.x1 == it.x2) b.top = std::min(it.y1, it.y2), b.bottom = std::max(it.y1, it.y2), b.x = it.x1;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        Bar& b = bars[static_cast<size_t>(p.pageOf(i))];
        if (it.kind == RecordingSurface::Kind::Line && it.y1 == it.y2 && std::max(it.x1, it.x2) == b.x)
            b.ticks.push_back(it.y1);
    }
    return bars;
}

TEST_F(Templates, EveryPageCarriesATrueLengthCalibrationBarWithItsWords) {
    for (const bool cm : {false, true}) {
        PagedPrinter p;
        TemplateJob j = cm ? job(60, 60, 12) : job(25, 25, 12); // several strips and full rows
        j.Centimetres = cm;
        ASSERT_TRUE(PrintTemplates(p, st, j).ok());
        ASSERT_GT(p.pageCount(), 3);
        const double length = cm ? 10 : 5, step = cm ? 0.1 : 0.25;
        for (const Bar& b : barsOf(p)) {
            EXPECT_NEAR(b.bottom - b.top, length, 1e-12);
            ASSERT_EQ(b.ticks.size(), static_cast<size_t>(std::lround(length / step)) + 1);
            for (size_t k = 0; k < b.ticks.size(); ++k)
                EXPECT_NEAR(b.ticks[k] - b.top, k * step, 1e-12);
        }
        const std::string words = cm ? "Scale check: the bar from 0 to 10 must measure exactly 10 cm."
                                     : "Scale check: the bar from 0 to 5 must measure exactly 5 in.";
        int found = 0;
        for (const auto& it : p.items())
            found += it.text == words;
        EXPECT_EQ(found, p.pageCount());
    }
}

TEST_F(Templates, OverlappingStripsCarryRegistrationCrossesThatCoincideWhenTheSheetsAreLaidOver) {
    PagedPrinter p;
    ASSERT_TRUE(PrintTemplates(p, st, job(25, 15, 2)).ok()); // 3 strips; the 15-in tip needs two
    ASSERT_EQ(p.pageCount(), 3);
    std::vector<std::vector<std::string>> joins(3);
    // Centres of the crosses on each page: where a horizontal and a vertical arm meet.
    std::vector<std::vector<Point2>> crosses(3);
    const double band = p.ScaleWidth() - CalibrationBand(false);
    const auto& items = p.items();
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& it = items[i];
        const size_t page = static_cast<size_t>(p.pageOf(i));
        if (it.text.starts_with("overlap Page")) joins[page].push_back(it.text);
        if (it.kind != RecordingSurface::Kind::Line || it.y1 != it.y2 || it.x1 >= band) continue;
        for (const auto& other : items)
            if (&other != &it && other.kind == RecordingSurface::Kind::Line && other.x1 == other.x2 &&
                other.x1 == (it.x1 + it.x2) / 2 && (other.y1 + other.y2) / 2 == it.y1 &&
                std::abs(std::abs(it.x2 - it.x1) - 0.3) < 1e-9 && std::abs(std::abs(other.y2 - other.y1) - 0.3) < 1e-9)
                crosses[page].push_back({other.x1, it.y1});
    }
    EXPECT_EQ(joins[0], (std::vector<std::string>{"overlap Page 2 here", "overlap Page 2 here"}));
    EXPECT_EQ(joins[1],
              (std::vector<std::string>{"overlap Page 3 here", "overlap Page 1 here", "overlap Page 1 here"}));
    EXPECT_EQ(joins[2], (std::vector<std::string>{"overlap Page 2 here"}));
    // The crosses at the foot of a page and those at the head of the next mark the same point of the
    // chord: 10.75 in down one page is 0.25 in down the next, one step of 10.5 in further along.
    for (int page = 0; page < 2; ++page) {
        std::vector<Point2> foot, head;
        for (const Point2& c : crosses[page])
            if (c.y > 5) foot.push_back(c);
        for (const Point2& c : crosses[page + 1])
            if (c.y < 5) head.push_back(c);
        ASSERT_FALSE(foot.empty());
        ASSERT_EQ(foot.size(), head.size());
        for (size_t k = 0; k < foot.size(); ++k) {
            EXPECT_DOUBLE_EQ(foot[k].x, head[k].x);
            EXPECT_NEAR(foot[k].y - head[k].y, Step, 1e-12);
            EXPECT_NEAR(foot[k].y, 11 - Overlap / 2, 1e-12);
        }
    }
    // A chord that fits on one page has none.
    PagedPrinter q;
    ASSERT_TRUE(PrintTemplates(q, st, job(10, 6, 3)).ok());
    for (const auto& it : q.items())
        EXPECT_FALSE(it.text.starts_with("overlap")) << it.text;
}

TEST_F(Templates, NothingIsDrawnOutsideThePrintableAreaNorIntoTheCalibrationBand) {
    // Root smaller and larger than the tip, long chords in strips, full rows, both units.
    int jobs = 0;
    for (const bool cm : {false, true})
        for (const double root : {2.0, 6.0, 14.0, 30.0})
            for (const double tip : {2.0, 9.0, 24.0})
                for (const double sections : {1.0, 5.0, 13.0}) {
                    PagedPrinter p;
                    TemplateJob j = job(cm ? 2.54 * root : root, cm ? 2.54 * tip : tip, sections, cm ? 0.15 : 0.06);
                    j.Centimetres = cm;
                    const CommandResult r = PrintTemplates(p, st, j);
                    ASSERT_TRUE(r.ok()) << r.message();
                    ++jobs;
                    const double w = p.ScaleWidth(), h = p.ScaleHeight();
                    const double inch = cm ? 2.54 : 1, bandStart = w - CalibrationBand(cm), bar = w - 0.6 * inch;
                    for (const auto& it : p.items()) {
                        if (it.kind != RecordingSurface::Kind::Line) continue;
                        for (const double x : {it.x1, it.x2})
                            ASSERT_TRUE(x >= -1e-9 && x <= w + 1e-9) << root << " " << tip << " " << sections;
                        for (const double y : {it.y1, it.y2})
                            ASSERT_TRUE(y >= -1e-9 && y <= h + 1e-9) << root << " " << tip << " " << sections;
                        // Left of the band: the templates; in it: only the bar and its ticks.
                        if (std::min(it.x1, it.x2) < bandStart)
                            EXPECT_LE(std::max(it.x1, it.x2), bandStart) << root << " " << tip << " " << sections;
                        else
                            EXPECT_TRUE(it.x1 == bar || it.x2 == bar) << root << " " << tip << " " << sections;
                    }
                }
    EXPECT_EQ(jobs, 72);
}

TEST_F(Templates, AnalysisFlapIsPrintedOnlyWhenAskedForAndThenNamedInTheLabel) {
    st.FlapAngleRad = static_cast<float>(20 * std::numbers::pi / 180), st.HingeFraction = 0.75f;
    for (const bool include : {false, true}) {
        PagedPrinter p;
        TemplateJob j = job(6, 6, 1);
        j.IncludeFlap = include;
        ASSERT_TRUE(PrintTemplates(p, st, j).ok());
        Range down;
        for (const auto& ln : linesOfStyle(p, DrawSolid))
            down.add(ln.y1);
        const Labels l = labelsOf(p);
        ASSERT_EQ(l.text.size(), 1u);
        if (include) {
            EXPECT_LT(down.hi, 6 * (0.75 + 0.25 * std::cos(20 * std::numbers::pi / 180)) + 1e-3);
            EXPECT_TRUE(l.text[0].ends_with("Page 1 (flap 20.0 deg at 75 % included)")) << l.text[0];
        } else {
            EXPECT_NEAR(down.hi, 6, 1e-9);
            EXPECT_TRUE(l.text[0].ends_with("Page 1")) << l.text[0];
        }
    }
}

} // namespace
} // namespace ribcraft
