// SPDX-License-Identifier: MIT
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include <Eigen/Dense>

#include "extlib/viscous/PanelSystem.h"
#include "extlib/viscous/Residuals.h"
#include "extlib/viscous/Viscous.h"

namespace ribcraft::viscous {

namespace {

// Derivatives of one row group: the wake start's rows depend on three
// stations (twelve variables); every other row on at most two stations and
// their two distances (ten), and carries only those.
using D12 = Dual<12>;
using D10 = Dual<10>;

constexpr double kHkMaxLaminar = 3.8;    // beyond these the starting march holds the shape factor
constexpr double kHkMaxTurbulent = 2.5;  // and lets the edge speed follow (inverse mode)
constexpr double kDeadAirLength = 2.5;   // length of the dead-air region behind a blunt edge, in gaps
constexpr double kStagnationFloor = 0.2; // least distance of a first station from the stagnation point, in panels
// How far ahead of its interval (in intervals) the transition point may lie
// while the transition station stays: the split residual then follows the
// crossing smoothly past the last laminar node instead of clamping it there,
// a kink the Newton iteration could cycle around.
constexpr double kTransitionReach = 0.5;
// Refinement steps of the single-precision solve of the mass system.
constexpr int kRefinements = 3;
// Stretch ahead of the trailing edge where a start from scratch holds the
// edge speed, in chords.
constexpr double kTrailingEdgeHold = 0.005;
// A solution reached from a neighbouring angle is checked against one from
// scratch where its separation at the trailing edge (see EdgeSeparation) is
// above the first and grew by more than the second from the neighbour's.
constexpr double kEdgeSeparationCheck = 8;
constexpr double kEdgeSeparationGrowth = 2;
// The last stretch of a surface whose fall of speed that measure counts, in chords.
constexpr double kEdgeStretch = 0.02;
// Following the lift curve past a fold (see followPath): lengths along the
// curve count a degree and kLiftScale of lift alike; the first, least and
// largest step along it; the most steps; and how far the angle may leave
// the panel set-up's before the wake is traced again (degrees).
constexpr double kLiftScale = 0.1;
constexpr double kPathFirstStep = 0.5;
constexpr double kPathLeastStep = 0.02;
constexpr double kPathLargestStep = 1.5;
constexpr int kPathSteps = 40;
constexpr double kPathSetUp = 1.0;
constexpr double kDeg = 180 / std::numbers::pi;

// The equations of one station: values, derivatives with respect to up to
// twelve local variables, and which node each block of four belongs to.
struct RowGroup {
    int node[3] = {-1, -1, -1};
    int count = 0;
    int xiSlot[3] = {-1, -1, -1}; // local index of d/dxi of that node, -1 if none
    double r[3] = {0, 0, 0};
    double d[3][12] = {};
};

// How separated the layers are at the trailing edge: the shape factors of
// the two surfaces' last stations, plus a penalty for an edge speed that
// falls steeply over the last stretch of a surface (a layer that follows
// the inviscid wedge flow into separation instead of filling it in).
double EdgeSeparation(const ViscousResult& r) {
    double sum = 0;
    for (const LayerProfile* lp : {&r.upper, &r.lower}) {
        if (lp->h.empty()) continue;
        const double xTe = lp->x.back();
        double uMax = lp->ue.back();
        for (size_t k = lp->x.size(); k-- > 0 && xTe - lp->x[k] < kEdgeStretch;)
            uMax = std::max(uMax, lp->ue[k]);
        sum += lp->h.back() + 100 * std::max(0.0, 1 - lp->ue.back() / uMax - 0.04);
    }
    return sum;
}

// Forces a converged iteration may be reported with.
bool Usable(const ViscousResult& r) {
    return std::isfinite(r.cl) && std::isfinite(r.cd) && r.cd > 0;
}

} // namespace

struct ViscousSolver::Impl {
    PanelSystem panels;
    int n = 0, nw = 0, nt = 0;
    std::vector<double> theta, dstar, sa, ue, mass, xi, hw;
    // Edge speed the boundary layer sees (ue except at the two stations next to
    // the stagnation point, see updateXi), d(xi)/d(stagnation position), and
    // the slopes of the two first stations' speeds against the two ue there.
    std::vector<double> ub, dxids;
    double dUfirst[2][2] = {{1, 0}, {0, 1}};
    std::vector<char> turb;
    int ist = 0; // last node of the upper surface (the stagnation point lies between ist and ist + 1)
    double sst = 0;
    Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor> dm; // ue = ueInv + dm * mass
    Eigen::VectorXd ueInv;
    // Along a path past a fold of the lift curve the angle is an unknown:
    // the panel set-up stays at alphaSet (radians) and the inviscid speeds
    // follow the present angle alphaSet + alphaShift to first order, with
    // ueInvA their slope. The path holds the point on the line through a
    // predicted point (alphaP degrees, clP) across the curve's tangent (ta, tc).
    double alphaSet = 0, alphaShift = 0;
    Eigen::VectorXd ueInvA;
    struct Path {
        bool on = false;
        double ta = 1, tc = 0, alphaP = 0, clP = 0;
    } path;
    LayerParams prm;
    bool continuing = false; // inside the angle continuation of solve()
    int halving = 0;         // depth of the step halving of a warm start in solve()
    double xiTrip[2] = {1e9, 1e9};
    // Last move of each surface's transition station and how often it reversed (reset per solution).
    int lastMove[2] = {0, 0}, reversals[2] = {0, 0};
    double tripX[2] = {1, 1};

    int side(int v) const { return v <= ist ? 0 : (v < n ? 1 : 2); }
    bool first(int v) const { return v == ist || v == ist + 1; }
    int prev(int v) const {
        if (v <= ist) return v == ist ? -1 : v + 1;
        if (v < n) return v == ist + 1 ? -1 : v - 1;
        return v == n ? -1 : v - 1;
    }

    void buildInfluence();
    void updateXi();
    void updateTransition(int maxMove, bool remarch);
    bool releaseHeldTransition();
    Layer layerOf(int v) const;
    template <int N> StationState<Dual<N>> varState(int v, int base, int xiIndex) const;
    RowGroup rows(int v) const;
    std::array<double, 3> rowValues(int v, const std::vector<Closure<double>>* closures = nullptr) const;
    double transitionPoint(int a, int b, const StationState<double>& sa, const StationState<double>& sb) const;
    bool marchStation(int v);
    void coldStart();
    bool newton(const ViscousOptions& o, ViscousResult& res, int softLimit);
    void fillResult(ViscousResult& res, double alpha) const;
    bool moveStagnation();
    bool finiteState() const;
    void applyStep(const Eigen::VectorXd& dx, const Eigen::VectorXd& dmass, const Eigen::VectorXd& due, double w,
                   double dAlpha);
    double merit();
    bool solveStep(Eigen::VectorXd& dx, Eigen::VectorXd& du0, Eigen::VectorXd* dxA = nullptr);
    double lift(Eigen::VectorXd* grad = nullptr, double* dAlpha = nullptr) const;
    double liftAlong(const Eigen::VectorXd& dueA, Eigen::VectorXd& grad, double& rate) const;
    double pathResidual(double cl) const {
        return path.ta * ((alphaSet + alphaShift) * kDeg - path.alphaP) + path.tc * (cl - path.clP) / kLiftScale;
    }
    void setUpAngle(double alphaDeg);
    void loadState(const ViscousState& warm);
    ViscousState captureState(double alphaDeg) const;
    bool followPath(double targetDeg, const ViscousOptions& o, const ViscousState& from, bool secant,
                    ViscousResult& res);
    // Work space of solveStep, kept between iterations.
    using RowMatrix = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic, Eigen::RowMajor>;
    RowMatrix elimQ;
    Eigen::MatrixXd massSystem;
    Eigen::VectorXd elimP, elimPA, massRhs, rowsOfM, dxA, ueInvKept;
    Eigen::PartialPivLU<Eigen::MatrixXd> massLu;
    Eigen::MatrixXf massSystemF;
    Eigen::PartialPivLU<Eigen::MatrixXf> massLuF;
    Eigen::VectorXd massResidual;
    std::vector<int> order;
    std::vector<Closure<double>> meritClosures; // work space of merit
};

ViscousSolver::ViscousSolver() : m_impl(std::make_unique<Impl>()) {}
ViscousSolver::~ViscousSolver() = default;
ViscousSolver::ViscousSolver(ViscousSolver&&) noexcept = default;
ViscousSolver& ViscousSolver::operator=(ViscousSolver&&) noexcept = default;

Status ViscousSolver::setOutline(const std::vector<double>& x, const std::vector<double>& y) {
    if (!m_impl->panels.setOutline(x, y))
        return Status::Error(ErrorKind::KernelRefused,
                             "The outline cannot be solved: it needs at least 8 distinct points, counter-clockwise.");
    return Status::Ok();
}

// Signs of the influence matrix for the present stagnation point: gamma is
// the speed on the upper surface and minus the speed on the lower one; the
// signed mass defect counts negative where the layer runs towards node 0.
void ViscousSolver::Impl::buildInfluence() {
    const Eigen::MatrixXd& gm = panels.sourceInfluence();
    const Eigen::VectorXd& inv = panels.inviscid();
    const Eigen::VectorXd& slope = panels.inviscidSlope();
    std::vector<double> rs(size_t(nt), 1.0), cs(size_t(nt), 1.0);
    for (int v = 0; v < n; ++v) {
        rs[v] = v <= ist ? 1.0 : -1.0;
        cs[v] = -rs[v];
    }
    dm.resize(nt, nt);
    ueInv.resize(nt);
    ueInvA.resize(nt);
    for (int i = 0; i < nt; ++i) {
        ueInvA(i) = rs[i] * slope(i);
        ueInv(i) = rs[i] * inv(i) + alphaShift * ueInvA(i);
        for (int j = 0; j < nt; ++j)
            dm(i, j) = rs[i] * gm(i, j) * cs[j];
    }
    // The first wake node takes the mean edge speed of the two trailing-edge nodes.
    if (ist >= 0 && ist < n - 1) {
        ueInv(n) = 0.5 * (ueInv(0) + ueInv(n - 1));
        ueInvA(n) = 0.5 * (ueInvA(0) + ueInvA(n - 1));
        dm.row(n) = 0.5 * (dm.row(0) + dm.row(n - 1));
    }
}

void ViscousSolver::Impl::updateXi() {
    const std::vector<double>& s = panels.s();
    const int iu = ist, il = ist + 1;
    const double h = s[il] - s[iu];
    const double sum = std::max(ue[iu] + ue[il], 1e-10);
    // The vorticity is linear on the stagnation panel: zero where it changes sign.
    sst = s[iu] + h * ue[iu] / sum;
    for (int v = 0; v < nt; ++v) {
        ub[v] = ue[v];
        dxids[v] = v <= ist ? 1.0 : (v < n ? -1.0 : 0.0);
    }
    for (int v = 0; v < n; ++v)
        xi[v] = std::abs(s[v] - sst);
    for (int k = 0; k < nw; ++k)
        xi[n + k] = 0.5 * s[n - 1] + s[n + k];
    // A station (almost) on the stagnation point keeps a fifth of the panel
    // as its distance and the speed the linear vorticity gives there, so the
    // layer's start stays well posed while the point moves across the node.
    const double f = kStagnationFloor;
    dUfirst[0][0] = 1;
    dUfirst[0][1] = 0;
    dUfirst[1][0] = 0;
    dUfirst[1][1] = 1;
    if (sst - s[iu] < f * h) {
        xi[iu] = f * h;
        ub[iu] = f * sum;
        dxids[iu] = 0;
        dUfirst[0][0] = dUfirst[0][1] = f;
    }
    if (s[il] - sst < f * h) {
        xi[il] = f * h;
        ub[il] = f * sum;
        dxids[il] = 0;
        dUfirst[1][0] = dUfirst[1][1] = f;
    }
    for (int v = 0; v < nt; ++v)
        if (ub[v] > 1e-9) dstar[v] = mass[v] / ub[v];
    // Trips: the distance from the stagnation point where each surface reaches its x/c.
    const std::vector<double>& x = panels.x();
    for (int sd = 0; sd < 2; ++sd) {
        xiTrip[sd] = 1e9;
        if (tripX[sd] >= 1.0) continue;
        int v = sd == 0 ? ist : ist + 1;
        const int step = sd == 0 ? -1 : 1;
        const int end = sd == 0 ? -1 : n;
        double xmin = x[v];
        for (int w = v; w != end; w += step)
            xmin = std::min(xmin, x[w]);
        for (int w = v; w + step != end; w += step) {
            const int q = w + step;
            if (x[q] >= tripX[sd] && x[w] < tripX[sd] && x[q] > xmin) {
                const double f = (tripX[sd] - x[w]) / (x[q] - x[w]);
                xiTrip[sd] = xi[w] + f * (xi[q] - xi[w]);
                break;
            }
        }
    }
}

Layer ViscousSolver::Impl::layerOf(int v) const {
    if (v >= n) return Layer::Wake;
    return turb[v] ? Layer::Turbulent : Layer::Laminar;
}

template <int N> StationState<Dual<N>> ViscousSolver::Impl::varState(int v, int base, int xiIndex) const {
    using D = Dual<N>;
    StationState<D> s;
    s.theta = D::variable(theta[v], base);
    s.dstar = D::variable(dstar[v], base + 1);
    s.sa = D::variable(sa[v], base + 2);
    s.ue = D::variable(ub[v], base + 3);
    s.xi = xiIndex >= 0 ? D::variable(xi[v], xiIndex) : D(xi[v]);
    s.hw = hw[v];
    return s;
}

template <int N> static StationState<double> Plain(const StationState<Dual<N>>& s) {
    return {s.theta.v, s.dstar.v, s.sa.v, s.ue.v, s.xi.v, s.hw};
}

// Transition point inside the interval a -> b: free (amplification reaches
// ncrit) or forced by the trip, whichever comes first.
double ViscousSolver::Impl::transitionPoint(int a, int b, const StationState<double>& sa_,
                                            const StationState<double>& sb) const {
    double xt = FindTransition(sa_, sb, prm, -kTransitionReach, 1);
    const int sd = side(b);
    if (sd < 2 && xiTrip[sd] < xt && xiTrip[sd] > xi[a]) xt = std::min(xiTrip[sd], xi[b]);
    return xt;
}

RowGroup ViscousSolver::Impl::rows(int v) const {
    RowGroup g;
    auto fill = [&g](const auto& r) {
        for (int e = 0; e < 3; ++e) {
            g.r[e] = r[e].v;
            for (size_t k = 0; k < r[e].d.size(); ++k)
                g.d[e][k] = r[e].d[k];
        }
    };
    if (v == n) {
        // Wake start: the two layers merge; momentum and mass defects add.
        const int u = 0, l = n - 1;
        const StationState<D12> su = varState<12>(u, 0, -1), sl = varState<12>(l, 4, -1), sw = varState<12>(n, 8, -1);
        auto ctau = [&](const StationState<D12>& s, int node) {
            if (turb[node]) return s.sa * s.sa;
            const Closure<D12> c = Close(s, Layer::Turbulent, prm);
            const D12 t = TransitionShear(c);
            return t * t;
        };
        const D12 ct = (ctau(su, u) * su.theta + ctau(sl, l) * sl.theta) / (su.theta + sl.theta);
        fill(std::array<D12, 3>{sw.sa - sqrt(ct), sw.theta - su.theta - sl.theta,
                                sw.dstar - su.dstar - sl.dstar - panels.trailingEdgeGap()});
        g.node[0] = u;
        g.node[1] = l;
        g.node[2] = n;
        g.count = 3;
    } else if (v < n && first(v)) {
        const StationState<D10> s = varState<10>(v, 0, 8);
        fill(StagnationResidual(s, prm));
        g.node[0] = v;
        g.count = 1;
        g.xiSlot[0] = 8;
    } else {
        const int a = prev(v);
        const StationState<D10> sa_ = varState<10>(a, 0, 8), sb = varState<10>(v, 4, 9);
        g.node[0] = a;
        g.node[1] = v;
        g.count = 2;
        if (v < n) {
            g.xiSlot[0] = 8;
            g.xiSlot[1] = 9;
        }
        if (v < n && turb[v] && !turb[a]) {
            const StationState<double> pa = Plain(sa_), pb = Plain(sb);
            const double xt0 = transitionPoint(a, v, pa, pb);
            D10 xt(xt0);
            const int sd = side(v);
            const bool forced = sd < 2 && std::abs(xt0 - xiTrip[sd]) < 1e-14;
            const double span = pb.xi - pa.xi;
            if (!forced && xt0 > pa.xi - kTransitionReach * span && xt0 < pb.xi) {
                // Implicit derivative of the root: one Newton step from it in dual numbers.
                const double h = 1e-7 * (pb.xi - pa.xi);
                const double fp =
                    (TransitionBalance(pa, pb, xt0 + h, prm) - TransitionBalance(pa, pb, xt0 - h, prm)) / (2 * h);
                if (std::abs(fp) > 0) {
                    const D10 f = TransitionBalance(sa_, sb, D10(xt0), prm);
                    xt = D10(xt0) - f / fp;
                    xt.v = xt0;
                }
            }
            fill(TransitionResidual(sa_, sb, xt, prm));
        } else {
            fill(IntervalResidual(sa_, sb, layerOf(v), prm));
        }
    }
    return g;
}

// The residuals of rows(v) alone, without derivatives (for the line search).
// With closures given (each station's in its own layer), an interval takes
// its two stations' closures from there instead of evaluating them again.
std::array<double, 3> ViscousSolver::Impl::rowValues(int v, const std::vector<Closure<double>>* closures) const {
    auto plain = [&](int q) { return StationState<double>{theta[q], dstar[q], sa[q], ub[q], xi[q], hw[q]}; };
    if (v == n) {
        const int u = 0, l = n - 1;
        const StationState<double> su = plain(u), sl = plain(l), sw = plain(n);
        auto ctau = [&](const StationState<double>& st, int node) {
            if (turb[node]) return st.sa * st.sa;
            const double t = TransitionShear(Close(st, Layer::Turbulent, prm));
            return t * t;
        };
        const double ct = (ctau(su, u) * su.theta + ctau(sl, l) * sl.theta) / (su.theta + sl.theta);
        return {sw.sa - std::sqrt(ct), sw.theta - su.theta - sl.theta,
                sw.dstar - su.dstar - sl.dstar - panels.trailingEdgeGap()};
    }
    if (v < n && first(v)) return StagnationResidual(plain(v), prm);
    const int a = prev(v);
    const StationState<double> pa = plain(a), pb = plain(v);
    if (v < n && turb[v] && !turb[a]) return TransitionResidual(pa, pb, transitionPoint(a, v, pa, pb), prm);
    const Layer layer = layerOf(v);
    if (closures && layerOf(a) == layer) return IntervalResidual(pa, pb, (*closures)[a], (*closures)[v], layer, prm);
    return IntervalResidual(pa, pb, layer, prm);
}

// Transition: march the amplification along the laminar part of each
// surface with the present layer. Where it reaches ncrit (or passes the
// trip) ahead of the present transition station, transition moves there at
// once. Where it falls short by the first turbulent station, the turbulent
// state downstream says nothing about laminar growth: the point moves
// downstream by the distance the last laminar growth rate needs to reach
// ncrit, at most maxMove stations per Newton step.
void ViscousSolver::Impl::updateTransition(int maxMove, bool remarch) {
    for (int sd = 0; sd < 2; ++sd) {
        const int start = sd == 0 ? ist : ist + 1, step = sd == 0 ? -1 : 1, end = sd == 0 ? -1 : n;
        const int count = (end - start) * step;
        int kOld = count;
        for (int k = 1; k < count; ++k)
            if (turb[start + k * step]) {
                kOld = k;
                break;
            }
        int kNew = -1;
        double nPrev = 0, ratePrev = 0;
        std::vector<double> nMarch(size_t(count), 0.0);
        for (int k = 1; k < count; ++k) {
            const int v = start + k * step, a = v - step;
            if (xi[v] >= xiTrip[sd]) {
                kNew = k;
                break;
            }
            StationState<double> pa{theta[a], dstar[a], nPrev, ub[a], xi[a], 0};
            StationState<double> pb{theta[v], dstar[v], nPrev, ub[v], xi[v], 0};
            const Closure<double> ca = Close(pa, Layer::Laminar, prm);
            const double ra = LaminarRate(pa, ca, prm);
            if (k >= kOld) {
                // First turbulent station: is the crossing inside its interval?
                if (FindTransition(pa, pb, prm) < xi[v]) {
                    kNew = k;
                } else {
                    const double rate = std::max(ra, ratePrev);
                    const double reach = rate > 0 ? xi[a] + (prm.ncrit - nPrev) / rate : 1e9;
                    int kk = k;
                    while (kk + 1 < count && kk < k + maxMove && xi[start + kk * step] < reach &&
                           xi[start + kk * step] < xiTrip[sd])
                        ++kk;
                    for (int q = k; q < kk; ++q) {
                        const int w = start + q * step;
                        nMarch[q] = std::min(nPrev + rate * (xi[w] - xi[a]), 0.999 * prm.ncrit);
                    }
                    // A crossing that falls just beyond the trailing edge
                    // keeps transition on the edge station instead of
                    // flipping the surface to laminar and back from one
                    // step to the next.
                    const int te = start + (count - 1) * step;
                    const double edgeReach = xi[te] + kTransitionReach * (xi[te] - xi[te - step]);
                    kNew = kk < count - 1 || xi[start + kk * step] >= reach || reach < edgeReach ? kk : count;
                }
                break;
            }
            double nb = nPrev;
            for (int it = 0; it < 4; ++it) {
                pb.sa = nb;
                const Closure<double> cb = Close(pb, Layer::Laminar, prm);
                nb = nPrev + 0.5 * (ra + LaminarRate(pb, cb, prm)) * (xi[v] - xi[a]);
            }
            nMarch[k] = nb;
            if (nb >= prm.ncrit) {
                kNew = k;
                break;
            }
            ratePrev = (nb - nPrev) / std::max(xi[v] - xi[a], 1e-12);
            nPrev = nb;
        }
        if (kNew < 0) kNew = count;
        // A station that goes back and forth between two neighbours marks a
        // crossing on their common node: after two reversals it stays.
        const int move = kNew - kOld;
        if (move != 0 && kOld < count && lastMove[sd] * move < 0 && std::abs(move) == 1 && ++reversals[sd] >= 2)
            kNew = kOld;
        if (kNew != kOld) lastMove[sd] = kNew - kOld;
        const int k1 = kNew;
        turb[start] = 0;
        sa[start] = 0;
        for (int k = 1; k < count; ++k) {
            const int v = start + k * step, a = v - step;
            if (k < k1) {
                if (k >= kOld || turb[v]) sa[v] = std::min(nMarch[k], prm.ncrit);
                turb[v] = 0;
            } else if (!turb[v]) {
                if (k == k1) {
                    StationState<double> pv{theta[v], dstar[v], 0.0, ub[v], xi[v], 0};
                    const Closure<double> c = Close(pv, Layer::Turbulent, prm);
                    sa[v] = std::clamp(TransitionShear(c), 1e-4, 0.3);
                } else {
                    sa[v] = sa[a];
                }
                turb[v] = 1;
            }
        }
        // Stations that a large move upstream turned turbulent at the start
        // of an iteration (a warm start's transition jumping forward) still
        // hold a laminar layer under a turbulent shear; the first Newton step
        // at the one just behind the new transition point then came out huge
        // and was cut to nothing. They are marched again, in order, along the
        // present edge speeds. Later moves, one or two stations a step, are
        // left to the iteration: marching there upset laminar bubbles.
        if (remarch && k1 < kOld - 1) {
            for (int k = k1; k <= std::min(kOld, count - 1); ++k) {
                const int v = start + k * step;
                const double keep[5] = {theta[v], dstar[v], sa[v], ub[v], ue[v]};
                if (!marchStation(v) || !(dstar[v] > 0)) {
                    theta[v] = keep[0];
                    dstar[v] = keep[1];
                    sa[v] = keep[2];
                    ub[v] = keep[3];
                    ue[v] = keep[4];
                    mass[v] = ub[v] * dstar[v];
                }
            }
        }
    }
}

// A converged solution whose transition station was held (it went back and
// forth between two neighbours) but whose crossing of ncrit lies outside the
// reach of its interval is one the path to it chose, not the solution: the
// hold is released so that the station can move and the iteration goes on.
// True when a hold was released.
bool ViscousSolver::Impl::releaseHeldTransition() {
    bool released = false;
    for (int sd = 0; sd < 2; ++sd) {
        if (reversals[sd] < 2) continue;
        const int start = sd == 0 ? ist : ist + 1, step = sd == 0 ? -1 : 1, end = sd == 0 ? -1 : n;
        for (int v = start + step; v != end; v += step) {
            const int a = v - step;
            if (!turb[v] || turb[a]) continue;
            if (xiTrip[sd] <= xi[v]) break;
            const StationState<double> pa{theta[a], dstar[a], sa[a], ub[a], xi[a], 0},
                pb{theta[v], dstar[v], sa[v], ub[v], xi[v], 0};
            const double span = xi[v] - xi[a];
            const double xt = FindTransition(pa, pb, prm, -1 - kTransitionReach, 2);
            if (xt > xi[v] + 1e-9 * span || xt < xi[a] - (kTransitionReach + 1e-9) * span) {
                reversals[sd] = 0;
                lastMove[sd] = 0;
                released = true;
            }
            break;
        }
    }
    return released;
}

// Solves one station's equations with the edge speed given (direct), or,
// where the shape factor would pass its limit, with the shape factor held and
// the edge speed free (inverse). Used to start a solution from scratch.
bool ViscousSolver::Impl::marchStation(int v) {
    const bool stag = v < n && first(v);
    const int a = prev(v);
    if (!stag && a >= 0) {
        theta[v] = theta[a];
        dstar[v] = dstar[a];
        if (v >= n || turb[v] == turb[a]) sa[v] = sa[a];
    }
    if (stag) {
        const double t0 = 0.29 * std::sqrt(xi[v] / (std::max(ub[v], 1e-6) * prm.re));
        theta[v] = t0;
        dstar[v] = 2.24 * t0;
        sa[v] = 0;
    }
    const int base = stag ? 0 : 4;
    const bool lam = layerOf(v) == Layer::Laminar;
    const double hkMax = lam ? kHkMaxLaminar : kHkMaxTurbulent;
    const double guess[4] = {theta[v], dstar[v], sa[v], ub[v]};
    // One Newton solve of the station; inverse from the start when asked.
    auto attempt = [&](bool inverse) {
        for (int it = 0; it < 30; ++it) {
            const RowGroup g = rows(v);
            Eigen::Matrix3d j;
            Eigen::Vector3d r(g.r[0], g.r[1], g.r[2]);
            const double hk = (dstar[v] - hw[v]) / theta[v];
            if (!inverse && !stag && hk > hkMax) inverse = true;
            for (int e = 0; e < 3; ++e) {
                j(e, 0) = g.d[e][base + 2];
                j(e, 1) = g.d[e][base + 0];
                j(e, 2) = inverse ? g.d[e][base + 3] : g.d[e][base + 1];
                if (inverse) j(e, 1) += g.d[e][base + 1] * hkMax;
            }
            if (stag) {
                j.row(0) << 1, 0, 0;
                r(0) = sa[v];
            }
            const Eigen::Vector3d dx = -j.partialPivLu().solve(r);
            if (!dx.allFinite()) return false;
            double w = 1.0;
            if (dx(1) < 0) w = std::min(w, 0.5 * theta[v] / -dx(1));
            if (!inverse && dx(2) < 0) w = std::min(w, 0.5 * dstar[v] / -dx(2));
            if (inverse && std::abs(dx(2)) > 0.1 * ub[v]) w = std::min(w, 0.1 * ub[v] / std::abs(dx(2)));
            sa[v] += w * dx(0);
            theta[v] += w * dx(1);
            if (inverse) {
                ub[v] += w * dx(2);
                ue[v] = ub[v];
                dstar[v] = hkMax * theta[v] + hw[v];
            } else {
                dstar[v] += w * dx(2);
            }
            if (lam)
                sa[v] = std::max(sa[v], 0.0);
            else
                sa[v] = std::clamp(sa[v], 1e-6, 0.3);
            const double floor = v >= n ? kHkMinWake : 1.02;
            dstar[v] = std::max(dstar[v], floor * theta[v] + hw[v]);
            if (w == 1.0 && std::abs(dx(1)) < 1e-9 * theta[v] &&
                std::abs(dx(2)) < 1e-9 * std::max(inverse ? ub[v] : dstar[v], 1e-6))
                return true;
        }
        return false;
    };
    // A direct solve that does not settle (a sharp drop of the edge speed
    // can pull it onto a collapsed layer at the shape-factor floor) starts
    // again from the guess with the shape factor held.
    if (!attempt(false) && !stag) {
        theta[v] = guess[0];
        dstar[v] = guess[1];
        sa[v] = guess[2];
        ub[v] = ue[v] = guess[3];
        attempt(true);
    }
    mass[v] = ub[v] * dstar[v];
    return std::isfinite(theta[v]) && std::isfinite(dstar[v]);
}

void ViscousSolver::Impl::coldStart() {
    for (int v = 0; v < nt; ++v) {
        ue[v] = ub[v] = std::max(ueInv(v), 1e-5);
        turb[v] = v >= n;
        sa[v] = 0;
    }
    // Near a trailing edge of finite angle the inviscid speed falls steeply
    // towards the stagnation point a wedge has; the displacement of the two
    // layers and the wake fills that wedge in. A march along the steep fall
    // would start the layers separated there, next to a spurious solution
    // of the coupled equations with a thick, separated layer at the edge.
    // The march holds the speed from a short way ahead of the edge instead.
    {
        const std::vector<double>& s = panels.s();
        const double hold = kTrailingEdgeHold;
        for (int sd = 0; sd < 2; ++sd) {
            const int te = sd == 0 ? 0 : n - 1, step = sd == 0 ? 1 : -1;
            const double sTe = s[te];
            int v = te;
            while (v + step != (sd == 0 ? ist + 1 : ist) && std::abs(s[v + step] - sTe) < hold)
                v += step;
            const double uRef = ue[v + step];
            for (int w = te; w != v + step; w += step)
                ue[w] = ub[w] = std::max(ue[w], uRef);
        }
    }
    updateXi();
    for (int sd = 0; sd < 2; ++sd) {
        const int start = sd == 0 ? ist : ist + 1, step = sd == 0 ? -1 : 1, end = sd == 0 ? -1 : n;
        for (int v = start; v != end; v += step) {
            turb[v] = 0;
            const int a = v - step;
            if (v != start && turb[a]) turb[v] = 1;
            marchStation(v);
            if (!turb[v] && v != start) {
                const double xt = FindTransition({theta[a], dstar[a], sa[a], ub[a], xi[a], 0},
                                                 {theta[v], dstar[v], sa[v], ub[v], xi[v], 0}, prm);
                if (xt < xi[v] || sa[v] >= prm.ncrit || xi[v] >= xiTrip[sd]) {
                    turb[v] = 1;
                    StationState<double> pv{theta[v], dstar[v], 0.0, ub[v], xi[v], 0};
                    sa[v] = std::clamp(TransitionShear(Close(pv, Layer::Turbulent, prm)), 1e-4, 0.3);
                    marchStation(v);
                }
            }
        }
    }
    // Wake: the merged layer, then the march along it.
    {
        theta[n] = theta[0] + theta[n - 1];
        dstar[n] = dstar[0] + dstar[n - 1] + panels.trailingEdgeGap();
        const RowGroup g = rows(n);
        sa[n] = std::clamp(sa[n] - g.r[0], 1e-4, 0.3);
        mass[n] = ub[n] * dstar[n];
    }
    for (int v = n + 1; v < nt; ++v)
        marchStation(v);
}

bool ViscousSolver::Impl::moveStagnation() {
    bool moved = false;
    for (int guard = 0; guard < n; ++guard) {
        // A small overshoot is absorbed by the first stations' floor; beyond
        // it the node changes sides.
        if (ue[ist] < -0.25 * std::abs(ue[ist + 1]) && ist > 1) {
            ue[ist] = -ue[ist];
            --ist;
        } else if (ue[ist + 1] < -0.25 * std::abs(ue[ist]) && ist + 2 < n - 1) {
            ue[ist + 1] = -ue[ist + 1];
            ++ist;
        } else {
            break;
        }
        moved = true;
    }
    if (moved) {
        buildInfluence();
        for (int v : {ist, ist + 1}) {
            turb[v] = 0;
            sa[v] = 0;
            ue[v] = std::max(std::abs(ue[v]), 1e-6);
        }
    }
    return moved;
}

// One Newton step by block elimination. Each station's three unknowns
// (amplification or shear, theta, mass defect) meet only those of the
// station before it in the local equations; the edge speeds couple every
// mass defect to every other through the influence matrix. Stations are
// eliminated in marching order (upper surface, lower surface, wake), each
// leaving its unknowns as x_v = p_v + Q_v m in terms of all mass defects;
// the mass defects then follow from one dense system of the size of the
// station count, (I - Q_m) m = p_m, instead of three times that.
bool ViscousSolver::Impl::solveStep(Eigen::VectorXd& dx, Eigen::VectorXd& du0, Eigen::VectorXd* dxA) {
    const std::vector<double>& s = panels.s();
    {
        Eigen::Map<const Eigen::VectorXd> mv(mass.data(), nt);
        du0.noalias() = ueInv + dm * mv;
        for (int v = 0; v < nt; ++v)
            du0(v) -= ue[v];
    }
    const int iu = ist, il = ist + 1;
    const double su = ue[iu] + ue[il];
    const double dsu = ue[il] * (s[il] - s[iu]) / (su * su);
    const double dsl = ue[iu] * (s[iu] - s[il]) / (su * su);
    order.clear();
    for (int v = ist; v >= 0; --v)
        order.push_back(v);
    for (int v = ist + 1; v < n; ++v)
        order.push_back(v);
    for (int v = n; v < nt; ++v)
        order.push_back(v);
    elimQ.resize(3 * nt, nt);
    elimP.resize(3 * nt);
    elimPA.resize(3 * nt);
    for (int v : order) {
        const RowGroup g = rows(v);
        Eigen::Matrix3d a = Eigen::Matrix3d::Zero();
        Eigen::Vector3d f, fa = Eigen::Vector3d::Zero();
        double bl[3][3][3] = {}; // local blocks of the other nodes of the group
        int others[3] = {-1, -1, -1}, no = 0;
        for (int p = 0; p < g.count; ++p)
            if (g.node[p] != v) others[no++] = g.node[p];
        // The edge speeds the station's rows depend on, and each row's coefficient of them.
        int speeds[8];
        int ns = 0;
        Eigen::Matrix<double, 3, 8> coef = Eigen::Matrix<double, 3, 8>::Zero();
        for (int e = 0; e < 3; ++e) {
            f(e) = g.r[e];
            double cst = 0;
            // Edge speeds this row depends on, with their coefficients.
            std::pair<int, double> cs[8];
            int nc = 0;
            auto add = [&](int w, double c) {
                for (int k = 0; k < nc; ++k)
                    if (cs[k].first == w) {
                        cs[k].second += c;
                        return;
                    }
                cs[nc++] = {w, c};
            };
            for (int p = 0; p < g.count; ++p) {
                const int q = g.node[p];
                const int base = 4 * p;
                const double dth = g.d[e][base], dds = g.d[e][base + 1], dsa = g.d[e][base + 2], due = g.d[e][base + 3];
                const double loc[3] = {dsa, dth, dds / ub[q]};
                if (q == v) {
                    for (int k = 0; k < 3; ++k)
                        a(e, k) += loc[k];
                } else {
                    const int o = q == others[0] ? 0 : (q == others[1] ? 1 : 2);
                    for (int k = 0; k < 3; ++k)
                        bl[o][e][k] += loc[k];
                }
                const double gq = due - dds * dstar[q] / ub[q];
                if (q == iu || q == il) {
                    const int k = q == iu ? 0 : 1;
                    add(iu, gq * dUfirst[k][0]);
                    add(il, gq * dUfirst[k][1]);
                } else {
                    add(q, gq);
                }
                if (g.xiSlot[p] >= 0) cst += g.d[e][g.xiSlot[p]] * dxids[q];
            }
            if (cst != 0.0) {
                add(iu, cst * dsu);
                add(il, cst * dsl);
            }
            for (int k = 0; k < nc; ++k) {
                const auto [q, c] = cs[k];
                if (c == 0.0) continue;
                f(e) += c * du0(q);
                if (dxA) fa(e) += c * ueInvA(q);
                int col = 0;
                while (col < ns && speeds[col] != q)
                    ++col;
                if (col == ns) speeds[ns++] = q;
                coef(e, col) = c;
            }
        }
        if (v < n && first(v)) {
            a.row(0) << 1, 0, 0;
            coef.row(0).setZero();
            f(0) = sa[v];
            fa(0) = 0;
        }
        // The station's own mass defect stays with its block.
        for (int k = 0; k < ns; ++k)
            a.col(2) += coef.col(k) * dm(speeds[k], v);
        Eigen::Vector3d rp = -f, rpa = -fa;
        Eigen::Matrix3d b[3];
        for (int o = 0; o < no; ++o) {
            for (int e = 0; e < 3; ++e)
                for (int k = 0; k < 3; ++k)
                    b[o](e, k) = bl[o][e][k];
            rp.noalias() -= b[o] * elimP.segment<3>(3 * others[o]);
            if (dxA) rpa.noalias() -= b[o] * elimPA.segment<3>(3 * others[o]);
        }
        const Eigen::PartialPivLU<Eigen::Matrix3d> lu(a);
        if (!(std::abs(lu.determinant()) > 0)) return false;
        elimP.segment<3>(3 * v) = lu.solve(rp);
        if (dxA) elimPA.segment<3>(3 * v) = lu.solve(rpa);
        const Eigen::Matrix3d ainv = lu.inverse();
        // x_v = p_v + Q_v m with Q_v = -a^-1 (C D + sum of B_o Q_o), C the
        // rows' coefficients of the edge speeds, D their rows of the
        // influence matrix (less the own mass defect's column, which went
        // into a) and B_o the blocks of the stations before. The small
        // products a^-1 C and a^-1 B_o come first, so each row of D and each
        // Q_o is passed over once.
        const Eigen::Matrix<double, 3, 8> ac = ainv * coef;
        using Row = Eigen::Map<Eigen::ArrayXd>;
        using ConstRow = Eigen::Map<const Eigen::ArrayXd>;
        double* q0 = elimQ.row(3 * v).data();
        double* q1 = q0 + nt;
        double* q2 = q1 + nt;
        Row r0(q0, nt), r1(q1, nt), r2(q2, nt);
        Eigen::Matrix3d ab[3];
        for (int o = 0; o < no; ++o)
            ab[o] = ainv * b[o];
        auto rowOf = [&](int k) { return ConstRow(dm.row(speeds[k]).data(), nt); };
        auto block = [&](int o, int e) { return ConstRow(elimQ.row(3 * others[o] + e).data(), nt); };
        if (ns == 4 && no == 1) {
            // An interval of a surface (its two stations' speeds and the two
            // first stations' through the stagnation point's position): the
            // whole update in one pass per row.
            const ConstRow d0 = rowOf(0), d1 = rowOf(1), d2 = rowOf(2), d3 = rowOf(3);
            const ConstRow x0 = block(0, 0), x1 = block(0, 1), x2 = block(0, 2);
            const Eigen::Matrix3d& m = ab[0];
            for (int e = 0; e < 3; ++e) {
                Row r(q0 + e * nt, nt);
                r = -(ac(e, 0) * d0) - ac(e, 1) * d1 - ac(e, 2) * d2 - ac(e, 3) * d3 -
                    (m(e, 0) * x0 + m(e, 1) * x1 + m(e, 2) * x2);
            }
        } else if (ns == 2 && no == 1) {
            // An interval of the wake.
            const ConstRow d0 = rowOf(0), d1 = rowOf(1);
            const ConstRow x0 = block(0, 0), x1 = block(0, 1), x2 = block(0, 2);
            const Eigen::Matrix3d& m = ab[0];
            for (int e = 0; e < 3; ++e) {
                Row r(q0 + e * nt, nt);
                r = -(ac(e, 0) * d0) - ac(e, 1) * d1 - (m(e, 0) * x0 + m(e, 1) * x1 + m(e, 2) * x2);
            }
        } else {
            r0.setZero();
            r1.setZero();
            r2.setZero();
            for (int k = 0; k < ns; ++k) {
                const ConstRow d = rowOf(k);
                r0 -= ac(0, k) * d;
                r1 -= ac(1, k) * d;
                r2 -= ac(2, k) * d;
            }
            for (int o = 0; o < no; ++o) {
                const ConstRow x0 = block(o, 0), x1 = block(o, 1), x2 = block(o, 2);
                r0 -= ab[o](0, 0) * x0 + ab[o](0, 1) * x1 + ab[o](0, 2) * x2;
                r1 -= ab[o](1, 0) * x0 + ab[o](1, 1) * x1 + ab[o](1, 2) * x2;
                r2 -= ab[o](2, 0) * x0 + ab[o](2, 1) * x1 + ab[o](2, 2) * x2;
            }
        }
        // The own mass defect's column: only the stations before contribute.
        Eigen::Vector3d own = Eigen::Vector3d::Zero();
        for (int o = 0; o < no; ++o)
            own -= ab[o] * Eigen::Vector3d(block(o, 0)(v), block(o, 1)(v), block(o, 2)(v));
        q0[v] = own(0);
        q1[v] = own(1);
        q2[v] = own(2);
    }
    massSystem.resize(nt, nt);
    massRhs.resize(nt);
    // The mass rows of the row-major eliminated blocks go into the
    // column-major system a few columns at a time, so that reads and
    // writes both stay within a few cache lines.
    constexpr int kStripe = 8;
    for (int j0 = 0; j0 < nt; j0 += kStripe) {
        const int j1 = std::min(nt, j0 + kStripe);
        for (int v = 0; v < nt; ++v) {
            const double* src = elimQ.row(3 * v + 2).data();
            for (int j = j0; j < j1; ++j)
                massSystem(v, j) = -src[j];
        }
    }
    for (int v = 0; v < nt; ++v) {
        massSystem(v, v) += 1.0;
        massRhs(v) = elimP(3 * v + 2);
    }
    // The dense factorisation is the largest cost of a step. It is done in
    // single precision (twice as many numbers per vector instruction) and
    // the solution refined in double precision against the double matrix
    // until its residual is at round-off; where that does not happen (an
    // ill-conditioned system) the factorisation is done again in double.
    massSystemF = massSystem.cast<float>();
    massLuF.compute(massSystemF);
    bool doubleLu = false;
    auto solveMass = [&](const Eigen::VectorXd& rhs) -> Eigen::VectorXd {
        if (!doubleLu) {
            Eigen::VectorXd m = massLuF.solve(rhs.cast<float>()).cast<double>();
            const double target = 1e-12 * (rhs.lpNorm<Eigen::Infinity>() + 1e-300);
            for (int k = 0; m.allFinite(); ++k) {
                massResidual.noalias() = rhs - massSystem * m;
                if (massResidual.lpNorm<Eigen::Infinity>() <= target) return m;
                if (k == kRefinements) break;
                m += massLuF.solve(massResidual.cast<float>()).cast<double>();
            }
            massLu.compute(massSystem);
            doubleLu = true;
        }
        return massLu.solve(rhs);
    };
    // Every station's unknowns from the mass defects, in one product.
    auto unknowns = [&](const Eigen::VectorXd& p, const Eigen::VectorXd& rhs, Eigen::VectorXd& out) {
        const Eigen::VectorXd m = solveMass(rhs);
        if (!m.allFinite()) return false;
        rowsOfM.noalias() = elimQ * m;
        out.resize(3 * nt);
        for (int v = 0; v < nt; ++v) {
            out(v) = p(3 * v) + rowsOfM(3 * v);
            out(nt + v) = p(3 * v + 1) + rowsOfM(3 * v + 1);
            out(2 * nt + v) = m(v);
        }
        return out.allFinite();
    };
    if (!unknowns(elimP, massRhs, dx)) return false;
    if (!dxA) return true;
    // The response to the angle (along a path past a fold).
    for (int v = 0; v < nt; ++v)
        massRhs(v) = elimPA(3 * v + 2);
    return unknowns(elimPA, massRhs, *dxA);
}

// Newton iteration. Past softLimit steps it goes on only while it is
// converging (full steps with a small change), up to o.maxIterations.
bool ViscousSolver::Impl::newton(const ViscousOptions& o, ViscousResult& res, int softLimit) {
    Eigen::VectorXd du0(nt), dx;
    lastMove[0] = lastMove[1] = reversals[0] = reversals[1] = 0;
    int releases = 0;
    for (int iter = 1; iter <= o.maxIterations; ++iter) {
        res.iterations = iter;
        moveStagnation();
        updateXi();
        updateTransition(iter <= 2 ? 1000 : 2, iter <= 2);
        if (!solveStep(dx, du0, path.on ? &dxA : nullptr)) return false;

        // Relative size of the step, and the limits on it.
        double rms = 0;
        Eigen::VectorXd dmass = dx.segment(2 * nt, nt);
        Eigen::VectorXd due = dm * dmass + du0;
        double w = 1.0, dal = 0;
        if (path.on) {
            // The angle's change keeps the point on the path's line: the
            // step is the one at a fixed angle plus dal times the response
            // to the angle.
            const Eigen::VectorXd dmassA = dxA.segment(2 * nt, nt);
            const Eigen::VectorXd dueA = dm * dmassA + ueInvA;
            Eigen::VectorXd grad;
            double rate = 0;
            const double cl = liftAlong(dueA, grad, rate);
            const double slope = path.ta * kDeg + path.tc / kLiftScale * rate;
            dal = -(pathResidual(cl) + path.tc / kLiftScale * grad.dot(due.head(n))) / slope;
            if (!std::isfinite(dal)) return false;
            dx += dal * dxA;
            dmass += dal * dmassA;
            due += dal * dueA;
            if (std::abs(dal) * kDeg > 1) w = 1 / (std::abs(dal) * kDeg);
        }
        for (int v = 0; v < nt; ++v) {
            const double dth = dx(nt + v), dsa = dx(v);
            const double uen = ub[v] + due(v);
            const double dsn = uen > 1e-7 ? (mass[v] + dmass(v)) / uen - dstar[v] : 0.0;
            const bool lam = v < n && !turb[v];
            rms += (dth / theta[v]) * (dth / theta[v]) + (dsn / dstar[v]) * (dsn / dstar[v]) +
                   (lam ? (dsa / 10) * (dsa / 10) : (dsa / sa[v]) * (dsa / sa[v]));
            if (dth < 0) w = std::min(w, 0.5 * theta[v] / -dth);
            if (dsn < 0) w = std::min(w, 0.5 * dstar[v] / -dsn);
            if (lam && std::abs(dsa) > 2) w = std::min(w, 2 / std::abs(dsa));
            if (!lam && std::abs(dsa) > 0.05) w = std::min(w, 0.05 / std::abs(dsa));
            if (std::abs(due(v)) > 0.2) w = std::min(w, 0.2 / std::abs(due(v)));
        }
        rms = std::sqrt(rms / (3.0 * nt));
        res.residual = rms;
        // Backtracking on the sum of squared residuals (with the edge speeds'
        // mismatch): the limits above keep the step physical, this keeps it useful.
        const double merit0 = merit();
        const std::vector<double> th0 = theta, sa0 = sa, m0v = mass, ue0 = ue;
        // Along a path the step also moves the angle and the inviscid speeds.
        const double shift0 = alphaShift;
        if (path.on) ueInvKept = ueInv;
        for (int trial = 0; trial < 6; ++trial) {
            theta = th0;
            sa = sa0;
            mass = m0v;
            ue = ue0;
            if (path.on) {
                ueInv = ueInvKept;
                alphaShift = shift0;
            }
            applyStep(dx, dmass, due, w, dal);
            if (rms < 10 * o.tolerance || trial == 5) break;
            const double m1 = merit();
            if (m1 < merit0) break;
            w *= 0.4;
        }
        if (rms < o.tolerance && w == 1.0 && std::abs(dal) * kDeg < 1e-3) {
            // A point of a path is only a step towards the wanted angle: a
            // held transition may stay held there.
            if (releases >= 2 || path.on || !releaseHeldTransition()) return true;
            ++releases;
        }
        if (iter >= softLimit && !(w == 1.0 && rms < 1e-2)) return false;
    }
    return false;
}

void ViscousSolver::Impl::applyStep(const Eigen::VectorXd& dx, const Eigen::VectorXd& dmass, const Eigen::VectorXd& due,
                                    double w, double dAlpha) {
    if (dAlpha != 0) {
        alphaShift += w * dAlpha;
        ueInv += (w * dAlpha) * ueInvA;
    }
    for (int v = 0; v < nt; ++v) {
        sa[v] += w * dx(v);
        theta[v] += w * dx(nt + v);
        mass[v] += w * dmass(v);
        ue[v] += w * due(v);
    }
    updateXi();
    for (int v = 0; v < nt; ++v) {
        const double floor = v >= n ? kHkMinWake : 1.02;
        if (!(theta[v] > 1e-12)) theta[v] = 1e-12;
        if (dstar[v] < floor * theta[v] + hw[v]) {
            dstar[v] = floor * theta[v] + hw[v];
            mass[v] = dstar[v] * ub[v];
        }
        const bool lam = v < n && !turb[v];
        sa[v] = lam ? std::max(sa[v], 0.0) : std::clamp(sa[v], 1e-7, 0.3);
    }
}

bool ViscousSolver::Impl::finiteState() const {
    for (int v = 0; v < nt; ++v)
        if (!std::isfinite(theta[v]) || !std::isfinite(dstar[v]) || !std::isfinite(ue[v])) return false;
    return true;
}

double ViscousSolver::Impl::merit() {
    updateXi();
    // Every station's closure once: each serves the two intervals it ends and starts.
    meritClosures.resize(size_t(nt));
    for (int v = 0; v < nt; ++v)
        meritClosures[v] = Close(StationState<double>{theta[v], dstar[v], sa[v], ub[v], xi[v], hw[v]}, layerOf(v), prm);
    double sum = 0;
    for (int v = 0; v < nt; ++v) {
        const std::array<double, 3> r = rowValues(v, &meritClosures);
        for (int e = 0; e < 3; ++e)
            sum += r[e] * r[e];
    }
    Eigen::Map<const Eigen::VectorXd> mv(mass.data(), nt);
    const Eigen::VectorXd gap = ueInv + dm * mv;
    for (int v = 0; v < nt; ++v)
        sum += (gap(v) - ue[v]) * (gap(v) - ue[v]);
    if (path.on) sum += std::pow(pathResidual(lift()), 2);
    return std::isfinite(sum) ? sum : 1e300;
}

// Lift of the pressures of the present edge speeds (the trailing-edge panel
// included, Cp linear on each panel), with its derivatives with respect to
// the body's edge speeds and to the angle (per radian).
double ViscousSolver::Impl::lift(Eigen::VectorXd* grad, double* dAlpha) const {
    const std::vector<double>& x = panels.x();
    const std::vector<double>& y = panels.y();
    const double a = alphaSet + alphaShift;
    const double ca = std::cos(a), sna = std::sin(a);
    double cl = 0, da = 0;
    if (grad) grad->setZero(n);
    for (int j = 0; j < n; ++j) {
        const int k = (j + 1) % n;
        const double dx = x[k] - x[j], dy = y[k] - y[j];
        const double l = dx * ca + dy * sna;
        const double c = 1 - 0.5 * (ue[j] * ue[j] + ue[k] * ue[k]);
        cl += c * l;
        da += c * (dy * ca - dx * sna);
        if (grad) {
            (*grad)(j) -= ue[j] * l;
            (*grad)(k) -= ue[k] * l;
        }
    }
    if (dAlpha) *dAlpha = da;
    return cl;
}

// The lift, its gradient in the body's edge speeds, and its rate of change
// (per radian) along dueA, the edge speeds' response to the angle.
double ViscousSolver::Impl::liftAlong(const Eigen::VectorXd& dueA, Eigen::VectorXd& grad, double& rate) const {
    double clA = 0;
    const double cl = lift(&grad, &clA);
    rate = grad.dot(dueA.head(n)) + clA;
    return cl;
}

void ViscousSolver::Impl::fillResult(ViscousResult& res, double alphaDeg) const {
    const std::vector<double>& x = panels.x();
    const std::vector<double>& y = panels.y();
    const double a = alphaDeg * std::numbers::pi / 180.0;
    const double ca = std::cos(a), sna = std::sin(a);
    // Pressure integrals around the contour (trailing-edge panel included), Cp linear on each panel.
    double cl = 0, cm = 0, cli = 0;
    auto cpAt = [&](int v, bool visc) {
        const double u = visc ? ue[v] : ueInv(v);
        return 1.0 - u * u;
    };
    for (int j = 0; j < n; ++j) {
        const int k = (j + 1) % n;
        const double dx = x[k] - x[j], dy = y[k] - y[j];
        for (int pass = 0; pass < 2; ++pass) {
            const double c1 = cpAt(j, pass == 0), c2 = cpAt(k, pass == 0);
            const double l = 0.5 * (c1 + c2) * (dx * ca + dy * sna);
            if (pass == 0) {
                cl += l;
                const double r1x = x[j] - 0.25, r1y = y[j], r2x = x[k] - 0.25, r2y = y[k];
                const double w1 = (r1x / 3 + r2x / 6) * dx + (r1y / 3 + r2y / 6) * dy;
                const double w2 = (r1x / 6 + r2x / 3) * dx + (r1y / 6 + r2y / 3) * dy;
                cm -= c1 * w1 + c2 * w2;
            } else {
                cli += l;
            }
        }
    }
    res.cl = cl;
    res.cm = cm;
    res.clInviscid = cli;
    // Drag from the momentum defect far behind (Squire-Young), friction along both surfaces.
    const int last = nt - 1;
    const double hl = (dstar[last] - hw[last]) / theta[last];
    res.cd = 2 * theta[last] * std::pow(ue[last], 0.5 * (hl + 5));
    double cdf = 0;
    auto cfOf = [&](int v) {
        const StationState<double> s{theta[v], dstar[v], sa[v], ub[v], xi[v], hw[v]};
        return Close(s, layerOf(v), prm).cf;
    };
    for (int v = 0; v < n; ++v) {
        const int p = prev(v);
        if (p < 0) continue;
        const double f1 = ue[p] * ue[p] * cfOf(p), f2 = ue[v] * ue[v] * cfOf(v);
        cdf += 0.5 * (f1 + f2) * ((x[v] - x[p]) * ca + (y[v] - y[p]) * sna);
    }
    res.cdf = cdf;
    res.cdp = res.cd - cdf;
    // Profiles and transition.
    auto fill = [&](LayerProfile& lp, int start, int step, int end) {
        lp = LayerProfile{};
        for (int v = start; v != end; v += step) {
            lp.x.push_back(x[v]);
            lp.y.push_back(y[v]);
            lp.s.push_back(xi[v]);
            lp.ue.push_back(ue[v]);
            lp.ueInviscid.push_back(ueInv(v));
            lp.cp.push_back(1 - ue[v] * ue[v]);
            lp.cpInviscid.push_back(1 - ueInv(v) * ueInv(v));
            lp.deltaStar.push_back(dstar[v]);
            lp.theta.push_back(theta[v]);
            lp.h.push_back(dstar[v] / theta[v]);
            lp.cf.push_back(cfOf(v));
            const bool t = v >= n || turb[v];
            lp.amplification.push_back(t ? 0.0 : sa[v]);
            lp.ctau.push_back(t ? sa[v] * sa[v] : 0.0);
            lp.turbulent.push_back(t ? 1 : 0);
        }
    };
    fill(res.upper, ist, -1, -1);
    fill(res.lower, ist + 1, 1, n);
    fill(res.wake, n, 1, nt);
    for (int sd = 0; sd < 2; ++sd) {
        const int start = sd == 0 ? ist : ist + 1, step = sd == 0 ? -1 : 1, end = sd == 0 ? -1 : n;
        double xtr = 1.0;
        for (int v = start + step; v != end; v += step) {
            const int a = v - step;
            if (turb[v] && !turb[a]) {
                const double xt = transitionPoint(a, v, {theta[a], dstar[a], sa[a], ub[a], xi[a], 0},
                                                  {theta[v], dstar[v], sa[v], ub[v], xi[v], 0});
                const double f = (xt - xi[a]) / (xi[v] - xi[a]);
                xtr = x[a] + f * (x[v] - x[a]);
                break;
            }
        }
        (sd == 0 ? res.xtrUpper : res.xtrLower) = xtr;
        // Separated stretches: negative wall friction.
        const LayerProfile& lp = sd == 0 ? res.upper : res.lower;
        for (size_t k = 1; k < lp.cf.size(); ++k) {
            if (lp.cf[k] < 0 && lp.cf[k - 1] >= 0) {
                Region r;
                r.surface = sd;
                r.xStart = lp.x[k];
                r.xEnd = lp.x.back();
                for (size_t q = k + 1; q < lp.cf.size(); ++q)
                    if (lp.cf[q] >= 0) {
                        r.xEnd = lp.x[q];
                        r.reattached = true;
                        break;
                    }
                res.separated.push_back(r);
            }
        }
    }
    res.alpha = alphaDeg;
    res.state = captureState(alphaDeg);
    res.state.edgeSeparation = EdgeSeparation(res);
}

ViscousState ViscousSolver::Impl::captureState(double alphaDeg) const {
    ViscousState st;
    st.alpha = alphaDeg;
    st.nodes = n;
    st.stagnation = ist;
    st.theta = theta;
    st.dstar = dstar;
    st.sa = sa;
    st.mass = mass;
    st.ue = ue;
    st.turbulent = turb;
    return st;
}

// The inviscid solution at the angle, and the dead-air thickness behind a blunt edge.
void ViscousSolver::Impl::setUpAngle(double alphaDeg) {
    alphaSet = alphaDeg / kDeg;
    alphaShift = 0;
    panels.setAlpha(alphaSet);
    n = panels.nodes();
    nw = panels.wakeNodes();
    nt = n + nw;
    for (auto* v : {&hw, &ub, &dxids})
        v->assign(size_t(nt), 0.0);
    if (panels.sharpTrailingEdge()) return;
    const double h = panels.trailingEdgeGap();
    const double hp = std::clamp(panels.trailingEdgeOpening(), -3 / kDeadAirLength, 3 / kDeadAirLength);
    for (int k = 0; k < nw; ++k) {
        const double z = panels.s()[n + k] / (kDeadAirLength * h);
        hw[n + k] = z < 1 ? h * (1 + (2 + kDeadAirLength * hp) * z) * (1 - z) * (1 - z) : 0.0;
    }
}

// A layer from another angle as the start at the present one.
void ViscousSolver::Impl::loadState(const ViscousState& warm) {
    ist = std::clamp(warm.stagnation, 1, n - 3);
    buildInfluence();
    theta = warm.theta;
    sa = warm.sa;
    mass = warm.mass;
    dstar = warm.dstar;
    turb = warm.turbulent;
    xi.assign(size_t(nt), 0.0);
    // First edge speeds: those the neighbour's layer induces at this angle,
    // so that the stagnation point and the pressure gradients start where
    // the new angle puts them. The layer keeps its thicknesses (not its mass
    // defects: near the stagnation point the speed changes by a large factor
    // from one angle to the next, and a kept mass defect would there give a
    // displacement thickness far below the momentum thickness). The first
    // Newton step closes the remaining gap between these speeds and the
    // mass defects.
    {
        Eigen::Map<const Eigen::VectorXd> mv(mass.data(), nt);
        const Eigen::VectorXd u = ueInv + dm * mv;
        ue.assign(u.data(), u.data() + nt);
    }
    moveStagnation();
    updateXi();
    for (int v = 0; v < nt; ++v) {
        dstar[v] = warm.dstar[v];
        mass[v] = ub[v] * dstar[v];
    }
}

// Past the angle of maximum lift the lift curve can fold back: the attached
// solutions end at an angle beyond which no solution lies near them, and the
// stalled ones that take over begin at a smaller angle. A warm start across
// the fold, or a start from scratch, then finds nothing. This follows the
// curve from a converged neighbour as a path through the angle-lift plane,
// the angle an unknown of each point, round the folds until the path crosses
// the wanted angle, and solves there from the nearest point of the path.
// With `secant` each point starts from the line through the last two (the
// path takes longer steps); without, from the last one (it takes other turns,
// and finds some stalled solutions the first way misses).
bool ViscousSolver::Impl::followPath(double targetDeg, const ViscousOptions& o, const ViscousState& from, bool secant,
                                     ViscousResult& res) {
    setUpAngle(from.alpha);
    loadState(from);
    int spent = 0;
    // The tangent at the start, from the response of the lift to the angle.
    Eigen::VectorXd dx, du0;
    if (!solveStep(dx, du0, &dxA)) return false;
    Eigen::VectorXd grad;
    double rate = 0;
    double a0 = from.alpha, c0 = liftAlong(dm * dxA.segment(2 * nt, nt) + ueInvA, grad, rate);
    const double dir = targetDeg > from.alpha ? 1.0 : -1.0;
    double ta = dir, tc = dir * rate / kDeg / kLiftScale;
    double len = std::hypot(ta, tc);
    if (!std::isfinite(len)) return false;
    ta /= len;
    tc /= len;
    double ds = kPathFirstStep;
    ViscousState prev; // the path point before the last one, and the distance between the two
    double prevLen = 0;
    for (int step = 0; step < kPathSteps && ds >= kPathLeastStep; ++step) {
        const ViscousState before = captureState(a0);
        const double shiftBefore = alphaShift;
        path = {true, ta, tc, a0 + ds * ta, c0 + ds * tc * kLiftScale};
        if (secant && prev.valid() && prev.stagnation == ist) {
            // The first iterate along the secant through the last two points.
            const double f = ds / prevLen;
            ViscousState guess = before;
            for (int v = 0; v < nt; ++v) {
                guess.theta[v] =
                    std::max(0.5 * before.theta[v], before.theta[v] + f * (before.theta[v] - prev.theta[v]));
                guess.dstar[v] = std::max(std::max(0.5 * before.dstar[v], 1.05 * guess.theta[v]),
                                          before.dstar[v] + f * (before.dstar[v] - prev.dstar[v]));
                if (before.turbulent[v] != prev.turbulent[v]) continue;
                const double sv = before.sa[v] + f * (before.sa[v] - prev.sa[v]);
                guess.sa[v] = before.turbulent[v] || v >= n ? std::clamp(sv, 1e-7, 0.3) : std::max(sv, 0.0);
            }
            alphaShift = path.alphaP / kDeg - alphaSet;
            loadState(guess);
        }
        ViscousResult r;
        const bool ok = newton(o, r, 15) && finiteState();
        path.on = false;
        spent += r.iterations;
        if (!ok) {
            alphaShift = shiftBefore;
            loadState(before);
            ds *= 0.5;
            continue;
        }
        const double a1 = (alphaSet + alphaShift) * kDeg, c1 = lift();
        double ta1 = a1 - a0, tc1 = (c1 - c0) / kLiftScale;
        len = std::hypot(ta1, tc1);
        if (!(len > 1e-6) || std::abs(c1) > 4) return false;
        if ((a0 - targetDeg) * (a1 - targetDeg) <= 0) {
            // Crossed: the wanted angle from the nearer of the two points,
            // then from the other.
            const ViscousState last = captureState(a1);
            const bool lastNearer = std::abs(a1 - targetDeg) <= std::abs(a0 - targetDeg);
            bool done = false;
            for (const ViscousState* start : {lastNearer ? &last : &before, lastNearer ? &before : &last}) {
                setUpAngle(targetDeg);
                loadState(*start);
                done = newton(o, res, o.maxIterations) && finiteState();
                spent += res.iterations;
                if (done) break;
            }
            res.iterations = spent;
            return done;
        }
        ta = ta1 / len;
        tc = tc1 / len;
        a0 = a1;
        c0 = c1;
        prev = before;
        prevLen = len;
        if (r.iterations <= 6) ds = std::min(1.5 * ds, kPathLargestStep);
        if (std::abs(alphaShift) * kDeg > kPathSetUp) {
            // Trace the wake again at the present angle.
            const ViscousState here = captureState(a1);
            setUpAngle(a1);
            loadState(here);
        }
    }
    res.iterations = spent;
    return false;
}

Result<ViscousResult> ViscousSolver::solve(double alphaDeg, const ViscousOptions& o, const ViscousState* warm) {
    Impl& m = *m_impl;
    if (m.panels.nodes() == 0) return Status::Error(ErrorKind::NotAvailable, "No outline has been set.");
    if (!std::isfinite(alphaDeg) || std::abs(alphaDeg) > 45)
        return Status::Error(ErrorKind::InvalidInput, "The angle of attack must lie between -45 and 45 degrees.");
    if (!(o.reynolds >= 1e3 && o.reynolds <= 1e9))
        return Status::Error(ErrorKind::InvalidInput, "The Reynolds number must lie between 1000 and 1e9.");
    if (o.mach != 0)
        return Status::Error(ErrorKind::InvalidInput, "The coupled solution is for low speed only (Mach 0).");
    if (!(o.ncrit > 0 && o.ncrit <= 20))
        return Status::Error(ErrorKind::InvalidInput, "Ncrit must lie between 0 and 20.");
    if (!(o.tripUpper >= 0 && o.tripUpper <= 1 && o.tripLower >= 0 && o.tripLower <= 1))
        return Status::Error(ErrorKind::InvalidInput, "Trip positions must lie between 0 and 1.");
    m.prm.re = o.reynolds;
    m.prm.ncrit = o.ncrit;
    m.tripX[0] = o.tripUpper;
    m.tripX[1] = o.tripLower;
    m.setUpAngle(alphaDeg);
    const int n = m.n, nt = m.nt;
    // The layer from nothing, its stagnation point where the inviscid vorticity changes sign.
    const Eigen::VectorXd& g = m.panels.inviscid();
    auto clear = [&] {
        for (auto* v : {&m.theta, &m.dstar, &m.sa, &m.ue, &m.mass, &m.xi})
            v->assign(size_t(nt), 0.0);
        m.turb.assign(size_t(nt), 0);
        m.ist = 0;
        for (int i = 0; i + 1 < n; ++i)
            if (g(i) > 0 && g(i + 1) <= 0) {
                m.ist = i;
                break;
            }
        m.ist = std::clamp(m.ist, 1, n - 3);
    };
    clear();
    // The layer from nothing (the starting march), then the Newton iteration.
    auto fromScratch = [&](ViscousResult& r) {
        clear();
        m.buildInfluence();
        m.coldStart();
        return m.newton(o, r, o.maxIterations);
    };
    const bool useWarm = warm && warm->valid() && warm->nodes == n && int(warm->theta.size()) == nt;
    if (useWarm) {
        m.loadState(*warm);
    } else {
        m.buildInfluence();
        m.coldStart();
    }
    ViscousResult res;
    // A warm start either converges quickly or not at all: after ten
    // iterations it goes on only while it is converging; otherwise a shorter
    // angle step, and then a start from scratch, follow.
    const int soft = useWarm ? std::min(o.maxIterations, 10) : o.maxIterations;
    bool ok = m.newton(o, res, soft);
    if (!ok && useWarm && m.halving < 2 && std::abs(alphaDeg - warm->alpha) > 0.2) {
        // Continuation with a shorter step: the angle halfway between the
        // neighbour's and this one first, then this one from there (twice
        // at most, so down to a quarter of the step).
        const int before = res.iterations;
        const ViscousState from = *warm;
        ++m.halving;
        const auto mid = solve(0.5 * (alphaDeg + from.alpha), o, &from);
        Result<ViscousResult> out = mid;
        if (mid.ok() && mid->converged) {
            const ViscousState st = mid->state;
            out = solve(alphaDeg, o, &st);
            if (out.ok()) out.value().iterations += mid->iterations;
        }
        --m.halving;
        if (out.ok() && out->converged) {
            out.value().iterations += before;
            return out;
        }
        if (out.ok()) res.iterations = before + out->iterations;
        m.setUpAngle(alphaDeg);
    }
    if (!ok && useWarm && m.halving == 0) {
        // A warm start that leads nowhere gets one more try from scratch
        // (inside a halving the outermost call decides what comes next).
        const int before = res.iterations;
        ok = fromScratch(res);
        res.iterations += before;
    }
    if (!ok && useWarm && m.halving == 0 && !m.continuing) {
        // Neither found it: the lift curve may fold back between the
        // neighbour and this angle. Follow it from the neighbour; if that
        // fails too, the start from scratch's last state is what is reported.
        const ViscousState kept = m.captureState(alphaDeg);
        for (bool secant : {true, false}) {
            ViscousResult path;
            const bool found = m.followPath(alphaDeg, o, *warm, secant, path);
            res.iterations += path.iterations;
            if (found) {
                m.fillResult(path, alphaDeg);
                path.iterations = res.iterations;
                path.converged = Usable(path);
                if (path.converged) return path;
            }
        }
        m.setUpAngle(alphaDeg);
        m.loadState(kept);
    }
    if (!m.finiteState())
        return Status::Error(ErrorKind::SolverFailed, "The coupled solution broke down at this angle.");
    m.fillResult(res, alphaDeg);
    res.converged = ok && Usable(res);
    const double edge = res.state.edgeSeparation;
    if (res.converged && useWarm && m.halving == 0 && !m.continuing && edge > kEdgeSeparationCheck &&
        edge > warm->edgeSeparation + kEdgeSeparationGrowth) {
        // The coupled equations can hold a second solution beside the
        // attached one, with a layer that separates just ahead of the
        // trailing edge and thickens without bound there. A sweep can slide
        // onto it from a neighbour that was mildly separated at the edge,
        // in a jump of the separation there. Such a point is solved once
        // more from scratch, and the less separated of the two converged
        // solutions is kept.
        ViscousResult fresh;
        const bool freshOk = fromScratch(fresh);
        fresh.iterations += res.iterations;
        if (freshOk && m.finiteState()) {
            m.fillResult(fresh, alphaDeg);
            fresh.converged = Usable(fresh);
            if (fresh.converged && fresh.state.edgeSeparation < edge) return fresh;
        }
        res.iterations = fresh.iterations;
        return res;
    }
    if (res.converged || m.continuing || m.halving > 0 || o.maxIterations < 8) return res;
    if (std::abs(alphaDeg) <= 3) {
        // Near zero lift a start from scratch can fail where one a degree
        // away converges (a laminar layer that separates just ahead of
        // transition): start there and come back with a warm start.
        m.continuing = true;
        int spent = res.iterations;
        Result<ViscousResult> out(res);
        for (double d : {1.0, -1.0}) {
            const auto near = solve(alphaDeg + d, o, nullptr);
            if (near.ok()) spent += near->iterations;
            if (!near.ok() || !near->converged) continue;
            const ViscousState st = near->state;
            out = solve(alphaDeg, o, &st);
            if (out.ok()) spent += out->iterations;
            if (out.ok() && out->converged) break;
        }
        m.continuing = false;
        if (!out.ok() || !out->converged) out = res;
        out.value().iterations = spent;
        return out;
    }
    // Far from zero lift a start from scratch may not find the solution:
    // march to the angle from 2 degrees in steps of 2 with warm starts.
    m.continuing = true;
    ViscousState state;
    int spent = res.iterations;
    const double sign = alphaDeg > 0 ? 1.0 : -1.0;
    bool reached = true;
    for (double a = 2; a < std::abs(alphaDeg) - 1e-9 && reached; a += 2) {
        const auto r = solve(sign * a, o, state.valid() ? &state : nullptr);
        reached = r.ok() && r->converged;
        if (r.ok()) spent += r->iterations;
        if (reached) state = r->state;
    }
    Result<ViscousResult> last = reached ? solve(alphaDeg, o, &state) : Result<ViscousResult>(res);
    m.continuing = false;
    if (!last.ok()) return res;
    ViscousResult out = *last;
    if (reached) out.iterations += spent;
    return out;
}

} // namespace ribcraft::viscous
