// SPDX-License-Identifier: MIT
#include "app/FileCommands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <span>
#include <sstream>
#include <vector>

#include "app/CoupledDriver.h"
#include "app/PolarSweep.h"
#include "app/Recompute.h"
#include "app/ReportSource.h"
#include "extlib/airfoil/FileSection.h"
#include "extlib/airfoil/NacaSection.h"
#include "io/AirfoilReader.h"
#include "io/AsciiExport.h"
#include "io/DxfExport.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// A read-only view of points 1..n of a 1-based store; element 0 is never part of it.
std::span<const float> points(const Array1<float, cap::Outline>& a, int n) {
    return {&a[1], size_t(n)};
}

} // namespace

CommandResult ReadAirfoil(SharedState& s, const std::string& path) {
    return AcceptAirfoilFile(s, ReadAirfoilFile(path), path);
}

CommandResult AcceptAirfoilFile(SharedState& s, const Result<AirfoilFileData>& read, const std::string& path) {
    if (!read) return CommandResult::from(read.status());
    const AirfoilFileData& file = read.value();
    // One refusal serves both the size check and the shape check, so either failure gives the same
    // message.
    const CommandResult refused = CommandResult::failure(
        ErrorKind::BadFile, AirfoilReadMessage("The section cannot be built from these points."));
    static_assert(MaxAirfoilSurfacePoints == cap::RawList, "the reader fits surfaces to the raw lists");
    // Surfaces longer than the fixed raw lists are refused before they are copied, so a long file
    // cannot write past the lists.
    if (file.NUpper > cap::RawList || file.NLower > cap::RawList) return refused;

    // The reader's 0-based vectors are copied, as floats, into 1-based local lists. The state is
    // not touched until CanBuildFileSection accepts them, so a refused file leaves the current
    // section in place.
    Array1<float, cap::RawList> xu{}, yu{}, xl{}, yl{};
    for (int i = 1; i <= file.NUpper; ++i) {
        xu[i] = float(file.XUpper[i - 1]);
        yu[i] = float(file.YUpper[i - 1]);
    }
    for (int i = 1; i <= file.NLower; ++i) {
        xl[i] = float(file.XLower[i - 1]);
        yl[i] = float(file.YLower[i - 1]);
    }
    if (!airfoil::CanBuildFileSection(&xu[1], &yu[1], file.NUpper, &xl[1], &yl[1], file.NLower)) return refused;

    s.XUpper = xu;
    s.YUpper = yu;
    s.XLower = xl;
    s.YLower = yl;
    s.NUpper = file.NUpper;
    s.NLower = file.NLower;
    // A file without a name line is named after the file.
    const std::string name = file.name.empty() ? std::filesystem::path(path).stem().string() : file.name;
    s.SectionName = name;
    s.FileSectionName = name;
    s.AirfoilFileName = path;
    s.RawAirfoilFlag = 1;
    s.DialogCancelled = 0;
    CommandResult taken;
    // Warnings are joined one per line, and notices are joined with single blanks.
    for (const std::string& w : file.warnings)
        taken.warning += (taken.warning.empty() ? "" : "\n") + w;
    for (const std::string& n : file.notices)
        taken.notice += (taken.notice.empty() ? "" : " ") + n;
    return taken;
}

bool FileSectionTaken(const SharedState& s, const std::string& path) {
    return s.RawAirfoilFlag == 1 && s.AirfoilFileName == path && !NewFlag(s);
}

std::string ViewDataTable(const SharedState& s) {
    // Lines of numbers become tab-separated rows; headings stay as written.
    std::istringstream in(AsciiFileText(s));
    std::string out, line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> cells;
        bool numbers = true;
        // A line counts as numbers only if every blank-separated field parses fully as a double.
        // "0.25 -1.3e-2" becomes a row, while "x Cp" or "0.5mm" is copied as written. An empty
        // line has no cells, so it is kept as an empty line.
        for (std::string f; fields >> f;) {
            double value = 0;
            const auto [end, error] = std::from_chars(f.data(), f.data() + f.size(), value);
            numbers = numbers && error == std::errc() && end == f.data() + f.size();
            cells.push_back(std::move(f));
        }
        if (!numbers || cells.empty()) {
            // Only copied heading lines need a trailing '\r' removed; for rows, the field
            // extraction already skips it as whitespace.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out += line;
        } else {
            for (size_t i = 0; i < cells.size(); ++i)
                out += (i ? "\t" : "") + cells[i];
        }
        out += '\n';
    }
    return out;
}

std::string AsciiFileText(const SharedState& s) {
    // With the coupled solution chosen, the surface Cp written is its own, station by station.
    if (s.VFlag == ViewCode::SurfaceCp && HaveCoupledSolution(s)) {
        const CoupledLayer &u = s.Coupled.Upper, &l = s.Coupled.Lower;
        return JoinCrLf(CoupledCpLines(s.SectionName, s.Texts.AngleDisplay, u.x, u.cp, l.x, l.cp));
    }
    // Its thickness and friction graphs too; the profile graphs stay the detailed layer's.
    if (s.VFlag == ViewCode::BoundaryLayer && HaveCoupledSolution(s) && s.BlDisplayOpt >= BlSubView::UpperThickness &&
        s.BlDisplayOpt <= BlSubView::LowerFriction) {
        // Within the range checked above, an odd BlDisplayOpt selects the upper layer and an even
        // one the lower layer.
        const CoupledLayer& c = s.BlDisplayOpt % 2 == 1 ? s.Coupled.Upper : s.Coupled.Lower;
        return JoinCrLf(CoupledLayerLines(s.BlDisplayOpt, s.SectionName, s.re, {c.s, c.deltaStar, c.theta, c.cf}));
    }
    AsciiExportSources src;
    src.VFlag = s.VFlag;
    src.sectionName = s.SectionName;
    src.angleDisplay = s.Texts.AngleDisplay;
    src.sectionX = points(s.SectionX, s.PointCount);
    src.sectionY = points(s.SectionY, s.PointCount);
    src.distX = points(s.DistX, s.PointCount);
    src.surfaceCp = points(s.SurfaceCp, s.PointCount);
    src.surfaceV = points(s.SurfaceV, s.PointCount);
    // A mesh larger than the store is written as far as the store goes.
    src.meshX = std::clamp(s.MeshX, 0, cap::MeshI);
    src.meshY = std::clamp(s.MeshY, 0, cap::MeshJ);
    // No mesh built yet: the store reads as zeros, as a store that was never written.
    static const std::vector<float> unbuilt(cap::MeshPoints, 0.0f);
    src.gridX = s.MeshGridX.empty() ? unbuilt.data() : s.MeshGridX.data();
    src.gridY = s.MeshGridY.empty() ? unbuilt.data() : s.MeshGridY.data();
    std::vector<PolarRecord> polars;
    for (const StoredPolar& p : ActivePolars(s)) {
        PolarRecord& record = polars.emplace_back();
        record.sectionName = p.Key.SectionName;
        record.reynoldsText = FreeForm(p.Key.re);
        // Only coupled polars get a method line, with the count of points left out. Other polars
        // leave it empty.
        if (p.coupled())
            record.methodLine =
                CoupledPolarLabel(p) +
                (p.unconvergedCount() > 0 ? ", " + std::to_string(p.unconvergedCount()) + " unconverged points left out"
                                          : std::string());
        for (size_t k = 0; k < p.PolarData.size(); ++k) {
            // Unconverged rows are skipped, so the file holds only converged points, and the count
            // above says how many are missing.
            if (!p.converged(k)) continue;
            const PolarRow& row = p.PolarData[k];
            record.points.push_back({row[PolarAngle], row[PolarCl], row[PolarCd], row[PolarCm],
                                     row[PolarUpperTransition], row[PolarLowerTransition]});
        }
    }
    src.polars = polars;
    src.blDisplayOpt = s.BlDisplayOpt;
    BlExportInput bl;
    bl.sectionName = s.SectionName;
    bl.re = s.re;
    bl.profileCount = s.BlVelView;
    // The solved stations of each surface of the boundary-layer solution.
    const auto stations = [](const BlSurfaceSolution& w) {
        BlSurfaceExport e;
        // Stations run 1..SolvedCount, and each station's profile runs 1..ProfilePoints. The
        // thickness written is component 1 of the station.
        for (int i = 1; i <= w.SolvedCount; ++i) {
            e.stationX.push_back(w.StationX[i]);
            e.arcLength.push_back(w.ArcLength[i]);
            e.thickness.push_back(w.thickness(i, 1));
            e.friction.push_back(w.friction(i));
            std::vector<double> y, u;
            for (int j = 1; j <= w.ProfilePoints; ++j) {
                y.push_back(w.profileY(i, j));
                u.push_back(w.profileU(i, j));
            }
            e.distance.push_back(std::move(y));
            e.velocity.push_back(std::move(u));
        }
        return e;
    };
    // Without a solved boundary layer, both surfaces stay empty.
    if (s.Bl.Solved) {
        bl.upper = stations(s.Bl.Upper);
        bl.lower = stations(s.Bl.Lower);
    }
    src.bl = &bl;
    for (const ReportLine& line : ReportLines(ReportInputsFor(s)))
        src.reportLines.push_back(line.text);
    // Exactly nine Fourier coefficients are handed on, starting at s.A[0].
    src.fourier = std::span<const float, 9>(s.A, 9);
    // The qualified name calls the io overload that takes the gathered sources, not this function.
    return ribcraft::AsciiFileText(src);
}

CommandResult AsciiFile(SharedState& s, const std::string& path) {
    // The stream-line and pressure pictures have no data behind them to write as text.
    if (!SaveDialogTitle(s.VFlag, s.SectionName)) return CommandResult::failure(NoTextToSave);
    // The name is stored before writing, so it holds the path even when the write fails.
    s.ExportFileName = path;
    if (Status st = WriteTextFile(path, AsciiFileText(s)); !st) return CommandResult::from(st);
    return {};
}

std::string SuggestedFileName(std::string_view sectionName, std::string_view extension) {
    std::string name;
    for (const char c : sectionName) {
        // Only letters, digits and - _ . space ( ) , + are kept; every other byte, including each
        // byte of a non-ASCII character, becomes '_'.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.' || c == ' ' || c == '(' || c == ')' || c == ',' || c == '+';
        name += plain ? c : '_';
    }
    // Leading blanks and dots, and trailing blanks, are dropped. For example, " .wing/2 " with
    // ".dxf" gives "wing_2.dxf". A name with nothing left, such as "" or " . ", gives
    // "airfoil.dxf".
    const auto first = name.find_first_not_of(" ."), last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string("airfoil") : name.substr(first, last - first + 1);
    return name + std::string(extension);
}

CommandResult ExportDxf(const SharedState& s, const std::string& path) {
    // Only points 1..PointCount are written; the closing point N + 1 is not.
    if (Status st = WriteDxfFile(path, points(s.SectionX, s.PointCount), points(s.SectionY, s.PointCount)); !st)
        return CommandResult::from(st);
    return {};
}

} // namespace ribcraft
