// SPDX-License-Identifier: MIT
#include "plot/Templates.h"

#include <algorithm>
#include <cmath>

#include "app/RibSection.h"
#include "app/Wing.h"
#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"
#include "plot/GraphFrame.h"
#include "plot/SurfacePlots.h"

namespace ribcraft {

namespace {

constexpr double LabelSize = 8;
constexpr double LabelAngle = -90;

// One template on the printed sheets.
struct Placement {
    int page = 0;    // 0-based page of the job
    int strip = 0;   // 0-based strip along the chord
    int section = 1; // 1-based section number
    double chord = 0;
    double left = 0; // page x where the template's band starts
};

// The pages that hold each section's strips: pageOf[section - 1][strip].
using StripPages = std::vector<std::vector<int>>;

using Printed = TemplateItem;

// The page metrics the layout needs, in the job's unit.
struct PageMetrics {
    double width = 0, height = 0; // printable area
    double textHeight = 0;        // height of "c" in the printer's font
    double gap = 0;               // space between stacked templates
    double overlap = 0;           // length of chord two consecutive strips both show
    double arm = 0;               // half the size of a registration cross
    double step() const { return height - overlap; }
    // Strips a template of this length along the chord needs; a count past the page limit is
    // given as one more than the limit (a chord of 1e300 would not fit in an int).
    int strips(double length) const {
        if (length <= height) return 1;
        const double more = std::ceil((length - height) / step() - 1e-12);
        return more < MaxTemplatePages ? 1 + static_cast<int>(more) : MaxTemplatePages + 1;
    }
};

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::string unitText(bool centimetres) {
    return centimetres ? " cm." : " in.";
}

// Checks of the values alone.
CommandResult checkValues(const RibSource& source, const TemplateJob& job) {
    if (!allFinite({job.RootChord, job.TipChord, job.SkinThickness, job.Sections}))
        return CommandResult::failure("The template dimensions are not numbers: nothing was printed.");
    if (RoundHalfEven(job.Sections) < 1)
        return CommandResult::failure("Number of Sections must be 1 or more: nothing was printed.");
    if (job.RootChord < 0 || (RoundHalfEven(job.Sections) > 1 && job.TipChord < 0))
        return CommandResult::failure("A chord cannot be negative: nothing was printed.");
    // A template is cut out by hand: a chord under a millimetre has nothing to cut.
    const double least = job.Centimetres ? 0.1 : 1 / 25.4;
    if (job.RootChord < least)
        return CommandResult::failure("Root Chord must be at least " + FormatNumber(least, "0.0###") +
                                      unitText(job.Centimetres) + ": nothing was printed.");
    if (RoundHalfEven(job.Sections) > 1 && job.TipChord < least)
        return CommandResult::failure("Tip Chord must be at least " + FormatNumber(least, "0.0###") +
                                      unitText(job.Centimetres) + ": nothing was printed.");
    if (job.SkinThickness < 0) return CommandResult::failure("Skin Thickness cannot be negative: nothing was printed.");
    if (!source.haveOutline()) return CommandResult::failure("There is no section to print: nothing was printed.");
    return {};
}

// Extent of a rib's outline: along the chord (x) and across it (y).
struct Extent {
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    double length() const { return xmax - xmin; }
    double width() const { return ymax - ymin; }
};

Extent extentOf(const Printed& p) {
    Extent e;
    for (const auto* set : {&p.solid, &p.dashed})
        for (const Loop& loop : *set)
            for (const Point2& q : loop)
                e.xmin = std::min(e.xmin, q.x), e.xmax = std::max(e.xmax, q.x), e.ymin = std::min(e.ymin, q.y),
                e.ymax = std::max(e.ymax, q.y);
    for (const auto& line : p.lines)
        for (const Point2& q : line)
            e.xmin = std::min(e.xmin, q.x), e.xmax = std::max(e.xmax, q.x), e.ymin = std::min(e.ymin, q.y),
            e.ymax = std::max(e.ymax, q.y);
    return e;
}

// Room across the page a template takes from the left of its band: the
// label column, the outline and the join marks beyond it.
double bandWidth(const Extent& e, const PageMetrics& m) {
    return 1.75 * m.textHeight + e.width() + m.arm;
}

// Lays the templates out strip by strip: each strip starts a page and holds
// every section whose chord reaches into it; a template that would run into
// the calibration band starts the next page. Stops as soon as the job needs
// more than MaxTemplatePages pages.
std::vector<Placement> layOut(const std::vector<Extent>& ribs, bool centimetres, const PageMetrics& m) {
    std::vector<Placement> out;
    const int sections = static_cast<int>(ribs.size());
    const double rowWidth = m.width - CalibrationBand(centimetres);
    int strips = 0;
    for (const Extent& e : ribs)
        strips = std::max(strips, m.strips(e.length()));
    int page = -1;
    for (int p = 0; p < strips; ++p) {
        double y = 0;
        bool pageStarted = false;
        for (int s = 1; s <= sections; ++s) {
            const Extent& e = ribs[static_cast<size_t>(s - 1)];
            if (m.strips(e.length()) <= p) continue; // nothing of this rib on this strip
            if (!pageStarted || (y > 0 && y + bandWidth(e, m) > rowWidth)) {
                if (++page >= MaxTemplatePages) return out;
                y = 0;
                pageStarted = true;
            }
            out.push_back({page, p, s, e.length(), y});
            y += e.width() + m.gap;
        }
    }
    return out;
}

// Draws a polyline in page coordinates, clipped to the printable area
// [0, width] x [0, height]: a strip shows only its own stretch of the chord.
void drawClipped(Surface& target, const std::vector<Point2>& points, int style, const PageMetrics& m) {
    const OutlineContext none;
    std::vector<double> across, down;
    auto flush = [&] {
        if (across.size() >= 2)
            DrawOutline(target, across, down, static_cast<int>(across.size()), 0, 1, style, 0, 0, 0, 0, 0, 0, none);
        across.clear(), down.clear();
    };
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Point2 a = points[i], b = points[i + 1];
        // Liang-Barsky against the page.
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double pp[4] = {-dx, dx, -dy, dy}, qq[4] = {a.x, m.width - a.x, a.y, m.height - a.y};
        double t0 = 0, t1 = 1;
        bool visible = true;
        for (int c = 0; c < 4 && visible; ++c) {
            if (pp[c] == 0) {
                visible = qq[c] >= 0;
            } else if (pp[c] < 0) {
                t0 = std::max(t0, qq[c] / pp[c]);
            } else {
                t1 = std::min(t1, qq[c] / pp[c]);
            }
        }
        if (!visible || t0 > t1) {
            flush();
            continue;
        }
        const Point2 from{a.x + t0 * dx, a.y + t0 * dy}, to{a.x + t1 * dx, a.y + t1 * dy};
        if (across.empty() || across.back() != from.x || down.back() != from.y) {
            flush();
            across.push_back(from.x), down.push_back(from.y);
        }
        across.push_back(to.x), down.push_back(to.y);
        if (t1 < 1) flush();
    }
    flush();
}

// Where a template's chord runs on from one strip to the next: a
// registration cross at both sides of its band in the middle of the stretch
// both sheets show, and the page to join written in the label column. The
// crosses of the two sheets coincide when the sheets are laid over each other.
void drawJoinMarks(Surface& target, const Placement& t, const PageMetrics& m, double across, const std::string& label,
                   const StripPages& pages, int strips) {
    const double arm = m.arm;
    const double left = t.left + std::max(1.25 * m.textHeight, arm);
    const double right = t.left + 1.75 * m.textHeight + across;
    const double oldSize = target.FontSize();
    target.SetFontSize(LabelSize);
    const double joinLength = 1.15 * target.TextWidth("overlap Page 00 here");
    const double labelLength = 1.15 * target.TextWidth(label);
    target.SetFontSize(oldSize);
    target.SetDrawStyle(DrawSolid);
    const std::vector<int>& mine = pages[static_cast<size_t>(t.section - 1)];
    auto marks = [&](double y, int otherStrip, double textY) {
        for (const double x : {left, right}) {
            target.Line(x - arm, y, x + arm, y, QBColor(0));
            target.Line(x, y - arm, x, y + arm, QBColor(0));
        }
        PrintRotated(target, "overlap Page " + std::to_string(mine[static_cast<size_t>(otherStrip)] + 1) + " here",
                     t.left + m.textHeight, textY, LabelSize, LabelAngle);
    };
    if (t.strip + 1 < strips) marks(m.height - m.overlap / 2, t.strip + 1, m.height - m.overlap - joinLength);
    if (t.strip > 0) marks(m.overlap / 2, t.strip - 1, std::max(labelLength, m.overlap) + arm);
}

// Draws one template of the layout.
void drawTemplate(Surface& target, const Printed& rib, const Placement& t, const PageMetrics& m,
                  const StripPages& pages) {
    const Extent e = extentOf(rib);
    const int strips = m.strips(e.length());
    // Across: right of the band left for the label. Down: the leading edge at
    // the top of the first strip, each strip a step further along the chord.
    const double shift = -e.ymin + 1.5 * m.textHeight;
    const double along = -e.xmin - t.strip * m.step();

    target.SetDrawStyle(DrawSolid);
    target.SetDrawWidth(1);
    const std::string label = rib.label(t.page + 1);
    PrintRotated(target, label, t.left + m.textHeight, 0, LabelSize, LabelAngle);

    auto draw = [&](const std::vector<Point2>& points, bool closed, int style) {
        std::vector<Point2> page;
        for (size_t i = 0; i < points.size() + (closed ? 1 : 0); ++i) {
            const Point2& p = points[i % points.size()];
            page.push_back({t.left + p.y + shift, p.x + along});
        }
        drawClipped(target, page, style, m);
    };
    for (const Loop& loop : rib.solid)
        if (!loop.empty()) draw(loop, true, DrawSolid);
    for (const Loop& loop : rib.dashed)
        if (!loop.empty()) draw(loop, true, DrawDash);
    for (const auto& line : rib.lines)
        if (line.size() >= 2) draw(line, false, DrawDot);
    if (strips > 1) drawJoinMarks(target, t, m, e.width(), label, pages, strips);
}

// The scale of the job's unit; every page starts with an empty label, as the
// label font is first selected on the page, and carries the calibration bar.
void startPage(Surface& target, bool centimetres) {
    target.SetScaleMode(centimetres ? ScaleCentimetres : ScaleInches);
    PrintRotated(target, "", 0, 0, LabelSize, LabelAngle);
    DrawCalibrationBar(target, centimetres, target.ScaleWidth());
}

// The page metrics of the target in the unit, or why there is no page.
Result<PageMetrics> metricsOf(Surface& target, bool centimetres) {
    target.SetScaleMode(centimetres ? ScaleCentimetres : ScaleInches);
    PageMetrics m;
    m.width = target.ScaleWidth();
    m.height = target.ScaleHeight();
    m.textHeight = target.TextHeight("c");
    m.gap = centimetres ? 1 : 0.25;
    m.overlap = centimetres ? 1.5 : 0.5;
    m.arm = centimetres ? 0.4 : 0.15;
    const bool hasArea = target.DeviceWidth() > 0 && target.DeviceHeight() > 0;
    if (!(hasArea && m.width > 0 && m.height > 2 * m.overlap && std::isfinite(m.width) && std::isfinite(m.height)))
        return Status::Error(ErrorKind::InvalidInput, "The printer has no printable area: nothing was printed.");
    return m;
}

// Prints the prepared templates: checks that every one fits across the row
// and that the pages stay within MaxTemplatePages, then draws page by page.
CommandResult printAll(Surface& target, const std::vector<Printed>& items, bool centimetres, const PageMetrics& m,
                       const std::vector<double>& chords) {
    std::vector<Extent> extents;
    const double rowWidth = m.width - CalibrationBand(centimetres);
    for (size_t i = 0; i < items.size(); ++i) {
        extents.push_back(extentOf(items[i]));
        if (bandWidth(extents.back(), m) > rowWidth)
            return CommandResult::failure("Airfoil #" + std::to_string(i + 1) +
                                          " (chord = " + FormatNumber(chords[i], "###0.00") + unitText(centimetres) +
                                          ") is thicker than the page is wide: nothing was printed.");
        if (m.strips(extents.back().length()) > MaxTemplatePages)
            return CommandResult::failure("The root chord needs more than " + std::to_string(MaxTemplatePages) +
                                          " pages: nothing was printed.");
    }
    const std::vector<Placement> layout = layOut(extents, centimetres, m);
    size_t wanted = 0;
    for (const Extent& e : extents)
        wanted += static_cast<size_t>(m.strips(e.length()));
    if (layout.size() < wanted)
        return CommandResult::failure("The templates need more than " + std::to_string(MaxTemplatePages) +
                                      " pages: nothing was printed.");
    StripPages pages(items.size());
    for (const Placement& t : layout) {
        std::vector<int>& p = pages[static_cast<size_t>(t.section - 1)];
        p.resize(std::max(p.size(), static_cast<size_t>(t.strip) + 1), 0);
        p[static_cast<size_t>(t.strip)] = t.page;
    }
    int page = 0;
    startPage(target, centimetres);
    for (const Placement& t : layout) {
        if (t.page != page) {
            target.NewPage();
            startPage(target, centimetres);
            page = t.page;
        }
        drawTemplate(target, items[static_cast<size_t>(t.section - 1)], t, m, pages);
    }
    target.EndDoc();
    return {};
}

} // namespace

double TemplateChord(double root, double tip, int sections, int s) {
    if (sections <= 1 || s <= 1) return root;
    return root + (s - 1) * (tip - root) / (sections - 1);
}

double TemplateSpan(int sections, int s) {
    return sections > 1 ? static_cast<double>(s - 1) / (sections - 1) * 100 : 0;
}

std::string TemplateLabel(const std::string& sectionName, int section, double chord, bool centimetres, double span,
                          int page) {
    return "|__ " + sectionName + " Airfoil #" + std::to_string(section) +
           ": chord = " + FormatNumber(chord, "###0.00") + unitText(centimetres) +
           ";  span location = " + FormatNumber(span, "##0.0") + " % " + " Page " + std::to_string(page);
}

Result<RibOutlines> TemplateRib(const RibSource& source, double chord, double skin, bool includeFlap,
                                bool centimetres) {
    const Result<SectionShape> shape = CurrentSectionShape(source);
    if (!shape.ok()) return shape.status();
    RibOutlines rib;
    const double tolerance = RibToleranceMm / (centimetres ? 10 : 25.4);
    rib.outline = shape->outline(chord, tolerance, includeFlap ? AnalysisFlap(source) : SectionFlap{});
    rib.inset = InnerOutline(rib.outline, skin);
    if (skin > 0 && rib.inset.empty())
        return Status::Error(ErrorKind::InvalidInput, "The skin is too thick for a rib of this chord.");
    return rib;
}

CommandResult CheckTemplateJob(const RibSource& source, const TemplateJob& job) {
    if (CommandResult r = checkValues(source, job); !r.ok()) return r;
    const int sections = RoundHalfEven(job.Sections);
    if (job.SkinThickness == 0) return {};
    // The chords run linearly, so the thinner end decides whether the skin fits every rib.
    for (const int s : {1, sections}) {
        const double c = TemplateChord(job.RootChord, job.TipChord, sections, s);
        if (!TemplateRib(source, c, job.SkinThickness, job.IncludeFlap, job.Centimetres).ok())
            return CommandResult::failure("The skin of " + FormatNumber(job.SkinThickness, "0.0###") +
                                          unitText(job.Centimetres) + " is too thick for Airfoil #" +
                                          std::to_string(s) + " (chord = " + FormatNumber(c, "###0.00") +
                                          unitText(job.Centimetres) + "): nothing was printed.");
    }
    return {};
}

double CalibrationBand(bool centimetres) {
    return centimetres ? 2.5 : 1;
}

void DrawCalibrationBar(Surface& target, bool centimetres, double pageWidth) {
    // In the page's unit: 5 in with quarter-inch ticks, or 10 cm with millimetre ticks.
    const double length = centimetres ? 10 : 5;
    const int ticksPerUnit = centimetres ? 10 : 4;
    const double top = centimetres ? 1 : 0.5;
    const double inch = centimetres ? 2.54 : 1;
    const double bar = pageWidth - 0.6 * inch;
    target.SetDrawStyle(DrawSolid);
    target.SetDrawWidth(1);
    target.Line(bar, top, bar, top + length, QBColor(0));
    const double oldSize = target.FontSize();
    target.SetFontSize(LabelSize);
    const int ticks = static_cast<int>(length) * ticksPerUnit;
    for (int k = 0; k <= ticks; ++k) {
        const double y = top + static_cast<double>(k) / ticksPerUnit;
        const bool whole = k % ticksPerUnit == 0, half = !whole && (2 * k) % ticksPerUnit == 0;
        const double tick = (whole ? 0.25 : half ? 0.15 : 0.08) * inch;
        target.Line(bar - tick, y, bar, y, QBColor(0));
        if (whole) {
            target.SetCurrentX(bar + 0.05 * inch);
            target.SetCurrentY(y - target.TextHeight("0") / 2);
            target.PrintNoNewline(std::to_string(k / ticksPerUnit));
        }
    }
    const double textHeight = target.TextHeight("c");
    target.SetFontSize(oldSize);
    const std::string words = centimetres ? "Scale check: the bar from 0 to 10 must measure exactly 10 cm."
                                          : "Scale check: the bar from 0 to 5 must measure exactly 5 in.";
    PrintRotated(target, words, pageWidth - 0.05 * inch, top, LabelSize, LabelAngle);
    PrintRotated(target, "Print at 100 % (actual size), never fit to page.", pageWidth - 0.05 * inch - 1.2 * textHeight,
                 top, LabelSize, LabelAngle);
}

namespace {

Status cancelledWork() {
    return Status::Error(ErrorKind::Cancelled, "The templates were cancelled: nothing was printed.");
}

} // namespace

Result<PreparedTemplates> PrepareTemplates(const RibSource& source, const TemplateJob& job, WorkControl* control) {
    if (CommandResult checked = checkValues(source, job); !checked.ok()) return checked.status();
    const int sections = RoundHalfEven(job.Sections);
    if (sections > MaxTemplatePages * 100)
        return Status::Error(ErrorKind::InvalidInput, "The templates need more than " +
                                                          std::to_string(MaxTemplatePages) +
                                                          " pages: nothing was printed.");
    if (CommandResult checked = CheckTemplateJob(source, job); !checked.ok()) return checked.status();
    PreparedTemplates prepared;
    prepared.centimetres = job.Centimetres;
    for (int s = 1; s <= sections; ++s) {
        if (control) {
            if (control->cancelled()) return cancelledWork();
            control->progress(s - 1, sections);
        }
        const double chord = TemplateChord(job.RootChord, job.TipChord, sections, s);
        Result<RibOutlines> rib = TemplateRib(source, chord, job.SkinThickness, job.IncludeFlap, job.Centimetres);
        if (!rib.ok()) return Status::Error(rib.status().kind(), rib.status().message() + " Nothing was printed.");
        Printed p;
        p.solid = {rib->outline};
        p.dashed = rib->inset;
        const std::string full =
            TemplateLabel(source.section.SectionName, s, chord, job.Centimetres, TemplateSpan(sections, s), 0);
        p.labelBefore = full.substr(0, full.size() - 1); // the label ends in the page number 0
        p.labelAfter = job.IncludeFlap ? FlapNote(source) : std::string();
        prepared.items.push_back(std::move(p));
        prepared.chords.push_back(chord);
    }
    if (control) control->progress(sections, sections);
    return prepared;
}

CommandResult PrintPreparedTemplates(Surface& target, const PreparedTemplates& prepared) {
    if (!target.IsPrinter()) return CommandResult::failure("Templates are printed on the printer only.");
    const Result<PageMetrics> m = metricsOf(target, prepared.centimetres);
    if (!m.ok()) return CommandResult::from(m.status());
    return printAll(target, prepared.items, prepared.centimetres, *m, prepared.chords);
}

CommandResult PrintTemplates(Surface& target, const RibSource& source, const TemplateJob& job) {
    if (!target.IsPrinter()) return CommandResult::failure("Templates are printed on the printer only.");
    if (CommandResult checked = checkValues(source, job); !checked.ok()) return checked;
    const int sections = RoundHalfEven(job.Sections);
    const Result<PageMetrics> m = metricsOf(target, job.Centimetres);
    if (!m.ok()) return CommandResult::from(m.status());

    // The longest chord decides the strips (a tip longer than the root is printed whole too).
    const double longest = sections > 1 ? std::max(job.RootChord, job.TipChord) : job.RootChord;
    if (m->strips(longest) > MaxTemplatePages)
        return CommandResult::failure("The root chord needs more than " + std::to_string(MaxTemplatePages) +
                                      " pages: nothing was printed.");
    const Result<PreparedTemplates> prepared = PrepareTemplates(source, job);
    if (!prepared.ok()) return CommandResult::from(prepared.status());
    return printAll(target, prepared->items, job.Centimetres, *m, prepared->chords);
}

Result<PreparedTemplates> PrepareWingTemplates(const RibSource& source, const Wing& wing, const std::string& folder,
                                               WorkControl* control) {
    if (control) {
        if (control->cancelled()) return cancelledWork();
        control->progress(0, 0); // the ribs come in one piece: no count to show
    }
    const Result<std::vector<WingRib>> ribs = BuildWingRibs(source, wing, folder);
    if (!ribs.ok()) return Status::Error(ribs.status().kind(), ribs.status().message() + " Nothing was printed.");
    if (control && control->cancelled()) return cancelledWork();
    if (ribs->size() > static_cast<size_t>(MaxTemplatePages) * 100)
        return Status::Error(ErrorKind::InvalidInput, "The templates need more than " +
                                                          std::to_string(MaxTemplatePages) +
                                                          " pages: nothing was printed.");
    // Inches stay inches; centimetres and millimetres print on the centimetre scale.
    PreparedTemplates prepared;
    prepared.centimetres = wing.unit != RibUnit::Inches;
    const double k = wing.unit == RibUnit::Millimetres ? 0.1 : 1;
    auto scaled = [k](std::vector<Point2> points) {
        for (Point2& p : points)
            p.x *= k, p.y *= k;
        return points;
    };
    const bool sheeting = wing.skinTop > 0 || wing.skinBottom > 0 ||
                          (wing.leSheeting > 0 && wing.leSheetingPercent > 0) ||
                          (wing.capStripWidth > 0 && wing.capStripThickness > 0) ||
                          wing.leStock != Wing::LeStock::None || wing.teStockWidth > 0;
    for (const WingRib& rib : *ribs) {
        Printed p;
        for (const Loop& loop : rib.part)
            p.solid.push_back(scaled(loop));
        for (const Loop& hole : rib.holes)
            p.solid.push_back(scaled(hole));
        if (sheeting) p.dashed.push_back(scaled(rib.outline));
        for (const auto& line : rib.marks)
            p.lines.push_back(scaled(line));
        p.labelBefore = "|__ " + rib.label + "  Page ";
        prepared.items.push_back(std::move(p));
        prepared.chords.push_back(rib.chord * k);
    }
    return prepared;
}

CommandResult PrintWingTemplates(Surface& target, const RibSource& source, const Wing& wing,
                                 const std::string& folder) {
    if (!target.IsPrinter()) return CommandResult::failure("Templates are printed on the printer only.");
    const Result<PreparedTemplates> prepared = PrepareWingTemplates(source, wing, folder);
    if (!prepared.ok()) return CommandResult::from(prepared.status());
    const Result<PageMetrics> m = metricsOf(target, prepared->centimetres);
    if (!m.ok()) return CommandResult::from(m.status());
    return printAll(target, prepared->items, prepared->centimetres, *m, prepared->chords);
}

} // namespace ribcraft
