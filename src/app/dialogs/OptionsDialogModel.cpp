// SPDX-License-Identifier: MIT
#include "app/dialogs/OptionsDialogModel.h"

#include <cmath>

#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"

namespace ribcraft {

// The count box opens with the current point count as text. The two colour fields start from the
// view's current colours, so OK without a change sets those same colours again.
OptionsDialogModel::OptionsDialogModel(PointsInputs& points, ViewSettings& view)
    : m_points(points), m_view(view), m_text(std::to_string(points.PointCount)), m_upper(view.UpperColor),
      m_lower(view.LowerColor) {}

void OptionsDialogModel::setUpperColor(int palette) {
    if (palette >= 0 && palette <= 15) m_upper = palette;
}

void OptionsDialogModel::setLowerColor(int palette) {
    if (palette >= 0 && palette <= 15) m_lower = palette;
}

std::vector<std::string> OptionsDialogModel::countList() {
    std::vector<std::string> list;
    for (int n = MinCount; n <= MaxCount; n += ListStep)
        list.push_back(std::to_string(n));
    return list;
}

DialogCheck OptionsDialogModel::check() const {
    DialogCheck c;
    CheckNumber(c, "PointCount", "Number of Points", m_text, RuleOf("PointCount"));
    return c;
}

// The count is set on a copy of the points, so a refused count leaves m_points untouched. The
// colours are set only after the count passes, and the copy is written back only when both steps
// passed.
CommandResult OptionsDialogModel::ok() {
    PointsInputs points = m_points;
    CommandSeries all;
    all.add(SetPointCount(points, m_text));
    if (!all.failed()) all.add(SetSurfaceColors(m_view, m_upper, m_lower));
    if (!all.failed()) m_points = points;
    return all.result();
}

} // namespace ribcraft
