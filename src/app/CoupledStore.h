// SPDX-License-Identifier: MIT
#pragma once
// The coupled viscous-inviscid solution of the current angle as the views,
// the report and the batch tool read it (app/CoupledDriver.h makes it).

#include <memory>
#include <string>
#include <vector>

#include "extlib/viscous/Viscous.h"

namespace ribcraft {

// One boundary layer, station by station from the stagnation point (or the
// trailing edge, for the wake). Positions in chords.
struct CoupledLayer {
    std::vector<double> x, s;                // chord position, distance from the stagnation point
    std::vector<double> ue, ueInviscid;      // edge speed, coupled and inviscid
    std::vector<double> cp, cpInviscid;      // pressure coefficient, coupled and inviscid
    std::vector<double> deltaStar, theta, h; // displacement and momentum thickness, shape factor
    std::vector<double> cf;                  // skin friction
    std::vector<double> amplification;       // n while laminar
    std::vector<double> ctau;                // shear coefficient once turbulent
    std::vector<char> turbulent;
    int count() const { return int(x.size()); }
    friend bool operator==(const CoupledLayer&, const CoupledLayer&) = default;
};

// A region where the wall friction is negative.
struct SeparatedRegion {
    int surface = 0; // 0 upper, 1 lower
    double xStart = 0, xEnd = 0;
    bool reattached = false; // a laminar separation bubble
    friend bool operator==(const SeparatedRegion&, const SeparatedRegion&) = default;
};

// The solved layers of a converged point, kept to start the next angle of
// the same outline. Copies share one immutable state; two are equal when they
// hold the same numbers.
struct CoupledStart {
    std::shared_ptr<const viscous::ViscousState> state;
    bool valid() const { return state && state->valid(); }
    friend bool operator==(const CoupledStart& a, const CoupledStart& b) {
        if (a.state == b.state) return true;
        if (!a.state || !b.state) return false;
        const viscous::ViscousState &x = *a.state, &y = *b.state;
        return x.nodes == y.nodes && x.stagnation == y.stagnation && x.theta == y.theta && x.dstar == y.dstar &&
               x.sa == y.sa && x.mass == y.mass && x.ue == y.ue && x.turbulent == y.turbulent;
    }
};

struct CoupledStore {
    bool Solved = false;    // a solution of the present inputs is held (converged or not)
    bool Converged = false; // only a converged solution's numbers are shown as results
    int Iterations = 0;
    double Residual = 0;
    double Alpha = 0; // degrees
    double Cl = 0, Cd = 0, Cdf = 0, Cdp = 0, Cm = 0, ClInviscid = 0;
    double XtrUpper = 1, XtrLower = 1;
    CoupledLayer Upper, Lower, Wake;
    std::vector<SeparatedRegion> Separated;
    // Half a chord or more of one surface separated (a separated region running to the trailing edge).
    bool Stalled = false;
    CoupledStart Start;
    // The result panel's texts of the described methods, which the coupled
    // numbers replace on the panel; the report shows both.
    std::string DescribedLift, DescribedCmC4, DescribedDrag;
    friend bool operator==(const CoupledStore&, const CoupledStore&) = default;
};

} // namespace ribcraft
