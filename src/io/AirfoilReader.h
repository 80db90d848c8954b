// SPDX-License-Identifier: MIT
#pragma once
// Coordinate files of airfoil sections.
//
// Three layouts are read, recognised from the file itself:
//  - Counted (the program's own): name line; NUpper; NUpper x y pairs; NLower; NLower pairs.
//    Fields are separated by blanks, tabs, commas or line ends, any number per line.
//  - Lednicer: name line; a line with the two counts written as reals ("17. 17."); the upper
//    surface then the lower surface, each from the leading edge; blank lines between blocks.
//  - Selig: name line; x y pairs from the trailing edge over the upper surface to the leading
//    edge and back along the lower surface.
//
// Recognition, in this order:
//  1. The first field after the name line is an integer ("3", "17", "+5", no point, no
//     exponent), or a whole real alone on its line ("31.", "3.1e1"): the file is read as Counted. A file in the Counted
//     layout always reads as Counted. Only when that reading fails do the next rules get a chance (a Lednicer file
//     whose counts were written "17 17" fails as Counted: its 18th number is a coordinate, not
//     a count).
//  2. The first data line holds exactly two numbers, both whole values from 2 to
//     MaxAirfoilFilePoints: Lednicer.
//  3. Otherwise, or when rule 2's reading fails: Selig. The loop is split at its first point
//     of smallest x; both surfaces are returned from the leading edge to the trailing edge and
//     share the leading-edge point.
//
// Every list is then put from the leading edge to the trailing edge (a list written from the
// trailing edge is turned round, in any layout), and the list lying below the other becomes the
// lower surface (a Selig loop written the other way round, or a Counted file with the lower
// list first, reads as the same section as the usual order).
//
// A file is refused (BadFile, message "Error Reading Airfoil Data" and the reason on a line of its own)
// when it cannot be opened or is not a regular file (a folder, a named pipe), is larger than
// 1 MiB, a count is outside 2..MaxAirfoilFilePoints, a list is cut
// short, a field where a number belongs is not a number, a Counted file has more numbers after
// the lower list than its count says, a value is not finite or its magnitude exceeds 1000, a
// surface has all x equal, a surface does not run from one end of its x range to the other or
// turns back in x on the way, or the points cannot be a section: the surfaces end more than a
// tenth of the chord apart in x, they cross, a surface has a spike (a point that goes out and
// straight back), or the trailing edge is open by more than a quarter of the chord. Nothing of
// a refused file is returned, so the caller keeps its previous section.
//
// Shapes a real file may have are read with a warning: a trailing edge thicker than 2% of the
// chord, fewer than 10 points on a surface, text after the lower list of a Counted file, a Selig
// loop without a name line (its first line is then read as the first point and the name is empty).
//
// Text conventions: any line end (LF, CR LF, CR alone) ends a line; a UTF-8 byte-order mark is
// skipped; control characters of the name line (C0, DEL, C1) become blanks, so a name never
// carries terminal escapes into what the program prints or writes. The Save command's own
// coordinate listing reads back: its "Upper Surface Coordinates (x,y) N Points" heading lines
// are its counts, its title "Coordinates for NAME" gives the name, and the upper list, which the
// listing ends one point short of the trailing edge, gets the lower list's trailing-edge point.
// A count may be written as a real ("31.", "31.0", "3.1e1") when it stands alone on its line.
//
// Notices (the file is read, changed as said):
//  - a section that does not lie on the unit chord is put there: the trailing edge is the midpoint
//    of the two surfaces' ends, the leading edge the point farthest from it; the points are moved,
//    turned and scaled so that these lie at (0, 0) and (1, 0), and the loop is split anew at the
//    leading edge (a section already so placed is read as written). This is the chord the
//    section is built on (its leading edge is its least x): a cambered section whose nose
//    points lie ahead of its formula's origin is turned a little (NACA 4412: 0.2 degrees);
//  - a surface with more points than a section holds (MaxAirfoilSurfacePoints) is re-splined to
//    that many, keeping its ends and the file's own spacing along it.

#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"

namespace ribcraft {

enum class AirfoilFileLayout { Counted, Lednicer, Selig };

struct AirfoilFileData {
    std::vector<std::string> warnings; // shapes read as they are but worth a look
    std::vector<std::string> notices;  // what the reader changed (normalised, re-splined)
    AirfoilFileLayout layout = AirfoilFileLayout::Counted;
    std::string name; // the first line without its line end
    int NUpper = 0;
    int NLower = 0;
    // Point i (1-based, as the raw lists XUpper(1..NUpper) of the section routine) is element
    // i - 1, so XUpper.data() can be copied to the caller's element 1.
    std::vector<double> XUpper, YUpper, XLower, YLower;
};

inline constexpr std::string_view AirfoilReadError = "Error Reading Airfoil Data";

// The message of a refused file: "Error Reading Airfoil Data", then the reason (one sentence for
// the user) on a line of its own.
std::string AirfoilReadMessage(std::string_view detail);
inline constexpr int MaxAirfoilFileBytes = 1 << 20;
inline constexpr double MaxAirfoilCoordinate = 1000.0;
// Points a file may give a surface, and points a section keeps of a surface.
inline constexpr int MaxAirfoilFilePoints = 20000;
inline constexpr int MaxAirfoilSurfacePoints = 200;

// Reads a coordinate file.
Result<AirfoilFileData> ReadAirfoilFile(const std::string& path);

// Reads the text of a coordinate file (the same rules as ReadAirfoilFile).
Result<AirfoilFileData> ParseAirfoilText(std::string_view text);

} // namespace ribcraft
