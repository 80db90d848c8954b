// SPDX-License-Identifier: MIT
#pragma once
// Discrete boundary-layer equations between two stations, in logarithmic
// differences: momentum, kinetic-energy shape, and either the envelope
// amplification (laminar) or the shear-lag equation (turbulent and wake).
// Residual order everywhere: {third equation, momentum, shape}.

#include <array>
#include <cmath>

#include "extlib/viscous/Closures.h"

namespace ribcraft::viscous {

template <typename T> struct StationState {
    T theta, dstar, sa, ue, xi; // sa: amplification n (laminar) or sqrt(Ctau) (turbulent)
    double hw = 0;              // dead-air thickness (blunt-edge wake)
};

struct LayerParams {
    double re = 1e6;
    double ncrit = 9;
};

template <typename T> StationState<T> Midpoint(const StationState<T>& a, const StationState<T>& b) {
    StationState<T> m;
    m.theta = 0.5 * (a.theta + b.theta);
    m.dstar = 0.5 * (a.dstar + b.dstar);
    m.sa = 0.5 * (a.sa + b.sa);
    m.ue = 0.5 * (a.ue + b.ue);
    m.xi = 0.5 * (a.xi + b.xi);
    m.hw = 0.5 * (a.hw + b.hw);
    return m;
}

template <typename T> Closure<T> Close(const StationState<T>& s, Layer layer, const LayerParams& p) {
    return Closure<T>(Evaluate(s.theta, s.dstar, s.sa, s.ue, layer, s.hw, p.re));
}

template <typename T> T LaminarRate(const StationState<T>& s, const Closure<T>& c, const LayerParams& p) {
    return AmplificationRate(c.hk, c.ret, s.theta, s.sa, p.ncrit);
}

// Equations of the interval a -> b with one kind of layer on it, given the
// closures of its two stations in that layer.
template <typename T>
std::array<T, 3> IntervalResidual(const StationState<T>& a, const StationState<T>& b, const Closure<T>& ca,
                                  const Closure<T>& cb, Layer layer, const LayerParams& p) {
    const StationState<T> mid = Midpoint(a, b);
    const Closure<T> cm = Close(mid, layer, p);
    const T lnx = log(b.xi / a.xi), lnu = log(b.ue / a.ue), lnt = log(b.theta / a.theta);
    const T lnhs = log(cb.hs / ca.hs);
    const T hbar = 0.5 * (ca.h + cb.h), hwbar = 0.5 * (ca.hw + cb.hw);
    const T cfxa = ca.cf * a.xi / a.theta, cfxb = cb.cf * b.xi / b.theta, cfxm = cm.cf * mid.xi / mid.theta;
    std::array<T, 3> r;
    r[1] = lnt + (2.0 + hbar + hwbar) * lnu - 0.5 * lnx * (0.25 * cfxa + 0.5 * cfxm + 0.25 * cfxb);
    // Upwinding towards the downstream station where the shape changes fast.
    T arg = log((cb.hk - 1.0) / (ca.hk - 1.0));
    arg = arg * arg;
    if (value(arg) > 15.0) arg = T(15.0);
    const double cUp = layer == Layer::Wake ? 1.0 : 5.0;
    const T eta = 1.0 - 0.5 * exp(-arg * cUp / (cb.hk * cb.hk));
    auto up = [&eta](const T& fa, const T& fb) { return (1.0 - eta) * fa + eta * fb; };
    const T dixa = ca.di * a.xi / a.theta, dixb = cb.di * b.xi / b.theta;
    r[2] = lnhs + (1.0 - hbar - hwbar) * lnu + lnx * (0.5 * up(cfxa, cfxb) - up(dixa, dixb));
    const T dxi = b.xi - a.xi;
    if (layer == Layer::Laminar) {
        r[0] = b.sa - a.sa - 0.5 * (LaminarRate(a, ca, p) + LaminarRate(b, cb, p)) * dxi;
    } else {
        const double lambda = layer == Layer::Wake ? kWakeLag : 1.0;
        const double aEff = layer == Layer::Wake ? kWakeLag * kGbA : kGbA;
        const T sa = ca.lag * (ca.cteq - lambda * a.sa), sb = cb.lag * (cb.cteq - lambda * b.sa);
        const T dhat = up(ca.delta, cb.delta);
        const T hkm = 0.5 * (ca.hk + cb.hk), hkcm = 0.5 * (ca.hkc + cb.hkc);
        const T q = hkcm / (aEff * hkm);
        const T uq = (0.25 * (ca.cf + cb.cf) - q * q) / (kGbB * mid.dstar);
        r[0] = up(sa, sb) * dxi - 2.0 * dhat * log(b.sa / a.sa) + 2.0 * dhat * (uq * dxi - lnu);
    }
    return r;
}

template <typename T>
std::array<T, 3> IntervalResidual(const StationState<T>& a, const StationState<T>& b, Layer layer,
                                  const LayerParams& p) {
    return IntervalResidual(a, b, Close(a, layer, p), Close(b, layer, p), layer, p);
}

// First station of a surface: the similarity solution near a stagnation
// point (ue proportional to xi), with n = 0.
template <typename T> std::array<T, 3> StagnationResidual(const StationState<T>& s, const LayerParams& p) {
    const Closure<T> c = Close(s, Layer::Laminar, p);
    const T x = s.xi / s.theta;
    return {s.sa, (2.0 + c.h) - 0.5 * c.cf * x, (1.0 - c.h) + (0.5 * c.cf - c.di) * x};
}

// State at xt between a and b (linear in xi) with the given third variable.
template <typename T> StationState<T> Interpolate(const StationState<T>& a, const StationState<T>& b, const T& xt) {
    const T f = (xt - a.xi) / (b.xi - a.xi);
    StationState<T> t;
    t.theta = a.theta + f * (b.theta - a.theta);
    t.dstar = a.dstar + f * (b.dstar - a.dstar);
    t.ue = a.ue + f * (b.ue - a.ue);
    t.xi = xt;
    t.hw = 0;
    t.sa = a.sa;
    return t;
}

// Amplification balance whose root is the free transition point in (a, b).
template <typename T>
T TransitionBalance(const StationState<T>& a, const StationState<T>& b, const T& xt, const LayerParams& p) {
    StationState<T> t = Interpolate(a, b, xt);
    t.sa = T(p.ncrit);
    const Closure<T> ca = Close(a, Layer::Laminar, p), ct = Close(t, Layer::Laminar, p);
    return p.ncrit - a.sa - 0.5 * (xt - a.xi) * (LaminarRate(a, ca, p) + LaminarRate(t, ct, p));
}

// Free transition point of the interval from plain values: where the
// amplification reaches ncrit, or the end of the searched range when it does
// not within it. The range is the interval itself unless fLo < 0 or fHi > 1
// extend it (in fractions of the interval) to a crossing just outside.
inline double FindTransition(const StationState<double>& a, const StationState<double>& b, const LayerParams& p,
                             double fLo = 0, double fHi = 1) {
    double lo = a.xi + fLo * (b.xi - a.xi), hi = a.xi + fHi * (b.xi - a.xi);
    double flo = TransitionBalance(a, b, lo, p), fhi = TransitionBalance(a, b, hi, p);
    if (flo <= 0) return lo;
    if (fhi > 0) return hi;
    // The trapezoidal amplification need not grow monotonically across the
    // range (the rate at the interpolated state can fall fast): the first
    // crossing is the transition point, so the root is sought in the first
    // of eight pieces where the balance changes sign. A crossing found
    // elsewhere could be a near-tangent one, where the point jumps and its
    // derivative is meaningless.
    for (int k = 1; k < 8; ++k) {
        const double x = a.xi + (fLo + (fHi - fLo) * k / 8.0) * (b.xi - a.xi);
        const double f = TransitionBalance(a, b, x, p);
        if (f <= 0) {
            hi = x;
            fhi = f;
            break;
        }
        lo = x;
        flo = f;
    }
    double x = hi;
    for (int it = 0; it < 60 && hi - lo > 1e-13 * (1 + std::abs(hi)); ++it) {
        x = lo - flo * (hi - lo) / (fhi - flo);
        if (!(x > lo && x < hi)) x = 0.5 * (lo + hi);
        const double f = TransitionBalance(a, b, x, p);
        if (f > 0) {
            lo = x;
            flo = f;
        } else {
            hi = x;
            fhi = f;
        }
        if (std::abs(f) < 1e-12) break;
    }
    return x;
}

// Interval a (laminar) -> b (turbulent) split at the transition point xt:
// laminar equations up to xt, turbulent ones after it, starting from the
// transition shear. The third equation is the turbulent part's shear lag.
template <typename T>
std::array<T, 3> TransitionResidual(const StationState<T>& a, const StationState<T>& b, const T& xt,
                                    const LayerParams& p) {
    StationState<T> tl = Interpolate(a, b, xt);
    tl.sa = T(p.ncrit);
    StationState<T> tt = tl;
    const Closure<T> ct = Close(tt, Layer::Turbulent, p);
    tt.sa = TransitionShear(ct);
    std::array<T, 3> r;
    const double span = value(b.xi) - value(a.xi);
    // A crossing just ahead of the interval (the coupled solution lets it
    // lie there) gives a laminar part of negative length: the equations
    // continue smoothly through the interval's start.
    const bool lamPart = std::abs(value(xt) - value(a.xi)) > 1e-9 * span;
    const bool turbPart = std::abs(value(b.xi) - value(xt)) > 1e-9 * span;
    std::array<T, 3> lam{T(0.0), T(0.0), T(0.0)}, turb{T(0.0), T(0.0), T(0.0)};
    if (lamPart) lam = IntervalResidual(a, tl, Layer::Laminar, p);
    if (turbPart)
        turb = IntervalResidual(tt, b, Layer::Turbulent, p);
    else
        turb[0] = b.sa - tt.sa;
    r[0] = turb[0];
    r[1] = lam[1] + turb[1];
    r[2] = lam[2] + turb[2];
    return r;
}

} // namespace ribcraft::viscous
