// SPDX-License-Identifier: MIT
// The coupled viscous solution of NACA 2412 at Re 1e6 (160 panels, Ncrit 9):
// the 25-angle polar from -4 to 20 degrees swept from 0 up and from 0 down
// with warm starts, and one angle from a cold start. The peer program needs
// about 1.3 s of CPU for the same polar on the machine these were tuned on.
#include <benchmark/benchmark.h>

#include <vector>

#include "extlib/airfoil/NacaSection.h"
#include "extlib/viscous/Viscous.h"

namespace {

using namespace ribcraft;

viscous::ViscousSolver Solver2412() {
    const auto o = airfoil::BuildNacaOutline(2412, 80);
    std::vector<double> x(o->x.rbegin(), o->x.rend()), y(o->y.rbegin(), o->y.rend());
    viscous::ViscousSolver solver;
    (void)solver.setOutline(x, y);
    return solver;
}

void ViscousPolar2412(benchmark::State& bench) {
    viscous::ViscousSolver solver = Solver2412();
    viscous::ViscousOptions opt;
    opt.reynolds = 1e6;
    for (auto _ : bench) {
        int converged = 0;
        viscous::ViscousState start;
        for (int dir : {1, -1}) {
            viscous::ViscousState warm = start;
            for (int a = dir > 0 ? 0 : -1; a >= -4 && a <= 20; a += dir) {
                const auto r = solver.solve(a, opt, warm.valid() ? &warm : nullptr);
                if (!r.ok() || !r->converged) continue;
                ++converged;
                warm = r->state;
                if (a == 0) start = r->state;
            }
        }
        if (converged != 25) bench.SkipWithError("a point of the polar did not converge");
    }
}
BENCHMARK(ViscousPolar2412)->Unit(benchmark::kMillisecond);

void ViscousColdAngle2412(benchmark::State& bench) {
    viscous::ViscousSolver solver = Solver2412();
    viscous::ViscousOptions opt;
    opt.reynolds = 1e6;
    for (auto _ : bench) {
        const auto r = solver.solve(5.0, opt);
        if (!r.ok() || !r->converged) bench.SkipWithError("the angle did not converge");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(ViscousColdAngle2412)->Unit(benchmark::kMillisecond);

} // namespace
