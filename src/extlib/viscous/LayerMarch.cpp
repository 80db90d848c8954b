// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "extlib/viscous/Residuals.h"
#include "extlib/viscous/Viscous.h"

namespace ribcraft::viscous {

namespace {

using D12 = Dual<12>;

// Makes station s a dual state. theta, dstar and sa take derivative slots base, base+1 and base+2,
// ue takes base+3 unless ueConstant holds, and xi never varies. With base 0 for the upstream
// station and base 4 for the unknown one, the twelve slots hold both stations.
StationState<D12> Vars(const StationState<double>& s, int base, bool ueConstant) {
    StationState<D12> r;
    r.theta = D12::variable(s.theta, base);
    r.dstar = D12::variable(s.dstar, base + 1);
    r.sa = D12::variable(s.sa, base + 2);
    r.ue = ueConstant ? D12(s.ue) : D12::variable(s.ue, base + 3);
    r.xi = D12(s.xi);
    return r;
}

// Newton on the three unknowns (sa, theta, dstar) of station b.
template <typename F> bool SolveStation(StationState<double>& b, bool laminar, F&& residual) {
    // Each pass uses the exact Jacobian. Its columns (sa, theta, dstar) are read from slots 6, 4
    // and 5, so the residual must build station b with base 4.
    for (int it = 0; it < 50; ++it) {
        const std::array<D12, 3> r = residual(b);
        Eigen::Matrix3d j;
        Eigen::Vector3d f;
        for (int e = 0; e < 3; ++e) {
            f(e) = r[e].v;
            j(e, 0) = r[e].d[6];
            j(e, 1) = r[e].d[4];
            j(e, 2) = r[e].d[5];
        }
        const Eigen::Vector3d dx = -j.partialPivLu().solve(f);
        if (!dx.allFinite()) return false;
        // Damping keeps theta and dstar from falling by more than half in one step. Example: theta
        // = 1e-3 and dx(1) = -4e-3 give w = 0.125.
        double w = 1;
        if (dx(1) < 0) w = std::min(w, 0.5 * b.theta / -dx(1));
        if (dx(2) < 0) w = std::min(w, 0.5 * b.dstar / -dx(2));
        b.sa += w * dx(0);
        b.theta += w * dx(1);
        // Keeps H = dstar / theta at 1.02 or more.
        b.dstar = std::max(b.dstar + w * dx(2), 1.02 * b.theta);
        // A laminar sa is the amplification, kept non-negative. A turbulent sa is the root of the
        // shear coefficient, held in [1e-6, 0.3].
        b.sa = laminar ? std::max(b.sa, 0.0) : std::clamp(b.sa, 1e-6, 0.3);
        // Convergence is judged on the undamped Newton step: relative for theta and dstar,
        // absolute for sa.
        if (std::abs(dx(1)) < 1e-11 * b.theta && std::abs(dx(2)) < 1e-11 * b.dstar && std::abs(dx(0)) < 1e-10)
            return true;
    }
    return false;
}

} // namespace

Result<LayerProfile> MarchLayer(const std::vector<double>& xi, const std::vector<double>& ue, double reynolds,
                                double ncrit, const MarchStart* start) {
    const size_t n = xi.size();
    // The negated comparisons also reject NaN values.
    if (n < 2 || ue.size() != n || !(reynolds > 0))
        return Status::Error(ErrorKind::InvalidInput, "The march needs two or more stations with speeds.");
    for (size_t k = 0; k < n; ++k)
        if (!(ue[k] > 0) || !(xi[k] > 0) || (k > 0 && !(xi[k] > xi[k - 1])))
            return Status::Error(ErrorKind::InvalidInput, "Stations must advance with positive speeds.");
    LayerParams p;
    p.re = reynolds;
    p.ncrit = ncrit;
    std::vector<StationState<double>> st(n);
    std::vector<char> turb(n, 0);
    st[0] = {0, 0, 0, ue[0], xi[0], 0};
    if (start) {
        st[0].theta = start->theta;
        st[0].dstar = start->dstar;
        st[0].sa = start->sa;
        turb[0] = start->turbulent;
        // A turbulent start without a positive sa takes the equilibrium shear root.
        if (turb[0] && !(st[0].sa > 0)) st[0].sa = Close(st[0], Layer::Turbulent, p).cteq;
    } else {
        // Stagnation-point similarity: momentum and shape balances at one station.
        st[0].theta = 0.29 * std::sqrt(xi[0] / (ue[0] * reynolds));
        // Starting guess H = 2.24 before Newton refines both thicknesses.
        st[0].dstar = 2.24 * st[0].theta;
        auto res = [&](const StationState<double>& s) {
            // At the stagnation point ue is held fixed, so only the three unknowns carry
            // derivatives.
            const StationState<D12> v = Vars(s, 4, true);
            return StagnationResidual(v, p);
        };
        StationState<double> s = st[0];
        if (!SolveStation(s, true, res))
            return Status::Error(ErrorKind::BoundaryLayerFailed, "No stagnation solution.");
        // Amplification starts from zero at the stagnation point.
        s.sa = 0;
        st[0] = s;
    }
    for (size_t k = 1; k < n; ++k) {
        // The previous solution, moved to the new xi and ue, is the starting guess.
        StationState<double> b = st[k - 1];
        b.ue = ue[k];
        b.xi = xi[k];
        turb[k] = turb[k - 1];
        const StationState<double> a = st[k - 1];
        auto interval = [&](const StationState<double>& s) {
            return IntervalResidual(Vars(a, 0, false), Vars(s, 4, true), turb[k] ? Layer::Turbulent : Layer::Laminar,
                                    p);
        };
        if (!SolveStation(b, !turb[k], interval))
            return Status::Error(ErrorKind::BoundaryLayerFailed, "The layer cannot be marched past a station.");
        // Amplification reaching ncrit inside a laminar interval marks transition. The interval is
        // then solved again as a split laminar-turbulent interval.
        if (!turb[k] && b.sa >= ncrit) {
            // Transition inside this interval: laminar up to it, turbulent after.
            turb[k] = 1;
            // The turbulent guess starts at half the equilibrium shear root.
            b.sa = Close(b, Layer::Turbulent, p).cteq * 0.5;
            auto split = [&](const StationState<double>& s) {
                const StationState<D12> va = Vars(a, 0, false), vb = Vars(s, 4, true);
                const double xt0 = FindTransition(a, s, p);
                D12 xt(xt0);
                if (xt0 > a.xi && xt0 < s.xi) {
                    const double h = 1e-7 * (s.xi - a.xi);
                    const double fp =
                        (TransitionBalance(a, s, xt0 + h, p) - TransitionBalance(a, s, xt0 - h, p)) / (2 * h);
                    xt = D12(xt0) - TransitionBalance(va, vb, D12(xt0), p) / fp;
                    xt.v = xt0;
                }
                return TransitionResidual(va, vb, xt, p);
            };
            if (!SolveStation(b, false, split))
                return Status::Error(ErrorKind::BoundaryLayerFailed, "The layer cannot be marched through transition.");
        }
        st[k] = b;
    }
    LayerProfile lp;
    for (size_t k = 0; k < n; ++k) {
        // The stored sa is the amplification for laminar stations and the shear root for turbulent
        // ones. ctau squares it. The geometric and inviscid outputs simply repeat xi and ue.
        const Closure<double> c = Close(st[k], turb[k] ? Layer::Turbulent : Layer::Laminar, p);
        lp.s.push_back(xi[k]);
        lp.x.push_back(xi[k]);
        lp.y.push_back(0);
        lp.ue.push_back(ue[k]);
        lp.ueInviscid.push_back(ue[k]);
        lp.cp.push_back(1 - ue[k] * ue[k]);
        lp.cpInviscid.push_back(1 - ue[k] * ue[k]);
        lp.theta.push_back(st[k].theta);
        lp.deltaStar.push_back(st[k].dstar);
        lp.h.push_back(st[k].dstar / st[k].theta);
        lp.cf.push_back(c.cf);
        lp.amplification.push_back(turb[k] ? 0.0 : st[k].sa);
        lp.ctau.push_back(turb[k] ? st[k].sa * st[k].sa : 0.0);
        lp.turbulent.push_back(turb[k]);
    }
    return lp;
}

} // namespace ribcraft::viscous
