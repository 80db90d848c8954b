// SPDX-License-Identifier: MIT
#include "app/dialogs/AngleDialogModel.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"

namespace ribcraft {

// The angle text is read as a number here and then written back in decimal form, so the box opens
// showing the formatted number rather than the stored characters.
AngleDialogModel::AngleDialogModel(AngleInputs& angle) : m_angle(angle) {
    m_aoaDegrees = Val(angle.AngleText);
    m_text = DecimalText(m_aoaDegrees);
    // The box is filled from the value; its change rule clamps the value and
    // places the slider.
    textChanged(m_text);
}

void AngleDialogModel::textChanged(std::string_view text) {
    m_text = text;
    // Only the working value is clamped; the text keeps what was typed. Typing "35" gives
    // AoaDegrees 20 and slider 20, while the text stays "35".
    m_aoaDegrees = std::clamp(Val(text), double(SliderMin), double(SliderMax));
    m_slider = RoundHalfEven(m_aoaDegrees);
}

void AngleDialogModel::sliderMoved(int position) {
    // A slider position reaches the same rule as typing, so the text becomes the position's
    // digits, such as "7".
    position = std::clamp(position, SliderMin, SliderMax);
    textChanged(std::to_string(position));
}

DialogCheck AngleDialogModel::checkAngle(std::string_view text) {
    DialogCheck c;
    // A throwaway AngleInputs lets the check run SetAngle without touching the main window's angle
    // box.
    AngleInputs trial;
    if (const CommandResult r = SetAngle(trial, text); !r.ok()) c.refuse("Angle", r.message());
    return c;
}

DialogCheck AngleDialogModel::check() const {
    return checkAngle(m_text);
}

// The typed text goes to SetAngle, not the clamped AoaDegrees, so "35" is applied as 35.
CommandResult AngleDialogModel::ok() {
    return SetAngle(m_angle, m_text);
}

} // namespace ribcraft
