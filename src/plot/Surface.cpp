// SPDX-License-Identifier: MIT
#include "plot/Surface.h"

#include <algorithm>
#include <cmath>

namespace ribcraft {

Rgb QBColor(int index) {
    static const Rgb palette[16] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},     {0, 128, 128},   {128, 0, 0}, {128, 0, 128},
        {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255},     {0, 255, 0}, {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0},   {255, 255, 255},
    };
    // Any number outside 0..15, negative ones included, falls back to entry 0 instead of reading
    // outside the table.
    if (index < 0 || index > 15) return palette[0];
    return palette[index];
}

int NearestQBColor(Rgb colour) {
    int best = 0;
    // -1 marks "no candidate yet"; squared distances are never negative, so entry 0 always becomes
    // the first best.
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const Rgb p = QBColor(i);
        // Squared distance in red, green and blue; the square root is left out because only the
        // order of distances matters.
        const long d = long(p.r - colour.r) * (p.r - colour.r) + long(p.g - colour.g) * (p.g - colour.g) +
                       long(p.b - colour.b) * (p.b - colour.b);
        // Strict < keeps the lower number on a tie: {0,0,64} is 4096 from both black (0) and
        // {0,0,128} (1), so 0 is returned.
        if (bestDistance < 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

namespace {

double Linear(int v) {
    const double x = v / 255.0;
    // Converts an 8-bit channel to linear light with the sRGB transfer curve: the linear segment
    // near black, the 2.4 power above it.
    return x <= 0.03928 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
}

double Luminance(Rgb c) {
    // Weighted sum of the linear channels; green counts most and blue least.
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

} // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 added to both sides keeps the ratio finite for black, and the order of a and b does
    // not matter: white against black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb LegibleOn(Rgb colour, Rgb background) {
    constexpr double Floor = 3.0;
    if (ContrastRatio(colour, background) >= Floor) return colour;
    // A background above 0.18 counts as light, so the colour is darkened; mid-gray {128,128,128}
    // has luminance about 0.216 and is light.
    const bool lightBack = Luminance(background) > 0.18;
    // Move toward black (or white) in small steps, keeping the hue.
    for (int step = 1; step <= 20; ++step) {
        const double t = step / 20.0;
        // t runs 0.05..1: darkening scales each channel by 1 - t, lightening moves it t of the way
        // to 255. For 200 at t = 0.2 this gives 160 or 211, and step 20 reaches pure black or
        // white.
        auto mix = [&](int v) { return int(std::lround(lightBack ? v * (1 - t) : v + (255 - v) * t)); };
        const Rgb c{mix(colour.r), mix(colour.g), mix(colour.b)};
        if (ContrastRatio(c, background) >= Floor) return c;
    }
    // Reached only when even the full black or white of step 20 stays under the floor; that same
    // extreme is returned.
    return lightBack ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
}

// ---- coordinate system

void Surface::Scale(double x1, double y1, double x2, double y2) {
    // A degenerate scale would divide by zero in the transform: keep the previous one.
    if (x2 == x1 || y2 == y1 || !std::isfinite(x1 + x2 + y1 + y2)) return;
    m_scaleMode = ScaleUser;
    m_scaleLeft = x1;
    m_scaleTop = y1;
    // Width and height keep their sign: Scale(0, 1, 1, 0) gives height -1, so y grows upward and
    // PixelsPerUnitY() comes out negative.
    m_scaleWidth = x2 - x1;
    m_scaleHeight = y2 - y1;
}

void Surface::SetScaleMode(int mode) {
    switch (mode) {
    case ScaleUser:
    case ScaleTwips:
    case ScalePoints:
    case ScalePixels:
    case ScaleInches:
    case ScaleMillimetres:
    case ScaleCentimetres:
        // The mode is stored first because applyScaleMode() reads it; for ScaleUser that call
        // leaves the scale unchanged.
        m_scaleMode = mode;
        applyScaleMode();
        break;
    default:
        break; // an unknown mode leaves the scale as it is
    }
}

void Surface::applyScaleMode() {
    // A user scale survives deviceResized().
    if (m_scaleMode == ScaleUser) return;
    double unitsPerPixel = 1;
    const double ppi = pixelsPerInch();
    switch (m_scaleMode) {
    case ScaleTwips:
        // At 96 pixels per inch this is 15 twips per pixel.
        unitsPerPixel = 1440.0 / ppi;
        break;
    case ScalePoints:
        unitsPerPixel = 72.0 / ppi;
        break;
    case ScaleInches:
        unitsPerPixel = 1.0 / ppi;
        break;
    case ScaleMillimetres:
        unitsPerPixel = 25.4 / ppi;
        break;
    case ScaleCentimetres:
        unitsPerPixel = 2.54 / ppi;
        break;
    default:
        // ScalePixels lands here: one unit per pixel.
        unitsPerPixel = 1;
        break;
    }
    // Every fixed mode puts the origin at the top-left with positive sizes, so y runs downward.
    m_scaleLeft = 0;
    m_scaleTop = 0;
    // A zero or negative device size counts as 1, so the scale size stays nonzero.
    const double w = deviceWidth() > 0 ? deviceWidth() : 1;
    const double h = deviceHeight() > 0 ? deviceHeight() : 1;
    // An 800-pixel-wide device at 96 pixels per inch in inch mode gives a scale width of 8.333.
    m_scaleWidth = w * unitsPerPixel;
    m_scaleHeight = h * unitsPerPixel;
}

void Surface::deviceResized() {
    applyScaleMode();
}

void Surface::SetScaleLeft(double v) {
    // Each of these setters switches to a user scale, so a later resize keeps the value.
    m_scaleMode = ScaleUser;
    m_scaleLeft = v;
}
void Surface::SetScaleTop(double v) {
    m_scaleMode = ScaleUser;
    m_scaleTop = v;
}
void Surface::SetScaleWidth(double v) {
    // Rejected for the same reason as a degenerate Scale(): a zero width would make the transform
    // divide by zero.
    if (v == 0 || !std::isfinite(v)) return;
    m_scaleMode = ScaleUser;
    m_scaleWidth = v;
}
void Surface::SetScaleHeight(double v) {
    if (v == 0 || !std::isfinite(v)) return;
    m_scaleMode = ScaleUser;
    m_scaleHeight = v;
}

double Surface::PixelsPerUnitX() const {
    return deviceWidth() / m_scaleWidth;
}
double Surface::PixelsPerUnitY() const {
    return deviceHeight() / m_scaleHeight;
}
double Surface::ToDeviceX(double x) const {
    return (x - m_scaleLeft) * PixelsPerUnitX();
}
double Surface::ToDeviceY(double y) const {
    // With Scale(0, 1, 1, 0) on a device 200 pixels high, y = 0.25 maps to (0.25 - 1) * 200 / -1 =
    // 150.
    return (y - m_scaleTop) * PixelsPerUnitY();
}
double Surface::FromDeviceX(double px) const {
    return m_scaleLeft + px / PixelsPerUnitX();
}
double Surface::FromDeviceY(double py) const {
    return m_scaleTop + py / PixelsPerUnitY();
}

// ---- drawing

Pen Surface::currentPen(Rgb color) const {
    Pen pen;
    pen.color = color;
    pen.width = m_drawWidth;
    pen.style = m_drawStyle;
    // In the inverting draw mode the backend inverts the destination and ignores the colour.
    pen.invert = m_drawMode == DrawModeInvert;
    return pen;
}

void Surface::Line(double x1, double y1, double x2, double y2) {
    Line(x1, y1, x2, y2, m_foreColor);
}

void Surface::Line(double x1, double y1, double x2, double y2, Rgb color) {
    if (m_drawStyle != DrawTransparent)
        deviceLine(ToDeviceX(x1), ToDeviceY(y1), ToDeviceX(x2), ToDeviceY(y2), currentPen(color));
    // The current position moves to the end point even when DrawTransparent draws nothing.
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::LineTo(double x, double y) {
    Line(m_currentX, m_currentY, x, y, m_foreColor);
}
void Surface::LineTo(double x, double y, Rgb color) {
    Line(m_currentX, m_currentY, x, y, color);
}

void Surface::Box(double x1, double y1, double x2, double y2, Rgb color, bool filled) {
    if (filled) {
        // A filled box ignores DrawStyle, so it is painted even when the style is transparent.
        deviceFillRect(ToDeviceX(x1), ToDeviceY(y1), ToDeviceX(x2), ToDeviceY(y2), color, m_drawMode == DrawModeInvert);
    } else if (m_drawStyle != DrawTransparent) {
        const Pen pen = currentPen(color);
        // The corners are converted once and the outline is drawn as four device lines.
        const double a = ToDeviceX(x1), b = ToDeviceY(y1), c = ToDeviceX(x2), d = ToDeviceY(y2);
        deviceLine(a, b, c, b, pen);
        deviceLine(c, b, c, d, pen);
        deviceLine(c, d, a, d, pen);
        deviceLine(a, d, a, b, pen);
    }
    m_currentX = x2;
    m_currentY = y2;
}

void Surface::PSet(double x, double y) {
    PSet(x, y, m_foreColor);
}

void Surface::PSet(double x, double y, Rgb color) {
    const double px = ToDeviceX(x), py = ToDeviceY(y);
    // A width of 1 sets a single device pixel; a wider pen draws a filled disc of radius DrawWidth
    // / 2 (2.5 for width 5) with a solid 1-pixel pen, so the line style never dashes a dot.
    if (m_drawWidth <= 1) {
        deviceFillRect(px, py, px + 1, py + 1, color, m_drawMode == DrawModeInvert);
    } else {
        const double r = m_drawWidth / 2.0;
        Pen pen = currentPen(color);
        pen.width = 1;
        pen.style = DrawSolid;
        deviceEllipse(px, py, r, r, pen, &color);
    }
    m_currentX = x;
    m_currentY = y;
}

void Surface::Circle(double x, double y, double radius) {
    Circle(x, y, radius, m_foreColor);
}

void Surface::Circle(double x, double y, double radius, Rgb color) {
    // The radius is measured in x units; the circle stays round on the device.
    const double r = std::abs(radius * PixelsPerUnitX());
    // The fill is passed only for FillSolid; any other fill style leaves the circle unfilled.
    const Rgb fill = m_fillColor;
    deviceEllipse(ToDeviceX(x), ToDeviceY(y), r, r, currentPen(color), m_fillStyle == FillSolid ? &fill : nullptr);
    m_currentX = x;
    m_currentY = y;
}

void Surface::Cls() {
    deviceClear(m_backColor);
    m_currentX = 0;
    m_currentY = 0;
}

// ---- text

void Surface::Print(const std::string& text) {
    deviceText(ToDeviceX(m_currentX), ToDeviceY(m_currentY), text, m_font, m_foreColor);
    m_currentX = m_scaleLeft;
    // TextHeight() carries the scale's sign, so with y growing upward CurrentY decreases line by
    // line.
    m_currentY += TextHeight(text);
}

void Surface::PrintNoNewline(const std::string& text) {
    deviceText(ToDeviceX(m_currentX), ToDeviceY(m_currentY), text, m_font, m_foreColor);
    m_currentX += TextWidth(text);
}

void Surface::PrintInFont(const std::string& text, const FontSpec& font) {
    // Unlike Print(), CurrentX and CurrentY stay where they were.
    deviceText(ToDeviceX(m_currentX), ToDeviceY(m_currentY), text, font, m_foreColor);
}

double Surface::TextWidth(const std::string& text) const {
    // The device extent is divided by pixels per unit, so the width is negative where x runs right
    // to left.
    return deviceTextExtent(text, m_font).width / PixelsPerUnitX();
}

double Surface::TextHeight(const std::string& text) const {
    // The height of one line, also for an empty text.
    return deviceTextExtent(text.empty() ? std::string(" ") : text, m_font).height / PixelsPerUnitY();
}

} // namespace ribcraft
