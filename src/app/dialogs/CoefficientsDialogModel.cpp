// SPDX-License-Identifier: MIT
#include "app/dialogs/CoefficientsDialogModel.h"

namespace ribcraft {

// The captions are built once in a function-local static, so every dialog shares one array and the
// returned reference stays valid for the rest of the program.
const std::array<std::string, CoefficientsDialogModel::Count>& CoefficientsDialogModel::captions() {
    static const std::array<std::string, Count> texts = {"Lift Coefficient",          "Drag Coefficient",
                                                         "Moment Coeffieient (L.E.)", "Moment Coeffieient (c/4)",
                                                         "Center of Pressure",        "Angle for Cl = 0"};
    return texts;
}

// The values array holds copies of the panel texts in the same order as captions(), so values[i]
// is the text shown beside captions()[i].
CoefficientsDialogModel::CoefficientsDialogModel(const PanelTexts& texts)
    : values{texts.LiftText, texts.DragText, texts.CmLeText, texts.CmC4Text, texts.XcpText, texts.AlphaCl0Text} {}

} // namespace ribcraft
