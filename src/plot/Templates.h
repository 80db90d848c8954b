// SPDX-License-Identifier: MIT
#pragma once
// Full-size wing-rib templates of the current section on the printer: one
// outline per section of a straight-tapered wing, scaled to that section's
// chord, with its dashed inner outline a skin thickness inside and a rotated
// label. The chord runs down the page and the sections stand side by side;
// a template that would run into the calibration band starts a new page, and
// a chord longer than the page is printed in strips, one page (or more) per
// strip. Consecutive strips share a stretch of chord (half an inch, or
// 1.5 cm) marked with registration crosses, so the sheets are laid over each
// other rather than butted. Nothing is drawn outside the printable area; a
// label stands only on a page that holds part of its rib, and its "Page N"
// is the sheet it is printed on. Every page carries a calibration bar at its
// right edge, so the builder can check that nothing was scaled.

#include <span>
#include <string>
#include <vector>

#include "app/CommandResult.h"
#include "app/RibSection.h"
#include "app/WorkControl.h"
#include "app/dialogs/TemplatesModel.h"
#include "geometry/RibGeometry.h"
#include "plot/Surface.h"

namespace ribcraft {

// Margin of a template page where the printer's own is smaller: 1/4 in, the
// usual unprintable edge of office printers.
inline constexpr double TemplateMarginMm = 6.35;

// No print job is started that would need more pages than this (or more
// strips along the chord).
inline constexpr int MaxTemplatePages = 50;

// Chord of section s (1..sections) for a straight taper from root to tip.
double TemplateChord(double root, double tip, int sections, int s);

// Span position of section s in per cent of the half span (0 for a single section).
double TemplateSpan(int sections, int s);

// The label printed beside a template, e.g.
// "|__ 0012 Airfoil #1: chord = 6.00 in.;  span location = 0.0 %  Page 1".
std::string TemplateLabel(const std::string& sectionName, int section, double chord, bool centimetres, double span,
                          int page);

// The outline of a rib of the given chord (the section's loop scaled) and its
// inner outline a skin inside it, as closed loops in the job's unit.
struct RibOutlines {
    Loop outline;
    std::vector<Loop> inset; // empty only for a skin of 0 on a section without area
};

// The rib of the given chord, cut from the current section (with the
// analysis flap only when asked) to within 0.02 mm of its curve; refused
// (with the words "too thick") when the skin leaves no inner outline.
Result<RibOutlines> TemplateRib(const RibSource& source, double chord, double skin, bool includeFlap = false,
                                bool centimetres = false);

// Checks that need no printer: the count, the chords (at least a
// millimetre), the skin (not negative, and thin enough for every rib) and the
// section. The message says that nothing was printed.
CommandResult CheckTemplateJob(const RibSource& source, const TemplateJob& job);

// Width of the band at the right of every page that holds the calibration
// bar (1 in, or 2.5 cm), and the bar itself: 5 in with quarter-inch ticks, or
// 10 cm with millimetre ticks, from 0.5 in (1 cm) below the top of the page,
// with the words that tell the builder to measure it.
double CalibrationBand(bool centimetres);
void DrawCalibrationBar(Surface& target, bool centimetres, double pageWidth);

// One template ready to print: what is drawn solid (the line to cut along),
// dashed (the section's outline under the sheeting) and as thin lines (chord
// line, datum, foot marks), and its label around the number of the sheet.
struct TemplateItem {
    std::vector<Loop> solid, dashed;
    std::vector<std::vector<Point2>> lines;
    std::string labelBefore, labelAfter; // label = before + page number + after
    std::string label(int page) const { return labelBefore + std::to_string(page) + labelAfter; }
};

// Templates whose outlines are computed: the long part of printing, done
// without a printer (beside the window). Printing them is quick.
struct PreparedTemplates {
    std::vector<TemplateItem> items;
    std::vector<double> chords; // in the unit of the pages
    bool centimetres = false;
};

// The templates of the current section for the job, refused as PrintTemplates
// refuses a job (before any outline is computed where the values decide).
// `control`, when given, counts one step per template and stops the work
// when cancelled (the result is then a Cancelled refusal).
Result<PreparedTemplates> PrepareTemplates(const RibSource& source, const TemplateJob& job,
                                           WorkControl* control = nullptr);
// The same for the ribs of a wing (see PrintWingTemplates).
struct Wing;
Result<PreparedTemplates> PrepareWingTemplates(const RibSource& source, const Wing& wing,
                                               const std::string& folder = "", WorkControl* control = nullptr);
// Prints prepared templates on target, which must be a printer: the layout,
// the page checks and the drawing. Ends the document when done.
CommandResult PrintPreparedTemplates(Surface& target, const PreparedTemplates& prepared);

// Prints the templates of the current section (the source's section shape,
// cut to each template's chord) on target, which must be a printer. Nothing
// is drawn when the job cannot be printed: whatever CheckTemplateJob refuses,
// no printable area, or more than MaxTemplatePages pages.
// Ends the document when done.
CommandResult PrintTemplates(Surface& target, const RibSource& source, const TemplateJob& job);

// Prints the ribs of a wing the same way: each rib's part and holes solid,
// its section outline dashed where sheeting or stock make the part smaller,
// chord line, datum and foot marks dotted; the label is the rib's own. A wing
// in inches prints on the inch scale, one in centimetres or millimetres on
// the centimetre scale. `folder` is where the wing's section files are.
CommandResult PrintWingTemplates(Surface& target, const RibSource& source, const Wing& wing,
                                 const std::string& folder = "");

} // namespace ribcraft
