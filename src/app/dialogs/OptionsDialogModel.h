// SPDX-License-Identifier: MIT
#pragma once
// The options dialog: the number of points about the airfoil and the colours
// of the two surfaces. The list offers 20 to 340 in steps of 40; any number
// may be typed, and OK sets it as SetPointCount does (app/Commands.h). The
// colours are palette numbers (0..15), taken with the count on OK
// (SetSurfaceColors). The dialog sees the point count and the view settings
// that hold the colours, nothing else of the state.

#include <string>
#include <string_view>
#include <vector>

#include "app/Commands.h"
#include "app/SharedState.h"
#include "app/dialogs/FieldCheck.h"

namespace ribcraft {

class OptionsDialogModel {
public:
    static constexpr int MinCount = MinPointCount;
    static constexpr int MaxCount = MaxPointCount;
    static constexpr int ListStep = 40;

    // Opening: the box shows the current PointCount.
    OptionsDialogModel(PointsInputs& points, ViewSettings& view);

    // "20", "60", .. "340".
    static std::vector<std::string> countList();

    const std::string& countText() const { return m_text; } // Combo1
    void setCountText(std::string_view text) { m_text = text; }

    // The colours the panels show: the current UpperColor and LowerColor until
    // one is chosen. A number outside the palette is ignored.
    int upperColor() const { return m_upper; }
    int lowerColor() const { return m_lower; }
    void setUpperColor(int palette);
    void setLowerColor(int palette);

    // What OK would do with the typed count: refused when it is no number or
    // not positive, pulled (with a note) when it lies outside 20..340.
    DialogCheck check() const;

    // OK: the typed count as SetPointCount takes it, then the two colours; a
    // refused count changes neither.
    [[nodiscard]] CommandResult ok();
    // Cancel: the count and the colours are unchanged; the command stops.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    PointsInputs& m_points;
    ViewSettings& m_view;
    bool m_cancelled = false;
    std::string m_text;
    int m_upper, m_lower;
};

} // namespace ribcraft
