// SPDX-License-Identifier: MIT
// Fuzz target: the page layout of the printed rib templates. The first bytes choose the
// section, the chords, the number of sections, the skin, the unit and the paper (its size and
// resolution). Whatever they are:
//  - a job the program refuses draws nothing and says why;
//  - a printed job stays within the page limit, and everything it draws has finite coordinates.

#include <cmath>

#include "FuzzSections.h"
#include "plot/RecordingSurface.h"
#include "plot/Templates.h"

namespace {

using namespace ribcraft;

constexpr const char* Target = "fuzz_templates";

void require(bool held, const char* rule) {
    fuzz::Require(held, Target, rule);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const SharedState* section = fuzz::ChosenSection(in);
    if (!section) return 0;
    TemplateJob job;
    job.RootChord = in.wide(0.01, 80);
    job.TipChord = in.wide(0.01, 80);
    job.Sections = in.byte() % 4 == 0 ? in.wide(0, 60) : double(1 + in.choice(12));
    job.SkinThickness = in.byte() % 2 ? 0 : in.wide(0, 2);
    job.Centimetres = in.byte() % 2;
    // Paper from a postcard to a poster, at 72 to 1200 dots per inch.
    const double dpi = in.in(72, 1200);
    const int width = int(dpi * in.in(3, 40)), height = int(dpi * in.in(3, 40));
    RecordingSurface printer(width, height, true, dpi);
    const CommandResult r = PrintTemplates(printer, *section, job);
    if (!r.ok()) {
        require(!r.message().empty(), "a refused job says why");
        require(printer.items().empty(), "a refused job draws nothing");
        return 0;
    }
    require(printer.pageCount() <= MaxTemplatePages, "the page limit holds");
    for (const RecordingSurface::Item& item : printer.items())
        require(std::isfinite(item.x1) && std::isfinite(item.y1) && std::isfinite(item.x2) && std::isfinite(item.y2) &&
                    std::isfinite(item.r),
                "everything drawn has finite coordinates");
    return 0;
}
