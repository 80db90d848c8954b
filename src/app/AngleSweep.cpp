// SPDX-License-Identifier: MIT
#include "app/AngleSweep.h"

#include <cmath>

#include "analysis/Drag.h"
#include "app/CoupledDriver.h"
#include "app/PanelDriver.h"
#include "app/Recompute.h"
#include "app/dialogs/DialogProtocol.h"
#include "io/NumberFormat.h"
#include "io/PolarTable.h"

namespace ribcraft {

namespace {

// Runs an angle-of-attack sweep on a copy of the shared state and writes it as CSV text.
// SweepAngles turns the request into rounded angles. RunSweep feeds each angle through SolveRow,
// which enters it as the angle box would and fills a row from the result-panel texts; with the
// coupled solution on, CoupledCells then replaces those coefficients. Every angle runs on the same
// copy, so each starts from the state the one before it left. Failed drag estimates gather into
// the table's warning, and SweepTableText writes the title, the column names and the rows.
Status Refused(const std::string& text) {
    return Status::Error(ErrorKind::InvalidInput, text);
}

// Text holding a comma or a double quote is wrapped in double quotes; any other text passes
// unchanged.
std::string Csv(const std::string& text) {
    // The result texts are numbers; a comma could only come from a name.
    return text.find_first_of(",\"") == std::string::npos ? text : "\"" + text + "\"";
}

// The coupled solution's cells of a solved angle: its numbers where it
// converged, empty cells and converged 0 where it did not.
void CoupledCells(const SharedState& s, SweepRow& row) {
    const CoupledStore& c = s.Coupled;
    // A coupled solution whose stamps are no longer current for the coupled groups counts as not
    // converged.
    const bool converged = c.Solved && c.Converged && IsCurrent(s, s.Inputs.Stamps.Coupled, CoupledGroups);
    row.converged = converged ? "1" : "0";
    // The coefficient cells are cleared first, so at a point that did not converge the panel
    // values SolveRow wrote are replaced by empty cells.
    row.cl = row.cmC4 = row.cd = row.transitionUpper = row.transitionLower = row.stalled = row.cdf = row.cdp = "";
    if (!converged) return;
    const ShownCoefficients shown = ResultPanelCoefficients(s);
    row.cl = shown.lift;
    row.cmC4 = shown.cmC4;
    row.cd = shown.drag;
    row.cdf = FormatNumber(c.Cdf, "##0.000000");
    row.cdp = FormatNumber(c.Cdp, "##0.000000");
    row.transitionUpper = FormatNumber(c.XtrUpper, "0.0###");
    row.transitionLower = FormatNumber(c.XtrLower, "0.0###");
    row.stalled = c.Stalled ? "1" : "0";
}

// Solves the copy at one angle as the angle box would, and fills the row;
// the panel method's refusal when the angle itself cannot be solved. A drag
// estimate that fails leaves the drag cells empty.
Status SolveRow(SharedState& s, const std::string& angle, bool viscous, SweepRow& row) {
    s.AngleText = angle;
    AngleBoxEntered(s);
    // The row is reset only after the angle is entered, so nothing from an earlier row survives in
    // it.
    row = {};
    row.alpha = angle;
    bool dragOk = false;
    if (viscous) {
        const CommandResult r = RecomputeForRedraw(s);
        // An angle the panel method refuses is put back to the solved one; a
        // failed drag estimate leaves this angle's panel solution in place.
        if (!r.ok() && (s.AngleText != angle || !s.HaveSolution)) return r.status();
        // False when only the drag estimate failed; the drag cells then stay empty, and RunSweep
        // lists this angle in its warning.
        dragOk = r.ok();
    } else {
        if (const CommandResult r = PlainSolution(s); !r.ok()) return r.status();
        PanelArraysReused(s); // no drag for this solution: a later redraw solves it whole
        UpdateThinAirfoil(s, s.Alpha);
    }
    const PanelTexts& t = s.Texts;
    row.cl = t.LiftText;
    row.cmLe = t.CmLeText;
    row.cmC4 = t.CmC4Text;
    row.clPanel = FormatNumber(s.ClPanel, "0.0###");
    row.cmLePanel = FormatNumber(s.CmLePanel, "0.0###");
    if (dragOk) {
        row.cd = t.DragText;
        row.transitionUpper = FormatNumber(s.TransitionXUpper, "0.0###");
        row.transitionLower = FormatNumber(s.TransitionXLower, "0.0###");
        row.stalled = t.Stalled ? "1" : "0";
    }
    if (viscous && s.Viscous == 1) CoupledCells(s, row);
    return Status::Ok();
}

std::string Title(const SharedState& s, bool viscous) {
    std::string title = "# sweep of \"" + s.SectionName + "\", flap " + s.Texts.FlapLengthText + " at " +
                        s.Texts.FlapDeflectionText + ", Re " + FreeForm(s.re) + ", " + std::to_string(s.PointCount) +
                        " points, ";
    if (viscous && s.Viscous == 1)
        return title + "coupled viscous solution, Ncrit " + FreeForm(s.Ncrit) + ", trips " + FreeForm(s.TripUpper) +
               " (upper) " + FreeForm(s.TripLower) + " (lower)";
    return title + (viscous ? "with the drag estimate" : "inviscid");
}

} // namespace

Result<std::vector<double>> SweepAngles(const SweepRequest& q) {
    if (!std::isfinite(q.from) || !std::isfinite(q.to) || !std::isfinite(q.step))
        return Refused("sweep takes three numbers: FROM TO STEP");
    if (q.step == 0 || (q.to - q.from) * q.step < 0)
        return Refused("the sweep's step must lead from " + FreeForm(q.from) + " to " + FreeForm(q.to));
    // The 1e-6 absorbs division error: from 0 to 1 in steps of 0.1 gives just under 10, which
    // floors to 10, so the sweep has 11 angles.
    const double steps = std::floor((q.to - q.from) / q.step + 1e-6);
    // Written as a negation so that a count that is not a number also fails; an infinite count
    // from a tiny step fails as well.
    if (!(steps + 1 <= MaxSweepAngles))
        return Refused("a sweep has at most " + std::to_string(MaxSweepAngles) + " angles");
    std::vector<double> angles;
    for (int k = 0; k <= int(steps); ++k) {
        // For example, 3 * 0.1 gives 0.30000000000000004, which becomes 0.3 after rounding to a
        // millionth.
        double a = std::round((q.from + k * q.step) * 1e6) / 1e6;
        if (a == 0) a = 0; // no "-0"
        // One angle out of range refuses the whole request, even if earlier angles were valid.
        if (std::abs(a) > 90) return Refused("the sweep's angles must lie within -90 to 90 degrees");
        angles.push_back(a);
    }
    return angles;
}

Result<SweepTable> RunSweep(const SharedState& state, const SweepRequest& request) {
    const auto angles = SweepAngles(request);
    if (!angles) return angles.status();
    SharedState s = state;
    SweepTable table;
    table.rows.reserve(angles->size());
    for (double a : *angles) {
        SweepRow& row = table.rows.emplace_back();
        if (!SolveRow(s, ShortestNumber(a), request.viscous, row).ok())
            return Status::Error(ErrorKind::KernelRefused, "the sweep cannot solve " + ShortestNumber(a) + " degrees");
        // In a coupled sweep, CoupledCells empties cd at a point that did not converge, so such
        // points land in the warning as well.
        if (request.viscous && row.cd.empty()) table.warning += (table.warning.empty() ? "" : ", ") + row.alpha;
    }
    // This reads the copy's Viscous setting after the last angle has been solved.
    table.coupled = request.viscous && s.Viscous == 1;
    if (!table.warning.empty())
        table.warning = table.coupled ? "the coupled viscous solution did not converge at " + table.warning +
                                            " degrees: those rows have converged 0 and no coefficients"
                                      : "no drag at " + table.warning + " degrees: " + BlErrorMessage;
    table.title = Title(s, request.viscous);
    return table;
}

std::string SweepTableText(const SweepTable& table) {
    std::string text = table.title + '\n' + SweepColumns + (table.coupled ? CoupledSweepColumns : "") + '\n';
    for (const SweepRow& r : table.rows) {
        for (const std::string* cell :
             {&r.alpha, &r.cl, &r.cmLe, &r.cmC4, &r.cd, &r.transitionUpper, &r.transitionLower, &r.stalled, &r.clPanel})
            text += Csv(*cell) + ',';
        text += Csv(r.cmLePanel);
        // The coupled cells follow cm_le_panel, in the order of CoupledSweepColumns.
        if (table.coupled) text += ',' + Csv(r.cdf) + ',' + Csv(r.cdp) + ',' + Csv(r.converged);
        text += '\n';
    }
    return text;
}

} // namespace ribcraft
