// SPDX-License-Identifier: MIT
#include "geometry/SectionShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "extlib/airfoil/FileSection.h"
#include "extlib/airfoil/NacaSection.h"
#include "extlib/airfoil/Outline.h"
#include "extlib/airfoil/Spline.h"

namespace ribcraft {

// Splines against u in [0, 1], one set per section; a shape sums weighted sets.
struct SectionShape::Curves {
    airfoil::CubicSpline ux, uy, lx, ly; // upper and lower surface, x and y against u
};

namespace {

// Stations of the samples the curves are laid through: u_k = sin(pi k / 2h),
// so s = u^2 runs in cosine spacing from the leading edge to the trailing edge.
std::vector<double> sampleU(int h) {
    // The last station is set to exactly 1 so the trailing edge sits at u = 1 whatever sin rounds
    // to. Example: h 2 gives u 0, 0.7071, 1, so s 0, 0.5, 1.
    std::vector<double> u(static_cast<size_t>(h) + 1);
    for (int k = 0; k <= h; ++k)
        u[static_cast<size_t>(k)] = std::sin(std::numbers::pi * k / (2.0 * h));
    u.back() = 1;
    return u;
}

// Samples of a NACA section: enough that the splines through them stay
// within a millionth of the chord of the formulas.
constexpr int NacaSamples = 1000;

// Same clamped projection as in the outline geometry: a zero-length segment measures to a.
double distanceToSegment(Point2 p, Point2 a, Point2 b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

} // namespace

Result<SectionShape> SectionShape::fromOutline(const airfoil::Outline& o, const std::vector<double>& u) {
    // The outline must hold 2h + 1 points, lower surface from the trailing edge at index 0 to the
    // leading edge at h, upper from h to 2h, with one station in u per surface point.
    const int h = o.surfacePoints();
    if (h < 2 || static_cast<int>(u.size()) != h + 1 || o.x.size() != 2 * static_cast<size_t>(h) + 1)
        return Status::Error(ErrorKind::InvalidInput, "The section has no outline to cut ribs from.");
    std::vector<double> ux(u.size()), uy(u.size()), lx(u.size()), ly(u.size());
    for (int k = 0; k <= h; ++k) {
        const size_t i = static_cast<size_t>(k);
        // k counts from the leading edge, so the upper surface reads forward from h and the lower
        // backward; both curves start at the shared point h.
        ux[i] = o.x[static_cast<size_t>(h + k)], uy[i] = o.y[static_cast<size_t>(h + k)];
        lx[i] = o.x[static_cast<size_t>(h - k)], ly[i] = o.y[static_cast<size_t>(h - k)];
        if (!std::isfinite(ux[i]) || !std::isfinite(uy[i]) || !std::isfinite(lx[i]) || !std::isfinite(ly[i]))
            return Status::Error(ErrorKind::InvalidInput, "The section has no outline to cut ribs from.");
    }
    // The curves are held by shared pointer, so copies and blends reuse them rather than
    // refitting.
    auto curves = std::make_shared<Curves>();
    curves->ux = airfoil::CubicSpline(u, ux);
    curves->uy = airfoil::CubicSpline(u, uy);
    curves->lx = airfoil::CubicSpline(u, lx);
    curves->ly = airfoil::CubicSpline(u, ly);
    SectionShape shape;
    shape.m_parts.push_back({1.0, std::move(curves)});
    return shape;
}

Result<SectionShape> SectionShape::Naca(int32_t number) {
    const auto section = airfoil::DecodeNacaSection(number);
    if (!section)
        return Status::Error(ErrorKind::InvalidInput,
                             "\"" + std::to_string(number) + "\" is not a NACA 4 or 5 digit section.");
    // The outline the generator builds, on far more stations than it allows the analysis.
    const int h = NacaSamples;
    const std::vector<double> u = sampleU(h);
    airfoil::Outline o;
    o.x.resize(2 * static_cast<size_t>(h) + 1);
    o.y.resize(o.x.size());
    for (int k = 0; k <= h; ++k) {
        // s = u squared gives cosine spacing along the chord, dense at both ends.
        const double x = u[static_cast<size_t>(k)] * u[static_cast<size_t>(k)];
        const double yc = airfoil::NacaMeanLine(*section, x);
        // Zero thickness at the last station makes both surfaces meet in one trailing-edge point.
        const double yt = k == h ? 0.0 : airfoil::NacaHalfThickness(section->thickness, x);
        const double slope = airfoil::NacaMeanLineSlope(*section, x);
        const double norm = std::sqrt(1.0 + slope * slope);
        // The half thickness is laid along the unit normal (-slope, 1)/norm of the mean line:
        // upper at x - dx, yc + dy, lower mirrored.
        const double dx = yt * slope / norm, dy = yt / norm;
        o.x[static_cast<size_t>(h + k)] = x - dx;
        o.y[static_cast<size_t>(h + k)] = yc + dy;
        o.x[static_cast<size_t>(h - k)] = x + dx;
        o.y[static_cast<size_t>(h - k)] = yc - dy;
    }
    return fromOutline(o, u);
}

Result<SectionShape> SectionShape::File(const airfoil::RawSection& raw) {
    if (!airfoil::CanBuildFileSection(raw))
        return Status::Error(ErrorKind::BadFile, "The coordinate file's section cannot be built.");
    // The reader's spline sampled on the most stations it offers, x = s.
    const int h = airfoil::kMaxSurfacePoints;
    const auto o = airfoil::BuildFileOutline(raw, h);
    if (!o) return Status::Error(ErrorKind::BadFile, "The coordinate file's section cannot be built.");
    const std::vector<double> x = airfoil::CosineStations(h);
    std::vector<double> u(x.size());
    // Clamping keeps rounding of the cosine stations from leaving [0, 1] before the square root.
    for (size_t k = 0; k < x.size(); ++k)
        u[k] = std::sqrt(std::clamp(x[k], 0.0, 1.0));
    return fromOutline(*o, u);
}

// Each side's parts are copied with weights scaled by 1 - t and t, zero-weight parts left out, so
// t 0 or 1 keeps only one side and blends of blends stay a flat list. Blending two plain shapes at
// t 0.25 gives weights 0.75 and 0.25.
SectionShape SectionShape::Blend(const SectionShape& a, const SectionShape& b, double t) {
    SectionShape out;
    for (const auto& [w, c] : a.m_parts)
        if ((1 - t) * w != 0) out.m_parts.push_back({(1 - t) * w, c});
    for (const auto& [w, c] : b.m_parts)
        if (t * w != 0) out.m_parts.push_back({t * w, c});
    return out;
}

Point2 SectionShape::upper(double s) const {
    // Each part's spline point is weighted and summed; a shape with no parts gives (0, 0).
    const double u = std::sqrt(std::clamp(s, 0.0, 1.0));
    Point2 p;
    for (const auto& [w, c] : m_parts)
        p.x += w * c->ux.value(u), p.y += w * c->uy.value(u);
    return p;
}

Point2 SectionShape::lower(double s) const {
    const double u = std::sqrt(std::clamp(s, 0.0, 1.0));
    Point2 p;
    for (const auto& [w, c] : m_parts)
        p.x += w * c->lx.value(u), p.y += w * c->ly.value(u);
    return p;
}

std::vector<double> SectionShape::stations(double chord, double tolerance) const {
    // Each interval of u is halved until the curves between its ends lie
    // within the tolerance of the chords on both surfaces (tested at a
    // quarter, half and three quarters of it).
    const double tol = tolerance / std::max(chord, 1e-300);
    auto fits = [&](double a, double b) {
        for (const bool up : {true, false}) {
            const Point2 pa = up ? upper(a * a) : lower(a * a), pb = up ? upper(b * b) : lower(b * b);
            for (const double f : {0.25, 0.5, 0.75}) {
                const double m = a + f * (b - a);
                if (distanceToSegment(up ? upper(m * m) : lower(m * m), pa, pb) > tol) return false;
            }
        }
        return true;
    };
    // The 16 starting intervals are pushed last-first and halves upper-first, so the stack pops
    // from u = 0 upward and out comes sorted; halving stops at 2^-20 whether or not the interval
    // fits.
    constexpr int Start = 16;
    constexpr double Finest = 1.0 / (1 << 20);
    std::vector<double> out{0};
    std::vector<std::pair<double, double>> todo;
    for (int k = Start; k > 0; --k)
        todo.push_back({double(k - 1) / Start, double(k) / Start});
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (b - a > Finest && !fits(a, b)) {
            const double m = (a + b) / 2;
            todo.push_back({m, b});
            todo.push_back({a, m});
        } else {
            // Each accepted interval adds its right end; with 0 seeded first the stations cover
            // [0, 1] once each.
            out.push_back(b);
        }
    }
    return out;
}

Loop SectionShape::outline(double chord, double tolerance, SectionFlap flap) const {
    // Draws the full outline and drops the mean line.
    return draw(chord, tolerance, flap).outline;
}

SectionShape::Drawn SectionShape::draw(double chord, double tolerance, SectionFlap flap) const {
    const std::vector<double> u = stations(chord, tolerance);
    const int h = static_cast<int>(u.size()) - 1;
    airfoil::Outline o;
    o.x.resize(2 * u.size() - 1);
    o.y.resize(o.x.size());
    for (int k = 0; k <= h; ++k) {
        const double s = u[static_cast<size_t>(k)] * u[static_cast<size_t>(k)];
        // At k = 0 both surfaces share index h, so the lower surface reuses the upper point there.
        const Point2 up = upper(s), lo = k == 0 ? up : lower(s);
        o.x[static_cast<size_t>(h + k)] = up.x, o.y[static_cast<size_t>(h + k)] = up.y;
        o.x[static_cast<size_t>(h - k)] = lo.x, o.y[static_cast<size_t>(h - k)] = lo.y;
    }
    if (airfoil::FlapIsActive(flap.angle, flap.hinge))
        airfoil::ApplyFlap(o, flap.angle, flap.hinge, airfoil::MeanLineAt(o, flap.hinge));
    Drawn d;
    Loop& loop = d.outline;
    loop.reserve(o.x.size());
    for (size_t i = 0; i < o.x.size(); ++i)
        loop.push_back({chord * o.x[i], chord * o.y[i]});
    // Mean points pair indices h + k and h - k after the flap, so they follow the turned tail.
    for (int k = 0; k <= h; ++k) {
        const size_t up = static_cast<size_t>(h + k), lo = static_cast<size_t>(h - k);
        d.mean.push_back({chord * (o.x[up] + o.x[lo]) / 2, chord * (o.y[up] + o.y[lo]) / 2});
    }
    // A closed trailing edge is one point.
    if (loop.size() > 1 &&
        std::hypot(loop.back().x - loop.front().x, loop.back().y - loop.front().y) <= 1e-12 * std::max(chord, 1e-300))
        loop.pop_back();
    return d;
}

} // namespace ribcraft
