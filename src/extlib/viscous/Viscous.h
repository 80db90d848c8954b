// SPDX-License-Identifier: MIT
#pragma once
// Coupled viscous-inviscid analysis of a section at low speed: a
// linear-vorticity streamfunction panel method with a wake, whose edge speeds
// respond to the boundary layer's mass defect (ue = ueInv + D m), and an
// integral boundary layer on both surfaces and the wake (momentum and
// kinetic-energy shape equations, envelope amplification while laminar,
// shear lag once turbulent), all solved together by Newton's method with the
// angle of attack prescribed.
//
// Input: the closed outline in chords, counter-clockwise from the upper
// trailing edge (a Selig file's order), leading edge near (0, 0), trailing
// edge near (1, 0). Outputs are per unit chord and free-stream dynamic
// pressure; the moment is about (0.25, 0), nose up positive.

#include <memory>
#include <string>
#include <vector>

#include "base/Status.h"

namespace ribcraft::viscous {

struct ViscousOptions {
    double reynolds = 1e6; // chord Reynolds number
    double mach = 0;       // only 0 is accepted
    double ncrit = 9;      // amplification exponent of free transition
    double tripUpper = 1;  // forced transition x/c on each surface (1 = free)
    double tripLower = 1;
    int maxIterations = 40;
    double tolerance = 1e-5; // rms of the relative Newton changes
};

// One boundary layer (upper, lower surface from the stagnation point to the
// trailing edge, or the wake), station by station.
struct LayerProfile {
    std::vector<double> x, y, s;        // position; s: distance from the stagnation point
    std::vector<double> ue, ueInviscid; // edge speed, coupled and inviscid
    std::vector<double> cp, cpInviscid;
    std::vector<double> deltaStar, theta, h, cf;
    std::vector<double> amplification; // n where laminar, 0 after transition
    std::vector<double> ctau;          // shear coefficient where turbulent, 0 while laminar
    std::vector<char> turbulent;
};

struct Region {
    int surface = 0;             // 0 upper, 1 lower
    double xStart = 0, xEnd = 0; // chord positions where the wall friction turns negative and back
    bool reattached = false;     // a bubble: the layer reattaches before the trailing edge
};

// The solved boundary-layer state, kept to start the next angle of a sweep.
struct ViscousState {
    double alpha = 0; // degrees
    int nodes = 0, stagnation = -1;
    std::vector<double> theta, dstar, sa, mass, ue;
    std::vector<char> turbulent;
    // How separated the layers are at the trailing edge (the sum of the two
    // edge shape factors, more where the edge speed falls steeply).
    double edgeSeparation = 0;
    bool valid() const { return nodes > 0; }
};

struct ViscousResult {
    double alpha = 0; // degrees
    double cl = 0, cd = 0, cdf = 0, cdp = 0, cm = 0;
    double clInviscid = 0;
    double xtrUpper = 1, xtrLower = 1; // transition x/c
    bool converged = false;
    int iterations = 0;
    double residual = 0; // rms relative change of the last Newton step
    LayerProfile upper, lower, wake;
    std::vector<Region> separated;
    ViscousState state;
};

// A single boundary layer marched along a prescribed edge speed (no
// interaction with the outer flow): the same discrete equations and closures
// as the coupled solution, station by station. Without a start state the
// first station is the stagnation-point similarity solution (ue = K xi);
// with one, the layer starts there (sa: n while laminar, sqrt(Ctau) when
// turbulent; 0 for turbulent means the equilibrium value). Transition is
// free at ncrit. Refused where a station cannot be solved (separation in
// a direct march).
struct MarchStart {
    double theta = 0, dstar = 0, sa = 0;
    bool turbulent = false;
};
Result<LayerProfile> MarchLayer(const std::vector<double>& xi, const std::vector<double>& ue, double reynolds,
                                double ncrit, const MarchStart* start = nullptr);

class ViscousSolver {
public:
    // Takes the outline; refuses one it cannot solve.
    Status setOutline(const std::vector<double>& x, const std::vector<double>& y);
    // Solves at alphaDeg. A warm state from a neighbouring angle (same
    // outline) starts the iteration there. A point that does not converge is
    // still returned, with converged = false.
    Result<ViscousResult> solve(double alphaDeg, const ViscousOptions& options, const ViscousState* warm = nullptr);

    ViscousSolver();
    ~ViscousSolver();
    ViscousSolver(ViscousSolver&&) noexcept;
    ViscousSolver& operator=(ViscousSolver&&) noexcept;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace ribcraft::viscous
