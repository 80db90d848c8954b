#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares the coupled viscous solution with the peer's reference polars.

Runs the polar driver (build/bench/viscous-polar) for every reference polar in
tests/data/viscous (NACA sections, Ncrit 9, free transition, the same
outlines), sweeping from 0 degrees up and from 0 degrees down with warm
starts, and prints per Reynolds-number band the medians of |dCl|, |dCd| (in
per cent) and |dx_tr| (both surfaces) from -4 degrees to the peer's angle of
maximum lift, and |dCl_max| and |d alpha(Cl_max)| per polar. A second pass
runs -10..20 degrees in steps of 1 and counts the converged points, per band
and over the Reynolds numbers of the convergence target (2e5, 1e6, 3e6).

    scripts/viscous-compare.py [--build DIR] [--no-range]
"""
import argparse
import glob
import os
import re
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The Reynolds numbers whose polars the convergence target counts (-10..20 degrees in steps of 1).
CONVERGENCE_SET = (2e5, 1e6, 3e6)


def read_reference(path):
    rows, table = [], False
    with open(path) as f:
        for line in f:
            if "------" in line:
                table = True
                continue
            parts = line.split()
            if table and len(parts) >= 7:
                a, cl, cd, _, cm, xu, xl = map(float, parts[:7])
                rows.append({"alpha": a, "cl": cl, "cd": cd, "xu": xu, "xl": xl})
    return rows


def run_driver(driver, section, re_, a0, a1):
    out = subprocess.run([driver, section, re_, str(a0), str(a1), "1"], capture_output=True, text=True, check=True)
    rows, cpu = [], None
    for line in out.stdout.splitlines():
        if line.startswith("#"):
            m = re.search(r"cpu ([0-9.]+)", line)
            cpu = float(m.group(1)) if m else None
            continue
        p = line.split()
        rows.append({"alpha": float(p[0]), "cl": float(p[1]), "cd": float(p[2]), "xu": float(p[5]),
                     "xl": float(p[6]), "ok": p[7] == "1"})
    return rows, cpu


def band_of(re_):
    return "Re 1e5-5e5" if float(re_) < 6e5 else "Re 1e6-6e6"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--no-range", action="store_true", help="skip the -10..20 convergence count")
    args = ap.parse_args()
    driver = os.path.join(args.build, "bench", "viscous-polar")
    if not os.access(driver, os.X_OK):
        sys.exit(f"no polar driver at {driver}: build the target viscous-polar")
    bands = {}
    target = [0, 0]  # converged and solved points at the Reynolds numbers of the convergence target
    print(f"{'polar':<16}{'conv':>7}{'med|dCl|':>10}{'med|dCd|%':>11}{'|dClmax|':>10}{'|da(Clmax)|':>12}{'med|dxtr|':>11}")
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "data", "viscous", "naca*_re*.pol"))):
        m = re.match(r"naca(\d+)_re(\w+)\.pol", os.path.basename(path))
        section, re_ = m.group(1), m.group(2).replace("e", "e")
        ref = read_reference(path)
        if not ref:
            continue
        ours, _ = run_driver(driver, section, re_, -4, 20)
        by_alpha = {r["alpha"]: r for r in ours}
        peak = max(ref, key=lambda r: r["cl"])
        mine = [r for r in ours if r["ok"]]
        dcl, dcd, dxt = [], [], []
        for r in ref:
            o = by_alpha.get(r["alpha"])
            if r["alpha"] > peak["alpha"] or not o or not o["ok"]:
                continue
            dcl.append(abs(o["cl"] - r["cl"]))
            dcd.append(abs(o["cd"] / r["cd"] - 1) * 100)
            dxt += [abs(o["xu"] - r["xu"]), abs(o["xl"] - r["xl"])]
        my_peak = max(mine, key=lambda r: r["cl"]) if mine else None
        dclmax = abs(my_peak["cl"] - peak["cl"]) if my_peak else float("nan")
        dalpha = abs(my_peak["alpha"] - peak["alpha"]) if my_peak else float("nan")
        b = bands.setdefault(band_of(re_), {"dcl": [], "dcd": [], "dxt": [], "clmax": [], "amax": [], "ok": 0, "n": 0})
        b["dcl"] += dcl
        b["dcd"] += dcd
        b["dxt"] += dxt
        b["clmax"].append(dclmax)
        b["amax"].append(dalpha)
        med = lambda v: statistics.median(v) if v else float("nan")
        print(f"{section + ' ' + re_:<16}{len(mine):>3}/{len(ours):<3}{med(dcl):>10.4f}{med(dcd):>11.2f}"
              f"{dclmax:>10.4f}{dalpha:>12.1f}{med(dxt):>11.4f}")
        if not args.no_range:
            full, _ = run_driver(driver, section, re_, -10, 20)
            b["ok"] += sum(r["ok"] for r in full)
            b["n"] += len(full)
            if float(re_) in CONVERGENCE_SET:
                target[0] += sum(r["ok"] for r in full)
                target[1] += len(full)
    print()
    print(f"{'band':<14}{'med|dCl|':>10}{'med|dCd|%':>11}{'max|dClmax|':>13}{'max|da(Clmax)|':>16}{'med|dxtr|':>11}"
          f"{'converged -10..20':>20}")
    for name, b in sorted(bands.items()):
        med = lambda v: statistics.median(v) if v else float("nan")
        conv = f"{b['ok']}/{b['n']} ({100.0 * b['ok'] / b['n']:.1f} %)" if b["n"] else "-"
        print(f"{name:<14}{med(b['dcl']):>10.4f}{med(b['dcd']):>11.2f}{max(b['clmax']):>13.4f}{max(b['amax']):>16.1f}"
              f"{med(b['dxt']):>11.4f}{conv:>20}")
    if target[1]:
        print(f"converged -10..20 at Re 2e5, 1e6 and 3e6: {target[0]}/{target[1]} ({100.0 * target[0] / target[1]:.1f} %)")


if __name__ == "__main__":
    main()
