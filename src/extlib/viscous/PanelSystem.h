// SPDX-License-Identifier: MIT
#pragma once
// Inviscid part of the coupled solution: a streamfunction panel method with
// a vortex strength gamma linear between the outline's nodes (positive in the
// clockwise sense around the body, so it is the edge speed on the upper
// surface and minus the edge speed on the lower), a constant Psi0 on the
// whole contour, the Kutta condition gamma(first) + gamma(last) = 0, and
// either a trailing-edge panel with source and vortex (blunt edge) or the
// extrapolation of the mean vorticity (sharp edge).
//
// The displacement of the boundary layer enters as sources: constant on each
// body panel (the slope of the mass defect m = ue * deltaStar along the
// surface) and piecewise linear along the wake. The edge speeds then follow
// ue = ueInv + D * m; this class provides the geometric part of D. Nodes run
// counter-clockwise from the upper trailing edge (Selig order); free stream
// speed 1, lengths in chords.

#include <vector>

#include <Eigen/Dense>

namespace ribcraft::viscous {

// A straight panel: its start, length and unit tangent, the part of a field
// point's local frame that is the same for every field point.
struct PanelSegment {
    double ax = 0, ay = 0, d = 1, tx = 1, ty = 0;
};

class PanelSystem {
public:
    // Builds and factorises the body system. False when the outline has fewer
    // than 8 nodes, a panel of zero length, is not counter-clockwise or the
    // system is singular.
    bool setOutline(const std::vector<double>& x, const std::vector<double>& y);

    // Inviscid solution at alpha (radians), the wake traced along its
    // streamline, and the source influences for that wake. The last few
    // angles' results are kept: a sweep that steps back to an angle it has
    // just left (a shorter step after a failed one) takes them from there.
    void setAlpha(double alphaRad);

    int nodes() const { return m_n; }
    int wakeNodes() const { return m_nw; }
    bool sharpTrailingEdge() const { return m_sharp; }
    double trailingEdgeGap() const { return m_gap; }
    // Angle between the two surfaces' tangents at the trailing edge (for the
    // dead-air thickness of a blunt edge), as a sine.
    double trailingEdgeOpening() const { return m_teOpening; }

    // Body nodes 0..n-1 then wake nodes 0..nw-1.
    const std::vector<double>& x() const { return m_x; }
    const std::vector<double>& y() const { return m_y; }
    // Arc length along the body from node 0; along the wake from its first node.
    const std::vector<double>& s() const { return m_s; }

    // Inviscid gamma at the body nodes and tangential speed at the wake nodes
    // (the first wake node takes the mean trailing-edge speed).
    const Eigen::VectorXd& inviscid() const { return m_inv; }
    // d(inviscid)/d(alpha), per radian, with the wake held where it is.
    const Eigen::VectorXd& inviscidSlope() const { return m_invSlope; }
    // d(gamma or wake speed)/d(signed mass defect): the body's mass defect
    // counts negative on nodes whose boundary layer runs towards node 0.
    const Eigen::MatrixXd& sourceInfluence() const { return m_gm; }

    // Lift of the inviscid solution from the circulation (for checks).
    double circulationLift() const;

private:
    void psiRow(double px, double py, double* gammaCoef) const;
    void velocityFromBody(double px, double py, Eigen::Ref<Eigen::MatrixXd> coef,
                          Eigen::MatrixXd* source = nullptr) const;
    void traceWake();
    void computeAlpha(double alphaRad);

    // What setAlpha produces for one angle.
    struct AngleSetUp {
        double alpha = 0;
        int nw = 0;
        std::vector<double> x, y, s; // wake nodes
        Eigen::VectorXd inv, invSlope;
        Eigen::MatrixXd gm;
        long used = 0; // when it was last asked for (for replacing the oldest)
    };
    static constexpr int kKeptAngles = 4;
    std::vector<AngleSetUp> m_kept;
    long m_uses = 0;

    int m_n = 0, m_nw = 0;
    bool m_sharp = true;
    double m_gap = 0, m_teOpening = 0;
    double m_alpha = 0;
    std::vector<double> m_x, m_y, m_s, m_len;
    std::vector<PanelSegment> m_segs;     // body panels 0..n-2, then the trailing-edge panel (lower to upper edge node)
    double m_teTx = 1, m_teTy = 0;        // unit bisector at the trailing edge, downstream
    double m_teSigma = 0, m_teVortex = 0; // |s x t| and |s . t| of the trailing-edge panel
    Eigen::PartialPivLU<Eigen::MatrixXd> m_lu;
    Eigen::MatrixXd m_bodySourcePsi; // psi rows (n + 1) x body panels (n - 1)
    Eigen::MatrixXd m_dgdsBody;      // d(gamma, psi0)/d(body panel source), the same at every angle
    Eigen::MatrixXd m_gmBody;        // body rows and columns of the source influence, the same at every angle
    Eigen::VectorXd m_gamma0, m_gamma90, m_inv, m_invSlope;
    Eigen::MatrixXd m_gm;
};

} // namespace ribcraft::viscous
