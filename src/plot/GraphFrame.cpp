// SPDX-License-Identifier: MIT
#include "plot/GraphFrame.h"

#include <algorithm>
#include <cmath>

#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// The graph's data range in user units; contains is inclusive on every edge, so a point lying
// exactly on the frame still counts as inside.
struct Range {
    double xmin, xmax, ymin, ymax;
    bool contains(double x, double y) const { return x >= xmin && x <= xmax && y >= ymin && y <= ymax; }
};

// The y caption, running upward along the left edge and centred on the height
// of the surface, in a 12-pixel (screen) or 12-point (printer) Arial.
void drawYCaption(Surface& target, const std::string& caption) {
    // Switching to pixels is why the caption is drawn before setGraphScale sets the user scale.
    // Rotated text runs upward from its start point, so starting at half the height plus half the
    // caption's width centres it: height 400 and width 100 give yc 250, with the text running from
    // 250 to 150.
    target.SetScaleMode(ScalePixels);
    const double yc = std::round((target.ScaleHeight() + target.TextWidth(caption)) / 2);
    FontSpec font;
    font.name = "Arial";
    font.angle = 90;
    // On the printer the height is 12 points as 240 twips over twips per pixel, passed negative.
    font.pixelHeight = target.IsPrinter() ? -(12.0 * 20.0) / target.TwipsPerPixelY() : 12.0;
    target.SetCurrentX(1);
    target.SetCurrentY(yc);
    target.PrintInFont(caption, font);
}

// Margins from the current font and the user scale of the graph.
void setGraphScale(Surface& target, const Range& r, bool wideRight) {
    // mx is the width of twenty "-" characters and my the height of five text lines, each
    // converted to graph units. The scale leaves mx at the left, my below, my/2 above, and mx/2 or
    // 3.5 mx on the right. Top is given above bottom, so y grows upward.
    const double mx = 20 * (r.xmax - r.xmin) * target.TextWidth("-") / target.ScaleWidth();
    const double my = 15 * (r.ymax - r.ymin) * target.TextHeight("-") / (3 * target.ScaleHeight());
    const double right = wideRight ? r.xmax + 7 * mx / 2 : r.xmax + mx / 2;
    target.Scale(r.xmin - mx, r.ymax + my / 2, right, r.ymin - my);
}

// Segments with both end points inside the range, then the point markers.
void drawCurve(Surface& target, std::span<const double> X, std::span<const double> Y, int n, int colour, const Range& r,
               const GraphContext& context) {
    // A colour too pale (or too dark) for the background, yellow on white, is
    // drawn just deep enough to be seen.
    const Rgb back = target.BackColor();
    // The context colour wins, then palette 15 as the fore colour, then the palette entry; the
    // result is then adjusted against the background.
    const Rgb curveColour = LegibleOn(context.CurveColour ? *context.CurveColour
                                      : colour == 15      ? target.ForeColor()
                                                          : QBColor(colour),
                                      back);
    // Colour 15 keeps its palette markers (white), as markers of the fore-colour curve.
    const Rgb markerColour = context.CurveColour ? *context.CurveColour
                             : colour == 15      ? QBColor(15)
                                                 : LegibleOn(QBColor(colour), back);
    // A segment with either end outside the range is left out whole, not clipped at the frame.
    for (int i = 0; i + 1 < n; ++i) {
        if (r.contains(X[i], Y[i]) && r.contains(X[i + 1], Y[i + 1]))
            target.Line(X[i], Y[i], X[i + 1], Y[i + 1], curveColour);
    }
    // Resetting the width keeps the markers and the axes, ticks, grid and frame drawn after this
    // at one pixel.
    target.SetDrawWidth(1);
    // Markers are not drawn on the printer or with radius 0; otherwise all n points get one,
    // including those outside the range.
    if (target.IsPrinter() || context.PointRadius == 0) return;
    for (int i = 0; i < n; ++i)
        target.Circle(X[i], Y[i], context.PointRadius, markerColour);
}

void printAt(Surface& target, double x, double y, const std::string& text) {
    target.SetCurrentY(y);
    target.SetCurrentX(x);
    target.Print(text);
}

// Ticks are th long and spaced (xmax - xmin) / nx apart. Labels are centred on their tick and show
// one or two decimals.
void drawXAxis(Surface& target, const Range& r, int nx, double th) {
    const double dx = (r.xmax - r.xmin) / nx;
    for (int k = 0; k <= nx; ++k) {
        const double x = r.xmin + k * dx;
        target.Line(x, r.ymin, x, r.ymin + th);
        const std::string label = FormatNumber(r.xmin + k * dx, "##0.0#");
        printAt(target, x - target.TextWidth(label) / 2, r.ymin + 2 * th, label);
    }
}

// The grid is dotted, in palette 8 on a white background and palette 7 otherwise. Horizontal lines
// start tw left of the frame to meet the y ticks. The caller's line style is restored at the end.
void drawGrid(Surface& target, const Range& r, int nx, int ny, int lineStyle, double tw) {
    target.SetDrawStyle(DrawDot);
    const Rgb gridColour = target.BackColor() == QBColor(15) ? QBColor(8) : QBColor(7);
    const double dx = (r.xmax - r.xmin) / nx, dy = (r.ymax - r.ymin) / ny;
    for (int k = 0; k <= nx; ++k) {
        const double x = r.xmin + k * dx;
        target.Line(x, r.ymin, x, r.ymax, gridColour);
    }
    for (int k = 0; k <= ny; ++k) {
        const double y = r.ymin + k * dy;
        target.Line(r.xmin - tw, y, r.xmax, y, gridColour);
    }
    target.SetDrawStyle(lineStyle);
}

void drawYAxis(Surface& target, const Range& r, int ny, double tw) {
    const double dy = (r.ymax - r.ymin) / ny;
    for (int k = 0; k <= ny; ++k) {
        const double y = r.ymin + k * dy;
        target.Line(r.xmin - tw, y, r.xmin, y);
        // With ymax > ymin (as validGraph ensures) this equals ymin + k*dy. For ymin -0.02, ymax
        // 0.03 and ny 5, tick k = 2 gets 0.00.
        const double value = (r.ymax - std::abs(r.ymax - r.ymin)) + std::abs(k * dy);
        const std::string label = FormatNumber(value, "##0.0#");
        // The label ends at the tick's outer end and is centred on its height.
        printAt(target, (r.xmin - tw) - target.TextWidth(label), y - target.TextHeight(label) / 2, label);
    }
}

// Drawn last, so the frame lies over the curve and the grid.
void drawFrame(Surface& target, const Range& r) {
    target.Line(r.xmax, r.ymax, r.xmax, r.ymin);
    target.Line(r.xmax, r.ymin, r.xmin, r.ymin);
    target.Line(r.xmin, r.ymin, r.xmin, r.ymax);
    target.Line(r.xmin, r.ymax, r.xmax, r.ymax);
}

// Rejects empty, reversed, infinite or NaN spans and zero divisions, which would make dx or dy
// divide by zero.
bool validGraph(double xmin, double xmax, double ymin, double ymax, int nx, int ny) {
    return nx >= 1 && ny >= 1 && xmax > xmin && ymax > ymin && std::isfinite(xmax - xmin) && std::isfinite(ymax - ymin);
}

// Both graph routines; title == nullptr for DrawCurveGraph.
void drawGraph(Surface& target, std::span<const double> X, std::span<const double> Y, int n, int colour, int lineWidth,
               int lineStyle, const Range& r, int nx, int ny, const std::string& xCaption, const std::string& yCaption,
               const std::string* title, const GraphContext& context) {
    n = std::clamp(n, 0, static_cast<int>(std::min(X.size(), Y.size())));
    drawYCaption(target, yCaption);
    // Only DrawGridGraph, which passes a title, can get the wide right margin.
    setGraphScale(target, r, title != nullptr && context.ScaleGraph == 1);
    target.SetDrawWidth(lineWidth);
    target.SetDrawStyle(lineStyle);
    drawCurve(target, X, Y, n, colour, r, context);

    // These sizes are taken after Scale, so they are in graph units.
    const double tw = target.TextWidth("-");
    const double th = target.TextHeight("-") / 3;
    drawXAxis(target, r, nx, th);
    if (title) drawGrid(target, r, nx, ny, lineStyle, tw);
    printAt(target, r.xmin + ((r.xmax - r.xmin) - target.TextWidth(xCaption)) / 2, r.ymin + 6 * th, xCaption);
    if (title)
        printAt(target, r.xmin + ((r.xmax - r.xmin) - target.TextWidth(*title)) / 2,
                target.ScaleTop() + target.TextHeight("|") / 2, *title);
    drawYAxis(target, r, ny, tw);
    drawFrame(target, r);
}

} // namespace

// Example: lo 0, hi 7.3, wanted 5 gives raw 1.46, step 2, so the axis runs 0..8 in 4 divisions.
// Non-finite input returns the default 0..1 in one division, and a range narrower than 1e-12 is
// widened by 0.5 on each side. The tolerances stop a bound that already sits on a step from moving
// a further step out.
NiceAxis NiceRange(double lo, double hi, int wanted) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return {};
    if (hi < lo) std::swap(lo, hi);
    if (hi - lo < 1e-12) lo -= 0.5, hi += 0.5;
    wanted = std::max(wanted, 1);
    const double raw = (hi - lo) / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = 10 * power;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (m * power >= raw * (1 - 1e-9)) {
            step = m * power;
            break;
        }
    const double eps = 1e-9;
    NiceAxis a;
    a.from = std::floor(lo / step + eps) * step;
    a.to = std::ceil(hi / step - eps) * step;
    a.divisions = std::max(1, int(std::lround((a.to - a.from) / step)));
    return a;
}

void DrawCurveGraph(Surface& target, std::span<const double> X, std::span<const double> Y, int n, int colour,
                    int lineWidth, int lineStyle, double xmin, double xmax, double ymin, double ymax, int nx, int ny,
                    const std::string& xCaption, const std::string& yCaption, const GraphContext& context) {
    // When the graph is invalid nothing is drawn and the target's scale is left unchanged.
    if (!validGraph(xmin, xmax, ymin, ymax, nx, ny)) return;
    drawGraph(target, X, Y, n, colour, lineWidth, lineStyle, {xmin, xmax, ymin, ymax}, nx, ny, xCaption, yCaption,
              nullptr, context);
}

void DrawGridGraph(Surface& target, std::span<const double> X, std::span<const double> Y, int n, int colour,
                   int lineWidth, int lineStyle, double xmin, double xmax, double ymin, double ymax, int nx, int ny,
                   const std::string& xCaption, const std::string& yCaption, const std::string& title,
                   const GraphContext& context) {
    if (!validGraph(xmin, xmax, ymin, ymax, nx, ny)) return;
    drawGraph(target, X, Y, n, colour, lineWidth, lineStyle, {xmin, xmax, ymin, ymax}, nx, ny, xCaption, yCaption,
              &title, context);
}

void PrintRotated(Surface& target, const std::string& text, double x, double y, double size, double angle) {
    FontSpec font;
    font.name.clear(); // the device's default face
    font.angle = angle;
    font.pixelHeight = target.IsPrinter() ? -(size * 20.0) / target.TwipsPerPixelY() : size;
    target.SetCurrentX(x);
    target.SetCurrentY(y);
    target.PrintInFont(text, font);
}

// Negative sizes count as zero, and a pixel array shorter than width * height draws nothing.
void PaintButtonGlyph(int look, Surface& target, const Glyph& glyph, int x, int y, Rgb keyColour) {
    const int w = std::max(0, glyph.width), h = std::max(0, glyph.height);
    if (glyph.pixels.size() < static_cast<size_t>(w) * h) return;
    const Rgb black{0, 0, 0}, gray{128, 128, 128}, white{255, 255, 255};
    for (int i = 0; i < w; ++i) {
        for (int j = 0; j < h; ++j) {
            const Rgb c = glyph.at(i, j);
            if (look == 1 && c == black) {
                target.SetPixel(x + i, y + j, black);
            } else if (look == 3 && c == black) {
                target.SetPixel(x + i, y + j, gray);
                target.SetPixel(x + i + 1, y + j + 1, white);
                target.SetPixel(x + i + 1, y + j, white);
            } else if (look == 4 && !(c == keyColour)) {
                target.SetPixel(x + i, y + j, c);
            }
        }
    }
    // Refreshing makes a target that keeps its picture show the pixels at once.
    if (target.AutoRedraw()) target.Refresh();
}

} // namespace ribcraft
