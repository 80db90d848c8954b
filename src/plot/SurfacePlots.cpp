// SPDX-License-Identifier: MIT
// Plot titles, the surface Cp and velocity plots, the Fourier listing and the
// view dispatch.
#include "plot/SurfacePlots.h"

#include <algorithm>

#include "app/CoupledDriver.h"
#include "base/ViewCodes.h"
#include "io/AsciiExport.h"
#include "io/NumberFormat.h"
#include "plot/AnalysisViews.h"
#include "plot/GraphFrame.h"
#include "plot/ReportView.h"

namespace ribcraft {

namespace {

// The coupled solution's Cp of both surfaces, each from the stagnation point
// to the trailing edge in its surface's colour: the inviscid Cp dashed, the
// viscous Cp solid over it, on one axis that holds both.
void DrawCoupledCp(Surface& target, const SharedState& st) {
    const CoupledStore& c = st.Coupled;
    const double sign = st.CpNegativeUp ? -1 : 1;
    std::vector<double> lists[8]; // x and Cp: upper viscous, upper inviscid, lower viscous, lower inviscid
    double lo = st.CpLow, hi = st.CpHigh;
    for (int surface = 0; surface < 2; ++surface) {
        const CoupledLayer& l = surface == 0 ? c.Upper : c.Lower;
        for (int i = 0; i < l.count(); ++i) {
            for (int k = 0; k < 2; ++k) {
                const double cp = k == 0 ? l.cp[size_t(i)] : l.cpInviscid[size_t(i)];
                lists[4 * surface + 2 * k].push_back(l.x[size_t(i)]);
                lists[4 * surface + 2 * k + 1].push_back(sign * cp);
                lo = std::min(lo, cp);
                hi = std::max(hi, cp);
            }
        }
    }
    // Round ticks over both curves (the panel solution's range alone may cut the coupled one off).
    const NiceAxis axis = st.CpNegativeUp ? NiceRange(-hi, -lo, 5) : NiceRange(lo, hi, 5);
    const double ymin = axis.from, ymax = axis.to;
    const int ny = axis.divisions;
    const GraphContext context = GraphContext::FromState(st);
    const int colours[2] = {st.UpperColor, st.LowerColor};
    for (int surface = 0; surface < 2; ++surface)
        for (int k = 1; k >= 0; --k) {
            const std::vector<double>&x = lists[4 * surface + 2 * k], &y = lists[4 * surface + 2 * k + 1];
            const bool last = surface == 1 && k == 0;
            DrawCurveGraph(target, x, y, int(x.size()), colours[surface], 1, k == 1 ? DrawDash : DrawSolid, 0, 1, ymin,
                           ymax, 5, ny, last ? "Chord Position" : "",
                           last ? (st.CpNegativeUp ? "-Cp (coupled solid, inviscid dashed)"
                                                   : "Cp (coupled solid, inviscid dashed)")
                                : "",
                           context);
        }
}

} // namespace

void DrawSurfaceDistribution(Surface& target, const SharedState& st) {
    target.Cls();
    const bool cp = st.VFlag == ViewCode::SurfaceCp;
    if (cp && HaveCoupledSolution(st)) {
        DrawCoupledCp(target, st);
        return;
    }
    const int n = std::clamp(st.PointCount, 0, cap::Outline);
    const int h = n / 2;
    const auto& value = cp ? st.SurfaceCp : st.SurfaceV;
    std::vector<double> lowerX, lowerY, upperX, upperY;
    for (int i = 1; i <= h; ++i) {
        lowerX.push_back(st.DistX[i]);
        lowerY.push_back(value[i]);
    }
    for (int i = h + 1; i <= n; ++i) {
        upperX.push_back(st.DistX[i]);
        upperY.push_back(value[i]);
    }
    double ymin = cp ? st.CpLow : st.Vmin, ymax = cp ? st.CpHigh : st.Vmax;
    int ny = 5;
    const bool flipped = cp && st.CpNegativeUp;
    if (flipped) {
        for (auto* list : {&lowerY, &upperY})
            for (double& y : *list)
                y = -y;
        const NiceAxis axis = NiceRange(-st.CpHigh, -st.CpLow, 5);
        ymin = axis.from, ymax = axis.to, ny = axis.divisions;
    }
    const GraphContext context = GraphContext::FromState(st);
    // Points 1..h run along the lower surface, h+1..n along the upper one: each
    // half is drawn in the colour of its own legend label.
    DrawCurveGraph(target, lowerX, lowerY, h, st.LowerColor, 1, 0, 0, 1, ymin, ymax, 5, ny, "", "", context);
    DrawCurveGraph(target, upperX, upperY, n - h, st.UpperColor, 1, 0, 0, 1, ymin, ymax, 5, ny, "Chord Position",
                   flipped ? "-Cp"
                   : cp    ? "Cp"
                           : "Velocity Ratio",
                   context);
}

void DrawFourierListing(Surface& target, const SharedState& st) {
    target.Cls();
    target.SetCurrentY(target.ScaleTop());
    auto line = [&target](const std::string& text) {
        target.SetCurrentX(target.ScaleLeft());
        target.Print(text);
    };
    for (const std::string& text : FourierListingLines(std::span<const float, 9>(st.A, 9)))
        line(text);
}

void DrawView(Surface& target, const SharedState& state) {
    switch (state.VFlag) {
    case ViewCode::Airfoil:
        DrawAirfoilView(target, state);
        break;
    case ViewCode::SurfaceCp:
    case ViewCode::SurfaceVelocity:
        DrawSurfaceDistribution(target, state);
        break;
    case ViewCode::Streamlines:
    case ViewCode::PressureContours:
    case ViewCode::Mesh:
        FlowFieldView(target, state);
        break;
    case ViewCode::BoundaryLayer:
        BoundaryLayerView(target, state);
        break;
    case ViewCode::Report:
        Report(target, state);
        break;
    case ViewCode::Fourier:
        DrawFourierListing(target, state);
        break;
    case ViewCode::Polar:
        PolarView(target, state);
        break;
    default:
        target.Cls();
        break;
    }
}

} // namespace ribcraft
