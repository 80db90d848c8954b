// SPDX-License-Identifier: MIT
#include "geometry/RibGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <clipper.hpp>

namespace ribcraft {

namespace {

// Point arithmetic for the helpers below; each operator takes its points by value and returns a
// new point.
Point2 operator+(Point2 a, Point2 b) {
    return {a.x + b.x, a.y + b.y};
}
Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
Point2 operator*(double s, Point2 a) {
    return {s * a.x, s * a.y};
}
// Z component of the 2D cross product, positive when b lies counter-clockwise of a; LoopArea sums
// it and segmentsCross divides by it.
double cross(Point2 a, Point2 b) {
    return a.x * b.y - a.y * b.x;
}
double dot(Point2 a, Point2 b) {
    return a.x * b.x + a.y * b.y;
}
double norm(Point2 a) {
    return std::hypot(a.x, a.y);
}

// Projects p onto the line through a and b, clamps the parameter to the segment and measures to
// that nearest point; a zero-length segment falls back to t = 0, the distance to a. Example: p
// (1,1), a (0,0), b (2,0) gives t = 2/4 = 0.5, nearest point (1,0), distance 1.
double segmentDistance(Point2 p, Point2 a, Point2 b) {
    const Point2 ab = b - a;
    const double len2 = dot(ab, ab);
    double t = len2 > 0 ? dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return norm(p - (a + t * ab));
}

// Parameters (s along a-b, t along c-d) where the two segments cross, when
// they do (endpoints included).
bool segmentsCross(Point2 a, Point2 b, Point2 c, Point2 d, double& s, double& t) {
    // Solves a + s r = c + t q by Cramer's rule. Example: a (0,0), b (2,0), c (1,-1), d (1,1): r
    // (2,0), q (0,2), den 4, s = 2/4 = 0.5, t = 2/4 = 0.5, so they cross at (1,0).
    const Point2 r = b - a, q = d - c;
    const double den = cross(r, q);
    if (den == 0) return false; // parallel (collinear overlaps are not crossings of an offset)
    s = cross(c - a, q) / den;
    t = cross(c - a, r) / den;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

// The outline without repeated points and without a closing point equal to the first.
Loop cleaned(const Loop& in) {
    // The tolerance follows the largest absolute coordinate, so duplicates are judged relative to
    // the drawing's size; the 1e-300 floor keeps eps positive for a loop at the origin.
    // Coordinates up to 200 give eps 2e-10.
    double size = 0;
    for (const Point2& p : in)
        size = std::max({size, std::abs(p.x), std::abs(p.y)});
    const double eps = 1e-12 * std::max(size, 1e-300);
    Loop out;
    for (const Point2& p : in) {
        // One non-finite coordinate discards the whole loop, so callers see fewer than three
        // points and refuse or skip it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (out.empty() || norm(p - out.back()) > eps) out.push_back(p);
    }
    // Repeats of the first point at the end are popped one after another, so a loop closed by
    // several copies of its start comes out open; size > 1 keeps a lone point.
    while (out.size() > 1 && norm(out.back() - out.front()) <= eps)
        out.pop_back();
    return out;
}

// Clipper works on integer coordinates: loops are scaled so that their
// largest coordinate is about 5e8 units, which keeps Clipper in its exact
// 64-bit range while resolving a billionth of the drawing's size.
class IntScale {
public:
    // The size is the largest absolute coordinate over this loop and the others, plus grow; an
    // all-zero input keeps factor 1. A 250-unit outline gives factor 2e6, so one integer unit is
    // 5e-7 drawing units.
    IntScale(const Loop& loop, double grow, std::initializer_list<Loop> others = {}) {
        double size = 0;
        for (const Point2& q : loop)
            size = std::max({size, std::abs(q.x), std::abs(q.y)});
        for (const Loop& other : others)
            for (const Point2& q : other)
                size = std::max({size, std::abs(q.x), std::abs(q.y)});
        size += grow;
        factor = size > 0 ? 5e8 / size : 1;
    }
    // Non-finite coordinates are skipped here so they cannot make the factor NaN or zero.
    explicit IntScale(const std::vector<const std::vector<Loop>*>& sets) {
        double size = 0;
        for (const auto* set : sets)
            for (const Loop& loop : *set)
                for (const Point2& q : loop)
                    if (std::isfinite(q.x) && std::isfinite(q.y)) size = std::max({size, std::abs(q.x), std::abs(q.y)});
        factor = size > 0 ? 5e8 / size : 1;
    }
    // Coordinates are rounded after scaling; every path given to one Clipper call and its result
    // must use the same factor.
    ClipperLib::Path path(const Loop& loop) const {
        ClipperLib::Path out;
        out.reserve(loop.size());
        for (const Point2& q : loop)
            out.emplace_back(static_cast<ClipperLib::cInt>(std::llround(q.x * factor)),
                             static_cast<ClipperLib::cInt>(std::llround(q.y * factor)));
        return out;
    }
    // The paths back in the drawing's unit, without repeated or collinear
    // points and without loops of less than minArea (slivers and zero-area
    // loops would be pierced and burnt by a laser as if they were parts).
    std::vector<Loop> loops(ClipperLib::Paths paths, double minArea) const {
        // CleanPolygons merges vertices within 1.415 integer units of a neighbour or of the line
        // through their neighbours; paths left with fewer than three points are skipped below.
        ClipperLib::CleanPolygons(paths, 1.415);
        std::vector<Loop> out;
        for (const ClipperLib::Path& path : paths) {
            if (path.size() < 3) continue;
            Loop loop;
            loop.reserve(path.size());
            for (const ClipperLib::IntPoint& q : path)
                loop.push_back({static_cast<double>(q.X) / factor, static_cast<double>(q.Y) / factor});
            // The area is tested in drawing units after dividing by factor; minArea 0 still drops
            // loops of exactly zero area.
            const double area = std::abs(LoopArea(loop));
            if (area > 0 && area >= minArea) out.push_back(std::move(loop));
        }
        return out;
    }
    // Drawing units times factor give Clipper units; dividing converts back.
    double factor = 1;
};

} // namespace

// Every edge is measured, including the closing edge from the last point back to the first; an
// empty loop gives infinity.
double DistanceToLoop(const Loop& loop, Point2 p) {
    double best = INFINITY;
    for (size_t i = 0; i < loop.size(); ++i)
        best = std::min(best, segmentDistance(p, loop[i], loop[(i + 1) % loop.size()]));
    return best;
}

// Casts a ray towards +x and toggles at each edge it crosses, j supplying the closing edge. The
// half-open test on y counts a vertex on the ray once and skips horizontal edges, so the division
// never has b.y == a.y. Example: unit square, p (0.5,0.5): only x = 1 lies right of p, one toggle,
// inside.
bool InsideLoop(const Loop& loop, Point2 p) {
    bool inside = false;
    for (size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++) {
        const Point2 a = loop[i], b = loop[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Each edge is tested against every later non-adjacent edge: j starts at i + 2, and the first and
// last edges, which share the first point, are skipped. segmentsCross counts endpoints, so
// touching counts; parallel overlapping edges do not.
bool LoopSelfIntersects(const Loop& loop) {
    const size_t n = loop.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            double s = 0, t = 0;
            if (segmentsCross(loop[i], loop[(i + 1) % n], loop[j], loop[(j + 1) % n], s, t)) return true;
        }
    return false;
}

// Shoelace formula over all edges, the closing one included. Example: (0,0),(1,0),(1,1),(0,1) sums
// 0 + 1 + 1 + 0 = 2, area 1.
double LoopArea(const Loop& loop) {
    double twice = 0;
    for (size_t i = 0; i < loop.size(); ++i)
        twice += cross(loop[i], loop[(i + 1) % loop.size()]);
    return twice / 2;
}

// An edge counts when its ends lie on opposite sides of x, a point exactly at x counting as left;
// the first loop with such an edge is returned.
const Loop* LoopAcross(const std::vector<Loop>& loops, double x) {
    for (const Loop& loop : loops)
        for (size_t i = 0; i < loop.size(); ++i) {
            const Point2 a = loop[i], b = loop[(i + 1) % loop.size()];
            if ((a.x <= x) != (b.x <= x)) return &loop;
        }
    return nullptr;
}

std::vector<Loop> InnerOutline(const Loop& outline, double skin) {
    // Cleaning first keeps duplicate points from giving zero-length edges to the offset; a
    // negative or non-finite skin or a degenerate outline yields nothing.
    const Loop p = cleaned(outline);
    if (p.size() < 3 || LoopArea(p) == 0 || !std::isfinite(skin) || skin < 0) return {};
    if (skin == 0) return {p};
    // A skin of half the loop's smaller extent or more leaves nothing inside (and an offset far
    // beyond the loop would leave the integer range of the clipping).
    double left = INFINITY, right = -INFINITY, low = INFINITY, high = -INFINITY;
    for (const Point2& q : p) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        low = std::min(low, q.y);
        high = std::max(high, q.y);
    }
    // The negated comparison also returns empty for a NaN extent. Example: an outline 100 wide and
    // 12 high with skin 6 gives 12 < 12, false, so empty.
    if (!(2 * skin < std::min(right - left, high - low))) return {};
    const IntScale scale(p, 0);
    ClipperLib::ClipperOffset offset;
    // Arcs round reflex corners in chords that stay within 0.1 % of the skin.
    offset.ArcTolerance = 1e-3 * skin * scale.factor;
    offset.AddPath(scale.path(p), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths solution;
    // The negative delta, scaled like the coordinates, moves the edges inward by skin.
    offset.Execute(solution, -skin * scale.factor);
    // Skin 2 drops loops under 0.0004 square units.
    std::vector<Loop> loops = scale.loops(solution, 1e-4 * skin * skin);
    for (Loop& loop : loops)
        if ((LoopArea(loop) > 0) != (LoopArea(p) > 0)) std::reverse(loop.begin(), loop.end());
    return loops;
}

Result<NotchCut> PlaceNotch(const Loop& outline, const SparNotch& notch) {
    // The negated comparisons reject NaN together with zero and negative sizes.
    if (!(notch.width > 0) || !(notch.depth > 0) || !std::isfinite(notch.width) || !std::isfinite(notch.depth))
        return Status::Error(ErrorKind::InvalidInput, "A spar notch needs a width and a depth greater than 0.");
    const Loop p = cleaned(outline);
    if (p.size() < 3) return Status::Error(ErrorKind::InvalidInput, "There is no rib outline to notch.");
    double xmin = INFINITY, xmax = -INFINITY;
    for (const Point2& q : p)
        xmin = std::min(xmin, q.x), xmax = std::max(xmax, q.x);
    NotchCut cut;
    // Example: x 60, width 6 gives x1 57, x2 63.
    cut.x1 = notch.x - notch.width / 2;
    cut.x2 = notch.x + notch.width / 2;
    cut.top = notch.top;
    // Both sides must lie strictly inside the outline's x range, so the notch cannot touch the
    // leading or trailing point.
    if (!(cut.x1 > xmin && cut.x2 < xmax))
        return Status::Error(ErrorKind::InvalidInput, "A spar notch must lie within the chord.");
    // Where the vertical through the notch centre crosses the outline.
    double high = -INFINITY, low = INFINITY;
    // Each edge straddling notch.x is interpolated there; high and low become the surface heights
    // at the centre. Example: edge (50,4)-(70,2) at x 60 gives y 3.
    for (size_t i = 0; i < p.size(); ++i) {
        const Point2 a = p[i], b = p[(i + 1) % p.size()];
        if ((a.x <= notch.x) == (b.x <= notch.x)) continue;
        const double y = a.y + (notch.x - a.x) / (b.x - a.x) * (b.y - a.y);
        high = std::max(high, y), low = std::min(low, y);
    }
    // Also refused when no edge straddles the centre and both stay infinite, or all crossings are
    // at one height.
    if (!(high > low)) return Status::Error(ErrorKind::InvalidInput, "A spar notch must lie within the chord.");
    if (notch.depth >= high - low)
        return Status::Error(ErrorKind::InvalidInput, "A spar notch is deeper than the rib is thick.");
    // Example: high 3, low -1, depth 1.5 gives floor 1.5 for a top notch, 0.5 for a bottom one.
    cut.floor = notch.top ? high - notch.depth : low + notch.depth;
    return cut;
}

Result<Loop> CutNotch(const Loop& loop, const NotchCut& cut) {
    const Loop in = cleaned(loop);
    if (in.size() < 3) return Status::Error(ErrorKind::InvalidInput, "There is no rib outline to notch.");
    double ymin = INFINITY, ymax = -INFINITY;
    for (const Point2& q : in)
        ymin = std::min(ymin, q.y), ymax = std::max(ymax, q.y);
    // Everything above the floor (below it for a bottom notch) between the notch's sides.
    const double margin = 1 + (ymax - ymin);
    const double far = cut.top ? std::max(ymax, cut.floor) + margin : std::min(ymin, cut.floor) - margin;
    const Loop rectangle = {{cut.x1, cut.floor}, {cut.x2, cut.floor}, {cut.x2, far}, {cut.x1, far}};
    if (!(cut.x2 > cut.x1) || !std::isfinite(cut.floor))
        return Status::Error(ErrorKind::InvalidInput, "A spar notch needs a width and a depth greater than 0.");
    // A notch that misses the loop leaves it exactly as it was.
    bool reaches = false;
    // flip mirrors y for a bottom notch so one test, flip (y - floor) > 0, serves both.
    const double flip = cut.top ? 1 : -1;
    for (size_t i = 0; i < in.size() && !reaches; ++i) {
        // The part of the edge inside x1 < x < x2, flip y > flip floor (Liang-Barsky).
        const Point2 a = in[i], b = in[(i + 1) % in.size()];
        const Point2 d = b - a;
        // Each row c states pp[c] s < qq[c] for the point a + s d: a negative pp raises the entry
        // bound s0, a positive one lowers the exit bound s1, and zero is an edge parallel to that
        // bound, inside only when qq > 0.
        const double pp[3] = {-d.x, d.x, -flip * d.y}, qq[3] = {a.x - cut.x1, cut.x2 - a.x, flip * (a.y - cut.floor)};
        double s0 = 0, s1 = 1;
        bool crosses = true;
        for (int c = 0; c < 3 && crosses; ++c) {
            if (pp[c] == 0)
                crosses = qq[c] > 0;
            else if (pp[c] < 0)
                s0 = std::max(s0, qq[c] / pp[c]);
            else
                s1 = std::min(s1, qq[c] / pp[c]);
        }
        // An edge counts only when more than 1e-12 of its parameter range lies inside, so merely
        // touching a side or the floor does not.
        reaches = crosses && s1 - s0 > 1e-12;
    }
    // The cleaned loop is returned, so repeated points are gone even when nothing is cut.
    if (!reaches) return in;
    // The rectangle joins the scale so its far side stays within Clipper's integer range.
    const IntScale scale(in, 0, {rectangle});
    ClipperLib::Clipper clipper;
    clipper.AddPath(scale.path(in), ClipperLib::ptSubject, true);
    clipper.AddPath(scale.path(rectangle), ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // More than one piece means the rectangle spans the rib's whole height somewhere.
    std::vector<Loop> pieces = scale.loops(solution, 0);
    if (pieces.empty()) return Status::Error(ErrorKind::InvalidInput, "A spar notch removes the whole outline.");
    if (pieces.size() > 1) return Status::Error(ErrorKind::InvalidInput, "A spar notch cuts the rib in two.");
    // Keep the loop's own sense of rotation.
    if ((LoopArea(pieces.front()) > 0) != (LoopArea(in) > 0))
        std::reverse(pieces.front().begin(), pieces.front().end());
    return std::move(pieces.front());
}

std::vector<Loop> CombineLoops(const std::vector<Loop>& a, const std::vector<Loop>& b, LoopOp op, double minArea) {
    // Loops that clean down to fewer than three points are dropped before the scale is measured.
    std::vector<Loop> ca, cb;
    for (const Loop& loop : a)
        if (Loop c = cleaned(loop); c.size() >= 3) ca.push_back(std::move(c));
    for (const Loop& loop : b)
        if (Loop c = cleaned(loop); c.size() >= 3) cb.push_back(std::move(c));
    const IntScale scale({&ca, &cb});
    ClipperLib::Clipper clipper;
    for (const Loop& loop : ca)
        clipper.AddPath(scale.path(loop), ClipperLib::ptSubject, true);
    for (const Loop& loop : cb)
        clipper.AddPath(scale.path(loop), ClipperLib::ptClip, true);
    // Any op other than Union and Intersection becomes a minus b.
    const ClipperLib::ClipType type = op == LoopOp::Union          ? ClipperLib::ctUnion
                                      : op == LoopOp::Intersection ? ClipperLib::ctIntersection
                                                                   : ClipperLib::ctDifference;
    ClipperLib::Paths solution;
    clipper.Execute(type, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // Results keep Clipper's orientation, holes running against outer loops.
    return scale.loops(solution, minArea);
}

} // namespace ribcraft
