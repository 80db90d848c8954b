// SPDX-License-Identifier: MIT
#pragma once
// The shape of a section at unit chord, smooth enough to cut ribs of any
// size from: each surface is a curve from the leading edge to the trailing
// edge, P(s) for the chord station s from 0 to 1. A NACA section's station is
// the point of its mean line (the surface point lies the half thickness off
// it along the mean line's normal); a coordinate file's station is x itself.
// The curves are cubic splines in u = sqrt(s), which stays smooth round a
// round leading edge where y grows like sqrt(x).
//
// Shapes blend: the blend of two shapes at a share t is, at every station
// and on each surface, the point (1 - t) Pa(s) + t Pb(s) — the shapes are
// interpolated at common chord stations, never point by point of their own
// outlines.
//
// Rib outlines are drawn from the curves at a given chord to a tolerance:
// every point of the curves between two outline points lies within the
// tolerance of the straight segment joining them, whatever point count the
// analysis uses.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Loop.h"
#include "base/Status.h"

namespace ribcraft {

namespace airfoil {
struct Outline;
struct RawSection;
} // namespace airfoil

// A flap deflected by angle (radians, trailing edge down when positive)
// about a hinge at that share of the chord; an angle of 0 is no flap.
struct SectionFlap {
    double angle = 0;
    double hinge = 0;
};

class SectionShape {
public:
    // NACA 4- or 5-digit section from its formulas; refused for a number the
    // section generator cannot build.
    static Result<SectionShape> Naca(int32_t number);
    // A coordinate file's upper and lower lists (file units; the shape is
    // normalised to unit chord as the analysis does); refused for lists the
    // reader would not build.
    static Result<SectionShape> File(const airfoil::RawSection& raw);
    // The shape between a and b: t = 0 is a, t = 1 is b.
    static SectionShape Blend(const SectionShape& a, const SectionShape& b, double t);

    // Surface points at station s (0 = leading edge, 1 = trailing edge).
    Point2 upper(double s) const;
    Point2 lower(double s) const;

    // The closed outline at the given chord, leading edge at (0, 0) and the
    // chord along +x: trailing edge, lower surface forward, leading edge,
    // upper surface back (the trailing edge not repeated). Every point of the
    // curves lies within tolerance (in the chord's unit) of the outline.
    Loop outline(double chord, double tolerance, SectionFlap flap = {}) const;

    // The outline and the mean line with it: the midpoints of the two
    // surfaces' points at each station, from the leading edge to the trailing
    // edge (turned with the flap's tail when there is one).
    struct Drawn {
        Loop outline;
        std::vector<Point2> mean;
    };
    Drawn draw(double chord, double tolerance, SectionFlap flap = {}) const;

    // The stations (as u = sqrt(s)) the outline of that chord and tolerance
    // is drawn at, both surfaces alike.
    std::vector<double> stations(double chord, double tolerance) const;

private:
    struct Curves;
    // The shape is a weighted sum of curve sets (one for a plain section,
    // two for a blend), shared between copies.
    std::vector<std::pair<double, std::shared_ptr<const Curves>>> m_parts;
    static Result<SectionShape> fromOutline(const airfoil::Outline& outline, const std::vector<double>& u);
};

} // namespace ribcraft
