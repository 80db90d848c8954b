// SPDX-License-Identifier: MIT
// Fuzz target: the wing ribs for a cutter. The first bytes choose the section, the chords, the
// count, the skin, the unit, the format and up to three spar notches (values at and past their
// edges included). Whatever they are:
//  - a job the program refuses says why;
//  - every laid-out outline and inner outline is a closed loop of at least three finite points
//    inside the drawing, with area when its rib is not microscopic;
//  - the DXF and SVG files hold no "nan" or "inf" and end as their formats end.

#include <algorithm>
#include <cmath>

#include "FuzzSections.h"
#include "app/RibExport.h"
#include "geometry/RibGeometry.h"
#include "io/RibFiles.h"

namespace {

using namespace ribcraft;

constexpr const char* Target = "fuzz_ribs";

void require(bool held, const char* rule) {
    fuzz::Require(held, Target, rule);
}

void checkLoop(const Loop& loop, const RibDrawing& d, bool needsArea) {
    require(loop.size() >= 3, "a loop has at least three points");
    const double slack = 1e-6 * std::max(d.width, d.height);
    for (const Point2& p : loop) {
        require(std::isfinite(p.x) && std::isfinite(p.y), "every point is finite");
        require(p.x >= -slack && p.x <= d.width + slack && p.y >= -slack && p.y <= d.height + slack,
                "every point lies inside the drawing");
    }
    if (needsArea) require(std::fabs(LoopArea(loop)) > 0, "a rib's loop has area");
}

bool finiteText(const std::string& text) {
    return text.find("nan") == std::string::npos && text.find("inf") == std::string::npos &&
           text.find("NaN") == std::string::npos && text.find("Inf") == std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    const SharedState* section = fuzz::ChosenSection(in);
    if (!section) return 0;
    RibJob job;
    job.RootChord = in.wide(0.01, 120);
    job.TipChord = in.wide(0.01, 120);
    job.Ribs = 1 + in.choice(24);
    job.SkinThickness = in.byte() % 2 ? 0 : in.wide(0, 3);
    job.Unit = RibUnit(in.choice(3));
    job.Svg = in.byte() % 2;
    for (int n = in.choice(4); n > 0; --n) {
        RibNotch notch;
        notch.PercentChord = in.wide(-10, 110);
        notch.Width = in.wide(0, 4);
        notch.Depth = in.wide(0, 4);
        const int side = in.choice(4);
        notch.Top = side != 1;
        notch.Bottom = side != 0;
        job.Notches.push_back(notch);
    }
    const Result<RibDrawing> drawing = LayOutRibs(*section, job);
    if (!drawing) {
        require(!drawing.status().message().empty(), "a refused job says why");
        return 0;
    }
    const RibDrawing& d = *drawing;
    require(std::isfinite(d.width) && std::isfinite(d.height) && d.width > 0 && d.height > 0,
            "the drawing has a finite size");
    require(int(d.ribs.size()) == job.Ribs, "every rib is laid out");
    for (int k = 1; k <= job.Ribs; ++k) {
        const RibDrawing::Rib& rib = d.ribs[size_t(k - 1)];
        const bool sizeable = RibChord(job, k) > 1e-3;
        require(rib.outline.size() == 1, "a rib has one outline");
        for (const Loop& loop : rib.outline)
            checkLoop(loop, d, sizeable);
        for (const Loop& loop : rib.inset)
            checkLoop(loop, d, sizeable);
        require(std::isfinite(rib.label.x) && std::isfinite(rib.label.y), "a label has a finite place");
    }
    const std::string dxf = RibDxfText(d), svg = RibSvgText(d);
    require(finiteText(dxf) && finiteText(svg), "the files hold finite numbers");
    require(dxf.find("EOF") != std::string::npos && dxf.find_last_not_of("\r\n") + 1 == dxf.rfind("EOF") + 3,
            "the DXF file ends with EOF");
    require(svg.find("</svg>") != std::string::npos, "the SVG file is closed");
    return 0;
}
