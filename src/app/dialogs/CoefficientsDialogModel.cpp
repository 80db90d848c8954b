// SPDX-License-Identifier: MIT
#include "app/dialogs/CoefficientsDialogModel.h"

#include "app/CoupledDriver.h"

namespace ribcraft {

const std::array<std::string, CoefficientsDialogModel::Count>& CoefficientsDialogModel::captions() {
    static const std::array<std::string, Count> texts = {"Lift Coefficient",          "Drag Coefficient",
                                                         "Moment Coeffieient (L.E.)", "Moment Coeffieient (c/4)",
                                                         "Center of Pressure",        "Angle for Cl = 0"};
    return texts;
}

// The result panel's values, the coupled solution's lift, drag and moment while it is chosen.
CoefficientsDialogModel::CoefficientsDialogModel(const SharedState& state) {
    const ShownCoefficients shown = ResultPanelCoefficients(state);
    values = {shown.lift, shown.drag, state.Texts.CmLeText, shown.cmC4, state.Texts.XcpText, state.Texts.AlphaCl0Text};
}

} // namespace ribcraft
