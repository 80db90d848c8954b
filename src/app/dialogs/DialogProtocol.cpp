// SPDX-License-Identifier: MIT
#include "app/dialogs/DialogProtocol.h"

namespace ribcraft {

std::string AngleDisplayFor(std::string_view angleText) {
    std::string display(angleText);
    display += " Deg.";
    return display;
}

void AfterNacaAccepted(SectionInputs& section) {
    section.RawAirfoilFlag = 0;
}

void AfterAngleDialog(SharedState& state, bool accepted) {
    // A cancelled dialog solves nothing: the display keeps the angle of the
    // solution shown, even when the box holds an angle typed without Enter.
    if (!accepted && state.Inputs.PanelMadeFrom.Made)
        state.Texts.AngleDisplay = state.Inputs.PanelMadeFrom.AngleDisplay;
    else
        state.Texts.AngleDisplay = AngleDisplayFor(state.AngleText);
}

void AfterFlapDialog(SharedState& state, double pi) {
    state.FlapAngleRad = static_cast<float>(state.FlapDeflection / 180.0 * pi);
    state.HingeFraction = static_cast<float>((100.0 - state.FlapLength) / 100.0);
}

} // namespace ribcraft
