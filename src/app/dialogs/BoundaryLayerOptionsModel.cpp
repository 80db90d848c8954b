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

// Gives the decimal strings from first to last inclusive, one per step; (2, 40, 2) gives "2", "4",
// …, "40", twenty entries, and first above last gives an empty list.
std::vector<std::string> numberList(int first, int last, int step) {
    std::vector<std::string> list;
    for (int v = first; v <= last; v += step)
        list.push_back(std::to_string(v));
    return list;
}

// The dialog offers the velocity profiles and the thickness of either surface,
// not the friction graphs.
bool offeredDisplay(int option) {
    // Any code lying between these two BlSubView codes counts as offered.
    return option >= BlSubView::UpperProfiles && option <= BlSubView::LowerThickness;
}

} // namespace

// Each of the six groups is drawn from the same SharedState.
BoundaryLayerDialogGroups BoundaryLayerDialogGroupsOf(SharedState& state) {
    return {state, state, state, state, state, state};
}

BoundaryLayerOptionsModel::BoundaryLayerOptionsModel(const BoundaryLayerDialogGroups& groups) : m_groups(groups) {
    const BlOptionsInputs& bl = groups.boundaryLayer;
    const ViewSettings& view = groups.view;
    // Number fields open as decimal text of the stored values; the choices below are normalised to
    // what the dialog can show.
    reText = DecimalText(groups.reynolds.re);
    transitionModel = bl.BlOptions;
    roughnessText = DecimalText(bl.BlRough);
    displayBlasius = view.DisplayBlasius == 1;
    profileCountText = std::to_string(view.BlVelView);
    pointCountText = std::to_string(groups.points.PointCount);
    blPointsText = std::to_string(bl.BlPoints);
    gridHeightText = DecimalText(bl.BlLimit);
    maxCdText = DecimalText(view.MaxCdSetting);
    // Any stored value but 1 shows as 0; likewise PolarSolution below shows 1 for anything but 2.
    flowSeparationModel = groups.drag.FlowSeperationModel == 1 ? 1 : 0;
    // A display code the dialog does not offer shows as 0.
    displayOption = offeredDisplay(view.BlDisplayOpt) ? view.BlDisplayOpt : 0;
    polarSolution = groups.drag.PolarSolution == 2 ? 2 : 1;
    coupled = groups.viscous.Viscous == 1;
    ncritText = DecimalText(groups.viscous.Ncrit);
    tripUpperText = DecimalText(groups.viscous.TripUpper);
    tripLowerText = DecimalText(groups.viscous.TripLower);
}

std::vector<std::string> BoundaryLayerOptionsModel::profileCountList() {
    return numberList(2, 40, 2);
}
// 40 to 340 by 20: sixteen entries.
std::vector<std::string> BoundaryLayerOptionsModel::pointCountList() {
    return numberList(40, 340, 20);
}
// 16 to 64 by 8: seven entries.
std::vector<std::string> BoundaryLayerOptionsModel::blPointsList() {
    return numberList(16, 64, 8);
}
// 10 to 100 by 10: ten entries.
std::vector<std::string> BoundaryLayerOptionsModel::gridHeightList() {
    return numberList(10, 100, 10);
}
// 16 to 96 by 8: eleven entries.
std::vector<std::string> BoundaryLayerOptionsModel::maxCdList() {
    return numberList(16, 96, 8);
}

DialogCheck BoundaryLayerOptionsModel::check() const {
    DialogCheck c;
    CheckNumber(c, "re", "Reynolds Number", reText, RuleOf("re"));
    // Text that is no number skips this test and is left to CheckNumber. A negative number is
    // refused here with its own message, and CheckNumber's range rule still runs after it.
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
    // Every value goes to a copy of its group; the groups change only when none is refused.
    ReynoldsInputs reynolds = m_groups.reynolds;
    BlOptionsInputs bl = m_groups.boundaryLayer;
    PointsInputs points = m_groups.points;
    DragOptionsInputs drag = m_groups.drag;
    ViscousInputs viscous = m_groups.viscous;
    ViewSettings view = m_groups.view;
    CommandSeries all;
    all.take("re", reText, reynolds.re);
    // A model outside 1..3 is not refused; the stored BlOptions is kept.
    if (transitionModel >= 1 && transitionModel <= 3) all.take("BlOptions", transitionModel, bl.BlOptions);
    all.take("BlRough", roughnessText, bl.BlRough);
    all.take("DisplayBlasius", displayBlasius ? 1 : 0, view.DisplayBlasius);
    all.take("BlVelView", profileCountText, view.BlVelView);
    // SetPointCount runs only when nothing before it was refused, and it changes only the copy.
    if (!all.failed()) all.add(SetPointCount(points, pointCountText));
    all.take("BlPoints", blPointsText, bl.BlPoints);
    all.take("BlLimit", gridHeightText, bl.BlLimit);
    all.take("MaxCdSetting", maxCdText, view.MaxCdSetting);
    all.take("FlowSeperationModel", flowSeparationModel == 1 ? 1 : 0, drag.FlowSeperationModel);
    // A display option the dialog does not offer leaves the stored one in place.
    if (offeredDisplay(displayOption)) all.take("BlDisplayOpt", displayOption, view.BlDisplayOpt);
    all.take("PolarSolution", polarSolution == 2 ? 2 : 1, drag.PolarSolution);
    all.take("Viscous", coupled ? 1 : 0, viscous.Viscous);
    all.take("Ncrit", ncritText, viscous.Ncrit);
    all.take("TripUpper", tripUpperText, viscous.TripUpper);
    all.take("TripLower", tripLowerText, viscous.TripLower);
    if (!all.failed()) {
        m_groups.reynolds = reynolds;
        m_groups.boundaryLayer = bl;
        m_groups.points = points;
        m_groups.drag = drag;
        m_groups.viscous = viscous;
        m_groups.view = view;
    }
    // The series' result is returned whether or not the groups were written.
    return all.result();
}

} // namespace ribcraft
