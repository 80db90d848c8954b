// SPDX-License-Identifier: MIT
#pragma once
// Rules of the "Boundary Layer Options" dialog: the Reynolds number, the
// transition model, the numerical settings of the boundary-layer solver, the
// polar settings and the boundary-layer view. Opening loads every field from
// the state; OK stores them through the settings' own rules (app/Commands.h:
// each value pulled into the range a solution needs); Cancel changes nothing.
// The dialog sees the groups of the state it shows (BoundaryLayerDialogGroups)
// and nothing else.

#include <string>
#include <vector>

#include "app/Commands.h"
#include "app/SharedState.h"
#include "app/dialogs/FieldCheck.h"

namespace ribcraft {

// The groups of the state the dialog shows: the Reynolds number, the
// boundary-layer solver's options, the point count, the drag options, the
// coupled solution's settings, and the view settings of the boundary-layer
// and polar views (the Blasius profile, the number of profiles, the Cd axis,
// the boundary-layer view).
struct BoundaryLayerDialogGroups {
    ReynoldsInputs& reynolds;
    BlOptionsInputs& boundaryLayer;
    PointsInputs& points;
    DragOptionsInputs& drag;
    ViscousInputs& viscous;
    ViewSettings& view;
};
BoundaryLayerDialogGroups BoundaryLayerDialogGroupsOf(SharedState& state);

class BoundaryLayerOptionsModel {
public:
    static constexpr double MinRe = ribcraft::MinRe;
    static constexpr double MaxRe = ribcraft::MaxRe;
    static constexpr int MinBlPoints = ribcraft::MinBlPoints;
    static constexpr int MaxBlPoints = ribcraft::MaxBlPoints;

    explicit BoundaryLayerOptionsModel(const BoundaryLayerDialogGroups& groups);

    // The five lists, filled when the dialog loads.
    static std::vector<std::string> profileCountList(); // "2" .. "40" step 2
    static std::vector<std::string> pointCountList();   // "40" .. "340" step 20
    static std::vector<std::string> blPointsList();     // "16" .. "64" step 8
    static std::vector<std::string> gridHeightList();   // "10" .. "100" step 10
    static std::vector<std::string> maxCdList();        // "16" .. "96" step 8

    // Tab "Reynolds Number"
    std::string reText;
    int transitionModel = 3; // BlOptions: 1 always laminar, 2 on laminar separation, 3 natural/artificial
    std::string roughnessText;
    bool displayBlasius = true;
    // Tab "Numerical Setting"
    std::string profileCountText; // BlVelView
    std::string pointCountText;   // PointCount
    std::string blPointsText;     // BlPoints
    std::string gridHeightText;   // BlLimit
    // Tab "Polar Computation"
    std::string maxCdText;       // MaxCdSetting
    int flowSeparationModel = 0; // 1 "Employ Simple Flow Seperation Model", 0 "No Flow Seperation Model"
    int displayOption = 1;       // BlDisplayOpt, profiles or thickness; 0 = none of the four chosen (the view is kept)
    int polarSolution = 1;       // 2 "Direct Solution of Momentum Equations", 1 "Solution due to E. Truckenbrodt"
    // The further method "Coupled Viscous-Inviscid Solution" (Viscous) and its
    // settings: Ncrit and the trip positions (x/c, 1 = free transition).
    bool coupled = false;
    std::string ncritText, tripUpperText, tripLowerText;

    // The typed values as OK would take them: text where a number belongs, a
    // Reynolds number, count or height of zero or less and a negative
    // roughness are refused; the others are pulled into their ranges with a
    // note. Field names are the state's names (re, BlRough, BlVelView,
    // PointCount, BlPoints, BlLimit, MaxCdSetting, Ncrit, TripUpper, TripLower).
    DialogCheck check() const;

    // OK: every value as SetValue (app/Commands.h) takes it; nothing changes
    // when one is refused.
    [[nodiscard]] CommandResult ok();
    // Cancel: nothing changes; the command stops.
    void cancel() { m_cancelled = true; }
    bool cancelled() const { return m_cancelled; }

private:
    BoundaryLayerDialogGroups m_groups;
    bool m_cancelled = false;
};

} // namespace ribcraft
