// SPDX-License-Identifier: MIT
#pragma once
// Closure relations of the two-equation integral boundary layer at low
// speed (edge Mach number 0), written as templates so that the same code
// gives values (double) and exact derivatives (Dual).
//
// The set is the later refit of Drela & Giles' Falkner-Skan and turbulent
// fits (laminar H*, Cf and dissipation; turbulent H* with the low-Reynolds
// floor; Swafford's skin friction; dissipation with the wall-layer and
// low-Reynolds terms; equilibrium shear with the 18/Re_theta offset; the
// smooth-onset amplification rate). Lengths are in chords, speeds in units
// of the free stream, re is the chord Reynolds number.

#include <cmath>

#include "extlib/viscous/Dual.h"

namespace ribcraft::viscous {

inline constexpr double kGbA = 6.7;         // G-beta locus constant A
inline constexpr double kGbB = 0.75;        // G-beta locus constant B
inline constexpr double kLagConstant = 5.6; // shear-lag rate constant at the equilibrium slip velocity
inline constexpr double kWakeLag = 0.9;     // shear-lag equilibrium factor in the wake
inline constexpr double kHkMinWall = 1.05;  // kinematic shape factor floors
inline constexpr double kHkMinWake = 1.00005;

enum class Layer { Laminar, Turbulent, Wake };

template <typename T> struct Closure {
    T h, hk, hw, ret, hs, cf, di; // di = 2 CD / H*
    T us, cteq, delta, hkc, lag;  // turbulent only: slip velocity, sqrt(Ctau_EQ), thickness, offset Hk, lag rate
};

// Laminar kinetic-energy shape factor H*(Hk).
template <typename T> T LaminarHs(const T& hk) {
    const T a = hk - 4.35;
    if (value(hk) < 4.35)
        return 1.528 + (0.0111 * a * a - 0.0278 * a * a * a) / (hk + 1.0) - 0.0002 * (a * hk) * (a * hk);
    return 1.528 + 0.015 * a * a / hk;
}
// Re_theta * Cf (laminar).
template <typename T> T LaminarCfRe(const T& hk) {
    if (value(hk) < 5.5) {
        const T b = 5.5 - hk;
        return 0.0727 * b * b * b / (hk + 1.0) - 0.07;
    }
    const T b = 1.0 - 1.0 / (hk - 4.5);
    return 0.015 * b * b - 0.07;
}
// Re_theta * 2 CD / H* (laminar).
template <typename T> T LaminarDiRe(const T& hk) {
    if (value(hk) < 4.0) return 0.207 + 0.00205 * pow(4.0 - hk, 5.5);
    const T b = (hk - 4.0) * (hk - 4.0);
    return 0.207 - 0.0016 * b / (1.0 + 0.02 * b);
}

template <typename T> T TurbulentHs(const T& hk, const T& ret) {
    const T rb = maxOf(ret, T(200.0));
    const T h0 = value(rb) > 400.0 ? 3.0 + 400.0 / rb : T(4.0);
    if (value(hk) < value(h0)) {
        const T q = (h0 - hk) / (h0 - 1.0);
        return 1.5 + 4.0 / rb + (0.5 - 4.0 / rb) * q * q * 1.5 / (hk + 0.5);
    }
    const T lr = log(rb);
    const T e = hk - h0 + 4.0 / lr;
    return 1.5 + 4.0 / rb + (hk - h0) * (hk - h0) * (0.007 * lr / (e * e) + 0.015 / hk);
}

template <typename T> T TurbulentCf(const T& hk, const T& ret) {
    const T l10 = maxOf(log(ret) / std::log(10.0), T(3.0 / std::log(10.0)));
    T ex = -1.33 * hk;
    if (value(ex) < -17.0) ex = -20.0 + 3.0 * exp((ex + 17.0) / 3.0);
    return 0.3 * exp(ex + (-1.74 - 0.31 * hk) * log(l10)) + 0.00011 * (tanh(4.0 - hk / 0.875) - 1.0);
}

// Closure quantities of one station. hw is the dead-air thickness behind a
// blunt trailing edge (zero elsewhere); re the chord Reynolds number.
template <typename T>
Closure<T> Evaluate(const T& theta, const T& dstar, const T& sa, const T& ue, Layer layer, double hw, double re) {
    Closure<T> c;
    c.h = (dstar - hw) / theta;
    c.hw = T(hw) / theta;
    const double floor = layer == Layer::Wake ? kHkMinWake : kHkMinWall;
    c.hk = value(c.h) < floor ? T(floor) : c.h;
    c.ret = maxOf(re * ue * theta, T(1e-3));
    if (layer == Layer::Laminar) {
        c.hs = LaminarHs(c.hk);
        c.cf = LaminarCfRe(c.hk) / c.ret;
        c.di = LaminarDiRe(c.hk) / c.ret;
        return c;
    }
    const bool wake = layer == Layer::Wake;
    c.hs = TurbulentHs(c.hk, c.ret);
    c.cf = wake ? T(0.0) : TurbulentCf(c.hk, c.ret);
    c.us = 0.5 * c.hs * (1.0 - (c.hk - 1.0) / (kGbB * c.h));
    const double usMax = wake ? 0.99995 : 0.98;
    if (value(c.us) > usMax) c.us = T(usMax);
    const T ct = sa * sa;
    T cd = ct * (0.995 - c.us) + 0.15 * (0.995 - c.us) * (0.995 - c.us) / c.ret;
    if (!wake) {
        cd = cd + 0.5 * c.cf * c.us * 0.5 * (1.0 + tanh((c.hk - 1.0) * log(c.ret) / 2.1));
        c.di = maxOf(2.0 * cd / c.hs, LaminarDiRe(c.hk) / c.ret);
    } else {
        const T q = 1.0 - 1.0 / c.hk;
        cd = maxOf(cd, 1.1 * q * q / (c.hk * c.ret));
        c.di = 2.0 * (2.0 * cd / c.hs);
    }
    c.hkc = wake ? c.hk - 1.0 : maxOf(c.hk - 1.0 - 18.0 / c.ret, T(0.01));
    const T eq = c.hs * (c.hk - 1.0) * c.hkc * c.hkc / (2.0 * kGbA * kGbA * kGbB * (1.0 - c.us) * c.h * c.hk * c.hk);
    c.cteq = sqrt(maxOf(eq, T(1e-12)));
    c.delta = minOf(theta * (3.15 + 1.72 / (c.hk - 1.0)) + dstar, 12.0 * theta);
    c.lag = kLagConstant / (kGbB * (1.0 + c.us));
    return c;
}

// Envelope amplification rate dn/dxi of a laminar layer (per chord).
template <typename T> T AmplificationRate(const T& hk, const T& ret, const T& theta, const T& n, double ncrit) {
    const T h = 1.0 / (hk - 1.0);
    const T lc = 2.492 * pow(h, 0.43) + 0.7 * (tanh(14.0 * h - 9.24) + 1.0);
    const T t = (log(ret) / std::log(10.0) - lc + 0.1) / 0.2;
    T ramp(0.0);
    if (value(t) >= 1.0)
        ramp = T(1.0);
    else if (value(t) > 0.0)
        ramp = 3.0 * t * t - 2.0 * t * t * t;
    const T g = 3.87 * h - 2.52;
    const T slope = 0.028 * (hk - 1.0) - 0.0345 * exp(-(g * g));
    const T shape = -0.05 + 2.7 * h - 5.5 * h * h + 3.0 * h * h * h + 0.1 * exp(-20.0 * h);
    return (ramp * slope * shape + 0.001 * (1.0 + tanh(5.0 * (n - ncrit)))) / theta;
}

// Square root of the shear coefficient just after transition.
template <typename T> T TransitionShear(const Closure<T>& turbulent) {
    return 1.8 * exp(-3.3 / (turbulent.hk - 1.0)) * turbulent.cteq;
}

} // namespace ribcraft::viscous
