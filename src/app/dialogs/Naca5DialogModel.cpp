// SPDX-License-Identifier: MIT
#include "app/dialogs/Naca5DialogModel.h"

#include <algorithm>

#include "app/dialogs/DialogText.h"

namespace ribcraft {

// The position is stored as a two-digit value, so lift 2, position 30 and thickness 12 give
// "23012"; a thickness below 10 gets a leading "0".
std::string Naca5Designation(int lift, int position, int thickness) {
    std::string digits = std::to_string(lift) + std::to_string(position);
    if (thickness < 10) digits += '0';
    return digits + std::to_string(thickness);
}

// The saved copy is taken before any edit, for Cancel; rewriteTexts then fills the three boxes.
Naca5DialogModel::Naca5DialogModel(NacaDialogValues& values, SectionInputs& section)
    : m_values(values), m_section(section), m_savedLift(values.Naca5Lift), m_savedPosition(values.Naca5Position),
      m_savedThickness(values.Naca5Thickness) {
    rewriteTexts();
}

std::string Naca5DialogModel::designation() const {
    return Naca5Designation(m_values.Naca5Lift, m_values.Naca5Position, m_values.Naca5Thickness);
}

void Naca5DialogModel::rewriteTexts() {
    m_thicknessText = std::to_string(m_values.Naca5Thickness);
    m_positionText = std::to_string(m_values.Naca5Position);
    m_liftText = std::to_string(m_values.Naca5Lift);
}

// Lift stops at 0 instead of wrapping, and lowering it never changes the position.
void Naca5DialogModel::liftDown() {
    m_values.Naca5Lift = std::max(0, m_values.Naca5Lift - 1);
    rewriteTexts();
}

// Lift stops at 9. Raising it while the position is 0 sets the position to 10, the lowest value
// the position buttons and box produce.
void Naca5DialogModel::liftUp() {
    m_values.Naca5Lift = std::min(9, m_values.Naca5Lift + 1);
    if (m_values.Naca5Lift > 0 && m_values.Naca5Position == 0) m_values.Naca5Position = 10;
    rewriteTexts();
}

// The position moves in steps of 10 within 10..50 and wraps: 10 gives 0, which is below 10, so 50.
// A stored 0 also goes to 50, through -10.
void Naca5DialogModel::positionDown() {
    int& pq = m_values.Naca5Position;
    pq -= 10;
    if (pq < 10) pq = 50;
    rewriteTexts();
}

// A position of 50 wraps to 10, and a stored 0 steps up to 10.
void Naca5DialogModel::positionUp() {
    int& pq = m_values.Naca5Position;
    pq += 10;
    if (pq > 50) pq = 10;
    rewriteTexts();
}

// Thickness wraps within 1..30 in both directions, as in the 4-digit dialog.
void Naca5DialogModel::thicknessDown() {
    int& tt = m_values.Naca5Thickness;
    if (--tt < 1) tt = 30;
    rewriteTexts();
}

void Naca5DialogModel::thicknessUp() {
    int& tt = m_values.Naca5Thickness;
    if (++tt > 30) tt = 1;
    rewriteTexts();
}

// Lift has only a lower bound of 0. A positive lift with position 0 also sets the position to 10
// and its box to "10".
void Naca5DialogModel::liftTextChanged(std::string_view text) {
    m_values.Naca5Lift = std::max(0, RoundHalfEven(LeadingValue(text, 1)));
    if (m_values.Naca5Lift > 0 && m_values.Naca5Position == 0) {
        m_values.Naca5Position = 10;
        m_positionText = "10";
    }
    m_liftText = std::to_string(m_values.Naca5Lift);
}

// The leading value is scaled by 10 and clamped: 3 gives 30, 7 gives 50 and 0 gives 10, so a typed
// position is never 0.
void Naca5DialogModel::positionTextChanged(std::string_view text) {
    m_values.Naca5Position = std::clamp(10 * RoundHalfEven(LeadingValue(text, 1)), 10, 50);
    m_positionText = std::to_string(m_values.Naca5Position);
}

// The typed thickness is clamped into 1..30, so a leading value of 45 gives 30.
void Naca5DialogModel::thicknessTextChanged(std::string_view text) {
    m_values.Naca5Thickness = std::clamp(RoundHalfEven(LeadingValue(text, 2)), 1, 30);
    m_thicknessText = std::to_string(m_values.Naca5Thickness).substr(0, 2);
}

// The edits are already in the shared values; OK passes ChooseNacaSection the designation built
// from them.
CommandResult Naca5DialogModel::ok() {
    return ChooseNacaSection(m_section, m_values, designation());
}

// Restoring is needed because every change wrote into the shared values; the box texts are not
// rebuilt.
void Naca5DialogModel::cancel() {
    m_values.Naca5Lift = m_savedLift;
    m_values.Naca5Position = m_savedPosition;
    m_values.Naca5Thickness = m_savedThickness;
    m_cancelled = true;
}

} // namespace ribcraft
