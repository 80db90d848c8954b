// SPDX-License-Identifier: MIT
// Fuzz target: the whole redraw. The first bytes choose the view (every view and sub-view: the
// outline, Cp and velocity, the boundary-layer views, the polar views, the flow field, the
// report), the angle, the flap, the number of points, the Reynolds number and the boundary-layer
// options, and the section: a NACA section, or the rest of the input as a coordinate file. The
// inputs go through the dialogs' own rules, as the window takes them. Whatever they are:
//  - a redraw that fails says why;
//  - a redraw that succeeds leaves a finite outline, finite Cp and lift, and finite polars.

#include <cmath>

#include "FuzzBytes.h"
#include "app/FileCommands.h"
#include "app/PolarSweep.h"
#include "app/Recompute.h"
#include "app/dialogs/DialogProtocol.h"
#include "app/dialogs/FlapDialogModel.h"
#include "app/dialogs/OptionsDialogModel.h"
#include "base/ViewCodes.h"

namespace {

using namespace ribcraft;

constexpr const char* Target = "fuzz_redraw";

void require(bool held, const char* rule) {
    fuzz::Require(held, Target, rule);
}

struct View {
    int vflag, sub;
};

const View Views[] = {
    {ViewCode::Airfoil, AirfoilSubView::Coordinates},
    {ViewCode::Airfoil, AirfoilSubView::VelocityDistribution},
    {ViewCode::Airfoil, AirfoilSubView::PressureDistribution},
    {ViewCode::Airfoil, AirfoilSubView::BoundaryLayer},
    {ViewCode::SurfaceCp, 0},
    {ViewCode::SurfaceVelocity, 0},
    {ViewCode::Streamlines, 0},
    {ViewCode::PressureContours, 0},
    {ViewCode::Mesh, 0},
    {ViewCode::BoundaryLayer, BlSubView::UpperProfiles},
    {ViewCode::BoundaryLayer, BlSubView::LowerThickness},
    {ViewCode::BoundaryLayer, BlSubView::UpperFriction},
    {ViewCode::Polar, PolarSubView::ClCd},
    {ViewCode::Polar, PolarSubView::ClCmAlpha},
    {ViewCode::Polar, PolarSubView::Transition},
    {ViewCode::Report, 0},
    {ViewCode::Fourier, 0},
};

// A number as typed into a box: usually plain, sometimes far out of range or not a number.
std::string typed(fuzz::Bytes& in, double low, double high) {
    const double v = in.wide(low, high);
    return std::isnan(v) ? std::string("x") : std::to_string(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    static SharedState s;
    s = SharedState{};
    const View view = Views[in.choice(int(std::size(Views)))];
    const std::string angle = typed(in, -25, 25);
    const std::string flapLength = typed(in, 0, 60), flapDeflection = typed(in, -40, 40);
    const std::string points = std::to_string(10 + in.choice(340));
    s.re = in.in(1e4, 1e7);
    s.BlOptions = 1 + in.choice(3);
    s.FlowSeperationModel = in.choice(2);
    const bool fromFile = in.byte() % 4 == 0;
    const std::string digits = fuzz::NacaDigits(in);

    OptionsDialogModel options(s, s);
    options.setCountText(points);
    if (!options.ok().ok()) return 0; // a count the dialog refuses changes nothing
    FlapDialogModel flap(s, s.Texts);
    flap.lengthTextChanged(flapLength);
    flap.deflectionTextChanged(flapDeflection);
    if (!flap.ok().ok()) return 0;
    AfterFlapDialog(s, FlapPiMenu);
    if (fromFile) {
        if (!AcceptAirfoilFile(s, ParseAirfoilText(in.rest()), "fuzz.dat").ok()) return 0;
    } else {
        s.SectionName = digits;
        s.AirfoilType = int(digits.size());
        AfterNacaAccepted(s);
    }
    s.AngleText = angle;
    AngleBoxEntered(s);
    s.VFlag = view.vflag;
    if (view.vflag == ViewCode::Airfoil) s.XChoice = view.sub;
    if (view.vflag == ViewCode::BoundaryLayer) s.BlDisplayOpt = view.sub;
    if (view.vflag == ViewCode::Polar) s.PolarView = view.sub;

    const CommandResult r = RecomputeForRedraw(s);
    if (!r.ok()) {
        require(!r.message().empty(), "a failed redraw says why");
        return 0;
    }
    if (!s.HaveSolution) return 0;
    require(s.PointCount >= 4 && s.PointCount < cap::Outline, "the outline has a usable number of points");
    for (int i = 1; i <= s.PointCount; ++i) {
        require(std::isfinite(s.SectionX[i]) && std::isfinite(s.SectionY[i]), "the outline is finite");
        require(std::isfinite(s.SurfaceCp[i]), "Cp is finite on every panel");
    }
    require(std::isfinite(s.ClPanel) && std::isfinite(s.CmLePanel), "Cl and Cm are finite");
    for (const StoredPolar& p : ActivePolars(s))
        for (const PolarRow& row : p.PolarData)
            require(std::isfinite(row[PolarAngle]) && std::isfinite(row[PolarCl]), "a polar's lift is finite");
    return 0;
}
