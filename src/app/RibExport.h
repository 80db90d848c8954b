// SPDX-License-Identifier: MIT
#pragma once
// Export Ribs: every rib of a straight-tapered wing, from root to tip, as
// closed outlines in true units for a laser or CNC cutter: the outer outline,
// the inner outline a skin thickness inside it, optional rectangular spar
// notches cut into both, and a label per rib. The ribs are laid out one under
// the other without overlapping and written as DXF or SVG.

#include <string>
#include <vector>

#include "app/RibSection.h"
#include "base/Status.h"
#include "io/RibFiles.h"

namespace ribcraft {

// No file holds more ribs than this.
inline constexpr int MaxRibs = 500;

// A spar notch: centre at a per cent of the chord, width and depth in the
// job's unit, cut from the top, the bottom or both. The depth is measured
// from the surface the spar sits on: the sheeted surface (a skin inside the
// section) unless FromBareSurface, when it is measured from the section's own.
struct RibNotch {
    double PercentChord = 25;
    double Width = 0.25;
    double Depth = 0.25;
    bool Top = true;
    bool Bottom = false;
    bool FromBareSurface = false;
};

struct RibJob {
    double RootChord = 6;
    double TipChord = 6;
    double SkinThickness = 0;
    int Ribs = 1;
    RibUnit Unit = RibUnit::Inches;
    bool Svg = false; // DXF otherwise
    std::vector<RibNotch> Notches;
    bool IncludeFlap = false; // cut the analysis flap into the ribs (their labels say so)
};

// The shortest chord a rib may have: 1 mm, in the unit.
double MinRibChord(RibUnit unit);
// The longest: 100 m, in the unit. No template is larger, and beyond such
// sizes a loop's area is no longer a finite number.
double MaxRibChord(RibUnit unit);

// Length of one unit in millimetres.
double MillimetresPer(RibUnit unit);

// Chord of rib k (1..ribs) for a straight taper.
double RibChord(const RibJob& job, int k);

// The ribs laid out in drawing units, or the reason they cannot be made:
// values out of range, no section, a skin too thick for a rib, a notch that
// does not fit.
Result<RibDrawing> LayOutRibs(const RibSource& source, const RibJob& job);

// Lays out and writes the file; on any failure no file is written.
// The outlines follow the section's curve to within 0.02 mm.
Status ExportRibs(const RibSource& source, const RibJob& job, const std::string& path);

// The batch command's words: ribs FILE ROOT TIP SECTIONS SKIN [in|cm|mm]
// [dxf|svg] [flap] [notch PERCENT WIDTH DEPTH top|bottom|both [bare]]...
// Without a format word a FILE ending in ".svg" gives SVG, any other DXF;
// "flap" cuts the analysis flap into the ribs; "bare" measures a notch's
// depth from the section's surface instead of the sheeted one.
Result<RibJob> ParseRibsCommand(const std::vector<std::string>& words);

struct Wing;

// Sheets to nest the ribs on: width and height of a sheet (or laser bed)
// and the gap kept between parts and from the sheet's edge, in the wing's
// unit. A width of 0 lays the ribs out one under the other with their labels.
struct RibSheet {
    double width = 0, height = 0, gap = 0;
};

// The ribs of a wing laid out in its unit: each rib's part and holes to cut,
// its number and station to engrave inside it, the chord line, datum and
// foot marks to engrave, and its section outline where sheeting makes the
// part smaller. Nested on sheets, every part keeps the gap from the others
// and from the sheet's edge; a part larger than a sheet is refused.
Result<RibDrawing> LayOutWing(const RibSource& source, const Wing& wing, const std::string& folder = "",
                              const RibSheet& sheet = {});

// Lays out and writes the wing's ribs as DXF or SVG; on any failure no file is written.
Status ExportWing(const RibSource& source, const Wing& wing, const std::string& folder, const std::string& path,
                  bool svg, const RibSheet& sheet = {});

// A typed number: the whole text must be one (blanks around it allowed).
bool ReadNumber(const std::string& text, double& value);

} // namespace ribcraft
