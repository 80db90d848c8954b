// SPDX-License-Identifier: MIT
#include "app/DragDriver.h"

#include <cmath>

#include "analysis/Drag.h"
#include "io/NumberFormat.h"

namespace ribcraft {

// The state's arrays are 1-based, so every span starts at element 1. The outline spans N + 1
// points because point N + 1 repeats point 1 (RunDrag sets it), while the speeds span only the N
// points.
DragInputs DragInputsOf(const SharedState& s, double alpha) {
    DragInputs in;
    const size_t n = size_t(s.PointCount);
    in.SectionX = {&s.SectionX[1], n + 1};
    in.SectionY = {&s.SectionY[1], n + 1};
    in.SurfaceV = {&s.SurfaceV[1], n};
    in.N = s.PointCount;
    in.Alpha = alpha;
    in.re = s.re;
    in.PolarSolution = s.PolarSolution;
    in.Lift = s.PanelCl;
    return in;
}

CommandResult RunDrag(SharedState& s) {
    // The outline is closed before marching, as the stations run to point N + 1.
    s.SectionX[s.PointCount + 1] = s.SectionX[1];
    s.SectionY[s.PointCount + 1] = s.SectionY[1];
    // A failed estimate returns here before any state field is written, so the previous drag,
    // transition, effective angle and stall flag stay as they were.
    const Result<DragResult> layers = ComputeDrag(DragInputsOf(s, s.Alpha));
    if (!layers) return CommandResult::from(layers.status());
    const DragResult& r = layers.value();

    s.StagPoint = r.StagPoint;
    s.TransitionPoint = r.TransitionPoint;
    // The upper transition position is read from the second station list at TransitionPoint. The
    // lower one is read from the first list at Transition1.
    s.TransitionXUpper = r.Stations.second.x[size_t(r.TransitionPoint)];
    s.TransitionXLower = r.Stations.first.x[size_t(r.Transition1)];
    s.Cd = r.Cd;
    s.EffectiveAlpha = r.EffectiveAlpha;
    s.StallFlag = r.StallFlag;
    s.Texts.DragText = FormatNumber(r.Cd, "##0.000000");
    s.Texts.Stalled = r.StallFlag == 1;
    CommandResult done;
    // The notice is set only when at least one step was skipped; otherwise the result carries no
    // text.
    if (r.SkippedSteps > 0) done.notice = SkippedStepsNotice(r.SkippedSteps);
    return done;
}

std::string SkippedStepsNotice(int steps) {
    return "The drag estimate passed over " + std::to_string(steps) + (steps == 1 ? " step" : " steps") +
           " of its boundary layer that gave no finite value: the drag shown may be wrong.";
}

} // namespace ribcraft
