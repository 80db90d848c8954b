// SPDX-License-Identifier: MIT
#pragma once
// The commands a user can give, one typed operation each: choose a section,
// read a coordinate file, set the angle, the flap, the point count, the
// Reynolds number, the options and the mesh, choose a view. Each owns its
// ranges and rules; the window's dialogs and the batch tool's script both
// call these and hold none of their own. An operation changes the inputs
// only (the redraw that follows brings the results up to date) and says in
// its result why it refused a value, or what it pulled into range.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandResult.h"
#include "app/SharedState.h"
#include "app/dialogs/DialogProtocol.h"
#include "app/dialogs/FieldCheck.h"

namespace ribcraft {

// ---- numeric settings by their state names

// What a value outside its range does.
enum class OutOfRange {
    Pulled,  // taken at the nearer end of the range, with a note
    Refused, // refused with a message (a choice among codes, a window limit)
};

struct Setting {
    std::string_view name; // the state's name, as `set NAME VALUE` in a script names it
    NumberRule rule;       // range; refused when not positive where that is asked; counts rounded
    OutOfRange outside = OutOfRange::Pulled;
    // Where the value goes: a real, a whole number, or a rule of its own.
    double SharedState::*real = nullptr;
    int SharedState::*whole = nullptr;
    void (*store)(SharedState&, double) = nullptr;
    // A value below the range is refused even where one above it is pulled (a negative roughness).
    bool refusedBelow = false;
};

// Every numeric setting, in alphabetical order. A new setting is one more
// line here (and its field in its group of the state).
const std::vector<Setting>& Settings();
// The setting of that name; nullptr for none.
const Setting* FindSetting(std::string_view name);
// The range and rule of a setting, for a dialog's box check.
const NumberRule& RuleOf(std::string_view name);

// Sets a numeric setting from a typed text or a value: refused when the text
// is no number, when the value is not positive where that is asked, or lies
// outside the range of a setting that refuses; pulled (the result's warning
// says so) otherwise. Nothing changes when refused.
[[nodiscard]] CommandResult SetValue(SharedState& s, std::string_view name, std::string_view text);
[[nodiscard]] CommandResult SetValue(SharedState& s, std::string_view name, double value);

// The value the setting `name` takes, by the same rule, without storing it:
// `used` receives it (a count comes rounded) unless the result is a failure.
// The operations on one group of the state (the dialogs') store it in their
// group's field.
[[nodiscard]] CommandResult TakeValue(std::string_view name, std::string_view text, double& used);
[[nodiscard]] CommandResult TakeValue(std::string_view name, double value, double& used);

// ---- the commands

// A NACA 4- or 5-digit section by its digits: the section-name box names it,
// the coordinate file read before is left and AirfoilType says which series
// it is. Refused (nothing changes) when the digits are no section the
// program can build.
[[nodiscard]] CommandResult ChooseNacaSection(SectionInputs& section, NacaDialogValues& naca, std::string_view digits);
[[nodiscard]] inline CommandResult ChooseNacaSection(SharedState& s, std::string_view digits) {
    return ChooseNacaSection(s, s, digits);
}

// Reads a coordinate file and solves it (redraw: the front-end's redraw,
// which brings the results up to date and reports its own outcome). A file
// that cannot be read, or whose section the panel method refuses, leaves
// the state as it was (redrawn again) and gives "Error Reading Airfoil Data"
// with the reason on a second line. On success the warning holds the
// reader's notes on the shape.
using Redraw = std::function<CommandResult()>;
[[nodiscard]] CommandResult OpenSectionFile(SharedState& s, const std::string& path, const Redraw& redraw);

// The angle of attack as typed (the angle box and Enter, the angle dialog's
// OK): refused when it is no number or lies beyond +-90 degrees; the display
// follows the box.
inline constexpr double AngleLimit = 90;
[[nodiscard]] CommandResult SetAngle(SharedState& s, std::string_view text);
// The angle box alone (the angle dialog's OK); the display follows when the
// command ends (AfterAngleDialog, app/dialogs/DialogProtocol.h).
[[nodiscard]] CommandResult SetAngle(AngleInputs& angle, std::string_view text);

// The flap: length in % chord (0..50) and deflection in degrees (-30..30) as
// typed; a value outside is pulled to the nearer end (noted), and the
// displays show the texts used. pi as the command writes it.
inline constexpr int FlapLengthMin = 0, FlapLengthMax = 50;
inline constexpr int FlapDeflectionMin = -30, FlapDeflectionMax = 30;
[[nodiscard]] CommandResult SetFlap(SharedState& s, std::string_view lengthText, std::string_view deflectionText,
                                    double pi = FlapPiMenu);
// The flap dialog's values and the main window's flap displays (the flap
// dialog's OK); FlapAngleRad and HingeFraction follow when the command ends
// (AfterFlapDialog, app/dialogs/DialogProtocol.h).
[[nodiscard]] CommandResult SetFlap(FlapDialogValues& flap, PanelTexts& displays, std::string_view lengthText,
                                    std::string_view deflectionText);

// The number of points about the section (setting PointCount, 20..340; the
// surfaces get half each, rounded half to even).
inline constexpr int MinPointCount = 20, MaxPointCount = 340;
[[nodiscard]] CommandResult SetPointCount(PointsInputs& points, std::string_view text);

// The Reynolds number (setting re, 1000..1e9).
inline constexpr double MinRe = 1000, MaxRe = 1e9;
[[nodiscard]] inline CommandResult SetReynolds(SharedState& s, std::string_view text) {
    return SetValue(s, "re", text);
}

// Points across the boundary layer's grid (setting BlPoints): what the
// solver's arrays hold.
inline constexpr int MinBlPoints = 2, MaxBlPoints = cap::BlProfilePoints - 1;

// The user mesh of the mesh view (settings MeshX 5..200, MeshY 2..100,
// OuterRadius from 2 chords, GridCluster 1..e^0.1): each value as SetValue
// takes it; nothing changes when one is refused.
struct MeshTexts {
    std::string MeshX, MeshY, OuterRadius; // as typed
    double GridCluster = 1;
};
inline constexpr int MinPointsAround = 5, MaxPointsAround = cap::MeshI;
inline constexpr int MinPointsRadial = 2, MaxPointsRadial = cap::MeshJ;
inline constexpr double MinRadius = 2;
[[nodiscard]] CommandResult SetMesh(MeshInputs& mesh, const MeshTexts& texts);

// The colours of the two surfaces' curves, palette numbers 0..15 (the options
// dialog's OK): refused, nothing changed, when one is outside the palette.
[[nodiscard]] CommandResult SetSurfaceColors(ViewSettings& view, int upper, int lower);

// The size of a picture in pixels (16..8000 each way; 1200 x 800 unless given).
struct PictureSize {
    int width = 1200, height = 800;
};
Result<PictureSize> PictureSizeOf(std::string_view width, std::string_view height);

// A view and its sub-view (XChoice of the airfoil view, BlDisplayOpt of the
// boundary-layer view, PolarView of the polar view; ignored for the others).
void ChooseView(SharedState& s, int vflag, int sub = 0);
// "Reset Polar": the stored polars are forgotten and the polar view shown.
void ResetPolars(SharedState& s);

// The outcome of a series of settings (a dialog's OK): the first failure
// and every note. Run the series on a copy and keep it only when none failed.
class CommandSeries {
public:
    void add(const CommandResult& r);
    // The setting `name` as TakeValue takes it, stored in `field` (a field of
    // a group copy); nothing happens once the series has failed.
    template <typename Field, typename Value> void take(std::string_view name, const Value& value, Field& field) {
        if (failed()) return;
        double used = 0;
        const CommandResult r = TakeValue(name, value, used);
        if (r.ok()) field = static_cast<Field>(used);
        add(r);
    }
    bool failed() const { return !m_result.ok(); }
    [[nodiscard]] CommandResult result() const { return m_result; }

private:
    CommandResult m_result;
};

} // namespace ribcraft
