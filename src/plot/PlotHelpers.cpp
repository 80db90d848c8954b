// SPDX-License-Identifier: MIT
// DrawOutline, DrawChordGrid, BuildRainbow and FunColor.
#include <algorithm>
#include <cmath>

#include "io/NumberFormat.h"
#include "plot/SurfacePlots.h"

namespace ribcraft {

void DrawOutline(Surface& target, std::span<const double> X, std::span<const double> Y, int n, int colour,
                 int lineWidth, int lineStyle, double xmin, double xmax, double ymin, double ymax, double xOffset,
                 double yOffset, const OutlineContext& context) {
    // n is clamped to the shorter of the two spans, so neither X nor Y is read past its end; a
    // negative n draws nothing.
    n = std::clamp(n, 0, static_cast<int>(std::min(X.size(), Y.size())));
    const bool printer = target.IsPrinter();
    if (!printer) {
        // The screen is scaled with ymax given before ymin, so larger y values sit higher in the
        // picture. The printer keeps its own scale and instead adds the offsets.
        target.Scale(xmin, ymax, xmax, ymin);
        xOffset = 0; // offsets apply on the printer only
        yOffset = 0;
    }
    target.SetDrawWidth(lineWidth);
    target.SetDrawStyle(lineStyle);
    const Rgb c = QBColor(colour);
    if (n > 0) {
        target.SetCurrentX(X[0] + xOffset);
        target.SetCurrentY(Y[0] + yOffset);
    }
    for (int i = 1; i < n; ++i)
        target.LineTo(X[i] + xOffset, Y[i] + yOffset, c);
    // The point circles and the stagnation marker are drawn one unit wide. The caller's line width
    // is restored at the end.
    target.SetDrawWidth(1);
    if (!printer) {
        if (context.PointRadius != 0)
            for (int i = 0; i < n; ++i)
                target.Circle(X[i], Y[i], context.PointRadius, c);
        const int s = context.StagPoint;
        // StagPoint is a 1-based index, so 1 marks X[0], Y[0]. It is checked against the span
        // lengths rather than n, so it can mark a point beyond the drawn outline.
        if (context.ShowStagPoint == 1 && s >= 1 && s <= static_cast<int>(std::min(X.size(), Y.size()))) {
            target.SetFillStyle(FillSolid);
            target.SetFillColor(QBColor(12));
            target.Circle(X[s - 1], Y[s - 1], 0.015, QBColor(12));
            // Returning to a transparent fill keeps later Circle calls on this surface from being
            // filled.
            target.SetFillStyle(FillTransparent);
        }
    }
    target.SetDrawWidth(lineWidth);
}

// Dotted grid colours are chosen against the background. The 11 vertical lines run from 0 to 1 in
// tenths of the chord, and the rows cover at least -0.2..0.2. Style and width are put back
// afterwards.
void DrawChordGrid(Surface& target, double lowest, double highest) {
    const Rgb grid = target.BackColor() == QBColor(15) ? QBColor(8) : QBColor(7);
    const int oldStyle = target.DrawStyle(), oldWidth = target.DrawWidth();
    target.SetDrawStyle(DrawDot);
    target.SetDrawWidth(1);
    // Rows in tenths of the chord; a sliver within rounding of a row adds none.
    const auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
    // Worked example: lowest = -0.31 gives -3.1, floor -4, so the bottom row is -0.4. A value of
    // -0.3 that computes as -2.9999999 is nudged by the epsilon to -3. Non-finite input falls back
    // to -2.
    const int bottom = std::min(-2, static_cast<int>(std::floor(finite(lowest, -0.2) * 10 + 1e-6)));
    // Worked example: highest = 0.25 gives 2.5, ceil 3, so the top row is 0.3. The top is never
    // below row 2.
    const int top = std::max(2, static_cast<int>(std::ceil(finite(highest, 0.2) * 10 - 1e-6)));
    for (int k = 0; k <= 10; ++k)
        target.Line(k / 10.0, bottom / 10.0, k / 10.0, top / 10.0, grid);
    for (int k = bottom; k <= top; ++k)
        target.Line(0, k / 10.0, 1, k / 10.0, grid);
    // Labels 0% to 100% in steps of 20 are centred on their chord position along the bottom row.
    for (int k = 0; k <= 100; k += 20) {
        const std::string label = FormatNumber(k, "##0") + "%";
        target.SetCurrentY(bottom / 10.0);
        target.SetCurrentX(k / 100.0 - target.TextWidth(label) / 2);
        target.Print(label);
    }
    target.SetDrawStyle(oldStyle);
    target.SetDrawWidth(oldWidth);
}

// The palette holds 4m+1 entries, from red at index 0 through yellow, green and cyan to blue at
// 4m. For m=1 it is red, yellow, green, cyan, blue. Loops after the first start at j=1 so shared
// boundary entries are written once.
std::vector<Rgb> BuildRainbow(int m) {
    if (m < 1) return {};
    std::vector<Rgb> p(static_cast<size_t>(4 * m + 1));
    // Truncation drops the fraction, for example m=3, j=1 gives 85.
    auto part = [m](int j) { return static_cast<int>(255.0 * j / m); }; // integer part
    for (int j = 0; j <= m; ++j)
        p[4 * m - j] = {0, part(j), 255}; // blue to cyan
    for (int j = 1; j <= m; ++j)
        p[3 * m - j] = {0, 255, part(m - j)}; // cyan to green
    for (int j = 1; j <= m; ++j)
        p[2 * m - j] = {part(j), 255, 0}; // green to yellow
    for (int j = 1; j <= m; ++j)
        p[m - j] = {255, part(m - j), 0}; // yellow to red
    return p;
}

// The unnamed second parameter is ignored, so the 11 boxes always start at x=0.05 and end at 0.93.
// Box k shows entry 10-k, putting entry 0 at the right. Entries missing from either span leave
// their box out.
void FunColor(Surface& target, double, double y0, std::span<const double> values, std::span<const Rgb> colours) {
    const double x0 = 0.05, w = 0.08, h = 0.1;
    for (int k = 0; k <= 10; ++k) {
        const size_t entry = static_cast<size_t>(10 - k); // entry 11 - k
        if (entry >= values.size() || entry >= colours.size()) continue;
        const double left = x0 + w * k, right = x0 + w * (k + 1);
        target.Box(left, y0, right, y0 + h, colours[entry], true);
        const std::string label = FormatNumber(values[entry], "#0.0");
        // Each value is centred within its box, horizontally and vertically.
        target.SetCurrentX((left + right) / 2 - target.TextWidth(label) / 2);
        target.SetCurrentY(y0 + h / 2 - target.TextHeight(label) / 2);
        target.Print(label);
    }
}

} // namespace ribcraft
