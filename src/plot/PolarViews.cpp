// SPDX-License-Identifier: MIT
// The polar views (VFlag 10): every stored polar as the lift/drag polar
// (PolarView 1), lift and moment against the angle of attack (2) or the
// transition points against lift (3), each polar in its own colour, with a
// legend in the wide right margin of the graph.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "app/CoupledDriver.h"
#include "app/PolarSweep.h"
#include "app/SharedState.h"
#include "base/ViewCodes.h"
#include "io/NumberFormat.h"
#include "plot/AnalysisViews.h"
#include "plot/GraphFrame.h"
#include "plot/Surface.h"
#include "plot/SurfacePlots.h"

namespace ribcraft {

namespace {

// One curve of a polar view: the columns drawn and the graph around them.
struct PolarCurve {
    int xColumn, yColumn;
    double xmin, xmax;
    int nx;
    double ymin, ymax;
    int ny;
    int lineStyle;
    const char* xCaption;
    const char* yCaption;
    const char* title;
};

// The curves of a view; a view number other than 2 or 3 shows the lift/drag polar.
std::vector<PolarCurve> curvesOf(int polarView, double maxCd) {
    const char* transitionTitle = "Transition Pt. (--- Lower Surf.)";
    switch (polarView) {
    case PolarSubView::ClCmAlpha:
        return {{PolarAngle, PolarCl, -20, 20, 8, -2, 2, 8, DrawSolid, "Angle of Attack (Deg.)", "Cl and Cm about c/4",
                 "Cl/Cm vs AOA"},
                {PolarAngle, PolarCm, -20, 20, 8, -2, 2, 8, DrawSolid, "Angle of Attack (Deg.)", "Cl and Cm about c/4",
                 "Cl/Cm vs AOA"}};
    case PolarSubView::Transition:
        return {{PolarCl, PolarUpperTransition, -1.6, 2.4, 10, 0, 1, 5, DrawSolid, "Lift Coefficient",
                 "Transition Location %c", transitionTitle},
                {PolarCl, PolarLowerTransition, -1.6, 2.4, 10, 0, 1, 5, DrawDot, "Lift Coefficient",
                 "Transition Location %c", transitionTitle}};
    default:
        return {{PolarCl, PolarCd, -1.6, 2.4, 10, 0, maxCd, 8, DrawSolid, "Lift Coefficient", "Cd X 1000",
                 "Lift/Drag Polar"}};
    }
}

// The colours of the stored polars in turn: distinct from one another and
// legible on the background (no light grey or yellow on white, no dark blue on
// black). Past the last colour the list comes round again with another line style.
constexpr Rgb OnWhite[] = {{0, 70, 200},  {200, 0, 0}, {0, 135, 0},   {150, 0, 170},
                           {220, 110, 0}, {0, 0, 0},   {0, 128, 128}, {130, 80, 20}};
constexpr Rgb OnBlack[] = {{100, 170, 255}, {255, 90, 90},   {90, 230, 90}, {230, 130, 255},
                           {255, 170, 40},  {255, 255, 255}, {0, 230, 230}, {255, 255, 100}};
constexpr size_t PolarColourCount = std::size(OnWhite);

Rgb polarColour(size_t j, bool black) {
    return black ? OnBlack[j % PolarColourCount] : OnWhite[j % PolarColourCount];
}

// A solid curve of polar j: solid for the first round of colours, then dashed,
// then dash-dotted. A dotted curve (the lower surface's transition) stays dotted.
int polarLineStyle(size_t j, int curveStyle) {
    if (curveStyle != DrawSolid) return curveStyle;
    constexpr int styles[] = {DrawSolid, DrawDash, DrawDashDot};
    return styles[(j / PolarColourCount) % std::size(styles)];
}

// The points of a polar that are results: a coupled polar's points that did
// not converge are left out (the legend counts them).
std::vector<size_t> shownRows(const StoredPolar& polar) {
    std::vector<size_t> rows;
    for (size_t k = 0; k < polar.PolarData.size(); ++k)
        if (polar.converged(k)) rows.push_back(k);
    return rows;
}

std::vector<double> column(const StoredPolar& polar, int c) {
    std::vector<double> values;
    values.reserve(polar.PolarData.size());
    for (size_t k : shownRows(polar))
        values.push_back(polar.PolarData[k][size_t(c)]);
    return values;
}

// One axis widened by whole steps until it takes lo..hi; kept as it is when
// the data fit. More than 12 divisions double the step (ticks stay round).
void fitAxis(double& from, double& to, int& divisions, double lo, double hi) {
    if (!(lo < from || hi > to)) return;
    double step = (to - from) / divisions;
    const double eps = 1e-9;
    double a = std::min(from, std::floor(lo / step + eps) * step);
    double b = std::max(to, std::ceil(hi / step - eps) * step);
    int n = int(std::lround((b - a) / step));
    while (n > 12) {
        step *= 2;
        a = std::floor(a / step + eps) * step;
        b = std::ceil(b / step - eps) * step;
        n = int(std::lround((b - a) / step));
    }
    from = a, to = b, divisions = std::max(n, 1);
}

// The described ranges of the view, widened so that every stored point of
// every polar lies inside the frame; all curves of the view share the frame.
std::vector<PolarCurve> fittedCurves(int polarView, double maxCd, std::span<const StoredPolar> polars) {
    std::vector<PolarCurve> curves = curvesOf(polarView, maxCd);
    double xlo = curves[0].xmin, xhi = curves[0].xmax, ylo = curves[0].ymin, yhi = curves[0].ymax;
    for (const PolarCurve& c : curves)
        for (const StoredPolar& p : polars)
            for (size_t k : shownRows(p)) {
                const PolarRow& row = p.PolarData[k];
                const double x = row[size_t(c.xColumn)], y = row[size_t(c.yColumn)];
                if (!std::isfinite(x) || !std::isfinite(y)) continue;
                xlo = std::min(xlo, x), xhi = std::max(xhi, x);
                ylo = std::min(ylo, y), yhi = std::max(yhi, y);
            }
    PolarCurve& first = curves[0];
    fitAxis(first.xmin, first.xmax, first.nx, xlo, xhi);
    fitAxis(first.ymin, first.ymax, first.ny, ylo, yhi);
    for (PolarCurve& c : curves) {
        c.xmin = first.xmin, c.xmax = first.xmax, c.nx = first.nx;
        c.ymin = first.ymin, c.ymax = first.ymax, c.ny = first.ny;
    }
    return curves;
}

// The cross that marks a point whose stall flag is set, in graph units.
void stallMark(Surface& target, const PolarCurve& c, double x, double y, Rgb colour) {
    const double dx = (c.xmax - c.xmin) / 90, dy = (c.ymax - c.ymin) / 60;
    target.Line(x - dx, y - dy, x + dx, y + dy, colour);
    target.Line(x - dx, y + dy, x + dx, y - dy, colour);
}

void drawPolarCurves(Surface& target, const SharedState& state, const std::vector<PolarCurve>& curves,
                     const StoredPolar& polar, size_t j, Rgb colour) {
    // The polar graphs keep a wide right margin for their legend.
    GraphContext context = GraphContext::FromState(state);
    context.ScaleGraph = 1;
    context.CurveColour = colour;
    for (const PolarCurve& c : curves) {
        const std::vector<double> x = column(polar, c.xColumn), y = column(polar, c.yColumn);
        const std::vector<size_t> rows = shownRows(polar);
        DrawGridGraph(target, x, y, int(x.size()), 0, 1, polarLineStyle(j, c.lineStyle), c.xmin, c.xmax, c.ymin, c.ymax,
                      c.nx, c.ny, c.xCaption, c.yCaption, c.title, context);
        // The graph keeps its scale: the stalled points are crossed on the curve,
        // where the curve is inside the frame.
        target.SetDrawStyle(DrawSolid);
        for (size_t k = 0; k < x.size(); ++k)
            if (polar.stalled(rows[k]) && x[k] >= c.xmin && x[k] <= c.xmax && y[k] >= c.ymin && y[k] <= c.ymax)
                stallMark(target, c, x[k], y[k], colour);
    }
}

void printAt(Surface& target, double x, double y, const std::string& text, Rgb colour) {
    const Rgb fore = target.ForeColor();
    target.SetForeColor(colour);
    target.SetCurrentX(x);
    target.SetCurrentY(y);
    target.PrintNoNewline(text);
    target.SetForeColor(fore);
}

// text shortened with ".." until it is at most width wide.
std::string fitted(const Surface& target, std::string text, double width) {
    if (target.TextWidth(text) <= width) return text;
    while (text.size() > 1 && target.TextWidth(text + "..") > width)
        text.pop_back();
    return text + "..";
}

std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// The legend in the graph's units, to the right of the frame from its top: a
// header, then per polar a sample line and its section name, flap setting
// (" (length,deflection)") and Reynolds number, each under its heading. Each
// column is as wide as its widest text (measured), so long section names do
// not run into the flap column.
// text broken at word gaps into lines no wider than width (a single word
// wider than that is shortened with "..").
std::vector<std::string> wrapped(const Surface& target, const std::string& text, double width) {
    std::vector<std::string> lines;
    std::string line, word;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != ' ') {
            word += text[i];
            continue;
        }
        if (word.empty()) continue;
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && target.TextWidth(longer) > width) {
            lines.push_back(fitted(target, line, width));
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    }
    if (!line.empty()) lines.push_back(fitted(target, line, width));
    return lines;
}

void drawLegend(Surface& target, const std::vector<const StoredPolar*>& polars, const std::vector<Rgb>& colours,
                const PolarCurve& curve) {
    const double xmax = curve.xmax, ymax = curve.ymax;
    const double mx = (target.ScaleLeft() + target.ScaleWidth() - xmax) / 3.5; // the margin unit of the graph
    const double x0 = xmax + mx / 4;
    const double lineHeight = target.TextHeight("|");
    const std::string header = "       Airfoil  Flap     Re";
    // The header's own spacing is the narrowest layout; wider texts widen their column.
    const double atName = x0 + target.TextWidth("       ");
    const double headerFlap = x0 + target.TextWidth("       Airfoil  ");
    const double headerRe = x0 + target.TextWidth("       Airfoil  Flap     ");
    const double gap = target.TextWidth("  ");
    std::vector<std::string> names, flaps, res;
    std::vector<const PolarKey*> keys;
    double nameWidth = headerFlap - atName - gap, flapWidth = headerRe - headerFlap - gap;
    for (const StoredPolar* p : polars) {
        const PolarKey& key = p->Key;
        keys.push_back(&key);
        names.push_back(padded(key.SectionName, 5));
        flaps.push_back(" (" + FreeForm(key.FlapLength) + "," + FreeForm(key.FlapDeflection) + ")");
        res.push_back(FormatNumber(key.re, "0.00e+"));
        nameWidth = std::max(nameWidth, target.TextWidth(names.back()));
        flapWidth = std::max(flapWidth, target.TextWidth(flaps.back()));
    }
    // Two Reynolds numbers that round to one text are written in full.
    for (size_t j = 0; j < polars.size(); ++j)
        for (size_t k = 0; k < polars.size(); ++k)
            if (j != k && res[j] == FormatNumber(keys[k]->re, "0.00e+") && keys[j]->re != keys[k]->re)
                res[j] = FreeForm(keys[j]->re);
    // What else tells the polars apart, on a line of its own under each entry;
    // a coupled polar always names its method and counts the points left out.
    std::vector<std::string> notes = PolarDistinctions(keys);
    for (size_t j = 0; j < polars.size(); ++j) {
        if (!polars[j]->coupled()) continue;
        std::string note = CoupledPolarLabel(*polars[j]);
        if (const int n = polars[j]->unconvergedCount(); n > 0)
            note += ", " + std::to_string(n) + " unconverged left out";
        notes[j] = notes[j].empty() ? note : note + ", " + notes[j];
    }
    double reWidth = target.TextWidth("Re");
    for (const std::string& re : res)
        reWidth = std::max(reWidth, target.TextWidth(re));
    // One line per polar when the three columns fit beside the graph; in a
    // narrow picture the flap and Re columns go on a second line under the name.
    const double right = target.ScaleLeft() + target.ScaleWidth();
    const bool oneLine = atName + nameWidth + gap + flapWidth + gap + reWidth <= right;
    const double atFlap = oneLine ? atName + nameWidth + gap : atName;
    const double atRe = atFlap + flapWidth + gap;
    const double flapRow = oneLine ? 0 : 1; // the line of the flap and Re columns within a polar's lines
    if (!oneLine)
        for (std::string& name : names)
            name = fitted(target, name, right - atName);
    const double rows = flapRow + 1;
    const Rgb fore = target.ForeColor();
    if (oneLine && atFlap == headerFlap && atRe == headerRe) {
        printAt(target, x0, ymax, header, fore);
    } else {
        printAt(target, atName, ymax, "Airfoil", fore);
        printAt(target, atFlap, ymax + flapRow * lineHeight, "Flap", fore);
        printAt(target, atRe, ymax + flapRow * lineHeight, "Re", fore);
    }
    double y = ymax;
    for (size_t j = 0; j < polars.size(); ++j) {
        const Rgb colour = colours[j];
        y += rows * lineHeight;
        target.SetDrawStyle(polarLineStyle(j, DrawSolid));
        target.Line(x0, y + lineHeight / 2, x0 + target.TextWidth("     "), y + lineHeight / 2, colour);
        target.SetDrawStyle(DrawSolid);
        printAt(target, atName, y, names[j], colour);
        printAt(target, atFlap, y + flapRow * lineHeight, flaps[j], colour);
        printAt(target, atRe, y + flapRow * lineHeight, res[j], colour);
        // What else differs, under the entry, wrapped within the picture.
        for (const std::string& line : wrapped(target, notes[j], right - atName)) {
            y += lineHeight;
            printAt(target, atName, y + flapRow * lineHeight, line, colour);
        }
    }
    // Below the polars: the separation model(s) the sweeps used and the stall mark,
    // wrapped within the picture.
    y += rows * lineHeight;
    for (int model : {0, 1})
        if (std::any_of(polars.begin(), polars.end(),
                        [&](const StoredPolar* p) { return !p->coupled() && p->Key.FlowSeperationModel == model; }))
            for (const std::string& line : wrapped(target, PolarModelLegend(model), right - x0))
                printAt(target, x0, y += lineHeight, line, target.ForeColor());
    const double markY = y + lineHeight * 1.5;
    const double dy = (curve.ymax - curve.ymin) / 60;
    stallMark(target, curve, x0 + target.TextWidth("   "), markY - dy, target.ForeColor());
    printAt(target, atName, markY - lineHeight / 2, PolarStallLegend, target.ForeColor());
}

void drawPolars(Surface& target, const SharedState& state) {
    const bool black = target.BackColor() == QBColor(0);
    const std::span<const StoredPolar> polars = ActivePolars(state);
    const std::vector<PolarCurve> curves = fittedCurves(state.PolarView, state.MaxCdSetting, polars);
    std::vector<const StoredPolar*> drawn;
    std::vector<Rgb> colours;
    for (size_t j = 0; j < polars.size(); ++j) {
        const Rgb colour = polarColour(j, black);
        drawPolarCurves(target, state, curves, polars[j], j, colour);
        drawn.push_back(&polars[j]);
        colours.push_back(colour);
    }
    if (drawn.empty()) return;
    target.SetDrawStyle(DrawSolid);
    drawLegend(target, drawn, colours, curves.back());
}

} // namespace

std::vector<std::string> PolarDistinctions(const std::vector<const PolarKey*>& keys) {
    std::vector<std::string> notes(keys.size());
    if (keys.empty()) return notes;
    auto varies = [&](auto field) {
        return std::any_of(keys.begin(), keys.end(), [&](const PolarKey* k) { return field(*k) != field(*keys[0]); });
    };
    const bool points = varies([](const PolarKey& k) { return k.SurfacePoints; });
    // The drag options name the described methods only; a coupled polar names its own.
    const auto described = [&](auto field) {
        std::vector<const PolarKey*> own;
        for (const PolarKey* k : keys)
            if (k->Viscous != 1) own.push_back(k);
        return std::any_of(own.begin(), own.end(), [&](const PolarKey* k) { return field(*k) != field(*own[0]); });
    };
    const bool method = described([](const PolarKey& k) { return k.PolarSolution; });
    const bool model = described([](const PolarKey& k) { return k.FlowSeperationModel; });
    const bool source = varies([](const PolarKey& k) { return k.RawAirfoilFlag; });
    // File sections of one name read from different points are numbered in the order stored.
    std::vector<const std::vector<float>*> files;
    for (const PolarKey* k : keys)
        if (k->RawAirfoilFlag == 1 &&
            std::none_of(files.begin(), files.end(), [&](const std::vector<float>* f) { return *f == k->FilePoints; }))
            files.push_back(&k->FilePoints);
    for (size_t j = 0; j < keys.size(); ++j) {
        const PolarKey& k = *keys[j];
        std::vector<std::string> parts;
        if (points) parts.push_back(std::to_string(2 * k.SurfacePoints) + " pts");
        if (method && k.Viscous != 1) parts.push_back(k.PolarSolution == 2 ? "Squire-Young" : "Truckenbrodt");
        if (model && k.Viscous != 1) parts.push_back(k.FlowSeperationModel == 1 ? "sep. model" : "no sep. model");
        if (source && k.RawAirfoilFlag != 1) parts.push_back("NACA");
        if (k.RawAirfoilFlag == 1 && (source || files.size() > 1)) {
            const size_t n = size_t(std::find_if(files.begin(), files.end(),
                                                 [&](const std::vector<float>* f) { return *f == k.FilePoints; }) -
                                    files.begin());
            parts.push_back(files.size() > 1 ? "file " + std::to_string(n + 1) : "file");
        }
        for (size_t i = 0; i < parts.size(); ++i)
            notes[j] += (i ? ", " : "") + parts[i];
    }
    return notes;
}

std::string PolarModelLegend(int flowSeperationModel) {
    return flowSeperationModel == 1 ? "Employ Simple Flow Seperation Model" : "No Flow Seperation Model";
}

void PolarView(Surface& target, const SharedState& state) {
    target.Cls();
    // The stored polars are shown with the current section's, when it has any points.
    const int current = FindPolar(state, CurrentPolarKey(state));
    if (current == 0 || ActivePolars(state)[size_t(current - 1)].PolarData.empty()) return;
    drawPolars(target, state);
}

} // namespace ribcraft
