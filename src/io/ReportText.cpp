// SPDX-License-Identifier: MIT
#include "io/ReportText.h"

#include <cmath>

#include "io/NumberFormat.h"

namespace ribcraft {
namespace {

constexpr const char* NotAvailable = "N/A";

ReportLine plain(std::string text, int fontSize = ReportFontSize) {
    ReportLine line;
    line.fontSize = fontSize;
    line.fields = {text};
    line.text = std::move(text);
    return line;
}

ReportLine zoned(std::vector<std::string> fields) {
    ReportLine line;
    line.zoned = true;
    for (size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            // Next zone strictly after the current end, as the print zones of a drawing surface.
            const size_t next = (line.text.size() / ReportZoneWidth + 1) * ReportZoneWidth;
            line.text.append(next - line.text.size(), ' ');
        }
        line.text += fields[k];
    }
    line.text.erase(line.text.find_last_not_of(' ') + 1);
    line.fields = std::move(fields);
    return line;
}

} // namespace

ReportDerived ReportDerivedCells(double normal, double cmLe, double cmC4Value) {
    if (!std::isfinite(normal) || !std::isfinite(cmC4Value)) return {NotAvailable, NotAvailable};
    // The centre of pressure is only meaningful with some normal force: as in
    // the result panel, 0.01 or less leaves it empty (a symmetric section at 0
    // degrees would otherwise show the ratio of two rounding errors).
    const std::string cmC4 = FormatNumber(cmC4Value, "0.0###");
    if (!(std::fabs(normal) > 0.01)) return {cmC4, std::string()};
    return {cmC4, FormatNumber(-cmLe / normal * 100.0, "00") + "%c"};
}

namespace {

// The fifth zone of the table lines (the last eight lines so far).
void AddCoupledColumn(const ReportInputs& in, std::vector<ReportLine>& lines) {
    const auto v = [&in](double value, const char* picture) {
        return in.HaveCoupled && std::isfinite(value) ? FormatNumber(value, picture) : std::string(NotAvailable);
    };
    ReportDerived derived;
    if (in.HaveCoupled) derived = ReportDerivedCells(in.NormalV, in.CmC4V - in.NormalV / 4, in.CmC4V);
    const std::string na(NotAvailable);
    const std::string cells[] = {"Coupled Viscous",
                                 std::string(15, '-'),
                                 v(in.ClV, "0.0###"),
                                 v(in.CmC4V - in.NormalV / 4, "0.0###"),
                                 in.HaveCoupled ? derived.cmC4 : na,
                                 "Not Comp.",
                                 in.HaveCoupled ? derived.xcp : na,
                                 v(in.CdV, "0.0#####")};
    const size_t first = lines.size() - 8;
    for (size_t k = 0; k < 8; ++k) {
        // Field k starts at zone k, as a drawing surface places it (the rule
        // before it fills its zone to the end, so the text is padded by hand).
        ReportLine& line = lines[first + k];
        const size_t at = 4 * size_t(ReportZoneWidth);
        line.text += std::string(line.text.size() < at ? at - line.text.size() : 1, ' ') + cells[k];
        line.fields.push_back(cells[k]);
    }
}

} // namespace

std::vector<ReportLine> ReportLines(const ReportInputs& in) {
    std::vector<ReportLine> lines;
    lines.push_back(plain(" Zephyrin Report", ReportTitleFontSize));
    lines.push_back(plain("    Angle of Attack:  " + in.angleDisplay + ",   Flap Defl.: " + in.flapDeflection +
                          ",   Flap Length: " + in.flapLength));
    lines.push_back(plain(""));
    ReportDerived panel, corrected;
    if (in.HaveBl && in.ClB != 0.0) {
        panel = ReportDerivedCells(in.NormalP, in.CmP, in.CmC4P);
        corrected = ReportDerivedCells(in.NormalB, in.CmB, in.CmC4B);
    }
    lines.push_back(zoned({"", "Thin Airfoil", "Panel ", "Panel/B. Layer"}));
    lines.push_back(zoned({"", std::string(17, '-'), std::string(13, '-'), std::string(24, '-')}));
    // Without a boundary layer of these inputs its column says so rather than show another's.
    const auto bl = [&in](double v, const char* picture) {
        return in.HaveBl && std::isfinite(v) ? FormatNumber(v, picture) : std::string(NotAvailable);
    };
    lines.push_back(zoned({"    Lift Coeff", in.liftText, FormatNumber(in.ClP, "0.0###"), bl(in.ClB, "0.0###")}));
    lines.push_back(zoned({"    Cm (L.E.)", in.cmLeText, FormatNumber(in.CmP, "0.0###"), bl(in.CmB, "0.0###")}));
    lines.push_back(zoned({"    Cm (c/4)", in.cmC4Text, panel.cmC4, corrected.cmC4}));
    lines.push_back(zoned({"    Angle (Cl=0)", in.alphaCl0Text, "Not Comp.", "Not Comp."}));
    lines.push_back(zoned({"    Cent. of Pres", in.xcpText, panel.xcp, corrected.xcp}));
    lines.push_back(zoned({"    Drag Coefficient", "N/A", in.dragText, bl(in.CdB, "0.0#####")}));
    if (in.ShowCoupled) AddCoupledColumn(in, lines);
    lines.push_back(plain(""));
    lines.push_back(plain(""));
    return lines;
}

std::vector<std::string> ReportSourceNotes(bool coupled) {
    std::vector<std::string> notes{
        "    Thin Airfoil: thin-airfoil theory of the mean line, as in the results panel.",
        "    Panel: inviscid panel solution; its drag is the integral boundary-layer estimate of the results panel.",
        "    Panel/B. Layer: the panel solution corrected by the detailed boundary layer."};
    if (coupled)
        notes.push_back("    Coupled Viscous: panel solution and boundary layer solved together (stall and laminar "
                        "bubbles included); N/A where it did not converge.");
    return notes;
}

} // namespace ribcraft
