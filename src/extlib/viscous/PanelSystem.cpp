// SPDX-License-Identifier: MIT
#include "extlib/viscous/PanelSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <Eigen/Sparse>

namespace ribcraft::viscous {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kInv2Pi = 0.5 / kPi;
// The wake's first interval, in mean trailing-edge panel lengths. Geometric
// growth from there covers one chord.
constexpr double kWakeFirstFactor = 3.0;

// A field point in the frame of the panel from a to b: xl along the panel
// from a, zl to its left; d the panel's length, (tx, ty) its direction.
struct PanelPoint {
    double xl, zl, d, tx, ty;
};

struct Local : PanelPoint {
    double r1, r2, ln1, ln2;
    double t1, t2; // polar angles seen from a and from b, atan2(z, x - t)
};

PanelSegment MakeSegment(double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double d = std::hypot(dx, dy);
    return {ax, ay, d, dx / d, dy / d};
}

// A field point in the panel's frame, with a distance off its line below
// round-off put on the line.
PanelPoint ToPanelFrame(double px, double py, const PanelSegment& g) {
    const double rx = px - g.ax, ry = py - g.ay;
    PanelPoint f{rx * g.tx + ry * g.ty, -rx * g.ty + ry * g.tx, g.d, g.tx, g.ty};
    if (std::abs(f.zl) < 1e-14 * g.d) f.zl = 0.0;
    return f;
}

Local MakeLocal(double px, double py, const PanelSegment& g) {
    Local l{};
    static_cast<PanelPoint&>(l) = ToPanelFrame(px, py, g);
    const double tiny = 1e-14 * l.d;
    l.r1 = std::hypot(l.xl, l.zl);
    l.r2 = std::hypot(l.xl - l.d, l.zl);
    // On a node the logarithm only appears multiplied by zero, or (in the
    // wake) in a pair of neighbouring panels whose singular parts cancel.
    l.ln1 = l.r1 > tiny ? std::log(l.r1) : 0.0;
    l.ln2 = l.r2 > tiny ? std::log(l.r2) : 0.0;
    l.t1 = std::atan2(l.zl, l.xl);
    l.t2 = std::atan2(l.zl, l.xl - l.d);
    return l;
}

// Streamfunction of a linear vortex (strength a at the start, b at the end):
// psi = ca * a + cb * b.
void PsiLinearVortex(const Local& l, double& ca, double& cb) {
    const double x = l.xl, z = l.zl, d = l.d;
    const double i0 = x * l.ln1 - (x - d) * l.ln2 - d + z * (l.t2 - l.t1);
    const double i1 =
        x * i0 + 0.5 * l.r2 * l.r2 * l.ln2 - 0.5 * l.r1 * l.r1 * l.ln1 - 0.25 * l.r2 * l.r2 + 0.25 * l.r1 * l.r1;
    ca = kInv2Pi * (i0 - i1 / d);
    cb = kInv2Pi * i1 / d;
}

// Polar angles on the branch whose cut leaves the panel along the local
// direction cutAngle (-pi/2: the outward normal of a counter-clockwise body
// panel; 0: downstream along a wake panel), so no cut crosses the contour.
void Branch(const Local& l, double cutAngle, double& t1, double& t2) {
    auto wrap = [cutAngle](double t) {
        while (t > cutAngle + 1e-12)
            t -= 2 * kPi;
        while (t <= cutAngle - 2 * kPi + 1e-12)
            t += 2 * kPi;
        return t;
    };
    t1 = wrap(l.t1);
    t2 = wrap(l.t2);
    // A field point on the panel's line ahead of it sits on no cut: keep the
    // two ends on one branch.
    if (l.zl == 0.0 && l.xl <= 0.0) t1 = t2;
    if (l.zl == 0.0 && l.xl >= l.d) t1 = t2 = wrap(0.0);
}

double PsiConstantSource(const Local& l, double cutAngle) {
    double t1, t2;
    Branch(l, cutAngle, t1, t2);
    const double x = l.xl, z = l.zl, d = l.d;
    return kInv2Pi * (x * (t1 - t2) + d * t2 + z * (l.ln1 - l.ln2));
}

void PsiLinearSource(const Local& l, double cutAngle, double& ca, double& cb) {
    double t1, t2;
    Branch(l, cutAngle, t1, t2);
    const double x = l.xl, z = l.zl, d = l.d;
    const double p0 = x * (t1 - t2) + d * t2 + z * (l.ln1 - l.ln2);
    const double p1 = x * p0 - 0.5 * (l.r1 * l.r1 * t1 - l.r2 * l.r2 * t2) - 0.5 * z * d;
    ca = kInv2Pi * (p0 - p1 / d);
    cb = kInv2Pi * p1 / d;
}

// What a panel's velocity at a field point needs: the point in the panel's
// frame (as in Local), the angle the panel subtends there (zero on its own
// line) and ln(r1 / r2). The angle between the two rays and the ratio of
// their squared lengths give these with one arctangent and one logarithm.
struct VelFrame : PanelPoint {
    double th, lg;
};

VelFrame MakeVelFrame(double px, double py, const PanelSegment& g) {
    VelFrame l{};
    static_cast<PanelPoint&>(l) = ToPanelFrame(px, py, g);
    const double tiny = 1e-14 * l.d;
    const double x2 = l.xl - l.d;
    const double r1sq = l.xl * l.xl + l.zl * l.zl, r2sq = x2 * x2 + l.zl * l.zl;
    l.th = l.zl == 0.0 ? 0.0 : std::atan2(l.zl * l.d, l.xl * x2 + l.zl * l.zl);
    // On a node the logarithm of its zero distance counts as zero (see MakeLocal).
    const bool on1 = !(r1sq > tiny * tiny), on2 = !(r2sq > tiny * tiny);
    if (!on1 && !on2)
        l.lg = 0.5 * std::log(r1sq / r2sq);
    else
        l.lg = (on1 ? 0.0 : 0.5 * std::log(r1sq)) - (on2 ? 0.0 : 0.5 * std::log(r2sq));
    return l;
}

// Velocity (global x, y) per unit end strength of a linear vortex or source.
void VelLinear(const VelFrame& l, bool vortex, double& uxa, double& uya, double& uxb, double& uyb) {
    const double x = l.xl, z = l.zl, d = l.d;
    const double th = l.th;
    const double lg = l.lg;
    // integrals of z/r^2, (x-t)/r^2 and their first moments in t
    const double iz0 = th, ix0 = lg;
    const double iz1 = x * th - z * lg, ix1 = x * lg - d + z * th;
    double uta, una, utb, unb;
    if (vortex) {
        utb = kInv2Pi * iz1 / d;
        unb = -kInv2Pi * ix1 / d;
        uta = kInv2Pi * iz0 - utb;
        una = -kInv2Pi * ix0 - unb;
    } else {
        utb = kInv2Pi * ix1 / d;
        unb = kInv2Pi * iz1 / d;
        uta = kInv2Pi * ix0 - utb;
        una = kInv2Pi * iz0 - unb;
    }
    uxa = uta * l.tx - una * l.ty;
    uya = uta * l.ty + una * l.tx;
    uxb = utb * l.tx - unb * l.ty;
    uyb = utb * l.ty + unb * l.tx;
}

} // namespace

bool PanelSystem::setOutline(const std::vector<double>& x, const std::vector<double>& y) {
    m_n = 0;
    m_kept.clear();
    const int n = static_cast<int>(x.size());
    if (n < 8 || y.size() != x.size()) return false;
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
    double area = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        area += x[i] * y[j] - x[j] * y[i];
    }
    if (!(area > 0)) return false;
    m_x.assign(x.begin(), x.end());
    m_y.assign(y.begin(), y.end());
    m_s.assign(size_t(n), 0.0);
    m_len.assign(size_t(n - 1), 0.0);
    for (int j = 0; j + 1 < n; ++j) {
        m_len[j] = std::hypot(x[j + 1] - x[j], y[j + 1] - y[j]);
        if (!(m_len[j] > 1e-12)) return false;
        m_s[j + 1] = m_s[j] + m_len[j];
    }
    m_gap = std::hypot(x[0] - x[n - 1], y[0] - y[n - 1]);
    const double chord = std::max(1e-12, *std::max_element(x.begin(), x.end()) - *std::min_element(x.begin(), x.end()));
    m_sharp = m_gap < 1e-4 * chord;
    // Downstream bisector of the two surfaces' tangents at the trailing edge.
    const double ux = (x[0] - x[1]) / m_len[0], uy = (y[0] - y[1]) / m_len[0];
    const double lx = (x[n - 1] - x[n - 2]) / m_len[n - 2], ly = (y[n - 1] - y[n - 2]) / m_len[n - 2];
    const double bx = ux + lx, by = uy + ly, bl = std::hypot(bx, by);
    m_teTx = bl > 0 ? bx / bl : 1.0;
    m_teTy = bl > 0 ? by / bl : 0.0;
    m_teOpening = ux * ly - uy * lx;
    m_teSigma = m_teVortex = 0;
    if (!m_sharp) {
        const double px = (x[0] - x[n - 1]) / m_gap, py = (y[0] - y[n - 1]) / m_gap;
        m_teSigma = std::abs(px * m_teTy - py * m_teTx);
        m_teVortex = std::abs(px * m_teTx + py * m_teTy);
    }
    m_n = n;
    m_segs.resize(size_t(n));
    for (int j = 0; j + 1 < n; ++j)
        m_segs[j] = MakeSegment(x[j], y[j], x[j + 1], y[j + 1]);
    if (!m_sharp) m_segs[n - 1] = MakeSegment(x[n - 1], y[n - 1], x[0], y[0]);

    Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n + 1, n + 1);
    m_bodySourcePsi = Eigen::MatrixXd::Zero(n + 1, n - 1);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j + 1 < n; ++j) {
            const Local l = MakeLocal(x[i], y[i], m_segs[j]);
            m_bodySourcePsi(i, j) = PsiConstantSource(l, -0.5 * kPi);
        }
        a(i, n) = -1.0;
    }
    for (int i = 0; i < n; ++i) {
        std::vector<double> row(static_cast<size_t>(n));
        psiRow(x[i], y[i], row.data());
        for (int j = 0; j < n; ++j)
            a(i, j) = row[j];
    }
    Eigen::VectorXd r0 = Eigen::VectorXd::Zero(n + 1), r90 = Eigen::VectorXd::Zero(n + 1);
    for (int i = 0; i < n; ++i) {
        r0(i) = -y[i];
        r90(i) = x[i];
    }
    if (m_sharp) {
        // The two trailing-edge nodes coincide: extrapolate the mean vorticity instead.
        a.row(n - 1).setZero();
        a(n - 1, 0) = 1;
        a(n - 1, 1) = -2;
        a(n - 1, 2) = 1;
        a(n - 1, n - 3) = -1;
        a(n - 1, n - 2) = 2;
        a(n - 1, n - 1) = -1;
        r0(n - 1) = r90(n - 1) = 0;
        m_bodySourcePsi.row(n - 1).setZero();
    }
    a(n, 0) = 1;
    a(n, n - 1) = 1;
    m_lu.compute(a);
    const double rc = m_lu.rcond();
    if (!(rc > 1e-14)) {
        m_n = 0;
        return false;
    }
    m_dgdsBody = -m_lu.solve(m_bodySourcePsi);
    m_gamma0 = m_lu.solve(r0);
    m_gamma90 = m_lu.solve(r90);
    if (!m_gamma0.allFinite() || !m_gamma90.allFinite()) {
        m_n = 0;
        return false;
    }
    // The body nodes' speeds answer the body nodes' mass defects through the
    // body panels' sources alone (slope of the mass defect along each panel),
    // whatever the angle: that block of the influence is formed once here.
    Eigen::MatrixXd sm = Eigen::MatrixXd::Zero(n - 1, n);
    for (int j = 0; j + 1 < n; ++j) {
        sm(j, j) = -1.0 / m_len[j];
        sm(j, j + 1) = 1.0 / m_len[j];
    }
    const Eigen::SparseMatrix<double> smSparse = sm.sparseView();
    m_gmBody = m_dgdsBody.topRows(n) * smSparse;
    return true;
}

void PanelSystem::psiRow(double px, double py, double* coef) const {
    const int n = m_n;
    for (int j = 0; j < n; ++j)
        coef[j] = 0;
    for (int j = 0; j + 1 < n; ++j) {
        const Local l = MakeLocal(px, py, m_segs[j]);
        double ca, cb;
        PsiLinearVortex(l, ca, cb);
        coef[j] += ca;
        coef[j + 1] += cb;
    }
    if (!m_sharp) {
        // Trailing-edge panel from the lower to the upper edge node: a uniform
        // source and vortex, both proportional to gamma(0) - gamma(n-1).
        const Local l = MakeLocal(px, py, m_segs[n - 1]);
        double ca, cb;
        PsiLinearVortex(l, ca, cb);
        const double src = PsiConstantSource(l, -0.5 * kPi);
        const double c = 0.5 * (m_teVortex * (ca + cb) + m_teSigma * src);
        coef[0] += c;
        coef[n - 1] -= c;
    }
}

// Velocity (x row 0, y row 1) at a field point per unit node gamma; with
// source given, also per unit constant source on each body panel (columns
// 0..n-2, from the same local frames).
void PanelSystem::velocityFromBody(double px, double py, Eigen::Ref<Eigen::MatrixXd> coef,
                                   Eigen::MatrixXd* source) const {
    const int n = m_n;
    coef.setZero();
    for (int j = 0; j + 1 < n; ++j) {
        const VelFrame l = MakeVelFrame(px, py, m_segs[j]);
        double uxa, uya, uxb, uyb;
        VelLinear(l, true, uxa, uya, uxb, uyb);
        coef(0, j) += uxa;
        coef(1, j) += uya;
        coef(0, j + 1) += uxb;
        coef(1, j + 1) += uyb;
        if (source) {
            VelLinear(l, false, uxa, uya, uxb, uyb);
            (*source)(0, j) = uxa + uxb;
            (*source)(1, j) = uya + uyb;
        }
    }
    if (!m_sharp) {
        const VelFrame l = MakeVelFrame(px, py, m_segs[n - 1]);
        double uxa, uya, uxb, uyb, sxa, sya, sxb, syb;
        VelLinear(l, true, uxa, uya, uxb, uyb);
        VelLinear(l, false, sxa, sya, sxb, syb);
        const double cx = 0.5 * (m_teVortex * (uxa + uxb) + m_teSigma * (sxa + sxb));
        const double cy = 0.5 * (m_teVortex * (uya + uyb) + m_teSigma * (sya + syb));
        coef(0, 0) += cx;
        coef(1, 0) += cy;
        coef(0, n - 1) -= cx;
        coef(1, n - 1) -= cy;
    }
}

void PanelSystem::traceWake() {
    const int n = m_n;
    m_nw = static_cast<int>(std::ceil(n / 10.0 + 10.0));
    const int nw = m_nw;
    m_x.resize(size_t(n + nw));
    m_y.resize(size_t(n + nw));
    m_s.resize(size_t(n + nw));
    // Geometric spacing over one chord, starting from the mean length of the two trailing-edge panels.
    const double ds0 = kWakeFirstFactor * 0.5 * (m_len[0] + m_len[n - 2]);
    const double length = 1.0;
    double lo = 1.0, hi = 2.0;
    auto total = [&](double r) {
        return std::abs(r - 1) < 1e-12 ? ds0 * (nw - 1) : ds0 * (std::pow(r, nw - 1) - 1) / (r - 1);
    };
    if (total(hi) < length) hi = 10.0;
    for (int it = 0; it < 60; ++it) {
        const double mid = 0.5 * (lo + hi);
        (total(mid) < length ? lo : hi) = mid;
    }
    const double ratio = 0.5 * (lo + hi);
    const Eigen::VectorXd& g = m_inv;
    Eigen::MatrixXd c(2, n);
    const double ca = std::cos(m_alpha), sa = std::sin(m_alpha);
    auto dir = [&](double px, double py, double& dx, double& dy) {
        velocityFromBody(px, py, c);
        dx = ca + c.row(0).head(n).dot(g.head(n));
        dy = sa + c.row(1).head(n).dot(g.head(n));
        const double l = std::hypot(dx, dy);
        dx /= l;
        dy /= l;
    };
    double px = 0.5 * (m_x[0] + m_x[n - 1]) + 1e-5 * m_teTx;
    double py = 0.5 * (m_y[0] + m_y[n - 1]) + 1e-5 * m_teTy;
    m_x[n] = px;
    m_y[n] = py;
    m_s[n] = 0;
    double ds = ds0;
    for (int k = 1; k < nw; ++k) {
        double d1x, d1y, d2x, d2y;
        dir(px, py, d1x, d1y);
        dir(px + ds * d1x, py + ds * d1y, d2x, d2y);
        double ex = 0.5 * (d1x + d2x), ey = 0.5 * (d1y + d2y);
        const double el = std::hypot(ex, ey);
        px += ds * ex / el;
        py += ds * ey / el;
        m_x[n + k] = px;
        m_y[n + k] = py;
        m_s[n + k] = m_s[n + k - 1] + ds;
        ds *= ratio;
    }
}

void PanelSystem::setAlpha(double alphaRad) {
    const int n = m_n;
    ++m_uses;
    for (AngleSetUp& k : m_kept) {
        if (k.alpha != alphaRad) continue;
        k.used = m_uses;
        m_alpha = alphaRad;
        m_nw = k.nw;
        m_x.resize(size_t(n));
        m_y.resize(size_t(n));
        m_s.resize(size_t(n));
        m_x.insert(m_x.end(), k.x.begin(), k.x.end());
        m_y.insert(m_y.end(), k.y.begin(), k.y.end());
        m_s.insert(m_s.end(), k.s.begin(), k.s.end());
        m_inv = k.inv;
        m_invSlope = k.invSlope;
        m_gm = k.gm;
        return;
    }
    computeAlpha(alphaRad);
    AngleSetUp* slot = nullptr;
    if (int(m_kept.size()) < kKeptAngles) {
        slot = &m_kept.emplace_back();
    } else {
        slot = &*std::min_element(m_kept.begin(), m_kept.end(),
                                  [](const AngleSetUp& a, const AngleSetUp& b) { return a.used < b.used; });
    }
    slot->alpha = alphaRad;
    slot->used = m_uses;
    slot->nw = m_nw;
    slot->x.assign(m_x.begin() + n, m_x.end());
    slot->y.assign(m_y.begin() + n, m_y.end());
    slot->s.assign(m_s.begin() + n, m_s.end());
    slot->inv = m_inv;
    slot->invSlope = m_invSlope;
    slot->gm = m_gm;
}

void PanelSystem::computeAlpha(double alphaRad) {
    const int n = m_n;
    m_alpha = alphaRad;
    const double ca = std::cos(alphaRad), sa = std::sin(alphaRad);
    m_inv.resize(n);
    m_invSlope.resize(n);
    for (int i = 0; i < n; ++i) {
        m_inv(i) = ca * m_gamma0(i) + sa * m_gamma90(i);
        m_invSlope(i) = ca * m_gamma90(i) - sa * m_gamma0(i);
    }
    traceWake();
    const int nw = m_nw, nt = n + nw;
    // Source strengths from the signed mass defect: constant on body panels;
    // on the wake, linear over half panels between values at the nodes and
    // at the panel midpoints (a midpoint takes its panel's slope of the mass
    // defect, a node the mean of its two panels), so the wake's own sources
    // have no jump where its edge speed is evaluated.
    // Columns: body panels 0..n-2, wake nodes 0..nw-1, wake midpoints 0..nw-2.
    const int nsrc = (n - 1) + nw + (nw - 1);
    const int wn0 = n - 1, wm0 = n - 1 + nw;
    std::vector<double> midX(size_t(nw - 1)), midY(size_t(nw - 1));
    for (int k = 0; k + 1 < nw; ++k) {
        midX[k] = 0.5 * (m_x[n + k] + m_x[n + k + 1]);
        midY[k] = 0.5 * (m_y[n + k] + m_y[n + k + 1]);
    }
    // The wake's half panels, each with its two source columns.
    std::vector<PanelSegment> halves(size_t(2 * (nw - 1)));
    for (int k = 0; k + 1 < nw; ++k) {
        halves[2 * k] = MakeSegment(m_x[n + k], m_y[n + k], midX[k], midY[k]);
        halves[2 * k + 1] = MakeSegment(midX[k], midY[k], m_x[n + k + 1], m_y[n + k + 1]);
    }
    // Calls f(segment, columnA, columnB) for every wake half panel.
    auto forHalfPanels = [&](auto&& f) {
        for (int k = 0; k + 1 < nw; ++k) {
            f(halves[2 * k], wn0 + k, wm0 + k);
            f(halves[2 * k + 1], wm0 + k, wn0 + k + 1);
        }
    };
    // Only the wake's columns change with the angle: the body's come from setOutline.
    Eigen::MatrixXd b = Eigen::MatrixXd::Zero(n + 1, nsrc - (n - 1));
    for (int i = 0; i < n; ++i) {
        if (m_sharp && i == n - 1) break;
        forHalfPanels([&](const PanelSegment& g, int ca_, int cb_) {
            const Local l = MakeLocal(m_x[i], m_y[i], g);
            double c0, c1;
            PsiLinearSource(l, 0.0, c0, c1);
            b(i, ca_ - (n - 1)) += c0;
            b(i, cb_ - (n - 1)) += c1;
        });
    }
    // d(gamma)/d(source) and the source of each node's mass defect.
    Eigen::MatrixXd dgds(n + 1, nsrc);
    dgds.leftCols(n - 1) = m_dgdsBody;
    dgds.rightCols(nsrc - (n - 1)) = -m_lu.solve(b);
    Eigen::MatrixXd sm = Eigen::MatrixXd::Zero(nsrc, nt);
    for (int j = 0; j + 1 < n; ++j) {
        sm(j, j) = -1.0 / m_len[j];
        sm(j, j + 1) = 1.0 / m_len[j];
    }
    for (int k = 0; k + 1 < nw; ++k) {
        const double h = m_s[n + k + 1] - m_s[n + k];
        sm(wm0 + k, n + k) = -1.0 / h;
        sm(wm0 + k, n + k + 1) = 1.0 / h;
    }
    for (int k = 0; k < nw; ++k) {
        const int lo = std::max(0, k - 1), hi = std::min(nw - 2, k);
        sm.row(wn0 + k) = 0.5 * (sm.row(wm0 + lo) + sm.row(wm0 + hi));
    }
    const Eigen::SparseMatrix<double> smSparse = sm.sparseView();
    // Body rows: the body's mass defects act through the body panels alone
    // (formed in setOutline), the wake's through the wake sources alone.
    const Eigen::SparseMatrix<double> smWake = sm.bottomRightCorner(nsrc - (n - 1), nw).sparseView();
    m_gm.resize(nt, nt);
    m_gm.topLeftCorner(n, n) = m_gmBody;
    m_gm.topRightCorner(n, nw) = dgds.topRows(n).rightCols(nsrc - (n - 1)) * smWake;
    m_inv.conservativeResize(nt);
    m_invSlope.conservativeResize(nt);
    // Wake speeds: tangential component of the velocity of body vortices,
    // body sources, wake sources and the free stream.
    Eigen::MatrixXd cv(2, n);
    Eigen::MatrixXd csrc = Eigen::MatrixXd::Zero(2, nsrc);
    for (int k = 0; k < nw; ++k) {
        const int w = n + k;
        const int kp = std::min(k + 1, nw - 1), km = std::max(k - 1, 0);
        double tx = m_x[n + kp] - m_x[n + km], ty = m_y[n + kp] - m_y[n + km];
        const double tl = std::hypot(tx, ty);
        tx /= tl;
        ty /= tl;
        csrc.setZero();
        velocityFromBody(m_x[w], m_y[w], cv, &csrc);
        forHalfPanels([&](const PanelSegment& g, int ca_, int cb_) {
            const VelFrame l = MakeVelFrame(m_x[w], m_y[w], g);
            double uxa, uya, uxb, uyb;
            VelLinear(l, false, uxa, uya, uxb, uyb);
            csrc(0, ca_) += uxa;
            csrc(1, ca_) += uya;
            csrc(0, cb_) += uxb;
            csrc(1, cb_) += uyb;
        });
        const Eigen::RowVectorXd tg = tx * cv.row(0) + ty * cv.row(1);
        const Eigen::RowVectorXd ts = tx * csrc.row(0) + ty * csrc.row(1);
        m_inv(w) = tx * ca + ty * sa + tg.dot(m_inv.head(n));
        m_invSlope(w) = ty * ca - tx * sa + tg.dot(m_invSlope.head(n));
        const Eigen::RowVectorXd rowSrc = tg * dgds.topRows(n) + ts;
        m_gm.row(w) = rowSrc * smSparse;
    }
    // At a sharp edge the discrete vorticity of the edge node itself carries
    // the wedge's stagnation (the linear vorticity cannot follow the corner's
    // singular flow), and that node's speed answers the mass defect of the
    // panels around it far too weakly: the layer would see a spurious dip in
    // speed over the last panel, and the local equations could then settle on
    // a separated state there. The edge node's speed (inviscid part and
    // response to the mass defect alike) is extrapolated linearly in arc
    // length from the two nodes ahead of it on each side, and the two sides
    // take the mean (one speed on both sides, as the Kutta condition says).
    if (m_sharp) {
        auto extrapolate = [&](int target, int near, int far, double& inv, double& slope, Eigen::RowVectorXd& row) {
            const double f = (m_s[target] - m_s[near]) / (m_s[far] - m_s[near]);
            inv = m_inv(near) + f * (m_inv(far) - m_inv(near));
            slope = m_invSlope(near) + f * (m_invSlope(far) - m_invSlope(near));
            row = m_gm.row(near) + f * (m_gm.row(far) - m_gm.row(near));
        };
        double iu, il, su, sl;
        Eigen::RowVectorXd ru, rl;
        extrapolate(0, 1, 2, iu, su, ru);
        extrapolate(n - 1, n - 2, n - 3, il, sl, rl);
        m_inv(0) = 0.5 * (iu - il);
        m_invSlope(0) = 0.5 * (su - sl);
        m_gm.row(0) = 0.5 * (ru - rl);
        m_inv(n - 1) = -m_inv(0);
        m_invSlope(n - 1) = -m_invSlope(0);
        m_gm.row(n - 1) = -m_gm.row(0);
    }
    // The first wake node sits on the trailing edge: it takes the mean of the two edge speeds.
    m_inv(n) = 0.5 * (m_inv(0) - m_inv(n - 1));
    m_invSlope(n) = 0.5 * (m_invSlope(0) - m_invSlope(n - 1));
    m_gm.row(n) = 0.5 * (m_gm.row(0) - m_gm.row(n - 1));
}

double PanelSystem::circulationLift() const {
    double g = 0;
    for (int j = 0; j + 1 < m_n; ++j)
        g += 0.5 * (m_inv(j) + m_inv(j + 1)) * m_len[j];
    return 2 * g;
}

} // namespace ribcraft::viscous
