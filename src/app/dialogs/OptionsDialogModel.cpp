// SPDX-License-Identifier: MIT
#include "app/dialogs/OptionsDialogModel.h"

#include <cmath>

#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"

namespace ribcraft {

OptionsDialogModel::OptionsDialogModel(SharedState& state)
    : m_state(state), m_text(std::to_string(state.PointCount)), m_upper(state.UpperColor), m_lower(state.LowerColor) {}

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

CommandResult OptionsDialogModel::ok() {
    CommandResult result = SetPointCount(m_state, m_text);
    if (result.ok()) {
        m_state.UpperColor = m_upper;
        m_state.LowerColor = m_lower;
    }
    return result;
}

void OptionsDialogModel::cancel() {
    m_state.DialogCancelled = 1;
}

} // namespace ribcraft
