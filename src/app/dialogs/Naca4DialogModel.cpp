// SPDX-License-Identifier: MIT
#include "app/dialogs/Naca4DialogModel.h"

#include <algorithm>

#include "app/dialogs/DialogText.h"

namespace ribcraft {

// The digits are joined as text, so camber 4, position 4 and thickness 15 give "4415". A thickness
// of 10..30 adds its two digits with no padding.
std::string Naca4Designation(int camber, int position, int thickness) {
    std::string digits = std::to_string(camber) + std::to_string(position);
    if (thickness < 10) digits += '0';
    return digits + std::to_string(thickness);
}

// The saved copy is taken from the shared values before any edit; rewriteTexts then fills the
// three boxes from them.
Naca4DialogModel::Naca4DialogModel(NacaDialogValues& values, SectionInputs& section)
    : m_values(values), m_section(section), m_savedCamber(values.Naca4Camber), m_savedPosition(values.Naca4Position),
      m_savedThickness(values.Naca4Thickness) {
    rewriteTexts();
}

std::string Naca4DialogModel::designation() const {
    return Naca4Designation(m_values.Naca4Camber, m_values.Naca4Position, m_values.Naca4Thickness);
}

// All three boxes are rebuilt from the values, because a camber step can also move the position
// through afterCamberChange.
void Naca4DialogModel::rewriteTexts() {
    m_thicknessText = std::to_string(m_values.Naca4Thickness);
    m_positionText = std::to_string(m_values.Naca4Position);
    m_camberText = std::to_string(m_values.Naca4Camber);
}

// A cambered section needs a position of maximum camber of at least 1.
void Naca4DialogModel::afterCamberChange() {
    if (m_values.Naca4Camber > 0 && m_values.Naca4Position == 0) m_values.Naca4Position = 1;
}

// A camber of 0 steps down to 9; afterCamberChange then lifts a position of 0 to 1.
void Naca4DialogModel::camberDown() {
    int& m = m_values.Naca4Camber;
    if (--m < 0) m = 9;
    afterCamberChange();
    rewriteTexts();
}

// A camber of 9 wraps to 0; a camber of 0 leaves the position as it is, so a position of 1 or more
// stays.
void Naca4DialogModel::camberUp() {
    int& m = m_values.Naca4Camber;
    if (++m > 9) m = 0;
    afterCamberChange();
    rewriteTexts();
}

// The wrap floor depends on camber. With camber 2 and position 1, a step down gives 0, which is
// below the floor of 1, so it wraps to 9; with camber 0 the position may reach 0 before wrapping.
void Naca4DialogModel::positionDown() {
    int& p = m_values.Naca4Position;
    const int lowest = m_values.Naca4Camber > 0 ? 1 : 0;
    if (--p < lowest) p = 9;
    rewriteTexts();
}

// Stepping up from 9 wraps to the lowest allowed position: 1 with camber, 0 without.
void Naca4DialogModel::positionUp() {
    int& p = m_values.Naca4Position;
    if (++p > 9) p = m_values.Naca4Camber > 0 ? 1 : 0;
    rewriteTexts();
}

// Thickness wraps within 1..30: 1 steps down to 30 and 30 steps up to 1.
void Naca4DialogModel::thicknessDown() {
    int& t = m_values.Naca4Thickness;
    if (--t < 1) t = 30;
    rewriteTexts();
}

void Naca4DialogModel::thicknessUp() {
    int& t = m_values.Naca4Thickness;
    if (++t > 30) t = 1;
    rewriteTexts();
}

// Only a lower bound of 0 applies here. When the camber becomes positive while the position is 0,
// the position and its box are set to 1 as well; the thickness box is untouched.
void Naca4DialogModel::camberTextChanged(std::string_view text) {
    m_values.Naca4Camber = std::max(0, RoundHalfEven(LeadingValue(text, 1)));
    if (m_values.Naca4Camber > 0 && m_values.Naca4Position == 0) {
        m_values.Naca4Position = 1;
        m_positionText = "1";
    }
    m_camberText = std::to_string(m_values.Naca4Camber);
}

// A zero position under a positive camber is raised to 1, so typing "0" with camber 2 leaves the
// box showing "1".
void Naca4DialogModel::positionTextChanged(std::string_view text) {
    m_values.Naca4Position = std::max(0, RoundHalfEven(LeadingValue(text, 1)));
    if (m_values.Naca4Camber > 0 && m_values.Naca4Position == 0) m_values.Naca4Position = 1;
    m_positionText = std::to_string(m_values.Naca4Position);
}

// The typed thickness is clamped into 1..30: a leading value of 45 gives 30, and 0 gives 1.
void Naca4DialogModel::thicknessTextChanged(std::string_view text) {
    m_values.Naca4Thickness = std::clamp(RoundHalfEven(LeadingValue(text, 2)), 1, 30);
    m_thicknessText = std::to_string(m_values.Naca4Thickness).substr(0, 2);
}

// The edits are already in the shared values, so OK only hands ChooseNacaSection the designation
// built from them.
CommandResult Naca4DialogModel::ok() {
    return ChooseNacaSection(m_section, m_values, designation());
}

// Restoring is needed because every spin and typed change wrote straight into the shared values;
// the box texts are left as they are.
void Naca4DialogModel::cancel() {
    m_values.Naca4Camber = m_savedCamber;
    m_values.Naca4Position = m_savedPosition;
    m_values.Naca4Thickness = m_savedThickness;
    m_cancelled = true;
}

} // namespace ribcraft
