// SPDX-License-Identifier: MIT
#pragma once
// Rules of the angle-of-attack dialog. The working value AoaDegrees follows
// the typed text, pulled into -20..20, and positions the slider; the text box
// keeps what was typed, and OK applies that text unchanged. The dialog sees
// the angle box and nothing else of the state.

#include <string>
#include <string_view>

#include "app/Commands.h"
#include "app/Revisions.h"
#include "app/dialogs/FieldCheck.h"

namespace ribcraft {

class AngleDialogModel {
public:
    static constexpr int SliderMin = -20;
    static constexpr int SliderMax = 20;

    // Opening: AoaDegrees from the main window's angle box.
    explicit AngleDialogModel(AngleInputs& angle);

    double aoaDegrees() const { return m_aoaDegrees; }
    const std::string& text() const { return m_text; } // Text1
    int sliderPosition() const { return m_slider; }    // Slider1

    void textChanged(std::string_view text);
    void sliderMoved(int position);

    // Angles the solution takes: -90..90 degrees.
    static constexpr double AngleLimit = ribcraft::AngleLimit;
    // The typed angle as OK would take it: refused when it is no number or
    // lies beyond +-90 degrees (field "Angle").
    DialogCheck check() const;
    // The same rule for any angle text (the main window's angle box uses it too).
    static DialogCheck checkAngle(std::string_view text);

    // OK: the angle box takes the typed text as it is (SetAngle, app/Commands.h);
    // the display follows when the command ends (AfterAngleDialog).
    [[nodiscard]] CommandResult ok();
    // Cancel: the angle box is untouched; the command stops.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    AngleInputs& m_angle;
    bool m_cancelled = false;
    double m_aoaDegrees = 0;
    std::string m_text;
    int m_slider = 0;
};

} // namespace ribcraft
