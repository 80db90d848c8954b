// SPDX-License-Identifier: MIT
#include "app/Commands.h"

#include <algorithm>
#include <cmath>

#include "app/CoupledDriver.h"
#include "app/FileCommands.h"
#include "app/Kernels.h"
#include "app/PanelDriver.h"
#include "app/dialogs/DialogText.h"
#include "base/ViewCodes.h"
#include "io/AirfoilReader.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// A number for a message (0.5, -0.25, 1e+300: never hundreds of digits).
std::string numberText(double v) {
    return MessageNumber(v);
}

// The note for a value pulled into its range.
std::string pulledNote(std::string_view what, double asked, double low, double high) {
    // The used value is the clamped one: asking 500 of a setting ranged 1000 to 1e9 gives a note
    // naming 500 as asked and 1000 as used.
    return std::string(what) + " " + numberText(asked) + " is out of range (" + numberText(low) + " to " +
           numberText(high) + "): " + numberText(std::clamp(asked, low, high)) + " is used";
}

// Each surface gets half the points, rounded half to even.
void storePointCount(PointsInputs& points, double count) {
    // The stored count is always twice the per-surface count, so it is even and may differ from
    // the value given: 21 halves to 10.5, rounds to 10 and stores 20, while 23 halves to 11.5,
    // rounds to 12 and stores 24.
    points.SurfacePoints = RoundHalfEven(count / 2.0);
    points.PointCount = 2 * points.SurfacePoints;
}

void storePointCount(SharedState& s, double count) {
    // The table holds a plain function taking the whole state; this overload has that shape and
    // passes the state on as its PointsInputs base.
    storePointCount(static_cast<PointsInputs&>(s), count);
}

// Qinf, the dynamic pressure 0.5 rho V^2, is recomputed whenever either factor changes: RhoInf
// 1.225 with VInf 10 gives 61.25. A plain field pointer would leave Qinf behind, so VInf and
// RhoInf both use a store rule.
void storeVInf(SharedState& s, double v) {
    s.VInf = v;
    s.Qinf = 0.5 * s.RhoInf * s.VInf * s.VInf;
}

void storeRhoInf(SharedState& s, double rho) {
    s.RhoInf = rho;
    s.Qinf = 0.5 * s.RhoInf * s.VInf * s.VInf;
}

using S = SharedState;

// A count or an amount: a value outside the range is pulled into it; zero or less is refused.
Setting counted(std::string_view name, int S::*field, int lo, int hi) {
    // The rule reads lo, hi, positive, whole: a count must be positive and whole, and it goes to
    // an int field, which makes TakeValue round it half to even.
    return {name, {double(lo), double(hi), true, true}, OutOfRange::Pulled, nullptr, field};
}
// positive defaults to true, so zero and negatives are refused before any pulling.
Setting amount(std::string_view name, double S::*field, double lo, double hi, bool positive = true) {
    return {name, {lo, hi, positive, false}, OutOfRange::Pulled, field};
}
// A code among a few (a transition model, a sub-view): anything else is refused.
Setting choice(std::string_view name, int S::*field, int lo, int hi) {
    return {name, {double(lo), double(hi), false, true}, OutOfRange::Refused, nullptr, field};
}
// A limit of a view window or a free-stream value: refused outside its range.
Setting bounded(std::string_view name, double S::*field, double lo, double hi) {
    return {name, {lo, hi, false, false}, OutOfRange::Refused, field};
}

bool isContourLimit(std::string_view name) {
    return name == "ContMinX" || name == "ContMaxX" || name == "ContMinY" || name == "ContMaxY";
}

// The contour plot maps its window onto the picture: a window of no width or
// height has no picture, and one whose ends are swapped would draw the field mirrored.
bool spoilsContourWindow(const SharedState& s, std::string_view name, double value) {
    // The proposed value replaces the stored value of the end being set, and the other end keeps
    // its stored value. The pair must keep its least end below its greatest. With ContMinX 0 and
    // ContMaxX 1, setting ContMaxX to 0 gives a = b = 0 and spoils the window. Setting a Y limit
    // leaves the X pair untested.
    const auto bad = [&](std::string_view low, std::string_view high, double lo, double hi) {
        const double a = name == low ? value : lo, b = name == high ? value : hi;
        return (name == low || name == high) && !(a < b);
    };
    return bad("ContMinX", "ContMaxX", s.ContMinX, s.ContMaxX) || bad("ContMinY", "ContMaxY", s.ContMinY, s.ContMaxY);
}

// A flap value as typed, pulled to the nearer end of lo..hi (the box then
// shows that end); false when the text is no number.
bool flapValue(std::string_view text, int lo, int hi, const char* what, double& value, std::string& shown,
               std::string& notes) {
    // A value in range keeps its typed text for the display, and only a pulled value is shown as
    // the integer end. A length of 60 becomes 50, shown as 50, with a note. A length of 12.5 stays
    // as typed.
    const std::optional<double> typed = TypedNumber(text);
    if (!typed) return false;
    value = *typed;
    shown = text;
    if (value < lo || value > hi) {
        notes += (notes.empty() ? "" : "\n") + pulledNote(what, value, lo, hi);
        value = value < lo ? lo : hi;
        shown = std::to_string(int(value));
    }
    return true;
}

} // namespace

const std::vector<Setting>& Settings() {
    // The table is built once, on the first call, and kept, so pointers from FindSetting stay
    // valid. BlRough refuses only values below 0 and pulls those above 1e6. PointCount has no int
    // field, so TakeValue does not round it and storePointCount halves it. RhoInf's lower end of
    // 1e-6 keeps out zero density.
    static const std::vector<Setting> table = {
        choice("BlDisplayOpt", &S::BlDisplayOpt, BlSubView::UpperProfiles, BlSubView::LowerFriction),
        amount("BlLimit", &S::BlLimit, 1, 1000),
        choice("BlOptions", &S::BlOptions, 1, 3),
        counted("BlPoints", &S::BlPoints, MinBlPoints, MaxBlPoints),
        {"BlRough", {0, 1e6, false, false}, OutOfRange::Pulled, &S::BlRough, nullptr, nullptr, true},
        counted("BlVelView", &S::BlVelView, 1, cap::BlStations),
        bounded("ContMaxX", &S::ContMaxX, -100, 100),
        bounded("ContMaxY", &S::ContMaxY, -100, 100),
        bounded("ContMinX", &S::ContMinX, -100, 100),
        bounded("ContMinY", &S::ContMinY, -100, 100),
        choice("DisplayBlasius", &S::DisplayBlasius, 0, 1),
        choice("FlowSeperationModel", &S::FlowSeperationModel, 0, 1),
        // The mesh dialog's slider: exp(position / 1000) for positions 0..100.
        amount("GridCluster", &S::GridCluster, 1, std::exp(0.1)),
        amount("MaxCdSetting", &S::MaxCdSetting, 1, 1000),
        bounded("MeshMax", &S::MeshMax, -100, 100),
        bounded("MeshMaxY", &S::MeshMaxY, -100, 100),
        bounded("MeshMin", &S::MeshMin, -100, 100),
        bounded("MeshMinY", &S::MeshMinY, -100, 100),
        counted("MeshX", &S::MeshX, MinPointsAround, MaxPointsAround),
        counted("MeshY", &S::MeshY, MinPointsRadial, MaxPointsRadial),
        // The coupled solution's amplification exponent of free transition.
        amount("Ncrit", &S::Ncrit, MinNcrit, MaxNcrit),
        // At least two chords, so that the circle clears the section.
        amount("OuterRadius", &S::OuterRadius, MinRadius, 1e6),
        {"Pinf", {0, 1e9, false, false}, OutOfRange::Refused, &S::Pinf},
        // The outline must stay within its arrays and have enough points for a solution.
        {"PointCount",
         {MinPointCount, MaxPointCount, true, false},
         OutOfRange::Pulled,
         nullptr,
         nullptr,
         static_cast<void (*)(SharedState&, double)>(storePointCount)},
        bounded("PointRadius", &S::PointRadius, 0, 1),
        choice("PolarSolution", &S::PolarSolution, 1, 2),
        {"RhoInf", {1e-6, 1e4, false, false}, OutOfRange::Refused, nullptr, nullptr, storeRhoInf},
        // Forced transition of the coupled solution, x/c of each surface (1: free).
        amount("TripLower", &S::TripLower, MinTrip, MaxTrip),
        amount("TripUpper", &S::TripUpper, MinTrip, MaxTrip),
        {"VInf", {0, 1e5, false, false}, OutOfRange::Refused, nullptr, nullptr, storeVInf},
        // 1: the coupled viscous-inviscid solution in place of the described methods.
        choice("Viscous", &S::Viscous, 0, 1),
        choice("XChoice", &S::XChoice, AirfoilSubView::VelocityDistribution, AirfoilSubView::BoundaryLayer),
        amount("re", &S::re, MinRe, MaxRe),
    };
    return table;
}

const Setting* FindSetting(std::string_view name) {
    // The match is exact and case-sensitive. If a name were repeated, only its first entry could
    // be found.
    for (const Setting& s : Settings())
        if (s.name == name) return &s;
    return nullptr;
}

const NumberRule& RuleOf(std::string_view name) {
    static const NumberRule none{};
    const Setting* s = FindSetting(name);
    return s ? s->rule : none;
}

CommandResult SetValue(SharedState& s, std::string_view name, std::string_view text) {
    // The name is checked before the text, so an unknown setting is reported as such even when its
    // text is no number.
    if (!FindSetting(name)) return CommandResult::failure("unknown setting: " + std::string(name));
    const std::optional<double> value = TypedNumber(text);
    if (!value) return CommandResult::failure(std::string(name) + " takes a number: " + std::string(text));
    return SetValue(s, name, *value);
}

CommandResult SetValue(SharedState& s, std::string_view name, double value) {
    // TakeValue and the contour check both run before anything is written, so a refused value
    // leaves the state untouched. A pulled value's warning travels on in r.
    double used = 0;
    CommandResult r = TakeValue(name, value, used);
    if (!r.ok()) return r;
    const Setting& setting = *FindSetting(name);
    if (isContourLimit(name) && spoilsContourWindow(s, name, used))
        return CommandResult::failure("the contour window would be empty or reversed: " + std::string(name) + " " +
                                      numberText(value) + " does not keep the least end below the greatest");
    // A store rule wins over the field pointers, so values with derived partners, Qinf or the
    // halved point count, are written only through it.
    if (setting.store)
        setting.store(s, used);
    else if (setting.whole)
        s.*setting.whole = int(used);
    else
        s.*setting.real = used;
    return r;
}

CommandResult TakeValue(std::string_view name, std::string_view text, double& used) {
    if (!FindSetting(name)) return CommandResult::failure("unknown setting: " + std::string(name));
    const std::optional<double> value = TypedNumber(text);
    if (!value) return CommandResult::failure(std::string(name) + " takes a number: " + std::string(text));
    return TakeValue(name, *value, used);
}

CommandResult TakeValue(std::string_view name, double value, double& used) {
    const Setting* setting = FindSetting(name);
    if (!setting) return CommandResult::failure("unknown setting: " + std::string(name));
    const std::string n(name);
    const NumberRule& rule = setting->rule;
    // Without this check, NaN would pass every later range test, since each comparison with it is
    // false.
    if (!std::isfinite(value)) return CommandResult::failure(n + " takes a number");
    // The check comes before pulling, so an amount such as Ncrit at -1 is refused rather than
    // raised to its lower end.
    if (rule.positive && value <= 0) return CommandResult::failure(n + " must be greater than 0");
    if (setting->refusedBelow && value < rule.lo)
        return CommandResult::failure(n + " must not be less than " + FreeForm(rule.lo));
    CommandResult r;
    double taken = value;
    // With BlOptions (1..3), 4 is refused for its range and 2.5 for its fraction. With a pulled
    // setting such as re, 500 becomes 1000 with a warning.
    if (setting->outside == OutOfRange::Refused) {
        if (value < rule.lo || value > rule.hi)
            return CommandResult::failure(n + " must lie between " + FreeForm(rule.lo) + " and " + FreeForm(rule.hi));
        if (rule.whole && value != std::floor(value)) return CommandResult::failure(n + " takes a whole number");
    } else if (value < rule.lo || value > rule.hi) {
        taken = std::clamp(value, rule.lo, rule.hi);
        r.warning = pulledNote(name, value, rule.lo, rule.hi);
    }
    // A whole-number field takes the value rounded half to even.
    if (setting->whole) taken = std::clamp(RoundHalfEven(taken), int(rule.lo), int(rule.hi));
    used = taken;
    return r;
}

CommandResult ChooseNacaSection(SectionInputs& section, NacaDialogValues& naca, std::string_view digits) {
    const std::string d(digits);
    // Only the form is checked here: 4 or 5 decimal characters, so 2412 passes and 241 or 24a2
    // fail. CheckNacaSection then tests whether the section can be built.
    if ((d.size() != 4 && d.size() != 5) || d.find_first_not_of("0123456789") != std::string::npos)
        return CommandResult::failure("a NACA section has 4 or 5 digits: " + d);
    if (CommandResult c = CheckNacaSection(d, SectionNumberOf(d)); !c.ok()) return c;
    section.SectionName = d;
    // AirfoilType is the digit count, 4 for 2412. Nothing is written until both checks pass.
    naca.AirfoilType = int(d.size());
    AfterNacaAccepted(section);
    return {};
}

CommandResult OpenSectionFile(SharedState& s, const std::string& path, const Redraw& redraw) {
    // A full copy of the state lets a section that fails to solve be undone in one assignment.
    const SharedState before = s;
    CommandResult read = ReadAirfoil(s, path);
    if (!read.ok()) return read;
    const CommandResult drawn = redraw();
    // On acceptance the reader's result is returned, so its notes on the shape are the warning.
    if (FileSectionTaken(s, path)) return read;
    // A file whose section cannot be solved is not kept.
    s = before;
    (void)redraw(); // the previous section back on screen; its outcome is that of the shown solution
    return CommandResult::failure(ErrorKind::BadFile, std::string(AirfoilReadError) + "\n" + drawn.message());
}

CommandResult SetAngle(AngleInputs& angle, std::string_view text) {
    const std::optional<double> value = TypedNumber(text);
    if (!value) return CommandResult::failure("Angle of attack: please enter a number of degrees.");
    // Exactly 90 or -90 is accepted; 91 and -91 are refused alike.
    if (std::abs(*value) > AngleLimit)
        return CommandResult::failure("Angle of attack must lie between -90 and 90 degrees.");
    angle.AngleText = std::string(text); // a copy first: text may view the box itself
    return {};
}

CommandResult SetAngle(SharedState& s, std::string_view text) {
    if (CommandResult r = SetAngle(static_cast<AngleInputs&>(s), text); !r.ok()) return r;
    AngleBoxEntered(s);
    return {};
}

CommandResult SetFlap(FlapDialogValues& flap, PanelTexts& displays, std::string_view lengthText,
                      std::string_view deflectionText) {
    double length = 0, deflection = 0;
    std::string lengthShown, deflectionShown, notes;
    // Both texts are parsed before any field is written. The || stops at a bad length, and either
    // bad text gives the same failure.
    if (!flapValue(lengthText, FlapLengthMin, FlapLengthMax, "flap length", length, lengthShown, notes) ||
        !flapValue(deflectionText, FlapDeflectionMin, FlapDeflectionMax, "flap deflection", deflection, deflectionShown,
                   notes))
        return CommandResult::failure("the flap takes a length (% chord) and a deflection (degrees)");
    flap.FlapLength = length;
    flap.FlapDeflection = deflection;
    displays.FlapLengthText = lengthShown + " %c";
    displays.FlapDeflectionText = deflectionShown + " Deg.";
    CommandResult r;
    // The warning is empty when both values were in range; the result is a success either way.
    r.warning = notes;
    return r;
}

CommandResult SetFlap(SharedState& s, std::string_view lengthText, std::string_view deflectionText, double pi) {
    CommandResult r = SetFlap(s, s.Texts, lengthText, deflectionText);
    // The derived flap values follow only a success.
    if (r.ok()) AfterFlapDialog(s, pi);
    return r;
}

CommandResult SetPointCount(PointsInputs& points, std::string_view text) {
    double count = 0;
    // 341 is pulled to 340 with a warning, giving 170 points per surface.
    CommandResult r = TakeValue("PointCount", text, count);
    if (r.ok()) storePointCount(points, count);
    return r;
}

CommandResult SetMesh(MeshInputs& mesh, const MeshTexts& texts) {
    // All four values are taken into a copy, and the series stops at its first failure. The mesh
    // is replaced only when all were accepted.
    MeshInputs next = mesh;
    CommandSeries all;
    all.take("MeshX", texts.MeshX, next.MeshX);
    all.take("MeshY", texts.MeshY, next.MeshY);
    all.take("OuterRadius", texts.OuterRadius, next.OuterRadius);
    all.take("GridCluster", texts.GridCluster, next.GridCluster);
    if (!all.failed()) mesh = next;
    return all.result();
}

CommandResult SetSurfaceColors(ViewSettings& view, int upper, int lower) {
    const auto inPalette = [](int c) { return c >= 0 && c <= 15; };
    if (!inPalette(upper) || !inPalette(lower))
        return CommandResult::failure("a surface colour is a palette number from 0 to 15");
    view.UpperColor = upper;
    view.LowerColor = lower;
    return {};
}

Result<PictureSize> PictureSizeOf(std::string_view width, std::string_view height) {
    const std::optional<double> w = TypedNumber(width), h = TypedNumber(height);
    // Each side must be 16 to 8000 inclusive; int() then drops the fraction, so 100.7 gives 100.
    const auto fits = [](const std::optional<double>& v) { return v && *v >= 16 && *v <= 8000; };
    if (!fits(w) || !fits(h))
        return Status::Error(ErrorKind::InvalidInput, "png size must be two numbers from 16 to 8000");
    return PictureSize{int(*w), int(*h)};
}

void ChooseView(SharedState& s, int vflag, int sub) {
    // VFlag is always set. sub is stored, unchecked, only in the field of its own view.
    s.VFlag = vflag;
    if (vflag == ViewCode::Airfoil) s.XChoice = sub;
    if (vflag == ViewCode::BoundaryLayer) s.BlDisplayOpt = sub;
    if (vflag == ViewCode::Polar) s.PolarView = sub;
}

void ResetPolars(SharedState& s) {
    s.VFlag = ViewCode::Polar;
    s.PolarCount = 0;
}

void CommandSeries::add(const CommandResult& r) {
    if (failed()) return;
    if (!r.ok()) {
        // The failure becomes the result but keeps the warnings gathered so far in place of its
        // own warning.
        const std::string notes = m_result.warning;
        m_result = r;
        m_result.warning = notes;
        return;
    }
    // Warnings of successes gather one per line; their notices are not kept.
    if (!r.warning.empty()) m_result.warning += (m_result.warning.empty() ? "" : "\n") + r.warning;
}

} // namespace ribcraft
