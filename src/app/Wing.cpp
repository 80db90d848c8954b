// SPDX-License-Identifier: MIT
#include "app/Wing.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>
#include <sstream>

#include "app/RibExport.h"
#include "app/RibSection.h"
#include "extlib/airfoil/FileSection.h"
#include "extlib/airfoil/NacaSection.h"
#include "geometry/RibGeometry.h"
#include "io/AirfoilReader.h"
#include "io/AtomicFile.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

Status refused(const std::string& message) {
    return Status::Error(ErrorKind::InvalidInput, message);
}

bool finite(double v) {
    return std::isfinite(v);
}

// The unit's name between a leading blank and a closing full stop, so it can follow a number
// directly.
std::string unitWord(RibUnit unit) {
    return std::string(" ") + RibUnitName(unit) + ".";
}

std::string lengthText(double v, RibUnit unit) {
    return FormatNumber(v, "0.0###") + unitWord(unit);
}

// Rotates p about pivot by the angle whose cosine and sine are c and s, counter-clockwise for a
// positive angle. A point ahead of the pivot (dx < 0) therefore moves down, which is nose down.
Point2 rotated(Point2 p, Point2 pivot, double c, double s) {
    const double dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy};
}

// The absolute value, so comparisons of size do not depend on the sign LoopArea gives a loop's
// winding.
double loopArea(const Loop& loop) {
    return std::abs(LoopArea(loop));
}

// Top or bottom of the loops along the vertical through x (NaN where none reaches).
double surfaceAt(const std::vector<Loop>& loops, double x, bool top) {
    // The start values stay infinite when no edge crosses the vertical, and that case turns into
    // NaN below. Callers test for it with isfinite.
    double best = top ? -INFINITY : INFINITY;
    for (const Loop& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point2 a = loop[i], b = loop[(i + 1) % loop.size()];
            // An edge counts only when its ends lie on opposite sides of x. Vertical edges are
            // therefore skipped, and the division below never divides by zero. For example, an
            // edge from (1, 0) to (3, 2) at x = 2 gives y = 1.
            if ((a.x <= x) == (b.x <= x)) continue;
            const double y = a.y + (x - a.x) / (b.x - a.x) * (b.y - a.y);
            best = top ? std::max(best, y) : std::min(best, y);
        }
    return std::isfinite(best) ? best : std::nan("");
}

// The largest loop alone: a rib is one part.
std::vector<Loop> largest(std::vector<Loop> loops) {
    // Nothing to choose between for an empty or single-loop list.
    if (loops.size() <= 1) return loops;
    size_t best = 0;
    // On equal areas the earlier loop is kept.
    for (size_t i = 1; i < loops.size(); ++i)
        if (loopArea(loops[i]) > loopArea(loops[best])) best = i;
    return {std::move(loops[best])};
}

Result<SectionShape> shapeOf(const RibSource& source, const WingSection& section, const std::string& folder) {
    switch (section.kind) {
    case WingSection::Kind::Current:
        return CurrentSectionShape(source);
    case WingSection::Kind::Naca: {
        const std::string& d = section.naca;
        // Only four or five decimal digits pass, so std::stol cannot fail or overflow here. "2412"
        // becomes 2412, while "12a4" and "241" are refused.
        if ((d.size() != 4 && d.size() != 5) || d.find_first_not_of("0123456789") != std::string::npos)
            return refused("A wing section takes 4 or 5 NACA digits: \"" + d + "\"");
        return SectionShape::Naca(static_cast<int32_t>(std::stol(d)));
    }
    case WingSection::Kind::File: {
        // A relative file name is read from the wing's folder. An absolute name, or an empty
        // folder, leaves the name as given.
        const std::string path =
            folder.empty() || section.file.starts_with("/") ? section.file : folder + "/" + section.file;
        const Result<AirfoilFileData> data = ReadAirfoilFile(path);
        if (!data.ok())
            return Status::Error(ErrorKind::BadFile,
                                 "The wing's section file " + section.file + ": " + data.status().message());
        // A file's section becomes a RawSection of its four coordinate lists. A read that yields
        // no buildable shape is reported under the section file's name.
        airfoil::RawSection raw{data->XUpper, data->YUpper, data->XLower, data->YLower};
        Result<SectionShape> shape = SectionShape::File(raw);
        if (!shape.ok())
            return Status::Error(ErrorKind::BadFile,
                                 "The wing's section file " + section.file + " holds no section that can be built.");
        return shape;
    }
    }
    return refused("Unknown wing section.");
}

// Used in rib labels: "NACA" plus the digits, a file's name without its folder, or else the
// current section's name.
std::string sectionName(const RibSource& source, const WingSection& section) {
    switch (section.kind) {
    case WingSection::Kind::Naca:
        return "NACA " + section.naca;
    case WingSection::Kind::File: {
        const size_t slash = section.file.find_last_of('/');
        return slash == std::string::npos ? section.file : section.file.substr(slash + 1);
    }
    default:
        return source.section.SectionName;
    }
}

// A circle as a loop whose chords stay within tolerance of it.
Loop circle(Point2 c, double r, double tolerance) {
    // A chord spanning an angle step lies at most r(1 − cos(step/2)) from the circle; setting that
    // equal to the tolerance gives the step. For r = 10 and tolerance 0.02, the step is about
    // 0.1265 rad, so n = 50. A radius at or below the tolerance uses 12 points, and n is kept
    // between 12 and 720.
    const double step = r > tolerance ? 2 * std::acos(1 - tolerance / r) : std::numbers::pi / 6;
    const int n = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / step)), 12, 720);
    Loop loop;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * k / n;
        loop.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return loop;
}

// The part of the outline left when the sheeting is taken off: each of the
// four regions (top or bottom of the mean line, ahead of or behind the end of
// the leading-edge sheeting) loses its own thickness.
Result<std::vector<Loop>> sheeted(const Wing& w, const SectionShape::Drawn& drawn, double chord) {
    const Loop& outline = drawn.outline;
    // Behind the leading-edge sheeting, a surface loses its skin thickness. Without a skin, it
    // loses the cap-strip thickness when cap strips have a width, and otherwise nothing.
    const double aftTop = w.skinTop > 0 ? w.skinTop : w.capStripWidth > 0 ? w.capStripThickness : 0;
    const double aftBottom = w.skinBottom > 0 ? w.skinBottom : w.capStripWidth > 0 ? w.capStripThickness : 0;
    const bool le = w.leSheetingPercent > 0 && w.leSheeting > 0;
    // With leading-edge sheeting active, the front region of both surfaces loses the leading-edge
    // thickness. Otherwise the front regions keep the aft thicknesses.
    const double frontTop = le ? std::max(w.leSheeting, 0.0) : aftTop;
    const double frontBottom = le ? std::max(w.leSheeting, 0.0) : aftBottom;
    auto inner = [&](double t) { return t > 0 ? InnerOutline(outline, t) : std::vector<Loop>{outline}; };
    // When all four regions lose the same thickness, one inset of the whole outline is enough and
    // no splitting is needed.
    if (frontTop == aftTop && frontBottom == aftBottom && aftTop == aftBottom) return inner(aftTop);
    // Regions bounded by the mean line and the vertical at the end of the leading-edge sheeting.
    const double big = 4 * chord + 1;
    const std::vector<Point2>& mean = drawn.mean;
    // Without leading-edge sheeting, the split lies at −big/2, ahead of the rib. The front boxes
    // then cover nothing of it, and only the aft thicknesses matter.
    const double split = le ? w.leSheetingPercent / 100 * chord : -big / 2;
    std::vector<Loop> result;
    for (const bool top : {true, false}) {
        // The mean line, extended horizontally to ±big and closed through the far corners above or
        // below, bounds the half-plane on one side of the mean line.
        Loop side;
        side.push_back({-big, mean.front().y});
        side.insert(side.end(), mean.begin(), mean.end());
        side.push_back({big, mean.back().y});
        side.push_back({big, top ? big : -big});
        side.push_back({-big, top ? big : -big});
        for (const bool front : {true, false}) {
            const Loop box = front ? Loop{{-big, -big}, {split, -big}, {split, big}, {-big, big}}
                                   : Loop{{split, -big}, {big, -big}, {big, big}, {split, big}};
            const double t = top ? (front ? frontTop : aftTop) : (front ? frontBottom : aftBottom);
            // Each piece is the outline inset by its region's thickness, clipped to that region,
            // and the four pieces are united. A region left empty by a too-thick inset contributes
            // nothing, and all four empty gives an empty result.
            const std::vector<Loop> region = CombineLoops({side}, {box}, LoopOp::Intersection);
            const std::vector<Loop> piece = CombineLoops(inner(t), region, LoopOp::Intersection);
            result = CombineLoops(result, piece, LoopOp::Union);
        }
    }
    return result;
}

} // namespace

const char* WingUnitName(RibUnit unit) {
    return RibUnitName(unit);
}

Status CheckWing(const Wing& w) {
    // Every length is checked against the unit's chord limits. Every "must be at least" test also
    // refuses NaN, because !finite comes first.
    const double least = MinRibChord(w.unit), most = MaxRibChord(w.unit);
    auto nonNegative = [&](double v, const char* what) -> Status {
        if (!finite(v) || v < 0) return refused(std::string(what) + " cannot be negative.");
        return Status::Ok();
    };
    if (w.planform == Wing::Planform::List) {
        if (w.stations.empty() || w.stations.size() > static_cast<size_t>(MaxRibs))
            return refused("A station list needs 1 to " + std::to_string(MaxRibs) + " stations.");
        for (size_t i = 0; i < w.stations.size(); ++i) {
            const WingStation& s = w.stations[i];
            if (!finite(s.chord) || s.chord < least)
                return refused("Station " + std::to_string(i + 1) + ": the chord must be at least " +
                               lengthText(least, w.unit));
            if (s.chord > most)
                return refused("Station " + std::to_string(i + 1) + ": the chord must be at most " +
                               lengthText(most, w.unit));
            if (!finite(s.twist) || std::abs(s.twist) > 45)
                return refused("Station " + std::to_string(i + 1) + ": the twist must lie between -45 and 45 degrees.");
        }
    } else {
        // A straight or elliptic wing takes its chords from the root, the tip and the rib count.
        // The tip is checked only when there is more than one rib, since a single rib uses the
        // root chord alone.
        if (w.ribs < 1 || w.ribs > MaxRibs)
            return refused("Number of Ribs must be a whole number from 1 to " + std::to_string(MaxRibs) + ".");
        if (!finite(w.rootChord) || w.rootChord < least)
            return refused("Root Chord must be at least " + lengthText(least, w.unit));
        if (w.rootChord > most) return refused("Root Chord must be at most " + lengthText(most, w.unit));
        if (w.ribs > 1 && (!finite(w.tipChord) || w.tipChord < least))
            return refused("Tip Chord must be at least " + lengthText(least, w.unit));
        if (w.ribs > 1 && w.tipChord > most) return refused("Tip Chord must be at most " + lengthText(most, w.unit));
        // A tip longer than the root would make 1 − (tip/root)² negative in WingStations. That
        // value is clamped to 0 there, and every rib but the last would keep the root chord.
        if (w.planform == Wing::Planform::Elliptic && w.ribs > 1 && w.tipChord > w.rootChord)
            return refused("An elliptic planform needs a tip chord no longer than the root chord.");
    }
    if (!finite(w.washout) || std::abs(w.washout) > 45) return refused("Washout must lie between -45 and 45 degrees.");
    if (!finite(w.pivotPercent) || w.pivotPercent < 0 || w.pivotPercent > 100)
        return refused("The twist pivot must lie between 0 and 100 % of the chord.");
    // Every thickness, width and size listed here must be finite and not below zero. NaN is
    // refused with the same "cannot be negative" message.
    for (const auto& [v, what] :
         {std::pair{w.skinTop, "Top sheeting"}, std::pair{w.skinBottom, "Bottom sheeting"},
          std::pair{w.leSheeting, "Leading-edge sheeting"}, std::pair{w.capStripWidth, "Cap strip width"},
          std::pair{w.capStripThickness, "Cap strip thickness"}, std::pair{w.leStockSize, "Leading-edge stock"},
          std::pair{w.teStockWidth, "Trailing-edge stock"}, std::pair{w.footClearance, "Foot clearance"},
          std::pair{w.stockThickness, "Rib stock thickness"}})
        if (Status s = nonNegative(v, what); !s.ok()) return s;
    // The end of the leading-edge sheeting may be 0 but must stay below 100 %, so an aft region
    // always remains.
    if (!finite(w.leSheetingPercent) || w.leSheetingPercent < 0 || w.leSheetingPercent >= 100)
        return refused("Leading-edge sheeting must end between 0 and 100 % of the chord.");
    if (!finite(w.footWidth) || w.footWidth <= 0) return refused("Foot width must be greater than 0.");
    // !(size > 0) refuses a size of exactly 0, which the non-negative test above lets through.
    if (w.leStock != Wing::LeStock::None && !(w.leStockSize > 0))
        return refused("Leading-edge stock needs a size greater than 0.");
    if (w.holes < 0 || w.holes > 20) return refused("Lightening holes: 0 to 20 a rib.");
    if (!finite(w.holeShare) || w.holeShare <= 0 || w.holeShare >= 1)
        return refused("A lightening hole's share of the rib's depth must lie between 0 and 1.");
    for (size_t i = 0; i < w.spars.size(); ++i) {
        const WingSpar& s = w.spars[i];
        const std::string which = "Spar " + std::to_string(i + 1);
        // A spar must lie strictly inside the chord; 0 and 100 % are refused.
        if (!finite(s.percent) || !(s.percent > 0 && s.percent < 100))
            return refused(which + ": the position must lie between 0 and 100 % of the chord.");
        if (!finite(s.width) || !finite(s.depth) || !(s.width > 0) || !(s.depth > 0))
            return refused(which + ": width and depth must be greater than 0.");
        if (!s.top && !s.bottom) return refused(which + ": choose the top, the bottom or both.");
    }
    // A differing tip needs at least one of the two ends to name a NACA number or a file.
    if (w.tipDiffers && w.tip.kind == WingSection::Kind::Current && w.root.kind == WingSection::Kind::Current)
        return refused("The tip section differs from the root's but names none.");
    return Status::Ok();
}

// Returns one station per rib, root first, and optionally each station's spanwise position in per
// cent of the half-span.
std::vector<WingStation> WingStations(const Wing& w, std::vector<double>* spanPercent) {
    std::vector<WingStation> out;
    std::vector<double> span;
    if (w.planform == Wing::Planform::List) {
        out = w.stations;
        // A station list is spaced evenly along the span: 3 stations give 0, 50 and 100 %. Its
        // twists are taken as given, and washout is not added.
        for (size_t k = 0; k < out.size(); ++k)
            span.push_back(out.size() > 1 ? 100.0 * k / (out.size() - 1) : 0);
    } else {
        // max(…, 1) keeps a rib count of 0 from giving no stations at all.
        const int n = std::max(w.ribs, 1);
        // On an ellipse, chord = root·√(1 − η²). The outermost η is chosen so that this chord
        // equals the tip's: for root 10 and tip 6, etaMax = √(1 − 0.36) = 0.8.
        const double etaMax =
            n > 1 && w.planform == Wing::Planform::Elliptic
                ? std::sqrt(std::max(0.0, 1 - (w.tipChord / w.rootChord) * (w.tipChord / w.rootChord)))
                : 0;
        for (int k = 0; k < n; ++k) {
            const double f = n > 1 ? static_cast<double>(k) / (n - 1) : 0;
            WingStation s;
            if (w.planform == Wing::Planform::Elliptic) {
                const double eta = f * etaMax;
                // Continuing that example with 3 ribs: η = 0, 0.4 and 0.8 give chords 10, 9.165
                // and 6, at spans 0, 40 and 80 %. The last rib takes the tip chord exactly, free
                // of rounding.
                s.chord = k == n - 1 && n > 1 ? w.tipChord : w.rootChord * std::sqrt(1 - eta * eta);
                span.push_back(100 * eta);
            } else {
                // A straight taper is linear: root 10, tip 6 and 3 ribs give 10, 8 and 6, at spans
                // 0, 50 and 100 %.
                s.chord = n > 1 ? w.rootChord + f * (w.tipChord - w.rootChord) : w.rootChord;
                span.push_back(100 * f);
            }
            // Washout grows linearly from 0 at the root to its full value at the last rib.
            s.twist = w.washout * f;
            out.push_back(s);
        }
    }
    if (spanPercent) *spanPercent = span;
    return out;
}

Result<std::vector<WingRib>> BuildWingRibs(const RibSource& source, const Wing& w, const std::string& folder) {
    // CheckWing runs first, so the station list is never empty and the root chord is never 0 by
    // the time they are used below.
    if (Status s = CheckWing(w); !s.ok()) return s;
    const Result<SectionShape> rootShape = shapeOf(source, w.root, folder);
    if (!rootShape.ok()) return rootShape.status();
    // Without a differing tip, the tip is the root's shape, and no blend happens.
    Result<SectionShape> tipShape = rootShape;
    if (w.tipDiffers) tipShape = shapeOf(source, w.tip, folder);
    if (!tipShape.ok()) return tipShape.status();
    std::vector<double> span;
    const std::vector<WingStation> stations = WingStations(w, &span);
    // The 0.02 mm tolerance is expressed in the wing's unit, about 0.000787 for inches (25.4 mm
    // each).
    const double tolerance = RibToleranceMm / MillimetresPer(w.unit);
    // The analysis flap is drawn into the ribs only when the wing asks for it. Otherwise every rib
    // is the plain section.
    const SectionFlap flap = w.includeFlap ? AnalysisFlap(source) : SectionFlap{};
    const std::string names =
        w.tipDiffers ? sectionName(source, w.root) + " to " + sectionName(source, w.tip) : sectionName(source, w.root);
    // The first station's chord is the reference for tapered spars. For a station list, that is
    // the first station, not rootChord.
    const double rootChord = stations.front().chord;
    std::vector<WingRib> ribs;
    for (size_t k = 0; k < stations.size(); ++k) {
        const double c = stations[k].chord;
        // The root and tip sections are blended by the station's index, not by its span position.
        const double f = stations.size() > 1 ? static_cast<double>(k) / (stations.size() - 1) : 0;
        const SectionShape shape = w.tipDiffers ? SectionShape::Blend(*rootShape, *tipShape, f) : *rootShape;
        const SectionShape::Drawn drawn = shape.draw(c, tolerance, flap);
        WingRib rib;
        rib.number = static_cast<int>(k) + 1;
        rib.chord = c, rib.twist = stations[k].twist, rib.span = span[k];
        const std::string name =
            "rib #" + std::to_string(rib.number) + " (chord = " + FormatNumber(c, "###0.00") + unitWord(w.unit) + ")";
        // An empty result means the insets swallowed the whole section.
        Result<std::vector<Loop>> part = sheeted(w, drawn, c);
        if (!part.ok() || part->empty()) return refused("The sheeting is too thick for " + name + ".");
        // Sheeting that pinches the section apart keeps only its largest piece.
        std::vector<Loop> loops = largest(std::move(part).value());
        // A copy of the unsheeted section outline. It receives the same notches, and it turns with
        // the rib.
        Loop outline = drawn.outline;

        // Spar notches, placed on the surface each spar sits on.
        struct Placed {
            NotchCut cut;
            size_t index;
            double depth;
        };
        std::vector<Placed> placed;
        // A tapered spar shrinks with the chord: a width of 0.25 at a root chord of 10 becomes
        // 0.15 at a chord of 6.
        const double scale = c / rootChord;
        for (size_t i = 0; i < w.spars.size(); ++i) {
            const WingSpar& spar = w.spars[i];
            const double x = spar.percent / 100 * c;
            const double width = spar.taper ? spar.width * scale : spar.width;
            const double depth = spar.taper ? spar.depth * scale : spar.depth;
            // A one-loop list, so LoopAcross can search either the bare section or the sheeted
            // part.
            const std::vector<Loop> bare{outline};
            // The surface is found once per spar. A missing surface is reported only for a side
            // the spar actually uses.
            const Loop* surface = LoopAcross(spar.fromBareSurface ? bare : loops, x);
            for (const bool top : {true, false}) {
                if (!(top ? spar.top : spar.bottom)) continue;
                const std::string which = "Spar " + std::to_string(i + 1) + " on " + name + ": ";
                if (!surface) return refused(which + "there is no rib at " + FormatNumber(spar.percent, "0.#") + " %.");
                // PlaceNotch gives the notch's span x1..x2, its floor and its side, measured on
                // the chosen surface.
                const Result<NotchCut> cut = PlaceNotch(*surface, {x, width, depth, top});
                if (!cut.ok()) return refused(which + cut.status().message());
                placed.push_back({*cut, i, depth});
            }
        }
        for (const Placed& a : placed)
            for (const Placed& b : placed) {
                // Only pairs of a top notch and a bottom notch whose spans overlap are checked. A
                // top notch whose floor lies above the bottom notch's floor leaves material
                // between them.
                if (!a.cut.top || b.cut.top || a.cut.x2 <= b.cut.x1 || b.cut.x2 <= a.cut.x1) continue;
                if (a.cut.floor > b.cut.floor) continue;
                const double x = (std::max(a.cut.x1, b.cut.x1) + std::min(a.cut.x2, b.cut.x2)) / 2;
                // The thickness reported is measured in the middle of the two spans' overlap.
                const double there = surfaceAt(loops, x, true) - surfaceAt(loops, x, false);
                return refused("Spars " + std::to_string(a.index + 1) + " (top, " + lengthText(a.depth, w.unit) +
                               " deep) and " + std::to_string(b.index + 1) + " (bottom, " +
                               lengthText(b.depth, w.unit) + " deep) on " + name +
                               " together are deeper than the rib is thick there (" + lengthText(there, w.unit) +
                               "): nothing would hold the rib together.");
            }
        for (const Placed& p : placed) {
            // Each notch is cut into every loop of the part, one after another.
            for (Loop& loop : loops) {
                Result<Loop> cut = CutNotch(loop, p.cut);
                if (!cut.ok())
                    return refused("Spar " + std::to_string(p.index + 1) + " on " + name + ": " +
                                   cut.status().message());
                loop = std::move(cut).value();
            }
            // A notch that cannot be cut into the outline leaves the outline as it is. It does not
            // refuse the rib.
            if (Result<Loop> cut = CutNotch(outline, p.cut); cut.ok()) outline = std::move(cut).value();
        }

        // Stock: the leading-edge stock let into the nose, the ribs ending against the trailing-edge stock.
        const double yLe = drawn.mean.front().y;
        if (w.leStock == Wing::LeStock::Square) {
            const double a = w.leStockSize;
            // Removes a band `size` tall from x = −c to x = size, which notches the nose a stock
            // size deep.
            loops = CombineLoops(loops, {{{-c, yLe - a / 2}, {a, yLe - a / 2}, {a, yLe + a / 2}, {-c, yLe + a / 2}}},
                                 LoopOp::Difference);
        } else if (w.leStock == Wing::LeStock::Diamond) {
            // The square stick turned 45°: its half-diagonal h = size·√2/2 gives sides of length
            // `size`. It is centred on the nose, so it cuts h into the rib.
            const double h = w.leStockSize * std::numbers::sqrt2 / 2;
            loops = CombineLoops(loops, {{{-h, yLe}, {0, yLe - h}, {h, yLe}, {0, yLe + h}}}, LoopOp::Difference);
        }
        if (w.teStockWidth > 0) {
            // Everything behind c − teStockWidth is removed. The box reaches 3c aft and ±2c
            // vertically, so it clears any rib.
            const double x = c - w.teStockWidth;
            loops =
                CombineLoops(loops, {{{x, -2 * c}, {3 * c, -2 * c}, {3 * c, 2 * c}, {x, 2 * c}}}, LoopOp::Difference);
        }
        // The stock cuts may split off slivers, and only the largest piece is kept again.
        loops = largest(std::move(loops));
        if (loops.empty()) return refused("The stock leaves nothing of " + name + ".");

        // Lightening holes, evenly between the first and the last spar (behind a single spar up to 75 % of
        // the chord; between 20 % and 70 % without spars), clear of the spars by a tenth of their pitch.
        double x0 = 0.2 * c, x1 = 0.7 * c;
        if (!w.spars.empty()) {
            double front = INFINITY, back = -INFINITY;
            for (const WingSpar& spar : w.spars) {
                const double half = (spar.taper ? spar.width * scale : spar.width) / 2;
                front = std::min(front, spar.percent / 100 * c + half);
                back = std::max(back, spar.percent / 100 * c - half);
            }
            x0 = front, x1 = w.spars.size() >= 2 && back > front ? back : 0.75 * c;
        }
        if (w.holes > 0 && x1 > x0) {
            // For example, x0 = 2.5, x1 = 7 and 3 holes give a margin of 0.15 and a pitch of 1.4,
            // with centres at 3.35, 4.75 and 6.15.
            const double margin = 0.1 * (x1 - x0) / w.holes;
            x0 += margin, x1 -= margin;
        }
        if (w.holes > 0 && x1 > x0) {
            const double pitch = (x1 - x0) / w.holes;
            for (int i = 0; i < w.holes; ++i) {
                const double x = x0 + (i + 0.5) * pitch;
                const double top = surfaceAt(loops, x, true), bottom = surfaceAt(loops, x, false);
                if (!std::isfinite(top) || !std::isfinite(bottom)) continue;
                // A hole takes its share of the local depth but at most 0.8 of the pitch, so
                // neighbouring holes keep at least 0.2 pitch of web.
                const double d = std::min(w.holeShare * (top - bottom), 0.8 * pitch);
                if (d < 2 / MillimetresPer(w.unit)) continue; // a hole under 2 mm saves nothing
                const Loop hole = circle({x, (top + bottom) / 2}, d / 2, tolerance);
                // Only a hole that lies wholly inside the rib (clear of notches) is cut.
                double outside = 0;
                for (const Loop& l : CombineLoops({hole}, loops, LoopOp::Difference))
                    outside += loopArea(l);
                if (outside <= 1e-9 * loopArea(hole)) rib.holes.push_back(hole);
            }
        }

        // The engraved number where the rib is deepest between 25 % and 75 % of the chord, clear of the holes.
        double bestDepth = 0;
        // Samples 51 places, every 1 % of the chord from 25 to 75 %. A place is clear only if it
        // lies at least the local depth away from every hole's x-range. If no place is clear,
        // numberAt keeps its default and the height below is 0.
        for (int i = 0; i <= 50; ++i) {
            const double x = c * (0.25 + 0.5 * i / 50.0);
            const double top = surfaceAt(loops, x, true), bottom = surfaceAt(loops, x, false);
            if (!std::isfinite(top) || !std::isfinite(bottom)) continue;
            bool clear = true;
            for (const Loop& hole : rib.holes) {
                double lo = INFINITY, hi = -INFINITY;
                for (const Point2& p : hole)
                    lo = std::min(lo, p.x), hi = std::max(hi, p.x);
                clear = clear && (x < lo - (top - bottom) || x > hi + (top - bottom));
            }
            if (clear && top - bottom > bestDepth) bestDepth = top - bottom, rib.numberAt = {x, (top + bottom) / 2};
        }
        // The number is 35 % of the depth, at most 10 mm. A depth of 1 in gives 0.35 in, below the
        // cap of 10/25.4 ≈ 0.394 in.
        rib.numberHeight = std::min(0.35 * bestDepth, 10 / MillimetresPer(w.unit));

        // The twist, about the pivot on the chord line (nose down for a positive angle).
        const double a = rib.twist * std::numbers::pi / 180, cs = std::cos(a), sn = std::sin(a);
        const Point2 pivot{w.pivotPercent / 100 * c, 0};
        auto turn = [&](Loop& loop) {
            for (Point2& p : loop)
                p = rotated(p, pivot, cs, sn);
        };
        for (Loop& loop : loops)
            turn(loop);
        for (Loop& hole : rib.holes)
            turn(hole);
        turn(outline);
        rib.numberAt = rotated(rib.numberAt, pivot, cs, sn);
        if (w.chordLine) rib.marks.push_back({rotated({0, 0}, pivot, cs, sn), rotated({c, 0}, pivot, cs, sn)});
        rib.part = std::move(loops);
        rib.outline = std::move(outline);
        // The label carries the section names, number, chord, twist and span, and optionally the
        // stock thickness and the flap note.
        rib.label = names + " rib #" + std::to_string(rib.number) + ": chord = " + FormatNumber(c, "###0.00") +
                    unitWord(w.unit) + "; twist = " + FormatNumber(rib.twist, "0.00") +
                    " deg; span = " + FormatNumber(rib.span, "##0.0") + " %" +
                    (w.stockThickness > 0 ? "; stock " + lengthText(w.stockThickness, w.unit) : std::string()) +
                    (w.includeFlap ? FlapNote(source) : std::string());
        ribs.push_back(std::move(rib));
    }

    // Jig feet: every rib reaches down to one flat datum, so the twisted wing is built flat on the board.
    if (w.jigFeet) {
        // One datum lies below the lowest point of any twisted rib, by the foot clearance. Every
        // foot reaches that datum, so all ribs stand at their true height relative to each other.
        double lowest = INFINITY;
        for (const WingRib& rib : ribs)
            for (const Loop& loop : rib.part)
                for (const Point2& p : loop)
                    lowest = std::min(lowest, p.y);
        const double datum = lowest - w.footClearance;
        for (WingRib& rib : ribs) {
            const double a = rib.twist * std::numbers::pi / 180;
            const Point2 pivot{w.pivotPercent / 100 * rib.chord, 0};
            double left = INFINITY, right = -INFINITY;
            for (const double share : {0.15, 0.85}) {
                // The feet sit under the points at 15 % and 85 % of the chord, after twisting.
                const double x = rotated({share * rib.chord, 0}, pivot, std::cos(a), std::sin(a)).x;
                const double bottom = surfaceAt(rib.part, x, false), top = surfaceAt(rib.part, x, true);
                // Where no bottom surface is found at that x, no foot is added there.
                if (!std::isfinite(bottom)) continue;
                const double h = w.footWidth / 2;
                // The foot rises into the rib by its width, or by half the local depth if that is
                // less, so the union joins it to the rib.
                const double into = std::min(w.footWidth, 0.5 * (top - bottom));
                rib.part = largest(CombineLoops(
                    rib.part, {{{x - h, datum}, {x + h, datum}, {x + h, bottom + into}, {x - h, bottom + into}}},
                    LoopOp::Union));
                rib.marks.push_back({{x - h, bottom}, {x + h, bottom}}); // cut the foot off here
                left = std::min(left, x - h), right = std::max(right, x + h);
            }
            // The datum line spans both feet. It is drawn only if at least one foot was added.
            if (left < right) rib.marks.push_back({{left, datum}, {right, datum}});
        }
    }
    return ribs;
}

// ---- the file

namespace {

JsonValue sectionJson(const WingSection& s) {
    // The current section is written as the plain string "current"; the others as an object with
    // one member.
    if (s.kind == WingSection::Kind::Current) return JsonValue::string("current");
    JsonValue o = JsonValue::object();
    if (s.kind == WingSection::Kind::Naca)
        o.set("naca", JsonValue::string(s.naca));
    else
        o.set("file", JsonValue::string(s.file));
    return o;
}

// Reads the members of a JSON object into typed fields, naming the first
// member that has the wrong type.
class Reader {
public:
    // Reads named members of one JSON object. An absent member leaves the field unchanged and
    // succeeds, so the Wing's defaults stand. Chained with &&, the first failure stops the chain
    // and its message is kept.
    explicit Reader(const JsonValue& v, std::string where) : m_v(v), m_where(std::move(where)) {}
    bool number(const char* name, double& out) {
        const JsonValue* m = m_v.find(name);
        if (!m) return true;
        if (m->kind() != JsonValue::Kind::Number) return fail(name, "a number");
        out = m->asNumber();
        return true;
    }
    bool whole(const char* name, int& out) {
        // Starts from the field's current value, so an absent member keeps it. Fractions such as
        // 12.5, and magnitudes over 10⁶, are refused before the cast to int, which keeps the cast
        // in range.
        double v = out;
        if (!number(name, v)) return false;
        if (v != std::floor(v) || std::abs(v) > 1e6) return fail(name, "a whole number");
        out = static_cast<int>(v);
        return true;
    }
    bool flag(const char* name, bool& out) {
        const JsonValue* m = m_v.find(name);
        if (!m) return true;
        if (m->kind() != JsonValue::Kind::Bool) return fail(name, "true or false");
        out = m->asBool();
        return true;
    }
    bool word(const char* name, std::string& out) {
        const JsonValue* m = m_v.find(name);
        if (!m) return true;
        if (m->kind() != JsonValue::Kind::String) return fail(name, "a text");
        out = m->asString();
        return true;
    }
    bool fail(const std::string& name, const std::string& what) {
        // The message reads, for example, "The wing's ribs must be a whole number."
        m_error = m_where + name + " must be " + what + ".";
        return false;
    }
    const std::string& error() const { return m_error; }

private:
    const JsonValue& m_v;
    std::string m_where;
    std::string m_error;
};

Result<WingSection> sectionFrom(const JsonValue* v, const char* which) {
    WingSection s;
    // A missing member and "current" both give the default-constructed section. Any other string,
    // number or list is refused.
    if (!v || (v->kind() == JsonValue::Kind::String && v->asString() == "current")) return s;
    const std::string fault = std::string("The wing file's \"") + which +
                              "\" must be \"current\", {\"naca\": \"DIGITS\"} or {\"file\": \"NAME\"}.";
    if (v->kind() != JsonValue::Kind::Object) return refused(fault);
    // An object holding both members counts as NACA. The digits themselves are checked only when
    // the shape is built.
    if (const JsonValue* naca = v->find("naca"); naca && naca->kind() == JsonValue::Kind::String) {
        s.kind = WingSection::Kind::Naca, s.naca = naca->asString();
        return s;
    }
    if (const JsonValue* file = v->find("file"); file && file->kind() == JsonValue::Kind::String) {
        s.kind = WingSection::Kind::File, s.file = file->asString();
        return s;
    }
    return refused(fault);
}

} // namespace

JsonValue WingToJson(const Wing& w) {
    JsonValue o = JsonValue::object();
    o.set("format", JsonValue::string("ribcraft-wing"));
    o.set("version", JsonValue::number(1));
    o.set("unit", JsonValue::string(RibUnitName(w.unit)));
    o.set("root", sectionJson(w.root));
    // The tip is written only when it differs. WingFromJson sets tipDiffers again exactly when
    // "tip" is present.
    if (w.tipDiffers) o.set("tip", sectionJson(w.tip));
    o.set("include_flap", JsonValue::boolean(w.includeFlap));
    o.set("planform", JsonValue::string(w.planform == Wing::Planform::Elliptic ? "elliptic"
                                        : w.planform == Wing::Planform::List   ? "stations"
                                                                               : "straight"));
    o.set("root_chord", JsonValue::number(w.rootChord));
    o.set("tip_chord", JsonValue::number(w.tipChord));
    o.set("ribs", JsonValue::number(w.ribs));
    // The station list is written only for that planform, though root_chord, tip_chord and ribs
    // are always written.
    if (w.planform == Wing::Planform::List) {
        JsonValue list = JsonValue::array();
        for (const WingStation& s : w.stations) {
            JsonValue st = JsonValue::object();
            st.set("chord", JsonValue::number(s.chord));
            st.set("twist", JsonValue::number(s.twist));
            list.push(std::move(st));
        }
        o.set("stations", std::move(list));
    }
    o.set("washout", JsonValue::number(w.washout));
    o.set("pivot_percent", JsonValue::number(w.pivotPercent));
    o.set("chord_line", JsonValue::boolean(w.chordLine));
    o.set("jig_feet", JsonValue::boolean(w.jigFeet));
    o.set("foot_clearance", JsonValue::number(w.footClearance));
    o.set("foot_width", JsonValue::number(w.footWidth));
    JsonValue sheeting = JsonValue::object();
    sheeting.set("top", JsonValue::number(w.skinTop));
    sheeting.set("bottom", JsonValue::number(w.skinBottom));
    sheeting.set("le_to_percent", JsonValue::number(w.leSheetingPercent));
    sheeting.set("le", JsonValue::number(w.leSheeting));
    sheeting.set("cap_width", JsonValue::number(w.capStripWidth));
    sheeting.set("cap_thickness", JsonValue::number(w.capStripThickness));
    o.set("sheeting", std::move(sheeting));
    JsonValue spars = JsonValue::array();
    for (const WingSpar& s : w.spars) {
        JsonValue sp = JsonValue::object();
        sp.set("percent", JsonValue::number(s.percent));
        sp.set("width", JsonValue::number(s.width));
        sp.set("depth", JsonValue::number(s.depth));
        sp.set("side", JsonValue::string(s.top && s.bottom ? "both" : s.top ? "top" : "bottom"));
        sp.set("depth_from", JsonValue::string(s.fromBareSurface ? "bare" : "sheeted"));
        sp.set("taper", JsonValue::boolean(s.taper));
        spars.push(std::move(sp));
    }
    o.set("spars", std::move(spars));
    JsonValue le = JsonValue::object();
    le.set("shape", JsonValue::string(w.leStock == Wing::LeStock::Square    ? "square"
                                      : w.leStock == Wing::LeStock::Diamond ? "diamond"
                                                                            : "none"));
    le.set("size", JsonValue::number(w.leStockSize));
    o.set("le_stock", std::move(le));
    o.set("te_stock_width", JsonValue::number(w.teStockWidth));
    JsonValue holes = JsonValue::object();
    holes.set("count", JsonValue::number(w.holes));
    holes.set("share", JsonValue::number(w.holeShare));
    o.set("holes", std::move(holes));
    o.set("stock_thickness", JsonValue::number(w.stockThickness));
    return o;
}

Result<Wing> WingFromJson(const JsonValue& v) {
    if (v.kind() != JsonValue::Kind::Object) return Status::Error(ErrorKind::BadFile, "A wing file holds one object.");
    const JsonValue* format = v.find("format");
    // The "format" member is required. A missing "version" is accepted, but one present must be
    // the number 1.
    if (!format || format->kind() != JsonValue::Kind::String || format->asString() != "ribcraft-wing")
        return Status::Error(ErrorKind::BadFile, "Not a wing file (\"format\" must be \"ribcraft-wing\").");
    if (const JsonValue* version = v.find("version");
        version && (version->kind() != JsonValue::Kind::Number || version->asNumber() != 1))
        return Status::Error(ErrorKind::BadFile, "A wing file of another version (this program reads version 1).");
    Wing w;
    Reader r(v, "The wing's ");
    // Absent unit and planform words keep the default unit's name and "straight", and pass through
    // the same checks as read words.
    std::string unit = RibUnitName(w.unit), planform = "straight";
    bool ok = r.word("unit", unit) && r.flag("include_flap", w.includeFlap) && r.word("planform", planform) &&
              r.number("root_chord", w.rootChord) && r.number("tip_chord", w.tipChord) && r.whole("ribs", w.ribs) &&
              r.number("washout", w.washout) && r.number("pivot_percent", w.pivotPercent) &&
              r.flag("chord_line", w.chordLine) && r.flag("jig_feet", w.jigFeet) &&
              r.number("foot_clearance", w.footClearance) && r.number("foot_width", w.footWidth) &&
              r.number("te_stock_width", w.teStockWidth) && r.number("stock_thickness", w.stockThickness);
    if (!ok) return Status::Error(ErrorKind::BadFile, r.error());
    if (unit == "in" || unit == "cm" || unit == "mm")
        w.unit = unit == "in" ? RibUnit::Inches : unit == "cm" ? RibUnit::Centimetres : RibUnit::Millimetres;
    else
        return Status::Error(ErrorKind::BadFile, "The wing's unit must be \"in\", \"cm\" or \"mm\".");
    if (planform == "straight" || planform == "elliptic" || planform == "stations")
        w.planform = planform == "straight"   ? Wing::Planform::Straight
                     : planform == "elliptic" ? Wing::Planform::Elliptic
                                              : Wing::Planform::List;
    else
        return Status::Error(ErrorKind::BadFile,
                             "The wing's planform must be \"straight\", \"elliptic\" or \"stations\".");
    Result<WingSection> root = sectionFrom(v.find("root"), "root");
    if (!root.ok()) return Status::Error(ErrorKind::BadFile, root.status().message());
    w.root = *root;
    if (const JsonValue* tip = v.find("tip")) {
        Result<WingSection> t = sectionFrom(tip, "tip");
        if (!t.ok()) return Status::Error(ErrorKind::BadFile, t.status().message());
        w.tip = *t;
        w.tipDiffers = true;
    }
    // Stations are read for any planform, but only the station-list planform uses them.
    if (const JsonValue* list = v.find("stations")) {
        if (list->kind() != JsonValue::Kind::Array)
            return Status::Error(ErrorKind::BadFile, "The wing's stations must be a list.");
        for (const JsonValue& item : list->items()) {
            WingStation s;
            Reader sr(item, "A station's ");
            // The kind is tested first, so a non-object item never reaches the Reader. An empty
            // error then means the item was not an object.
            if (item.kind() != JsonValue::Kind::Object || !sr.number("chord", s.chord) || !sr.number("twist", s.twist))
                return Status::Error(ErrorKind::BadFile,
                                     sr.error().empty() ? "A station must be an object." : sr.error());
            w.stations.push_back(s);
        }
    }
    if (const JsonValue* sheeting = v.find("sheeting")) {
        Reader sr(*sheeting, "The wing's sheeting ");
        if (!(sr.number("top", w.skinTop) && sr.number("bottom", w.skinBottom) &&
              sr.number("le_to_percent", w.leSheetingPercent) && sr.number("le", w.leSheeting) &&
              sr.number("cap_width", w.capStripWidth) && sr.number("cap_thickness", w.capStripThickness)))
            return Status::Error(ErrorKind::BadFile, sr.error());
    }
    if (const JsonValue* spars = v.find("spars")) {
        if (spars->kind() != JsonValue::Kind::Array)
            return Status::Error(ErrorKind::BadFile, "The wing's spars must be a list.");
        for (const JsonValue& item : spars->items()) {
            WingSpar s;
            std::string side = "top", from = "sheeted";
            Reader sr(item, "A spar's ");
            if (!(sr.number("percent", s.percent) && sr.number("width", s.width) && sr.number("depth", s.depth) &&
                  sr.word("side", side) && sr.word("depth_from", from) && sr.flag("taper", s.taper)))
                return Status::Error(ErrorKind::BadFile, sr.error());
            if (side != "top" && side != "bottom" && side != "both")
                return Status::Error(ErrorKind::BadFile, "A spar's side must be \"top\", \"bottom\" or \"both\".");
            if (from != "sheeted" && from != "bare")
                return Status::Error(ErrorKind::BadFile, "A spar's depth_from must be \"sheeted\" or \"bare\".");
            // "top" gives the top only, "bottom" gives the bottom only, and "both" gives both.
            s.top = side != "bottom", s.bottom = side != "top", s.fromBareSurface = from == "bare";
            w.spars.push_back(s);
        }
    }
    if (const JsonValue* le = v.find("le_stock")) {
        std::string shape = "none";
        Reader sr(*le, "The wing's le_stock ");
        if (!(sr.word("shape", shape) && sr.number("size", w.leStockSize)))
            return Status::Error(ErrorKind::BadFile, sr.error());
        if (shape != "none" && shape != "square" && shape != "diamond")
            return Status::Error(ErrorKind::BadFile, "Leading-edge stock is \"none\", \"square\" or \"diamond\".");
        w.leStock = shape == "square"    ? Wing::LeStock::Square
                    : shape == "diamond" ? Wing::LeStock::Diamond
                                         : Wing::LeStock::None;
    }
    if (const JsonValue* holes = v.find("holes")) {
        Reader sr(*holes, "The wing's holes ");
        if (!(sr.whole("count", w.holes) && sr.number("share", w.holeShare)))
            return Status::Error(ErrorKind::BadFile, sr.error());
    }
    // The whole wing is checked only once every member is read. A range fault is reported as a bad
    // file.
    if (Status s = CheckWing(w); !s.ok()) return Status::Error(ErrorKind::BadFile, s.message());
    return w;
}

Status SaveWing(const Wing& w, const std::string& path) {
    // An invalid wing is refused before writing, so a saved file passes CheckWing when it is
    // loaded again.
    if (Status s = CheckWing(w); !s.ok()) return s;
    return WriteFileAtomically(path, WingToJson(w).write() + "\n");
}

Result<Wing> LoadWing(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Status::Error(ErrorKind::BadFile, "Cannot read the wing file " + path + ".");
    std::string text;
    char buffer[4096];
    // A failed read of the last, partial block still reports its bytes in gcount, so the tail is
    // appended before the loop ends.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Reading stops once the text passes 1,048,576 bytes, before any parsing.
        if (text.size() > (1u << 20))
            return Status::Error(ErrorKind::BadFile, "The wing file " + path + " is larger than 1 MB.");
    }
    const Result<JsonValue> json = ParseJson(text);
    if (!json.ok())
        return Status::Error(ErrorKind::BadFile, "The wing file " + path + " is " + json.status().message());
    Result<Wing> w = WingFromJson(*json);
    if (!w.ok()) return Status::Error(ErrorKind::BadFile, "The wing file " + path + ": " + w.status().message());
    return w;
}

} // namespace ribcraft
