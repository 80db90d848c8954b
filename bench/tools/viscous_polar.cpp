// SPDX-License-Identifier: MIT
// Prints a polar of the coupled viscous solution for a NACA section, one
// line per angle, in the column order of the peer program's polar files
// (alpha, cl, cd, cdp, cm, xtr upper, xtr lower) followed by whether the
// point converged and its Newton iterations. The sweep runs from the angle
// nearest 0 upwards and then downwards, each point started from its
// neighbour (or cold with --cold). The comparison script reads this output.
//
//   viscous-polar NACA RE AMIN AMAX STEP [--ncrit N] [--cold] [--panels H] [--te]
//
// For diagnosis: --te prints the last stations of both surfaces; RC_AMP=1
// the stations around transition; RC_DUMP=1 every wall station (x, ue, H,
// Cf, n or Ctau, turbulent).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>

#include "extlib/airfoil/NacaSection.h"
#include "extlib/viscous/Viscous.h"

using namespace ribcraft;

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr, "usage: viscous-polar NACA RE AMIN AMAX STEP [--ncrit N] [--cold] [--panels H]\n");
        return 2;
    }
    const int number = std::atoi(argv[1]);
    viscous::ViscousOptions o;
    o.reynolds = std::atof(argv[2]);
    const double a0 = std::atof(argv[3]), a1 = std::atof(argv[4]), da = std::atof(argv[5]);
    bool cold = false, te = false;
    int half = 80;
    for (int i = 6; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--cold")) cold = true;
        if (!std::strcmp(argv[i], "--te")) te = true;
        if (!std::strcmp(argv[i], "--ncrit") && i + 1 < argc) o.ncrit = std::atof(argv[++i]);
        if (!std::strcmp(argv[i], "--panels") && i + 1 < argc) half = std::atoi(argv[++i]);
    }
    const auto outline = airfoil::BuildNacaOutline(number, half);
    if (!outline || !(da > 0) || a1 < a0) {
        std::fprintf(stderr, "viscous-polar: bad section or angle range\n");
        return 2;
    }
    std::vector<double> x(outline->x.rbegin(), outline->x.rend()), y(outline->y.rbegin(), outline->y.rend());
    viscous::ViscousSolver solver;
    if (!solver.setOutline(x, y).ok()) {
        std::fprintf(stderr, "viscous-polar: outline refused\n");
        return 1;
    }
    const int count = int(std::floor((a1 - a0) / da + 1e-9)) + 1;
    int k0 = 0;
    for (int k = 0; k < count; ++k)
        if (std::abs(a0 + k * da) < std::abs(a0 + k0 * da)) k0 = k;
    std::map<int, viscous::ViscousResult> results;
    const std::clock_t c0 = std::clock();
    viscous::ViscousState start; // the first angle's state starts the sweep downwards too
    for (int dir : {1, -1}) {
        viscous::ViscousState warm = start;
        for (int k = dir > 0 ? k0 : k0 - 1; k >= 0 && k < count; k += dir) {
            const auto r = solver.solve(a0 + k * da, o, cold || !warm.valid() ? nullptr : &warm);
            if (!r.ok()) continue;
            if (r->converged) warm = r->state;
            if (r->converged && k == k0) start = r->state;
            results[k] = *r;
        }
    }
    const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
    int good = 0;
    for (const auto& [k, r] : results) {
        good += r.converged;
        std::printf("%7.3f %8.4f %9.5f %9.5f %8.4f %7.4f %7.4f %d %3d\n", r.alpha, r.cl, r.cd, r.cdp, r.cm, r.xtrUpper,
                    r.xtrLower, r.converged ? 1 : 0, r.iterations);
        if (std::getenv("RC_AMP"))
            for (const auto* lp : {&r.upper, &r.lower}) {
                for (size_t i = 1; i < lp->ue.size(); ++i)
                    if (lp->turbulent[i] && !lp->turbulent[i - 1])
                        for (size_t j = i > 4 ? i - 4 : 0; j < std::min(i + 3, lp->ue.size()); ++j)
                            std::printf("   x %.4f n %.4f ue %.4f H %.3f cf %.5f t %d\n", lp->x[j],
                                        lp->amplification[j], lp->ue[j], lp->h[j], lp->cf[j], lp->turbulent[j]);
                std::printf("\n");
            }
        if (std::getenv("RC_DUMP"))
            for (const auto* lp : {&r.upper, &r.lower}) {
                for (size_t i = 0; i < lp->ue.size(); ++i)
                    std::printf("D %.4f %.4f %.3f %.5f %.3f %d\n", lp->x[i], lp->ue[i], lp->h[i], lp->cf[i],
                                lp->turbulent[i] ? lp->ctau[i] : lp->amplification[i], lp->turbulent[i]);
                std::printf("\n");
            }
        if (te)
            for (const auto* lp : {&r.upper, &r.lower}) {
                for (size_t i = lp->ue.size() - 6; i < lp->ue.size(); ++i)
                    std::printf("   x %.4f ue %.4f inv %.4f ds %.5f H %.3f\n", lp->x[i], lp->ue[i], lp->ueInviscid[i],
                                lp->deltaStar[i], lp->h[i]);
                std::printf("\n");
            }
    }
    std::printf("# converged %d of %d, cpu %.3f s\n", good, count, cpu);
    return 0;
}
