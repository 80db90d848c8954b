// SPDX-License-Identifier: MIT
#pragma once
// Rules of the NACA 5-digit dialog: design-lift digit L (0..9, stops at its
// ends), camber position PQ (10, 20, .. 50, wraps) and thickness TT (1..30,
// wraps). Same shape as the 4-digit dialog, and it sees the same groups of
// the state.

#include <string>
#include <string_view>

#include "app/Commands.h"
#include "app/SharedState.h"

namespace ribcraft {

// "23012" from L = 2, PQ = 30, TT = 12; TT below 10 gets a leading "0".
std::string Naca5Designation(int lift, int position, int thickness);

class Naca5DialogModel {
public:
    Naca5DialogModel(NacaDialogValues& values, SectionInputs& section);

    int lift() const { return m_values.Naca5Lift; }
    int position() const { return m_values.Naca5Position; }
    int thickness() const { return m_values.Naca5Thickness; }
    const std::string& liftText() const { return m_liftText; }           // Text1
    const std::string& positionText() const { return m_positionText; }   // Text2
    const std::string& thicknessText() const { return m_thicknessText; } // Text3
    std::string designation() const;
    std::string caption() const { return "NACA " + designation(); }

    void liftDown();
    void liftUp();
    void positionDown();
    void positionUp();
    void thicknessDown();
    void thicknessUp();

    void liftTextChanged(std::string_view text);
    void positionTextChanged(std::string_view text);
    void thicknessTextChanged(std::string_view text);

    // OK: the section of the digits, as ChooseNacaSection (app/Commands.h) takes it.
    [[nodiscard]] CommandResult ok();
    // Cancel: the values at opening come back; the command stops.
    void cancel();
    bool cancelled() const { return m_cancelled; }

private:
    void rewriteTexts();

    NacaDialogValues& m_values;
    SectionInputs& m_section;
    bool m_cancelled = false;
    int m_savedLift, m_savedPosition, m_savedThickness;
    std::string m_liftText, m_positionText, m_thicknessText;
};

} // namespace ribcraft
