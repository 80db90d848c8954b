// SPDX-License-Identifier: MIT
#include "io/AsciiExport.h"

#include <algorithm>

#include "base/ViewCodes.h"
#include "extlib/Capacities.h"
#include "io/AtomicFile.h"
#include "io/NumberFormat.h"

namespace ribcraft {
namespace {

// Formats both values with the same picture and puts the second one in the line's next zone after
// the first, giving one row of a two-column listing.
std::string pairRow(double a, double b, std::string_view picture) {
    return PrintLine().join(FormatNumber(a, picture)).zone(FormatNumber(b, picture)).str();
}

// Heading, upper block (H + 1 .. N), heading, lower block (H .. 1); x and v have N entries.
void appendSurfaceBlocks(std::vector<std::string>& lines, std::string_view upperHeading, std::string_view lowerHeading,
                         std::span<const float> x, std::span<const float> v) {
    // Rows stop at the shorter span, so a longer x or v is cut rather than read past its end.
    const size_t n = std::min(x.size(), v.size());
    // The first half of the points is the lower surface and the second half the upper. With n =
    // 10, h = 5: the upper block lists points 6..10, and the lower block lists 5 down to 1. Both
    // headings say "5 Points".
    const size_t h = n / 2;
    const std::string count = FreeForm(static_cast<double>(h));
    lines.push_back(std::string(upperHeading) + count + " Points");
    for (size_t i = h + 1; i <= n; ++i)
        lines.push_back(pairRow(x[i - 1], v[i - 1], "#0.000000"));
    lines.push_back(std::string(lowerHeading) + count + " Points");
    // With h = 0 the loop starts at i = 0 and the test i >= 1 fails at once, so the unsigned index
    // never wraps.
    for (size_t i = h; i >= 1; --i)
        lines.push_back(pairRow(x[i - 1], v[i - 1], "#0.000000"));
}

} // namespace

// Every line, the last one included, ends with CR LF. An empty list gives an empty string.
std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

Status WriteTextFile(const std::string& path, std::string_view text) {
    // Writing goes through WriteFileAtomically, and its Status is passed on unchanged.
    return WriteFileAtomically(path, text);
}

std::vector<std::string> CoordinateLines(std::string_view sectionName, std::span<const float> x,
                                         std::span<const float> y) {
    // ParseAirfoilText reads this listing back. It takes the name from the "Coordinates for" title
    // and reads each "... N Points" heading as a count.
    std::vector<std::string> lines{"Coordinates for " + std::string(sectionName)};
    appendSurfaceBlocks(lines, "Upper Surface Coordinates (x,y) ", "Lower Surface Coordinates (x,y) ", x, y);
    return lines;
}

std::vector<std::string> DistributionLines(int vflag, std::string_view sectionName, std::string_view angleDisplay,
                                           std::span<const float> x, std::span<const float> value) {
    // Any vflag other than SurfaceCp gets the velocity title and headings.
    const bool cp = vflag == ViewCode::SurfaceCp;
    std::vector<std::string> lines{std::string(cp ? "Surface Cp for: " : "Surface Velocity for: ") +
                                   std::string(sectionName) + " at " + std::string(angleDisplay)};
    appendSurfaceBlocks(lines, cp ? "Upper Surface Cp (x,Cp) " : "Upper Surface Velocity (x,V) ",
                        cp ? "Lower Surface Cp (x,Cp) " : "Lower Surface Velocity (x,V) ", x, value);
    return lines;
}

std::vector<std::string> CoupledCpLines(std::string_view sectionName, std::string_view angleDisplay,
                                        std::span<const double> upperX, std::span<const double> upperCp,
                                        std::span<const double> lowerX, std::span<const double> lowerCp) {
    std::vector<std::string> lines{"Surface Cp for: " + std::string(sectionName) + " at " + std::string(angleDisplay) +
                                   ", coupled viscous solution"};
    // Unlike appendSurfaceBlocks, each surface here has its own list, so the heading's count is
    // exactly the number of rows that follow. The rows keep the order of the given spans.
    const auto block = [&lines](const char* heading, std::span<const double> x, std::span<const double> v) {
        const size_t n = std::min(x.size(), v.size());
        lines.push_back(heading + FreeForm(static_cast<double>(n)) + " Points");
        for (size_t i = 0; i < n; ++i)
            lines.push_back(pairRow(x[i], v[i], "#0.000000"));
    };
    block("Upper Surface Cp (x,Cp) ", upperX, upperCp);
    block("Lower Surface Cp (x,Cp) ", lowerX, lowerCp);
    return lines;
}

std::vector<std::string> MeshLines(int meshX, int meshY, const float* gridX, const float* gridY) {
    std::vector<std::string> lines;
    // The first line holds the counts as passed in, before clamping. A larger count there can
    // therefore exceed the number of rows written.
    lines.push_back(PrintLine().join(PrintItem(meshX)).zone(PrintItem(meshY)).str());
    // Without both grids, only the count line is returned.
    if (!gridX || !gridY) return lines;
    // Never read past the mesh arrays, whatever the counts say.
    meshX = std::clamp(meshX, 0, cap::MeshI);
    meshY = std::clamp(meshY, 0, cap::MeshJ);
    // Rows run over j, and within each j over k from meshX down to 1. There is one x y pair per
    // node.
    for (int j = 1; j <= meshY; ++j)
        for (int k = meshX; k >= 1; --k) {
            const int at = cap::At2(k, j, cap::MeshI);
            lines.push_back(PrintLine().join(PrintItemSingle(gridX[at])).zone(PrintItemSingle(gridY[at])).str());
        }
    return lines;
}

std::vector<std::string> PolarLines(std::span<const PolarRecord> polars) {
    std::vector<std::string> lines;
    for (const PolarRecord& polar : polars) {
        lines.push_back("Lift-Drag Polar for " + polar.sectionName);
        lines.push_back("Reynolds Number: " + polar.reynoldsText);
        // An empty methodLine adds no line, so the column headings then follow the Reynolds line
        // directly.
        if (!polar.methodLine.empty()) lines.push_back(polar.methodLine);
        lines.push_back(PrintLine()
                            .join("Angle(Deg)")
                            .zone("Cl      ")
                            .zone("Cd      ")
                            .zone("Cm      ")
                            .zone("Up Tran(%c) ")
                            .zone("Lo Tran(%c)")
                            .str());
        for (const PolarPoint& p : polar.points) {
            PrintLine line;
            line.join(FormatNumber(p.angle, "#0.00"))
                .zone(FormatNumber(p.cl, "##0.00000"))
                .zone(FormatNumber(p.storedCd / 1000.0, "0.000000"))
                .zone(FormatNumber(p.cm, "0.000000"))
                .zone(FormatNumber(p.upperTransition, "#0.00"))
                .zone(FormatNumber(p.lowerTransition, "#0.00"));
            // Six columns, as fixed-column readers of the listing expect; the stall flag is kept
            // in the polar table (the polar command's comma-separated file).
            lines.push_back(line.str());
        }
    }
    return lines;
}

int BlProfileStation(int stationCount, int profile, int profileCount) {
    // A return of 0 means "no station". It covers a profile number outside 1..profileCount and a
    // non-positive count.
    if (profileCount < 1 || profile < 1 || profile > profileCount) return 0;
    const long long n = stationCount;
    // The product is taken in long long so that large station counts cannot overflow int. Integer
    // division picks evenly spaced stations ending at the last one. With 50 stations and 4
    // profiles, profiles 1..4 map to 12, 25, 37 and 50.
    const long long k = n * profile / profileCount;
    // With fewer stations than profiles, early profiles round down to 0 and are dropped. For
    // example, 3 stations and 5 profiles make profile 1 give 0.
    return (k >= 1 && k <= n) ? static_cast<int>(k) : 0;
}

namespace {

void appendProfiles(std::vector<std::string>& lines, const BlSurfaceExport& s, int profileCount) {
    // The station count is the shortest of the three lists. This keeps the 1-based k from
    // BlProfileStation inside all of them.
    const int stations = static_cast<int>(std::min({s.stationX.size(), s.distance.size(), s.velocity.size()}));
    for (int p = 1; p <= profileCount; ++p) {
        const int k = BlProfileStation(stations, p, profileCount);
        // A profile with no station is skipped, so no heading is written for it.
        if (k == 0) continue;
        const auto& d = s.distance[static_cast<size_t>(k - 1)];
        const auto& u = s.velocity[static_cast<size_t>(k - 1)];
        lines.push_back("X-Station:  " + FormatNumber(s.stationX[static_cast<size_t>(k - 1)], "#0.00000"));
        // Each profile lists its distance and velocity pairs up to the shorter of the two.
        for (size_t i = 0; i < std::min(d.size(), u.size()); ++i)
            lines.push_back(pairRow(d[i], u[i], "#0.00000"));
    }
}

void appendStations(std::vector<std::string>& lines, const std::vector<double>& s, const std::vector<double>& v) {
    for (size_t i = 0; i < std::min(s.size(), v.size()); ++i)
        lines.push_back(pairRow(s[i], v[i], "#0.00000"));
}

} // namespace

std::vector<std::string> BoundaryLayerLines(int blDisplayOpt, const BlExportInput& bl) {
    static constexpr std::string_view titles[] = {"Boundary Layer Velocity Profiles on the Upper Surface",
                                                  "Boundary Layer Velocity Profiles on the Lower Surface",
                                                  "Boundary Layer Thickness on the Upper Surface",
                                                  "Boundary Layer Thickness on the Lower Surface",
                                                  "Friction Coeff. on the Upper Surface",
                                                  "Friction Coeff. on the Lower Surface"};
    // The accepted options run from UpperProfiles to LowerFriction. Anything else yields an empty
    // list, which AsciiFileText turns into empty text.
    if (blDisplayOpt < BlSubView::UpperProfiles || blDisplayOpt > BlSubView::LowerFriction) return {};
    // The titles follow the option order: profiles, thickness, friction, each upper then lower.
    // The option's offset from UpperProfiles is therefore its title index.
    std::vector<std::string> lines{std::string(titles[blDisplayOpt - BlSubView::UpperProfiles]),
                                   "Airfoil: " + bl.sectionName + " Reynolds Number: " + FreeForm(bl.re)};
    // Upper options are taken to be the odd values of BlSubView. This matches the alternating
    // upper and lower order of the titles.
    const bool upper = blDisplayOpt % 2 == 1;
    const BlSurfaceExport& s = upper ? bl.upper : bl.lower;
    if (blDisplayOpt <= BlSubView::LowerProfiles)
        appendProfiles(lines, s, bl.profileCount);
    else
        appendStations(lines, s.arcLength, blDisplayOpt <= BlSubView::LowerThickness ? s.thickness : s.friction);
    return lines;
}

std::vector<std::string> CoupledLayerLines(int blDisplayOpt, std::string_view sectionName, double re,
                                           const CoupledLayerExport& layer) {
    // Only thickness and friction views have a coupled listing. Profile options return nothing.
    if (blDisplayOpt < BlSubView::UpperThickness || blDisplayOpt > BlSubView::LowerFriction) return {};
    const bool upper = blDisplayOpt % 2 == 1;
    const bool friction = blDisplayOpt >= BlSubView::UpperFriction;
    const std::string surface = upper ? "Upper" : "Lower";
    std::vector<std::string> lines{
        std::string(friction ? "Friction Coeff. on the " : "Boundary Layer Thickness on the ") + surface +
            " Surface, coupled viscous solution",
        "Airfoil: " + std::string(sectionName) + " Reynolds Number: " + FreeForm(re)};
    // Both blocks share the arc-length list layer.s. Each heading counts the rows that
    // appendStations will actually write.
    const auto block = [&](const std::string& heading, const std::vector<double>& v) {
        const size_t n = std::min(layer.s.size(), v.size());
        lines.push_back(heading + FreeForm(static_cast<double>(n)) + " Points");
        appendStations(lines, layer.s, v);
    };
    if (friction) {
        block("Skin Friction (s,Cf) ", layer.cf);
    } else {
        // A thickness view writes two blocks in turn, displacement then momentum thickness, each
        // with its own heading.
        block("Displacement Thickness (s,delta*) ", layer.deltaStar);
        block("Momentum Thickness (s,theta) ", layer.theta);
    }
    return lines;
}

std::vector<std::string> FourierListingLines(std::span<const float, 9> a) {
    std::vector<std::string> lines{"   FOURIER COEFFICIENTS FOR", "   THIN AIRFOIL COMPUTATIONS", ""};
    // Writes one line per coefficient, A0 through A8, matching the fixed span of nine.
    for (int k = 0; k <= 8; ++k)
        lines.push_back("   A" + std::to_string(k) + " = " + FormatNumber(a[k], "#0.000000"));
    return lines;
}

std::string AsciiFileText(const AsciiExportSources& src) {
    switch (src.VFlag) {
    case ViewCode::Airfoil:
        return JoinCrLf(CoordinateLines(src.sectionName, src.sectionX, src.sectionY));
    case ViewCode::SurfaceCp:
        return JoinCrLf(
            DistributionLines(ViewCode::SurfaceCp, src.sectionName, src.angleDisplay, src.distX, src.surfaceCp));
    case ViewCode::SurfaceVelocity:
        return JoinCrLf(
            DistributionLines(ViewCode::SurfaceVelocity, src.sectionName, src.angleDisplay, src.distX, src.surfaceV));
    case ViewCode::Mesh:
        return JoinCrLf(MeshLines(src.meshX, src.meshY, src.gridX, src.gridY));
    case ViewCode::BoundaryLayer:
        // Without boundary-layer data the export is empty text rather than a listing with only a
        // heading.
        return src.bl ? JoinCrLf(BoundaryLayerLines(src.blDisplayOpt, *src.bl)) : std::string();
    case ViewCode::Polar:
        return JoinCrLf(PolarLines(src.polars));
    case ViewCode::Report:
        return JoinCrLf(src.reportLines);
    case ViewCode::Fourier:
        // A span over no data yields empty text.
        return src.fourier.data() ? JoinCrLf(FourierListingLines(src.fourier)) : std::string();
    // Views with no listing give empty text.
    default:
        return {};
    }
}

std::optional<std::string> SaveDialogTitle(int vflag, std::string_view sectionName) {
    const std::string name(sectionName);
    switch (vflag) {
    case ViewCode::Airfoil:
        return "Save " + name + " Airfoil DATA";
    case ViewCode::SurfaceCp:
        return "Save Pressure Coefficient for " + name;
    case ViewCode::SurfaceVelocity:
        return "Save Velocity Distribution for " + name;
    case ViewCode::Mesh:
        return "Save Mesh for " + name;
    case ViewCode::Polar:
        return "Save CL-CD Polar";
    case ViewCode::BoundaryLayer:
        return "Save CFD Bounday Layer Solution";
    case ViewCode::Report:
        return "Save Report for " + name;
    case ViewCode::Fourier:
        return "Save Fourier Coefficients for " + name;
    default:
        // nullopt marks a view that has nothing to save, so callers can tell it apart from a
        // title.
        return std::nullopt;
    }
}

} // namespace ribcraft
