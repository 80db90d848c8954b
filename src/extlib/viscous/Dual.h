// SPDX-License-Identifier: MIT
#pragma once
// Forward-mode dual numbers: a value and its first derivatives with respect
// to a fixed number of local variables. The boundary-layer residuals are
// written once as templates and evaluated with doubles (the residual) or with
// duals (the residual and its exact Jacobian block).

#include <algorithm>
#include <array>
#include <cmath>

namespace ribcraft::viscous {

template <int N> struct Dual {
    double v = 0;
    std::array<double, N> d{};

    Dual() = default;
    Dual(double value) : v(value) {} // NOLINT: constants mix freely with variables
    static Dual variable(double value, int index) {
        Dual r(value);
        r.d[index] = 1;
        return r;
    }
};

template <int N> inline Dual<N> operator+(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v + b.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] + b.d[i];
    return r;
}
template <int N> inline Dual<N> operator-(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v - b.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] - b.d[i];
    return r;
}
template <int N> inline Dual<N> operator-(const Dual<N>& a) {
    Dual<N> r(-a.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = -a.d[i];
    return r;
}
template <int N> inline Dual<N> operator*(const Dual<N>& a, const Dual<N>& b) {
    Dual<N> r(a.v * b.v);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] * b.v + a.v * b.d[i];
    return r;
}
template <int N> inline Dual<N> operator/(const Dual<N>& a, const Dual<N>& b) {
    const double inv = 1.0 / b.v;
    Dual<N> r(a.v * inv);
    for (int i = 0; i < N; ++i)
        r.d[i] = (a.d[i] - r.v * b.d[i]) * inv;
    return r;
}
template <int N> inline Dual<N> operator+(const Dual<N>& a, double b) {
    Dual<N> r = a;
    r.v += b;
    return r;
}
template <int N> inline Dual<N> operator+(double a, const Dual<N>& b) {
    return b + a;
}
template <int N> inline Dual<N> operator-(const Dual<N>& a, double b) {
    Dual<N> r = a;
    r.v -= b;
    return r;
}
template <int N> inline Dual<N> operator-(double a, const Dual<N>& b) {
    return -(b - a);
}
template <int N> inline Dual<N> operator*(const Dual<N>& a, double b) {
    Dual<N> r(a.v * b);
    for (int i = 0; i < N; ++i)
        r.d[i] = a.d[i] * b;
    return r;
}
template <int N> inline Dual<N> operator*(double a, const Dual<N>& b) {
    return b * a;
}
template <int N> inline Dual<N> operator/(const Dual<N>& a, double b) {
    return a * (1.0 / b);
}
template <int N> inline Dual<N> operator/(double a, const Dual<N>& b) {
    Dual<N> r(a / b.v);
    const double f = -r.v / b.v;
    for (int i = 0; i < N; ++i)
        r.d[i] = f * b.d[i];
    return r;
}

// A function of one argument with value f and slope df at a.v.
template <int N> inline Dual<N> chain(const Dual<N>& a, double f, double df) {
    Dual<N> r(f);
    for (int i = 0; i < N; ++i)
        r.d[i] = df * a.d[i];
    return r;
}
template <int N> inline Dual<N> log(const Dual<N>& a) {
    return chain(a, std::log(a.v), 1.0 / a.v);
}
template <int N> inline Dual<N> exp(const Dual<N>& a) {
    const double e = std::exp(a.v);
    return chain(a, e, e);
}
template <int N> inline Dual<N> sqrt(const Dual<N>& a) {
    const double s = std::sqrt(a.v);
    return chain(a, s, 0.5 / s);
}
template <int N> inline Dual<N> tanh(const Dual<N>& a) {
    const double t = std::tanh(a.v);
    return chain(a, t, 1 - t * t);
}
template <int N> inline Dual<N> pow(const Dual<N>& a, double p) {
    const double f = std::pow(a.v, p);
    return chain(a, f, p * f / a.v);
}

inline double value(double a) {
    return a;
}
// The same functions for plain doubles, so that templates call them unqualified.
inline double log(double a) {
    return std::log(a);
}
inline double exp(double a) {
    return std::exp(a);
}
inline double sqrt(double a) {
    return std::sqrt(a);
}
inline double tanh(double a) {
    return std::tanh(a);
}
inline double pow(double a, double p) {
    return std::pow(a, p);
}
template <int N> inline double value(const Dual<N>& a) {
    return a.v;
}

// The larger (smaller) of two quantities, derivatives taken from the one chosen.
template <typename T> inline T maxOf(const T& a, const T& b) {
    return value(a) >= value(b) ? a : b;
}
template <typename T> inline T minOf(const T& a, const T& b) {
    return value(a) <= value(b) ? a : b;
}

} // namespace ribcraft::viscous
