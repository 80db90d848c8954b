// SPDX-License-Identifier: MIT
// The redraw split for the window: the long results computed on a copy and
// taken back must leave exactly the state the one-piece redraw leaves, and a
// copy whose inputs were overtaken, or whose run was cancelled, changes nothing.

#include <gtest/gtest.h>

#include "app/PolarSweep.h"
#include "app/Recompute.h"
#include "base/ViewCodes.h"

namespace ribcraft {
namespace {

// The window's way: short part here, long part on a copy, then taken back.
CommandResult SplitRedraw(SharedState& s, WorkControl* control = nullptr) {
    ResultNeeds pending;
    CommandResult r = RecomputeShortPart(s, pending);
    if (!AnyLongNeed(pending)) return r;
    SharedState work = s;
    CommandResult longPart = RecomputeLongPart(work, pending, control);
    if (control && control->cancelled()) return longPart;
    EXPECT_TRUE(AdoptLongPart(s, std::move(work), pending));
    return r.ok() ? longPart : r;
}

SharedState Started(int vflag, const char* section = "4412") {
    SharedState s;
    s.SectionName = section;
    s.SurfacePoints = 60;
    s.PointCount = 120;
    s.VFlag = vflag;
    return s;
}

TEST(LongWork, SplitRedrawEndsInTheSameStateAsTheWholeRedraw) {
    struct Case {
        int vflag, xchoice;
        bool update;
    };
    const Case cases[] = {{ViewCode::BoundaryLayer, 0, false},
                          {ViewCode::Report, 0, false},
                          {ViewCode::Airfoil, AirfoilSubView::BoundaryLayer, false},
                          {ViewCode::Streamlines, 0, false},
                          {ViewCode::PressureContours, 0, false},
                          {ViewCode::Mesh, 0, false},
                          {ViewCode::Polar, 0, false},
                          {ViewCode::SurfaceCp, 0, true}};
    for (const Case& c : cases) {
        SharedState whole = Started(c.vflag);
        whole.XChoice = c.xchoice;
        whole.BlUpdateRequest = c.update ? 1 : 0;
        SharedState split = whole;
        const CommandResult a = RecomputeForRedraw(whole);
        const CommandResult b = SplitRedraw(split);
        EXPECT_EQ(a.ok(), b.ok()) << c.vflag;
        EXPECT_EQ(a.warning, b.warning) << c.vflag;
        EXPECT_TRUE(whole == split) << "view " << c.vflag;
        // A second view after a change of angle: the stored results are recomputed the same way.
        whole.AngleText = split.AngleText = "6";
        (void)RecomputeForRedraw(whole);
        (void)SplitRedraw(split);
        EXPECT_TRUE(whole == split) << "view " << c.vflag << " at 6 degrees";
    }
}

TEST(LongWork, CancelledOrOvertakenRunsLeaveTheStateAsItWas) {
    SharedState s = Started(ViewCode::Airfoil);
    ASSERT_TRUE(RecomputeForRedraw(s).ok());
    s.VFlag = ViewCode::Polar;
    ResultNeeds pending;
    ASSERT_TRUE(RecomputeShortPart(s, pending).ok());
    ASSERT_TRUE(pending.Polar);
    const SharedState before = s;

    // Cancelled after its first angles: the window never takes it back.
    WorkControl control;
    SharedState work = s;
    control.cancel();
    const CommandResult cancelled = RecomputeLongPart(work, pending, &control);
    EXPECT_EQ(cancelled.kind(), ErrorKind::Cancelled);
    EXPECT_TRUE(s == before);

    // Finished, but the angle was changed in the window meanwhile: refused whole.
    SharedState finished = s;
    ASSERT_TRUE(RecomputeLongPart(finished, pending, nullptr).ok());
    EXPECT_EQ(finished.PolarCount, 1);
    s.AngleText = "3";
    const SharedState changed = s;
    EXPECT_FALSE(AdoptLongPart(s, SharedState(finished), pending));
    EXPECT_TRUE(s == changed);
    // With the inputs back as they were, the same result is taken.
    s.AngleText = before.AngleText;
    EXPECT_TRUE(AdoptLongPart(s, std::move(finished), pending));
    EXPECT_EQ(s.PolarCount, 1);
    EXPECT_EQ(ActivePolars(s)[0].PolarPoints(), PolarStore::SweepSize);
}

TEST(LongWork, PolarSweepReportsEachAngle) {
    SharedState s = Started(ViewCode::Polar, "0012");
    WorkControl control;
    ResultNeeds pending;
    ASSERT_TRUE(RecomputeShortPart(s, pending).ok());
    SharedState work = s;
    ASSERT_TRUE(RecomputeLongPart(work, pending, &control).ok());
    EXPECT_EQ(control.done(), PolarStore::SweepSize);
    EXPECT_EQ(control.total(), PolarStore::SweepSize);
}

} // namespace
} // namespace ribcraft
