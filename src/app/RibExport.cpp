// SPDX-License-Identifier: MIT
#include "app/RibExport.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

#include "app/RibSection.h"
#include "app/Wing.h"
#include "geometry/RibGeometry.h"
#include "io/AtomicFile.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// Every refusal is reported as invalid input carrying the given message; callers return it
// unchanged, so the text is what the user reads.
Status refused(const std::string& message) {
    return Status::Error(ErrorKind::InvalidInput, message);
}

// Sizes of the sheet in the job's unit: the label's capital height and the
// space between ribs (also the margin round the drawing).
struct SheetSizes {
    double label, gap;
};

// Inches is the fallback for any unit not named here. The millimetre sizes are ten times the
// centimetre ones, so a label 0.3 cm high is also 3 mm high.
SheetSizes sizesFor(RibUnit unit) {
    switch (unit) {
    case RibUnit::Centimetres:
        return {0.3, 0.6};
    case RibUnit::Millimetres:
        return {3, 6};
    default:
        return {0.12, 0.25};
    }
}

// Puts a space before the unit's name and a full stop after it, so a length can end a sentence of
// a message or label.
std::string unitWord(RibUnit unit) {
    return std::string(" ") + RibUnitName(unit) + ".";
}

std::string lengthText(double v, RibUnit unit) {
    return FormatNumber(v, "0.0###") + unitWord(unit);
}

// Checks run in a fixed order, and the first failure is the one reported. The !(v > 0) and !(v >=
// 0) forms also refuse NaN, because every comparison with NaN is false; the isfinite tests refuse
// infinities.
Status checkJob(const RibSource& source, const RibJob& job) {
    if (job.Ribs < 1 || job.Ribs > MaxRibs)
        return refused("Number of Ribs must be a whole number from 1 to " + std::to_string(MaxRibs) + ".");
    // The chord bounds are 1 mm and 100000 mm, expressed in the job's unit.
    const double least = MinRibChord(job.Unit);
    if (!(job.RootChord > 0) || !std::isfinite(job.RootChord)) return refused("Root Chord must be greater than 0.");
    const double most = MaxRibChord(job.Unit);
    if (job.RootChord < least) return refused("Root Chord must be at least " + lengthText(least, job.Unit));
    if (job.RootChord > most) return refused("Root Chord must be at most " + lengthText(most, job.Unit));
    // The tip chord is checked only when there are several ribs; with one rib, RibChord uses the
    // root chord alone.
    if (job.Ribs > 1 && (!(job.TipChord > 0) || !std::isfinite(job.TipChord)))
        return refused("Tip Chord must be greater than 0.");
    if (job.Ribs > 1 && job.TipChord < least)
        return refused("Tip Chord must be at least " + lengthText(least, job.Unit));
    if (job.Ribs > 1 && job.TipChord > most) return refused("Tip Chord must be at most " + lengthText(most, job.Unit));
    // A skin of 0 is allowed and means no inner outline is made.
    if (!(job.SkinThickness >= 0) || !std::isfinite(job.SkinThickness))
        return refused("Skin Thickness cannot be negative.");
    for (size_t i = 0; i < job.Notches.size(); ++i) {
        const RibNotch& n = job.Notches[i];
        const std::string which = "Spar notch " + std::to_string(i + 1);
        // The position must lie strictly inside the chord, so 0 and 100 are refused, as is NaN.
        if (!(n.PercentChord > 0 && n.PercentChord < 100))
            return refused(which + ": the position must lie between 0 and 100 % of the chord.");
        if (!(n.Width > 0) || !(n.Depth > 0) || !std::isfinite(n.Width) || !std::isfinite(n.Depth))
            return refused(which + ": width and depth must be greater than 0.");
        if (!n.Top && !n.Bottom) return refused(which + ": choose the top, the bottom or both.");
    }
    // The outline check comes last, so an invalid number is reported even when there is no
    // section.
    if (!source.haveOutline()) return refused("There is no section to export.");
    return Status::Ok();
}

// Depth of a loop along the vertical through x (0 where it does not reach).
double depthAt(const Loop& loop, double x) {
    // Walks every edge of the closed loop, with the last point joined back to the first, and keeps
    // the highest and lowest crossings of the vertical. An edge crosses only when its ends lie on
    // opposite sides of x, so b.x - a.x is never 0. With no crossings, or a single one, high > low
    // is false and the result is 0. Example: the square (0,0),(2,0),(2,1),(0,1) at x = 1 crosses
    // at y = 0 and y = 1, giving depth 1.
    double high = -INFINITY, low = INFINITY;
    for (size_t i = 0; i < loop.size(); ++i) {
        const Point2 a = loop[i], b = loop[(i + 1) % loop.size()];
        if ((a.x <= x) == (b.x <= x)) continue;
        const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
        high = std::max(high, y), low = std::min(low, y);
    }
    return high > low ? high - low : 0;
}

// The rib's outlines with its notches, before layout (chord from x = 0).
Result<RibDrawing::Rib> makeRib(const RibSource& source, const SectionShape& shape, const RibJob& job, int k) {
    const double chord = RibChord(job, k);
    const std::string unit = unitWord(job.Unit);
    const std::string name = "rib #" + std::to_string(k) + " (chord = " + FormatNumber(chord, "###0.00") + unit + ")";
    // The tolerance is a fixed length in millimetres converted to the job's unit; in inches it is
    // divided by 25.4.
    const double tolerance = RibToleranceMm / MillimetresPer(job.Unit);
    // The flap is drawn into the rib only when the job asks for it; otherwise an empty flap is
    // passed.
    Loop outline = shape.outline(chord, tolerance, job.IncludeFlap ? AnalysisFlap(source) : SectionFlap{});
    std::vector<Loop> inset;
    // When the skin is thicker than the rib leaves room for, no inner outline remains, and the rib
    // is refused rather than drawn without one.
    if (job.SkinThickness > 0) {
        inset = InnerOutline(outline, job.SkinThickness);
        if (inset.empty())
            return refused("The skin of " + FormatNumber(job.SkinThickness, "0.0###") + unit + " is too thick for " +
                           name + ".");
    }
    // Place every notch first: its floor lies its depth inside the surface the spar sits on.
    struct Placed {
        // Each placed cut keeps its notch's index and requested depth, for the messages below.
        NotchCut cut;
        size_t index;
        double depth;
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < job.Notches.size(); ++i) {
        const RibNotch& wanted = job.Notches[i];
        // Example: a notch at 25 % on a 200 chord sits at x = 50.
        const double x = wanted.PercentChord / 100 * chord;
        // A notch is measured from the inner outline when there is a skin, unless it asks for the
        // bare surface. LoopAcross gives null where no inner loop spans x, and that case is
        // refused below.
        const bool sheeted = !inset.empty() && !wanted.FromBareSurface;
        const Loop* surface = sheeted ? LoopAcross(inset, x) : &outline;
        // Each chosen side becomes its own cut, so "both" adds two entries to placed.
        for (const bool top : {true, false}) {
            if (!(top ? wanted.Top : wanted.Bottom)) continue;
            const std::string which = "Spar notch " + std::to_string(i + 1) + " on " + name + ": ";
            if (!surface)
                return refused(which + "the sheeting leaves no rib at " + FormatNumber(wanted.PercentChord, "0.#") +
                               " % of the chord.");
            const Result<NotchCut> cut = PlaceNotch(*surface, {x, wanted.Width, wanted.Depth, top});
            if (!cut.ok()) return refused(which + cut.status().message());
            placed.push_back({*cut, i, wanted.Depth});
        }
    }
    // A top and a bottom notch over the same stretch of chord must leave some rib between their floors.
    for (const Placed& a : placed)
        for (const Placed& b : placed) {
            // Only pairs of a top cut and a bottom cut whose chord ranges overlap are tested;
            // ranges that merely touch are skipped.
            if (!a.cut.top || b.cut.top || a.cut.x2 <= b.cut.x1 || b.cut.x2 <= a.cut.x1) continue;
            // The pair is refused when the top notch's floor is at or below the bottom notch's
            // floor.
            if (a.cut.floor > b.cut.floor) continue;
            // The thickness in the message is measured at the middle of the overlap. Example: cuts
            // spanning 10–20 and 12–18 are measured at x = 15.
            const double x = (std::max(a.cut.x1, b.cut.x1) + std::min(a.cut.x2, b.cut.x2)) / 2;
            const Loop* surface = !inset.empty() ? LoopAcross(inset, x) : &outline;
            // Where no inner loop spans that x, the bare outline's thickness is reported instead.
            const double depth = surface ? depthAt(*surface, x) : depthAt(outline, x);
            return refused("Spar notches " + std::to_string(a.index + 1) + " (top, " + lengthText(a.depth, job.Unit) +
                           " deep) and " + std::to_string(b.index + 1) + " (bottom, " + lengthText(b.depth, job.Unit) +
                           " deep) on " + name + " together are deeper than the rib is thick there (" +
                           lengthText(depth, job.Unit) + "): nothing would hold the rib together.");
        }
    // Cuts are made only after every notch has been placed and the pairs checked, so each notch
    // was placed against the uncut surface. Each cut is applied to the outline and to every inner
    // loop alike.
    for (const Placed& p : placed) {
        const std::string which = "Spar notch " + std::to_string(p.index + 1) + " on " + name + ": ";
        Result<Loop> cutOutline = CutNotch(outline, p.cut);
        if (!cutOutline.ok()) return refused(which + cutOutline.status().message());
        outline = std::move(cutOutline).value();
        for (Loop& loop : inset) {
            Result<Loop> cutLoop = CutNotch(loop, p.cut);
            if (!cutLoop.ok()) return refused(which + cutLoop.status().message());
            loop = std::move(cutLoop).value();
        }
    }
    RibDrawing::Rib rib;
    rib.outline = {std::move(outline)};
    rib.inset = std::move(inset);
    // The station as a percentage of the span, with the first rib at 0 and the last at 100.
    // Example: 5 ribs, k = 3 gives 100 · 2 / 4 = 50 %.
    const double span = job.Ribs > 1 ? 100.0 * (k - 1) / (job.Ribs - 1) : 0;
    rib.label.text = source.section.SectionName + " Airfoil #" + std::to_string(k) +
                     ": chord = " + FormatNumber(chord, "###0.00") + unit +
                     ";  span location = " + FormatNumber(span, "##0.0") + " %" +
                     (job.IncludeFlap ? FlapNote(source) : std::string());
    return rib;
}

void shift(std::vector<Loop>& loops, double dx, double dy) {
    for (Loop& loop : loops)
        for (Point2& p : loop)
            p.x += dx, p.y += dy;
}

} // namespace

// Chords taper linearly from root to tip. Example: root 200, tip 100, 5 ribs, k = 3 gives 200 + 2
// · (−100) / 4 = 150. A single rib returns the root chord, which avoids dividing by zero.
double RibChord(const RibJob& job, int k) {
    if (job.Ribs <= 1 || k <= 1) return job.RootChord;
    return job.RootChord + (k - 1) * (job.TipChord - job.RootChord) / (job.Ribs - 1);
}

double MillimetresPer(RibUnit unit) {
    // Any unit other than inches and centimetres counts as millimetres.
    return unit == RibUnit::Inches ? 25.4 : unit == RibUnit::Centimetres ? 10 : 1;
}

double MinRibChord(RibUnit unit) {
    return 1 / MillimetresPer(unit);
}

double MaxRibChord(RibUnit unit) {
    return 1e5 / MillimetresPer(unit);
}

Result<RibDrawing> LayOutRibs(const RibSource& source, const RibJob& job) {
    // The job is checked before any rib is made, so makeRib can rely on valid chords and notches.
    if (Status s = checkJob(source, job); !s.ok()) return s;
    const Result<SectionShape> shape = CurrentSectionShape(source);
    if (!shape.ok()) return shape.status();
    const SheetSizes size = sizesFor(job.Unit);
    RibDrawing d;
    d.unit = job.Unit;
    // From the top down: each rib's label, then the rib, then the gap; y is
    // negative while laying out and shifted up at the end.
    double cursor = -size.gap, right = 0;
    for (int k = 1; k <= job.Ribs; ++k) {
        Result<RibDrawing::Rib> made = makeRib(source, *shape, job, k);
        if (!made.ok()) return made.status();
        RibDrawing::Rib rib = std::move(made).value();
        double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
        // The bounding box comes from the single outer loop that makeRib stores; the inner loops
        // lie inside it.
        for (const Point2& p : rib.outline.front())
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y),
            ymax = std::max(ymax, p.y);
        rib.label.height = size.label;
        rib.label.x = size.gap;
        // The label sits one label height below the cursor, and the rib's top 1.8 label heights
        // below it. Example in millimetres: with the cursor at −6, the label is at −9 and the
        // rib's top at −11.4; a rib 20 deep moves the cursor to −11.4 − 20 − 6 = −37.4.
        rib.label.y = cursor - size.label;
        const double top = cursor - 1.8 * size.label;
        const double dx = size.gap - xmin, dy = top - ymax;
        shift(rib.outline, dx, dy);
        shift(rib.inset, dx, dy);
        cursor = top - (ymax - ymin) - size.gap;
        // Capitals of height h in a sans-serif face average about 0.8 h a character.
        const double labelWidth = 0.8 * size.label * static_cast<double>(rib.label.text.size());
        // The sheet is as wide as the widest rib or estimated label, plus the left margin.
        right = std::max({right, size.gap + (xmax - xmin), size.gap + labelWidth});
        d.ribs.push_back(std::move(rib));
    }
    // A right margin is added, and the last gap serves as the bottom margin. Moving everything up
    // by the height then puts every y between 0 and the height.
    d.width = right + size.gap;
    d.height = -cursor;
    for (RibDrawing::Rib& rib : d.ribs) {
        shift(rib.outline, 0, d.height);
        shift(rib.inset, 0, d.height);
        rib.label.y += d.height;
    }
    return d;
}

Status ExportRibs(const RibSource& source, const RibJob& job, const std::string& path) {
    const Result<RibDrawing> drawing = LayOutRibs(source, job);
    if (!drawing.ok()) return drawing.status();
    // Nothing is written unless the whole layout succeeded; the job chooses SVG or DXF.
    return WriteFileAtomically(path, job.Svg ? RibSvgText(*drawing) : RibDxfText(*drawing));
}

namespace {

// An empty box holds inverted infinities, so any first point sets all four bounds.
struct Box {
    double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
    void add(Point2 p) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x), ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
};

// The box covers the outline, the cut loops and the marks, but not the inner loops or any text.
Box boxOf(const RibDrawing::Rib& rib) {
    Box b;
    for (const auto* set : {&rib.outline, &rib.cut})
        for (const Loop& loop : *set)
            for (const Point2& p : loop)
                b.add(p);
    for (const auto& line : rib.lines)
        for (const Point2& p : line)
            b.add(p);
    return b;
}

// Moves every geometric part together with its label and engraved texts, so they keep their places
// relative to the part.
void move(RibDrawing::Rib& rib, double dx, double dy) {
    shift(rib.outline, dx, dy);
    shift(rib.inset, dx, dy);
    shift(rib.cut, dx, dy);
    for (auto& line : rib.lines)
        for (Point2& p : line)
            p.x += dx, p.y += dy;
    rib.label.x += dx, rib.label.y += dy;
    for (RibDrawing::Label& l : rib.engraved)
        l.x += dx, l.y += dy;
}

} // namespace

Result<RibDrawing> LayOutWing(const RibSource& source, const Wing& wing, const std::string& folder,
                              const RibSheet& sheet) {
    // Width and height must both be 0, meaning the stacked layout, or both be positive, meaning
    // nested sheets. NaN, infinities and a mix of zero and positive are refused.
    if (!std::isfinite(sheet.width) || !std::isfinite(sheet.height) || !std::isfinite(sheet.gap) || sheet.width < 0 ||
        sheet.height < 0 || sheet.gap < 0 || (sheet.width > 0) != (sheet.height > 0))
        return refused("A sheet needs a width, a height and a gap that are not negative.");
    const Result<std::vector<WingRib>> built = BuildWingRibs(source, wing, folder);
    if (!built.ok()) return built.status();
    const SheetSizes size = sizesFor(wing.unit);
    // The outer outline is drawn only when some sheeting, cap strip or stock setting is given;
    // otherwise a rib is drawn from its part, holes and marks alone.
    const bool sheeting = wing.skinTop > 0 || wing.skinBottom > 0 ||
                          (wing.leSheeting > 0 && wing.leSheetingPercent > 0) ||
                          (wing.capStripWidth > 0 && wing.capStripThickness > 0) ||
                          wing.leStock != Wing::LeStock::None || wing.teStockWidth > 0;
    RibDrawing d;
    d.unit = wing.unit;
    std::vector<RibDrawing::Rib> ribs;
    for (const WingRib& w : *built) {
        RibDrawing::Rib rib;
        if (sheeting) rib.outline = {w.outline};
        rib.cut = w.part;
        rib.cut.insert(rib.cut.end(), w.holes.begin(), w.holes.end());
        rib.lines = w.marks;
        rib.label.text = w.label;
        rib.label.height = size.label;
        // The number and station are engraved only when a number height is set, at half that
        // height and at the position the wing rib gives.
        if (w.numberHeight > 0)
            rib.engraved.push_back({"#" + std::to_string(w.number) + " " + FormatNumber(w.span, "0") + "%",
                                    w.numberAt.x, w.numberAt.y, 0.5 * w.numberHeight, true});
        ribs.push_back(std::move(rib));
    }
    if (sheet.width <= 0) {
        // One under the other, each with its label above it.
        double cursor = -size.gap, right = 0;
        for (RibDrawing::Rib& rib : ribs) {
            const Box b = boxOf(rib);
            rib.label.x = size.gap;
            rib.label.y = cursor - size.label;
            const double top = cursor - 1.8 * size.label;
            move(rib, size.gap - b.xmin, top - b.ymax);
            // move shifted the label along with the part, so it is put back at the left margin
            // under the cursor.
            rib.label.x = size.gap, rib.label.y = cursor - size.label;
            cursor = top - b.height() - size.gap;
            const double labelWidth = 0.8 * size.label * static_cast<double>(rib.label.text.size());
            right = std::max({right, size.gap + b.width(), size.gap + labelWidth});
        }
        d.width = right + size.gap;
        d.height = -cursor;
        for (RibDrawing::Rib& rib : ribs)
            move(rib, 0, d.height);
        d.ribs = std::move(ribs);
        return d;
    }
    // Nested: rows of parts on sheets laid side by side, the longest parts first; the labels stay off the
    // sheets (the number and station are engraved inside each part).
    std::vector<size_t> order(ribs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::vector<Box> boxes;
    for (const RibDrawing::Rib& rib : ribs)
        boxes.push_back(boxOf(rib));
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return boxes[a].width() > boxes[b].width(); });
    const double g = sheet.gap;
    int sheets = 0;
    double x = 0, rowTop = 0, rowHeight = 0;
    auto newSheet = [&] {
        ++sheets;
        // On each sheet, y runs upward from the sheet's bottom edge at 0; a new sheet starts at
        // the top-left corner, inside the gap.
        x = g, rowTop = sheet.height - g, rowHeight = 0;
    };
    newSheet();
    for (const size_t i : order) {
        const Box& b = boxes[i];
        // A part that cannot fit with a gap on both sides fits on no sheet, so the layout is
        // refused. The rib number in the message follows build order, not placement order.
        if (b.width() + 2 * g > sheet.width || b.height() + 2 * g > sheet.height)
            return refused("Rib #" + std::to_string(i + 1) + " (" + FormatNumber(b.width(), "0.0#") + " x " +
                           FormatNumber(b.height(), "0.0#") + unitWord(wing.unit) + ") does not fit on a sheet of " +
                           FormatNumber(sheet.width, "0.0#") + " x " + FormatNumber(sheet.height, "0.0#") +
                           unitWord(wing.unit) + " with a gap of " + FormatNumber(g, "0.0##") + ".");
        if (x + b.width() + g > sheet.width) { // the next row
            // A new row starts below the tallest part of the current row, one gap lower.
            x = g, rowTop -= rowHeight + g, rowHeight = 0;
        }
        // A part that reaches into the bottom gap starts a new sheet, even straight after a new
        // row.
        if (rowTop - b.height() < g) newSheet();
        if (sheets > 100) return refused("The ribs need more than 100 sheets.");
        // Sheets lie side by side, each one sheet width plus two label gaps to the right of the
        // last. Example: 300 mm sheets start at 0, 312, 624.
        const double left = (sheets - 1) * (sheet.width + 2 * size.gap);
        RibDrawing::Rib& rib = ribs[i];
        // Moves the part's box so its top-left corner lands at the row's current x and top.
        move(rib, left + x - b.xmin, rowTop - b.ymax);
        // Labels are dropped in the nested layout; only the engraved texts remain.
        rib.label.text.clear();
        x += b.width() + g;
        rowHeight = std::max(rowHeight, b.height());
    }
    for (int k = 0; k < sheets; ++k) {
        const double left = k * (sheet.width + 2 * size.gap);
        d.sheets.push_back(
            {{left, 0}, {left + sheet.width, 0}, {left + sheet.width, sheet.height}, {left, sheet.height}});
    }
    // The spacing after the last sheet is left out. Example: two 300 mm sheets give 2 · 312 − 12 =
    // 612.
    d.width = sheets * (sheet.width + 2 * size.gap) - 2 * size.gap;
    d.height = sheet.height;
    d.ribs = std::move(ribs);
    return d;
}

Status ExportWing(const RibSource& source, const Wing& wing, const std::string& folder, const std::string& path,
                  bool svg, const RibSheet& sheet) {
    const Result<RibDrawing> drawing = LayOutWing(source, wing, folder, sheet);
    if (!drawing.ok()) return drawing.status();
    // As with ExportRibs, the file is written only after a successful layout.
    return WriteFileAtomically(path, svg ? RibSvgText(*drawing) : RibDxfText(*drawing));
}

bool ReadNumber(const std::string& text, double& value) {
    std::istringstream in(text);
    // The classic locale makes '.' the decimal point whatever the global locale is.
    in.imbue(std::locale::classic());
    in >> value;
    if (in.fail() || !std::isfinite(value)) return false;
    in >> std::ws;
    // Trailing whitespace is allowed, but any other trailing text is refused, so "12.5mm" is not a
    // number.
    return in.eof();
}

Result<RibJob> ParseRibsCommand(const std::vector<std::string>& w) {
    const std::string usage =
        "ribs takes FILE ROOT TIP SECTIONS SKIN [in|cm|mm] [dxf|svg] [flap] [notch PERCENT WIDTH DEPTH "
        "top|bottom|both [bare]]...";
    // w[1] is the output file and w[2] to w[5] are the four numbers; w[0] is not examined here.
    if (w.size() < 6) return refused(usage);
    RibJob job;
    double values[4] = {};
    const char* names[4] = {"ROOT", "TIP", "SECTIONS", "SKIN"};
    for (size_t i = 0; i < 4; ++i)
        if (!ReadNumber(w[i + 2], values[i])) return refused(std::string(names[i]) + " is not a number: " + w[i + 2]);
    job.RootChord = values[0];
    job.TipChord = values[1];
    job.SkinThickness = values[3];
    // ReadNumber has already refused NaN, and the range test comes before the cast, so the cast
    // stays within int. Example: "2.5" is refused.
    if (values[2] != std::floor(values[2]) || values[2] < 1 || values[2] > MaxRibs)
        return refused("SECTIONS must be a whole number from 1 to " + std::to_string(MaxRibs) + ": " + w[4]);
    job.Ribs = static_cast<int>(values[2]);
    const std::string& file = w[1];
    // The format defaults from the file's ending; a later dxf or svg word overrides it.
    job.Svg = file.size() >= 4 && (file.ends_with(".svg") || file.ends_with(".SVG"));
    // A unit or format given twice must be the same word: "mm svg dxf" says two things.
    std::string unitWord, formatWord;
    // The first word given is recorded; repeating the same word is accepted, and a different word
    // is a conflict.
    const auto once = [](std::string& given, const std::string& word) {
        if (!given.empty() && given != word) return false;
        given = word;
        return true;
    };
    for (size_t i = 6; i < w.size(); ++i) {
        const std::string& word = w[i];
        if (word == "in" || word == "cm" || word == "mm") {
            if (!once(unitWord, word))
                return refused("ribs takes one unit: " + unitWord + " and " + word + " conflict");
            job.Unit = word == "in" ? RibUnit::Inches : word == "cm" ? RibUnit::Centimetres : RibUnit::Millimetres;
        } else if (word == "dxf" || word == "svg") {
            if (!once(formatWord, word))
                return refused("ribs takes one format: " + formatWord + " and " + word + " conflict");
            job.Svg = word == "svg";
        } else if (word == "notch") {
            // A notch needs four words after it.
            if (i + 4 >= w.size()) return refused("notch takes PERCENT WIDTH DEPTH top|bottom|both");
            RibNotch n;
            if (!ReadNumber(w[i + 1], n.PercentChord) || !ReadNumber(w[i + 2], n.Width) ||
                !ReadNumber(w[i + 3], n.Depth))
                return refused("notch takes PERCENT WIDTH DEPTH top|bottom|both");
            const std::string& side = w[i + 4];
            if (side != "top" && side != "bottom" && side != "both")
                return refused("a notch is cut from the top, the bottom or both: " + side);
            n.Top = side != "bottom";
            n.Bottom = side != "top";
            i += 4;
            // An optional "bare" directly after the side word measures the notch from the outer
            // outline.
            if (i + 1 < w.size() && w[i + 1] == "bare") {
                n.FromBareSurface = true;
                ++i;
            }
            job.Notches.push_back(n);
        } else if (word == "flap") {
            job.IncludeFlap = true;
        } else {
            // Any word that is not a unit, format, flap or notch refuses the whole command with
            // the usage text.
            return refused(usage);
        }
    }
    return job;
}

} // namespace ribcraft
