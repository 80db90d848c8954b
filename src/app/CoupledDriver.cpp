// SPDX-License-Identifier: MIT
#include "app/CoupledDriver.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/Recompute.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// This copies the solver's profile field by field into the store's layer type.
CoupledLayer LayerOf(const viscous::LayerProfile& p) {
    CoupledLayer l;
    l.x = p.x;
    l.s = p.s;
    l.ue = p.ue;
    l.ueInviscid = p.ueInviscid;
    l.cp = p.cp;
    l.cpInviscid = p.cpInviscid;
    l.deltaStar = p.deltaStar;
    l.theta = p.theta;
    l.h = p.h;
    l.cf = p.cf;
    l.amplification = p.amplification;
    l.ctau = p.ctau;
    l.turbulent = p.turbulent;
    return l;
}

// Half a chord or more of one surface separated without reattaching: the
// described methods' meaning of a stalled point.
bool StalledBy(const std::vector<viscous::Region>& regions) {
    // A region counts when it has not reattached and spans at least 0.5 in x. Separation from 0.4
    // to 1.0 (0.6) stalls; from 0.6 to 1.0 (0.4) it does not.
    return std::any_of(regions.begin(), regions.end(),
                       [](const viscous::Region& r) { return !r.reattached && r.xEnd - r.xStart >= 0.5; });
}

bool Finite(const viscous::ViscousResult& r) {
    // One non-finite coefficient is enough to treat a solution as not converged, in SolveCoupled
    // and in the sweep alike.
    for (double v : {r.cl, r.cd, r.cdf, r.cdp, r.cm, r.xtrUpper, r.xtrLower})
        if (!std::isfinite(v)) return false;
    return true;
}

std::string AngleText(double alpha) {
    return FormatNumber(alpha, "##0.0##") + " Deg.";
}

} // namespace

CoupledOutline CoupledOutlineOf(const SharedState& s) {
    CoupledOutline o;
    // Points run from index n down to 1, so index 0 is left out and the order is reversed. With
    // PointCount 160, n is 161 and 161 points are taken.
    const int n = std::clamp(s.PointCount + 1, 0, int(s.SectionX.size()) - 1);
    for (int i = n; i >= 1; --i) {
        o.x.push_back(s.SectionX[size_t(i)]);
        o.y.push_back(s.SectionY[size_t(i)]);
    }
    return o;
}

viscous::ViscousOptions CoupledOptionsOf(const SharedState& s) {
    viscous::ViscousOptions o;
    o.reynolds = s.re;
    o.ncrit = s.Ncrit;
    o.tripUpper = s.TripUpper;
    o.tripLower = s.TripLower;
    return o;
}

CommandResult SolveCoupled(SharedState& s) {
    CoupledStore& c = s.Coupled;
    ResultStamps& made = s.Inputs.Stamps;
    // The last converged state is reused as the starting guess only while its stamp is current for
    // CoupledStartGroups; otherwise the solve starts cold.
    const CoupledStart start = IsCurrent(s, made.CoupledStart, CoupledStartGroups) ? c.Start : CoupledStart{};
    CoupledStore next;
    next.Start = start;
    const CoupledOutline outline = CoupledOutlineOf(s);
    viscous::ViscousSolver solver;
    Status refused = solver.setOutline(outline.x, outline.y);
    Result<viscous::ViscousResult> solved = Status::Ok();
    if (refused.ok()) {
        solved = solver.solve(s.Alpha, CoupledOptionsOf(s), start.valid() ? start.state.get() : nullptr);
        if (!solved) refused = solved.status();
    }
    if (!refused.ok()) {
        // The store is left holding only the start, so the starting state survives for the next
        // solve.
        c = next; // no solution: the panel shows "N/A"
        return CommandResult::failure(ErrorKind::KernelRefused,
                                      "The coupled viscous solution is not available: " + refused.message());
    }
    viscous::ViscousResult& r = solved.value();
    next.Solved = true;
    // An unconverged solution is still stored, flagged, and is not a failure: a notice reports it,
    // and HaveCoupledSolution keeps it off the panel.
    next.Converged = r.converged && Finite(r);
    next.Iterations = r.iterations;
    next.Residual = r.residual;
    next.Alpha = s.Alpha;
    next.Cl = r.cl;
    next.Cd = r.cd;
    next.Cdf = r.cdf;
    next.Cdp = r.cdp;
    next.Cm = r.cm;
    next.ClInviscid = r.clInviscid;
    next.XtrUpper = r.xtrUpper;
    next.XtrLower = r.xtrLower;
    next.Upper = LayerOf(r.upper);
    next.Lower = LayerOf(r.lower);
    next.Wake = LayerOf(r.wake);
    for (const viscous::Region& g : r.separated)
        next.Separated.push_back({g.surface, g.xStart, g.xEnd, g.reattached});
    next.Stalled = StalledBy(r.separated);
    CommandResult out;
    if (next.Converged) {
        next.Start.state = std::make_shared<const viscous::ViscousState>(std::move(r.state));
        // Only a converged state becomes the next starting guess, stamped with the current
        // revision.
        made.CoupledStart = {true, s.Inputs.Rev};
    } else {
        out.notice = "The coupled viscous solution did not converge at " + AngleText(s.Alpha) + " (" +
                     std::to_string(r.iterations) + " iterations): its lift, drag and moment are not shown.";
    }
    c = std::move(next);
    return out;
}

ShownCoefficients ResultPanelCoefficients(const SharedState& s) {
    const PanelTexts& t = s.Texts;
    // Without the coupled option the panel's own texts are shown. With it, the panel shows N/A
    // until a current, converged solution exists, then lift and moment to 3 decimals and drag to
    // 6.
    if (s.Viscous != 1) return {t.LiftText, t.CmC4Text, t.DragText, t.Stalled};
    const CoupledStore& c = s.Coupled;
    if (!HaveCoupledSolution(s)) return {"N/A", "N/A", "N/A", false};
    return {FormatNumber(c.Cl, "##0.000"), FormatNumber(c.Cm, "##0.000"), FormatNumber(c.Cd, "##0.000000"), c.Stalled};
}

std::string CoupledPolarLabel(const StoredPolar& polar) {
    return "coupled viscous, Ncrit " + FreeForm(polar.Key.Ncrit) + ", trip " + FreeForm(polar.Key.TripUpper) + "/" +
           FreeForm(polar.Key.TripLower) + " (upper/lower)";
}

bool HaveCoupledSolution(const SharedState& s) {
    return s.Viscous == 1 && s.Coupled.Solved && s.Coupled.Converged &&
           IsCurrent(s, s.Inputs.Stamps.Coupled, CoupledGroups);
}

CoupledDistribution CoupledCpOf(const SharedState& s) {
    CoupledDistribution d;
    if (!HaveCoupledSolution(s)) return d;
    const CoupledLayer &lower = s.Coupled.Lower, &upper = s.Coupled.Upper;
    // The lower layer reversed, then the upper in order, makes one list per quantity with both
    // layers' first points in the middle. Values are narrowed to float.
    for (int i = lower.count() - 1; i >= 0; --i) {
        d.x.push_back(float(lower.x[size_t(i)]));
        d.cp.push_back(float(lower.cp[size_t(i)]));
        d.cpInviscid.push_back(float(lower.cpInviscid[size_t(i)]));
    }
    for (int i = 0; i < upper.count(); ++i) {
        d.x.push_back(float(upper.x[size_t(i)]));
        d.cp.push_back(float(upper.cp[size_t(i)]));
        d.cpInviscid.push_back(float(upper.cpInviscid[size_t(i)]));
    }
    return d;
}

std::string UnconvergedNote(int count, int total) {
    // The note is empty when every angle converged; for 2 of 41 it reads "2 of 41 angles of the
    // coupled polar did not converge".
    if (count <= 0) return {};
    return std::to_string(count) + " of " + std::to_string(total) + (count == 1 ? " angle" : " angles") +
           " of the coupled polar did not converge: they are not drawn as results.";
}

std::vector<double> CoupledPolarAngles() {
    // There are 41 angles: 0 up to 20, then -1 down to -20. Each solve follows a neighbouring
    // angle, so it can start from that angle's state.
    std::vector<double> angles;
    for (int a = 0; a <= 20; ++a)
        angles.push_back(a);
    for (int a = -1; a >= -20; --a)
        angles.push_back(a);
    return angles;
}

CoupledSweepOutcome SweepCoupledPolar(const SharedState& s, StoredPolar& polar, WorkControl* control) {
    CoupledSweepOutcome out;
    const CoupledOutline outline = CoupledOutlineOf(s);
    viscous::ViscousSolver solver;
    if (Status st = solver.setOutline(outline.x, outline.y); !st.ok()) {
        out.status = st;
        return out;
    }
    const viscous::ViscousOptions options = CoupledOptionsOf(s);
    const std::vector<double> angles = CoupledPolarAngles();
    const int K = int(angles.size());
    struct Point {
        PolarRow row;
        double cdf, cdp;
        bool stalled, converged;
    };
    std::vector<Point> points;
    viscous::ViscousState zero, last; // the converged state at 0 degrees, and of the last converged angle
    for (int k = 0; k < K; ++k) {
        // Progress and cancellation are checked before each angle. A cancelled sweep returns at
        // once and adds no row.
        if (control) {
            control->progress(k, K);
            if ((out.cancelled = control->cancelled())) return out;
        }
        const double alpha = angles[size_t(k)];
        // At k = 21 (-1 degree after 20) the start goes back to the 0-degree state; if 0 degrees
        // did not converge, that state is empty and the solve starts cold.
        if (alpha < 0 && angles[size_t(k - 1)] >= 0) last = zero; // the march down starts again from 0 degrees
        Result<viscous::ViscousResult> r = solver.solve(alpha, options, last.valid() ? &last : nullptr);
        if (!r) {
            out.status = r.status();
            // A refusal ends the sweep, but the angles solved so far are still added below.
            break;
        }
        const bool converged = r->converged && Finite(*r);
        // cd, cdf and cdp are stored times 1000.
        points.push_back({{alpha, r->cl, r->cd * 1000, r->cm, r->xtrUpper, r->xtrLower},
                          r->cdf * 1000,
                          r->cdp * 1000,
                          StalledBy(r->separated),
                          converged});
        // An unconverged angle leaves last unchanged, so the next angle starts from the last
        // converged one.
        if (converged) {
            last = std::move(r.value().state);
            if (alpha == 0) zero = last;
        }
    }
    if (control) control->progress(K, K);
    // The rows are sorted by angle, -20 to 20.
    std::stable_sort(points.begin(), points.end(),
                     [](const Point& a, const Point& b) { return a.row[PolarAngle] < b.row[PolarAngle]; });
    for (const Point& p : points) {
        // A point that did not converge may hold any numbers: it is kept, flagged, with finite cells.
        PolarRow row = p.row;
        for (double& v : row)
            if (!std::isfinite(v)) v = 0;
        polar.PolarData.push_back(row);
        polar.Stalled.push_back(p.stalled);
        polar.Cdf.push_back(std::isfinite(p.cdf) ? p.cdf : 0);
        polar.Cdp.push_back(std::isfinite(p.cdp) ? p.cdp : 0);
        polar.Converged.push_back(p.converged);
        out.unconverged += p.converged ? 0 : 1;
    }
    return out;
}

} // namespace ribcraft
