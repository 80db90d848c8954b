// SPDX-License-Identifier: MIT
#include "plot/PointReadout.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "app/PolarSweep.h"
#include "app/SharedState.h"
#include "base/ViewCodes.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// The nearest of the offered points, in pixels.
class Nearest {
public:
    // Only the magnitudes of the scales are kept, so a flipped axis with a negative
    // units-per-pixel value still measures correctly.
    Nearest(double x, double y, double ux, double uy) : m_x(x), m_y(y), m_ux(std::abs(ux)), m_uy(std::abs(uy)) {}
    void offer(double px, double py, const std::function<std::string()>& text) {
        // Non-finite points are ignored. A zero scale makes any offer a no-op, so the read-out
        // stays empty.
        if (!std::isfinite(px) || !std::isfinite(py) || m_ux == 0 || m_uy == 0) return;
        // Distance is measured in pixels. For example, 0.02 units right at 0.01 per pixel and 0.03
        // up at 0.01 per pixel gives hypot(2,3), about 3.6.
        const double d = std::hypot((px - m_x) / m_ux, (py - m_y) / m_uy);
        // The strict comparison keeps the first offered point on a tie.
        if (d < m_best) {
            m_best = d;
            // Only the callable is stored, so the label text is built once, for the winning point,
            // in within.
            m_text = text;
        }
    }
    // The result is empty when nothing finite was offered (the best distance stays infinite) or
    // the nearest point is beyond reach.
    std::string within(double reach) const { return m_best <= reach && m_text ? m_text() : std::string(); }

private:
    double m_x, m_y, m_ux, m_uy;
    double m_best = std::numeric_limits<double>::infinity();
    std::function<std::string()> m_text;
};

std::string n3(double v) {
    return FormatNumber(v, "0.000");
}

// Default axes are Cl across and Cd up. ClCmAlpha puts the angle across and offers both Cl and Cm.
// Transition keeps Cl across and offers both transition columns.
void polarPoints(const SharedState& s, Nearest& near) {
    int xc = PolarCl, yc = PolarCd, yc2 = -1;
    if (s.PolarView == PolarSubView::ClCmAlpha) xc = PolarAngle, yc = PolarCl, yc2 = PolarCm;
    if (s.PolarView == PolarSubView::Transition) yc = PolarUpperTransition, yc2 = PolarLowerTransition;
    for (const StoredPolar& p : ActivePolars(s))
        for (size_t k = 0; k < p.PolarData.size(); ++k) {
            if (!p.converged(k)) continue; // not drawn: a point that did not converge is no result
            const PolarRow& r = p.PolarData[k];
            // The row is captured by value and the polar by reference. The Cd column holds
            // Cd×1000, as in the polar graph, so it is divided back to Cd.
            const auto text = [&p, r] {
                return p.Key.SectionName + ":  alpha = " + FormatNumber(r[PolarAngle], "0.0") +
                       "  Cl = " + n3(r[PolarCl]) + "  Cd = " + FormatNumber(r[PolarCd] / 1000, "0.00000") +
                       "  Cm = " + n3(r[PolarCm]) + "  xtr = " + FormatNumber(r[PolarUpperTransition], "0.00") + " / " +
                       FormatNumber(r[PolarLowerTransition], "0.00");
            };
            near.offer(r[size_t(xc)], r[size_t(yc)], text);
            if (yc2 >= 0) near.offer(r[size_t(xc)], r[size_t(yc2)], text);
        }
}

void surfacePoints(const SharedState& s, Nearest& near) {
    const bool cp = s.VFlag == ViewCode::SurfaceCp;
    // Surface arrays are indexed from 1, so n may reach at most DistX.size()-1.
    const int n = std::clamp(s.PointCount, 0, int(s.DistX.size()) - 1);
    for (int i = 1; i <= n; ++i) {
        const double v = cp ? s.SurfaceCp[i] : s.SurfaceV[i];
        // With CpNegativeUp the curve is drawn as -Cp, so the pointer is compared against that.
        // The read-out still reports the unflipped value.
        const double shown = cp && s.CpNegativeUp ? -v : v;
        // The first half of the points is labelled lower; with n=100, points 1 to 50 are lower.
        const bool lower = i <= n / 2;
        near.offer(s.DistX[i], shown, [&s, i, v, cp, lower] {
            return std::string(lower ? "lower" : "upper") + "  x = " + n3(s.DistX[i]) +
                   (cp ? "  Cp = " : "  V/Vinf = ") + n3(v);
        });
    }
}

void boundaryLayerPoints(const SharedState& s, Nearest& near) {
    // An odd display option selects the upper surface.
    const bool upper = s.BlDisplayOpt % 2 == 1;
    const BlSurfaceSolution& w = upper ? s.Bl.Upper : s.Bl.Lower;
    // Stations are offered from 2, so an unsolved layer, or one with fewer than 2 solved stations,
    // yields nothing.
    if (!s.Bl.Solved || w.SolvedCount < 2) return;
    // station(i) returns a label builder, so the Blasius points can reuse it and append their own
    // value.
    const auto station = [&w](int i) {
        return [&w, i] {
            return "x = " + n3(w.StationX[size_t(i)]) + "  s = " + n3(w.ArcLength[size_t(i)]) +
                   "  delta = " + FormatNumber(w.thickness(i, 1), "0.00000") +
                   "  delta* = " + FormatNumber(w.thickness(i, 2), "0.00000") +
                   "  theta = " + FormatNumber(w.thickness(i, 3), "0.00000") +
                   "  Cf = " + FormatNumber(w.friction(i), "0.00000");
        };
    };
    switch (s.BlDisplayOpt) {
    case BlSubView::UpperThickness:
    case BlSubView::LowerThickness:
        for (int i = 2; i <= w.SolvedCount; ++i) {
            near.offer(w.ArcLength[size_t(i)], w.thickness(i, 1), station(i));
            if (s.DisplayBlasius == 1)
                near.offer(w.ArcLength[size_t(i)], w.Blasius[size_t(i)], [&w, i, station] {
                    return station(i)() + "  Blasius = " + FormatNumber(w.Blasius[size_t(i)], "0.00000");
                });
        }
        break;
    case BlSubView::UpperFriction:
    case BlSubView::LowerFriction:
        for (int i = 2; i <= w.SolvedCount; ++i)
            near.offer(w.ArcLength[size_t(i)], w.friction(i), station(i));
        break;
    default: // velocity profiles: the stations the view draws
        // The stations follow the view's profile spacing; with SolvedCount 90 and BlVelView 3 they
        // are 30, 60 and 90. The product is widened to avoid int overflow, and each profile point
        // is offered as (u/U, y).
        for (int p = 1; p <= s.BlVelView; ++p) {
            const int i = int((long long)w.SolvedCount * p / std::max(s.BlVelView, 1));
            // When there are more profiles than solved stations the computed index can be 0, and
            // such a station is skipped.
            if (i < 1 || i > w.SolvedCount) continue;
            for (int j = 1; j <= w.ProfilePoints; ++j)
                near.offer(w.profileU(i, j), w.profileY(i, j), [&w, i, j] {
                    return "x = " + n3(w.StationX[size_t(i)]) + "  u/U = " + n3(w.profileU(i, j)) +
                           "  y = " + FormatNumber(w.profileY(i, j), "0.00000");
                });
        }
        break;
    }
}

} // namespace

// Only the polar, surface and boundary-layer views have readable points; any other view returns an
// empty string at once.
std::string PointReadout(const SharedState& s, double x, double y, double unitsPerPixelX, double unitsPerPixelY,
                         double reach) {
    Nearest near(x, y, unitsPerPixelX, unitsPerPixelY);
    switch (s.VFlag) {
    case ViewCode::Polar:
        polarPoints(s, near);
        break;
    case ViewCode::SurfaceCp:
    case ViewCode::SurfaceVelocity:
        surfacePoints(s, near);
        break;
    case ViewCode::BoundaryLayer:
        boundaryLayerPoints(s, near);
        break;
    default:
        return {};
    }
    return near.within(reach);
}

} // namespace ribcraft
