// SPDX-License-Identifier: MIT
#include "plot/ReportView.h"

#include "app/ReportSource.h"
#include "plot/Surface.h"

namespace ribcraft {

// Report lines are printed in pixel units from the top-left corner, each at its own font size,
// followed by the source notes. The caller's font size is restored at the end.
void Report(Surface& target, const SharedState& state) {
    target.SetScaleMode(ScalePixels);
    target.Cls();
    target.SetCurrentY(target.ScaleTop());
    target.SetCurrentX(target.ScaleLeft());
    const double savedSize = target.FontSize();
    // The inputs are built once and reused for ShowCoupled when the notes are chosen.
    const ReportInputs inputs = ReportInputsFor(state);
    for (const ReportLine& line : ReportLines(inputs)) {
        target.SetFontSize(line.fontSize);
        target.SetCurrentX(target.ScaleLeft());
        if (!line.zoned) {
            // A plain line prints only its first field, and a line with no fields prints blank.
            target.Print(line.fields.empty() ? std::string() : line.fields.front());
            continue;
        }
        // Fields start at fixed print zones, measured in the width of a digit.
        const double zone = ReportZoneWidth * target.TextWidth("0");
        for (size_t k = 0; k < line.fields.size(); ++k) {
            target.SetCurrentX(target.ScaleLeft() + double(k) * zone);
            target.PrintNoNewline(line.fields[k]);
        }
        // The fields were printed without a newline, so this empty Print ends the line.
        target.Print("");
    }
    for (const std::string& note : ReportSourceNotes(inputs.ShowCoupled)) {
        target.SetCurrentX(target.ScaleLeft());
        target.Print(note);
    }
    target.SetCurrentX(target.ScaleLeft());
    target.SetFontSize(savedSize);
}

} // namespace ribcraft
