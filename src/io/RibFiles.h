// SPDX-License-Identifier: MIT
#pragma once
// Files of wing ribs for laser and CNC cutters: every rib as closed outlines
// in true units, in DXF (release 2000, whose $INSUNITS tells a reader the
// unit; layers "outline", "inset", "cut", "engrave", "labels" and "sheets",
// closed light-weight polylines, text entities) or SVG (width and height in
// real units, so one drawing unit is one inch, centimetre or millimetre on the
// cutter; laser software's usual colours: cut red, engrave blue, the rest
// black or grey). Layers with nothing on them are left out of the SVG.

#include <string>
#include <vector>

#include "base/Loop.h"
#include "base/Status.h"

namespace ribcraft {

enum class RibUnit { Inches, Centimetres, Millimetres };

// Laid-out ribs in drawing units, with y upward and the drawing between
// (0, 0) and (width, height).
struct RibDrawing {
    struct Label {
        std::string text;
        double x = 0, y = 0;  // left end of the base line (its middle when centred)
        double height = 0;    // of the capital letters
        bool centred = false; // (x, y) is the middle of the text
    };
    struct Rib {
        std::vector<Loop> outline;              // the section's outline (one loop)
        std::vector<Loop> inset;                // the inner outline a skin inside (none without skin)
        std::vector<Loop> cut;                  // a wing's rib: the part and its holes, what the cutter follows
        std::vector<std::vector<Point2>> lines; // lines to engrave (chord line, datum, where feet come off)
        Label label;                            // beside the part
        std::vector<Label> engraved;            // inside the part: its number, to be engraved
    };
    // Sheets of material the ribs are nested on (drawn, not cut).
    std::vector<Loop> sheets;
    RibUnit unit = RibUnit::Inches;
    double width = 0, height = 0;
    std::vector<Rib> ribs;
};

// The unit's name in files: "in", "cm", "mm".
const char* RibUnitName(RibUnit unit);

// The DXF $INSUNITS code of the unit: 1 inches, 5 centimetres, 4 millimetres.
int DxfInsUnits(RibUnit unit);

// The whole file as text.
std::string RibDxfText(const RibDrawing& drawing);
std::string RibSvgText(const RibDrawing& drawing);

} // namespace ribcraft
