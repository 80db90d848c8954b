// SPDX-License-Identifier: MIT
#pragma once
// The wing a builder makes ribs for: its root and tip sections, where the
// ribs stand and how long they are, the twist built into them, the sheeting,
// spars, stock and holes, and feet that hold a twisted wing on a flat board.
// Printed templates and rib files are both drawn from it, and it is kept as a
// small JSON text file.
//
// Each rib is built in its own frame (x aft from the leading edge, y up, in
// the wing's unit): the section blended between root and tip at the rib's
// span position, scaled to its chord, with the sheeting taken off its
// surfaces, the notches, stock cut-outs and holes cut, and then turned by its
// twist about the pivot on the chord line. With jig feet every rib stands on
// one flat datum below the lowest rib.

#include <string>
#include <vector>

#include "app/RibSection.h"
#include "base/Loop.h"
#include "base/Status.h"
#include "io/Json.h"
#include "io/RibFiles.h"

namespace ribcraft {

// Where a rib's section comes from.
struct WingSection {
    enum class Kind { Current, Naca, File };
    Kind kind = Kind::Current; // the program's current section
    std::string naca;          // the digits, for Naca
    std::string file;          // a coordinate file, for File (relative to the wing file's folder)
};

// A spar: its notch centre in per cent of the chord, width and depth, cut
// from the top, the bottom or both; the depth is measured from the sheeted
// surface unless fromBareSurface; with taper the width and depth follow the
// chord (their values are the root's).
struct WingSpar {
    double percent = 25;
    double width = 6;
    double depth = 6;
    bool top = true;
    bool bottom = false;
    bool fromBareSurface = false;
    bool taper = false;
};

// A station given in a list: chord and twist (degrees, nose down positive),
// in order from the root.
struct WingStation {
    double chord = 0;
    double twist = 0;
};

struct Wing {
    RibUnit unit = RibUnit::Millimetres;
    WingSection root, tip;    // a tip of kind Current means "the root's section"
    bool tipDiffers = false;  // the tip has its own section (blended along the span)
    bool includeFlap = false; // cut the analysis flap into the ribs

    // Stations: straight taper, elliptic planform, or an explicit list.
    enum class Planform { Straight, Elliptic, List };
    Planform planform = Planform::Straight;
    double rootChord = 254;
    double tipChord = 152;
    int ribs = 7;
    std::vector<WingStation> stations;

    // Washout: the tip's twist (degrees, nose down positive), growing
    // linearly from 0 at the root, about a pivot at this per cent of the chord.
    double washout = 0;
    double pivotPercent = 25;
    bool chordLine = false;   // engrave the chord line on each rib
    bool jigFeet = false;     // feet down to a flat datum, cut off after building
    double footClearance = 5; // datum below the lowest rib
    double footWidth = 5;

    // Sheeting: top and bottom skins, leading-edge sheeting back to a per
    // cent of the chord, cap strips where there is no sheeting.
    double skinTop = 0;
    double skinBottom = 0;
    double leSheetingPercent = 0;
    double leSheeting = 0;
    double capStripWidth = 0;
    double capStripThickness = 0;

    std::vector<WingSpar> spars;

    // Leading-edge stock let into the rib noses; trailing-edge stock the
    // ribs end against.
    enum class LeStock { None, Square, Diamond };
    LeStock leStock = LeStock::None;
    double leStockSize = 0;
    double teStockWidth = 0;

    // Lightening holes between the spars (behind a single spar up to 75 %,
    // between 20 % and 70 % of the chord without spars): their count and
    // diameter as a share of the rib's depth there; a hole under 2 mm or not
    // wholly inside the rib is left out.
    int holes = 0;
    double holeShare = 0.6;

    double stockThickness = 0; // the rib sheet, for the labels and the nesting
};

// One rib of the wing, in the wing's unit.
struct WingRib {
    int number = 1;
    double chord = 0, twist = 0, span = 0;  // span position in per cent of the half span
    Loop outline;                           // the section's outline (turned by the twist)
    std::vector<Loop> part;                 // what is cut: the rib itself
    std::vector<Loop> holes;                // lightening holes
    std::vector<std::vector<Point2>> marks; // lines to engrave: chord line, datum, where the feet come off
    std::string label;
    Point2 numberAt; // a point inside the part for the engraved number
    double numberHeight = 0;
};

// Ranges and rules; the message names the value.
Status CheckWing(const Wing& wing);

// The stations of the wing: chord, twist and span position of each rib.
std::vector<WingStation> WingStations(const Wing& wing, std::vector<double>* spanPercent = nullptr);

// Every rib, or why they cannot be made. `folder` is where file sections
// are looked for.
Result<std::vector<WingRib>> BuildWingRibs(const RibSource& source, const Wing& wing, const std::string& folder = "");

// The wing file.
JsonValue WingToJson(const Wing& wing);
Result<Wing> WingFromJson(const JsonValue& json);
Status SaveWing(const Wing& wing, const std::string& path);
Result<Wing> LoadWing(const std::string& path);

// "in", "cm" or "mm".
const char* WingUnitName(RibUnit unit);

} // namespace ribcraft
