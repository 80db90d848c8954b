// SPDX-License-Identifier: MIT
#include "app/dialogs/BoundaryLayerOptionsModel.h"

#include <algorithm>
#include <cmath>

#include "app/dialogs/DialogText.h"
#include "app/dialogs/OptionsDialogModel.h"
#include "base/ViewCodes.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

std::vector<std::string> numberList(int first, int last, int step) {
    std::vector<std::string> list;
    for (int v = first; v <= last; v += step)
        list.push_back(std::to_string(v));
    return list;
}

// The dialog offers the velocity profiles and the thickness of either surface,
// not the friction graphs.
bool offeredDisplay(int option) {
    return option >= BlSubView::UpperProfiles && option <= BlSubView::LowerThickness;
}

} // namespace

BoundaryLayerOptionsModel::BoundaryLayerOptionsModel(SharedState& state) : m_state(state) {
    reText = DecimalText(state.re);
    transitionModel = state.BlOptions;
    roughnessText = DecimalText(state.BlRough);
    displayBlasius = state.DisplayBlasius == 1;
    profileCountText = std::to_string(state.BlVelView);
    pointCountText = std::to_string(state.PointCount);
    blPointsText = std::to_string(state.BlPoints);
    gridHeightText = DecimalText(state.BlLimit);
    maxCdText = DecimalText(state.MaxCdSetting);
    flowSeparationModel = state.FlowSeperationModel == 1 ? 1 : 0;
    displayOption = offeredDisplay(state.BlDisplayOpt) ? state.BlDisplayOpt : 0;
    polarSolution = state.PolarSolution == 2 ? 2 : 1;
    coupled = state.Viscous == 1;
    ncritText = DecimalText(state.Ncrit);
    tripUpperText = DecimalText(state.TripUpper);
    tripLowerText = DecimalText(state.TripLower);
}

std::vector<std::string> BoundaryLayerOptionsModel::profileCountList() {
    return numberList(2, 40, 2);
}
std::vector<std::string> BoundaryLayerOptionsModel::pointCountList() {
    return numberList(40, 340, 20);
}
std::vector<std::string> BoundaryLayerOptionsModel::blPointsList() {
    return numberList(16, 64, 8);
}
std::vector<std::string> BoundaryLayerOptionsModel::gridHeightList() {
    return numberList(10, 100, 10);
}
std::vector<std::string> BoundaryLayerOptionsModel::maxCdList() {
    return numberList(16, 96, 8);
}

DialogCheck BoundaryLayerOptionsModel::check() const {
    DialogCheck c;
    CheckNumber(c, "re", "Reynolds Number", reText, RuleOf("re"));
    if (const auto rough = TypedNumber(roughnessText); rough && *rough < 0)
        c.refuse("BlRough", "Wall roughness must not be negative (0 gives natural transition).");
    CheckNumber(c, "BlRough", "Wall roughness", roughnessText, RuleOf("BlRough"));
    CheckNumber(c, "BlVelView", "Number of Profiles to Display", profileCountText, RuleOf("BlVelView"));
    CheckNumber(c, "PointCount", "No. of Points about Airfoil", pointCountText, RuleOf("PointCount"));
    CheckNumber(c, "BlPoints", "No. of Points in BLayer", blPointsText, RuleOf("BlPoints"));
    CheckNumber(c, "BlLimit", "Grid Height", gridHeightText, RuleOf("BlLimit"));
    CheckNumber(c, "MaxCdSetting", "Maximum Cd Setting", maxCdText, RuleOf("MaxCdSetting"));
    CheckNumber(c, "Ncrit", "Ncrit", ncritText, RuleOf("Ncrit"));
    CheckNumber(c, "TripUpper", "Trip, upper surface", tripUpperText, RuleOf("TripUpper"));
    CheckNumber(c, "TripLower", "Trip, lower surface", tripLowerText, RuleOf("TripLower"));
    return c;
}

CommandResult BoundaryLayerOptionsModel::ok() {
    SharedState next = m_state;
    CommandSeries all;
    all.add(SetValue(next, "re", reText));
    if (transitionModel >= 1 && transitionModel <= 3) all.add(SetValue(next, "BlOptions", transitionModel));
    all.add(SetValue(next, "BlRough", roughnessText));
    all.add(SetValue(next, "DisplayBlasius", displayBlasius ? 1 : 0));
    all.add(SetValue(next, "BlVelView", profileCountText));
    all.add(SetValue(next, "PointCount", pointCountText));
    all.add(SetValue(next, "BlPoints", blPointsText));
    all.add(SetValue(next, "BlLimit", gridHeightText));
    all.add(SetValue(next, "MaxCdSetting", maxCdText));
    all.add(SetValue(next, "FlowSeperationModel", flowSeparationModel == 1 ? 1 : 0));
    if (offeredDisplay(displayOption)) all.add(SetValue(next, "BlDisplayOpt", displayOption));
    all.add(SetValue(next, "PolarSolution", polarSolution == 2 ? 2 : 1));
    all.add(SetValue(next, "Viscous", coupled ? 1 : 0));
    all.add(SetValue(next, "Ncrit", ncritText));
    all.add(SetValue(next, "TripUpper", tripUpperText));
    all.add(SetValue(next, "TripLower", tripLowerText));
    if (!all.failed()) m_state = std::move(next);
    return all.result();
}

void BoundaryLayerOptionsModel::cancel() {
    m_state.DialogCancelled = 1;
}

} // namespace ribcraft
