// SPDX-License-Identifier: MIT
#include "app/dialogs/FlapDialogModel.h"

#include <algorithm>

#include "app/dialogs/DialogText.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// Applies one box's change rule: the value follows the text, an
// out-of-range value is pulled to the nearest end and the box rewritten.
void applyText(std::string_view text, int lo, int hi, double& value, std::string& boxText, int& slider) {
    // The box keeps the text exactly as typed while the value lies inside lo..hi; only a pulled
    // value replaces it with the end's digits.
    boxText = text;
    value = Val(text);
    // With the header's length range 0..50, typing "-5" gives value 0 and box "0", while typing
    // "60" below gives 50 and box "50".
    if (!(value >= lo)) { // also catches a NaN
        value = lo;
        boxText = std::to_string(lo);
    } else if (value > hi) {
        value = hi;
        boxText = std::to_string(hi);
    }
    // The slider is set after the pull, so it always lies inside lo..hi even when the typed text
    // was out of range.
    slider = RoundHalfEven(value);
}

} // namespace

// The saved copy is taken before the two change calls below, because those calls already write
// their values into the shared flap values.
FlapDialogModel::FlapDialogModel(FlapDialogValues& flap, PanelTexts& displays)
    : m_flap(flap), m_displays(displays), m_savedLength(flap.FlapLength), m_savedDeflection(flap.FlapDeflection) {
    // Passing the stored values through the change rules fills both boxes and both sliders, and
    // pulls a stored value that lies outside its range.
    deflectionTextChanged(DecimalText(flap.FlapDeflection));
    lengthTextChanged(DecimalText(flap.FlapLength));
}

void FlapDialogModel::lengthTextChanged(std::string_view text) {
    applyText(text, LengthMin, LengthMax, m_flap.FlapLength, m_lengthText, m_lengthSlider);
}

void FlapDialogModel::deflectionTextChanged(std::string_view text) {
    applyText(text, DeflectionMin, DeflectionMax, m_flap.FlapDeflection, m_deflectionText, m_deflectionSlider);
}

// The position is clamped and then turned into integer text, so a slider move goes through the
// same rule as typing and leaves plain digits in the box.
void FlapDialogModel::lengthSliderMoved(int position) {
    lengthTextChanged(std::to_string(std::clamp(position, LengthMin, LengthMax)));
}

void FlapDialogModel::deflectionSliderMoved(int position) {
    deflectionTextChanged(std::to_string(std::clamp(position, DeflectionMin, DeflectionMax)));
}

// Both boxes are checked against the same ranges that the change rules use, under the state's
// field names FlapLength and FlapDeflection.
DialogCheck FlapDialogModel::check() const {
    DialogCheck c;
    CheckNumber(c, "FlapLength", "Flap length", m_lengthText, {double(LengthMin), double(LengthMax), false, false});
    CheckNumber(c, "FlapDeflection", "Flap deflection", m_deflectionText,
                {double(DeflectionMin), double(DeflectionMax), false, false});
    return c;
}

// OK passes the box texts rather than the stored doubles, so SetFlap receives exactly what the
// user sees.
CommandResult FlapDialogModel::ok() {
    return SetFlap(m_flap, m_displays, m_lengthText, m_deflectionText);
}

// Restoring is needed because every box and slider change has already written into the shared flap
// values; the texts and sliders are left as they are.
void FlapDialogModel::cancel() {
    m_flap.FlapLength = m_savedLength;
    m_flap.FlapDeflection = m_savedDeflection;
    m_cancelled = true;
}

} // namespace ribcraft
