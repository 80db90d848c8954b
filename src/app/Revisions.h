// SPDX-License-Identifier: MIT
#pragma once
// What every derived result was made from. The inputs fall into groups (the
// section, the point count, the flap, the angle, the Reynolds number, the
// drag options, the boundary-layer options, the mesh settings); each group
// has a revision number that moves on whenever one of its values changes,
// however the change was made (a dialog, a typed box, the batch tool). A
// result keeps the revisions it was computed from and counts as current only
// while the revisions of the groups it depends on are still the same.

#include <array>
#include <cstdint>
#include <string>

#include "extlib/Capacities.h"

namespace ribcraft {

// The input groups, as bits of a dependency mask.
enum InputGroup : unsigned {
    SectionGroup = 1u << 0,     // section name box, file lists and file name, RawAirfoilFlag
    PointsGroup = 1u << 1,      // SurfacePoints (PointCount follows it)
    FlapGroup = 1u << 2,        // FlapAngleRad, HingeFraction
    AngleGroup = 1u << 3,       // the angle box
    ReynoldsGroup = 1u << 4,    // re
    DragOptionsGroup = 1u << 5, // PolarSolution, FlowSeperationModel
    BlOptionsGroup = 1u << 6,   // BlPoints, BlLimit, BlOptions, BlRough
    MeshGroup = 1u << 7,        // MeshX, MeshY, OuterRadius, GridCluster
    ViscousGroup = 1u << 8,     // Viscous, Ncrit, TripUpper, TripLower
};
inline constexpr int InputGroupCount = 9;

// What each result depends on.
inline constexpr unsigned OutlineGroups = SectionGroup | PointsGroup | FlapGroup;
inline constexpr unsigned PanelGroups = OutlineGroups | AngleGroup;
inline constexpr unsigned DragGroups = PanelGroups | ReynoldsGroup | DragOptionsGroup;
inline constexpr unsigned BoundaryLayerGroups = PanelGroups | ReynoldsGroup | BlOptionsGroup;
inline constexpr unsigned UserMeshGroups = OutlineGroups | MeshGroup;
inline constexpr unsigned FlowFieldGroups = PanelGroups;
inline constexpr unsigned CoupledGroups = PanelGroups | ReynoldsGroup | ViscousGroup;
// A coupled solution of the same outline and options starts the next angle.
inline constexpr unsigned CoupledStartGroups = OutlineGroups | ReynoldsGroup | ViscousGroup;

// Revision numbers of the groups. Numbers come from one clock that only
// moves forward, so a number is never given to two different sets of values.
struct InputRevisions {
    std::array<uint64_t, InputGroupCount> Of{};
    friend bool operator==(const InputRevisions&, const InputRevisions&) = default;
};

// The revisions a result was made from; Made = false when there is no result.
struct ResultStamp {
    bool Made = false;
    InputRevisions From;
    friend bool operator==(const ResultStamp&, const ResultStamp&) = default;
};

template <typename T, int N> using Array1 = std::array<T, N + 1>;

// ---- the input groups: each is a plain struct whose fields keep their
// described names, compared as a whole. A new input belongs in one of them
// (or in a new group with its own bit above); nothing else lists it.

struct SectionInputs {
    std::string SectionName = "0012"; // section name box (NACA digits or a file's name line)
    int RawAirfoilFlag = 0;           // 1: the section is the coordinate file's
    std::string AirfoilFileName;
    std::string FileSectionName; // the name line of the file read; the section name box starts with it
    // The coordinate file's surfaces as read.
    int32_t NUpper = 0, NLower = 0;
    Array1<float, cap::RawList> XUpper{}, YUpper{}, XLower{}, YLower{};
    friend bool operator==(const SectionInputs&, const SectionInputs&) = default;
};

// PointCount, the number of points about the section, is always
// 2 SurfacePoints: the two are set together (SetPointCount, app/Commands.h).
struct PointsInputs {
    int SurfacePoints = 60;
    int PointCount = 120;
    friend bool operator==(const PointsInputs&, const PointsInputs&) = default;
};

struct FlapInputs {
    float FlapAngleRad = 0, HingeFraction = 0;
    friend bool operator==(const FlapInputs&, const FlapInputs&) = default;
};

struct AngleInputs {
    std::string AngleText = "0"; // angle of attack box
    friend bool operator==(const AngleInputs&, const AngleInputs&) = default;
};

struct ReynoldsInputs {
    double re = 1000000;
    friend bool operator==(const ReynoldsInputs&, const ReynoldsInputs&) = default;
};

struct DragOptionsInputs {
    int PolarSolution = 1;
    int FlowSeperationModel = 0;
    friend bool operator==(const DragOptionsInputs&, const DragOptionsInputs&) = default;
};

struct BlOptionsInputs {
    int BlPoints = 32;
    double BlLimit = 50;
    int BlOptions = 3;
    double BlRough = 0;
    friend bool operator==(const BlOptionsInputs&, const BlOptionsInputs&) = default;
};

struct MeshInputs {
    int MeshX = 41, MeshY = 21;
    double OuterRadius = 10, GridCluster = 1.05;
    friend bool operator==(const MeshInputs&, const MeshInputs&) = default;
};

// The coupled viscous-inviscid solution: Viscous 1 puts it in place of the
// described methods' lift, drag, moment and boundary layer; Ncrit is the
// amplification exponent of free transition; a trip forces transition at
// that chord position of its surface (1: free transition).
struct ViscousInputs {
    int Viscous = 0;
    double Ncrit = 9;
    double TripUpper = 1, TripLower = 1;
    friend bool operator==(const ViscousInputs&, const ViscousInputs&) = default;
};

// Every input a result depends on, group by group.
struct InputGroups : SectionInputs,
                     PointsInputs,
                     FlapInputs,
                     AngleInputs,
                     ReynoldsInputs,
                     DragOptionsInputs,
                     BlOptionsInputs,
                     MeshInputs,
                     ViscousInputs {
    friend bool operator==(const InputGroups&, const InputGroups&) = default;
};

template <typename Group> bool SameValues(const InputGroups& a, const InputGroups& b) {
    return static_cast<const Group&>(a) == static_cast<const Group&>(b);
}

// Whether group g (an InputGroup bit) holds the same values in a and b.
inline bool SameGroup(unsigned g, const InputGroups& a, const InputGroups& b) {
    switch (g) {
    case SectionGroup:
        return SameValues<SectionInputs>(a, b);
    case PointsGroup:
        return SameValues<PointsInputs>(a, b);
    case FlapGroup:
        return SameValues<FlapInputs>(a, b);
    case AngleGroup:
        return SameValues<AngleInputs>(a, b);
    case ReynoldsGroup:
        return SameValues<ReynoldsInputs>(a, b);
    case DragOptionsGroup:
        return SameValues<DragOptionsInputs>(a, b);
    case BlOptionsGroup:
        return SameValues<BlOptionsInputs>(a, b);
    case MeshGroup:
        return SameValues<MeshInputs>(a, b);
    case ViscousGroup:
        return SameValues<ViscousInputs>(a, b);
    default:
        return true;
    }
}

// The inputs a panel solution was made from, with their displays: what a
// refused input is put back to, so the screen keeps showing the inputs of the
// results it shows.
struct SolvedInputs {
    bool Made = false; // a panel solution was made
    InputGroups Values;
    InputRevisions Rev;
    int AirfoilType = 4;
    double FlapDeflection = 0, FlapLength = 0;
    std::string FlapDeflectionText, FlapLengthText, AngleDisplay;
    friend bool operator==(const SolvedInputs&, const SolvedInputs&) = default;
};

struct ResultStamps {
    ResultStamp Panel, Drag, ThinAirfoil, BoundaryLayer, UserMesh, FlowField, Coupled;
    ResultStamp CoupledStart; // what the warm start of the coupled solution was made from
    friend bool operator==(const ResultStamps&, const ResultStamps&) = default;
};

// The revision bookkeeping the shared state carries.
struct InputTracking {
    uint64_t Clock = 0;
    InputRevisions Rev;
    InputGroups Seen;
    ResultStamps Stamps;
    SolvedInputs PanelMadeFrom;
    bool Started = false; // Seen holds the values of the first NoteInputChanges
    friend bool operator==(const InputTracking&, const InputTracking&) = default;
};

} // namespace ribcraft
