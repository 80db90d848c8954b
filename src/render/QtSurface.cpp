// SPDX-License-Identifier: MIT
#include "render/QtSurface.h"

#include <QBuffer>
#include <QByteArray>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "io/AtomicFile.h"

namespace ribcraft {

namespace {

// Clamps each channel into 0..255, so an out-of-range Rgb such as r = 300 or g = -5 gives 255 or 0
// rather than an invalid QColor.
QColor toQt(Rgb c) {
    return QColor(std::clamp(c.r, 0, 255), std::clamp(c.g, 0, 255), std::clamp(c.b, 0, 255));
}

Qt::PenStyle penStyle(const Pen& pen) {
    // As on the platform, only one-pixel pens are dashed or dotted.
    if (pen.style == DrawTransparent) return Qt::NoPen;
    // Widths of 2 and more return before the switch, so a DrawDash pen of width 3 draws solid.
    if (pen.width > 1) return Qt::SolidLine;
    switch (pen.style) {
    case DrawDash:
        return Qt::DashLine;
    case DrawDot:
        return Qt::DotLine;
    case DrawDashDot:
        return Qt::DashDotLine;
    case DrawDashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// unit: device pixels per pen-width unit.
QPen qtPen(const Pen& pen, double unit) {
    QPen p(toQt(pen.color));
    // A width of 0 or less counts as 1 before scaling. On a 600 dpi page, width 0 gives 1 × 4.72 =
    // 4.72 device pixels.
    p.setWidthF(std::max(1, pen.width) * unit);
    p.setStyle(penStyle(pen));
    // Wide pens get round caps, so their thick ends blend into joined segments. One-unit pens keep
    // square caps.
    p.setCapStyle(pen.width > 1 ? Qt::RoundCap : Qt::SquareCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Inverting drawing where the device supports raster operations (images).
void setInvert(QPainter& painter, bool invert) {
    // paintEngine() is checked for null first. On an engine without raster operations, an
    // inverting pen paints its plain colour with normal source-over.
    const bool canInvert = painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    painter.setCompositionMode(invert && canInvert ? QPainter::RasterOp_NotDestination
                                                   : QPainter::CompositionMode_SourceOver);
}

} // namespace

// ---- PainterSurface

PainterSurface::~PainterSurface() = default;

// The painter begins on paintDevice() at the first call and is reused until endPainting(). The
// next call after that begins a fresh painter on the device.
QPainter& PainterSurface::painter() const {
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        m_painter->begin(paintDevice());
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return *m_painter;
}

// Ends an active painter and drops it, so pending drawing reaches the device and the next
// painter() call begins again.
void PainterSurface::endPainting() const {
    if (m_painter) {
        if (m_painter->isActive()) m_painter->end();
        m_painter.reset();
    }
}

// Covers the whole device area in plain source-over, whatever mode an earlier call left behind.
void PainterSurface::deviceClear(Rgb back) {
    QPainter& p = painter();
    setInvert(p, false);
    p.fillRect(QRectF(0, 0, deviceWidth(), deviceHeight()), toQt(back));
}

void PainterSurface::deviceLine(double x1, double y1, double x2, double y2, const Pen& pen) {
    QPainter& p = painter();
    setInvert(p, pen.invert);
    // Curves are smoothed; frames, ticks and grid lines (level or upright)
    // stay sharp, and inverting lines must hit whole pixels to undo themselves.
    p.setRenderHint(QPainter::Antialiasing, !pen.invert && x1 != x2 && y1 != y2);
    p.setPen(qtPen(pen, penUnit()));
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    // Source-over is restored, so fills and text drawn later on the shared painter do not invert.
    setInvert(p, false);
}

void PainterSurface::deviceEllipse(double cx, double cy, double rx, double ry, const Pen& pen, const Rgb* fill) {
    QPainter& p = painter();
    setInvert(p, pen.invert);
    // Inverting ellipses skip antialiasing, so drawing the same ellipse twice restores every
    // pixel.
    p.setRenderHint(QPainter::Antialiasing, !pen.invert);
    p.setPen(qtPen(pen, penUnit()));
    p.setBrush(fill ? QBrush(toQt(*fill)) : QBrush(Qt::NoBrush));
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    // The brush is reset so this fill does not stay on the shared painter for later shapes.
    p.setBrush(Qt::NoBrush);
    setInvert(p, false);
}

void PainterSurface::deviceFillRect(double x1, double y1, double x2, double y2, Rgb color, bool invert) {
    QPainter& p = painter();
    setInvert(p, invert);
    p.setRenderHint(QPainter::Antialiasing, false);
    // Normalising lets reversed corners, such as x2 < x1, fill the same rectangle.
    const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    p.fillRect(r, toQt(color));
    setInvert(p, false);
}

QFont PainterSurface::qtFont(const FontSpec& font) const {
    // An empty name is the device's default face. A font made from an empty
    // family name cannot be recorded by the print preview (it crashes there).
    QFont f;
    if (!font.name.empty()) f.setFamily(QString::fromStdString(font.name));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    // A negative height is the glyph pixel size itself. -12.4 rounds to 12, and anything that
    // rounds below 1 becomes 1.
    if (font.pixelHeight < 0) {
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(-font.pixelHeight))));
    } else if (font.pixelHeight > 0) {
        // A cell height: pick the pixel size whose line height comes closest.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelHeight))));
        // Example: a cell of 20 whose font at pixel size 20 measures a line height of 23 gives 20
        // × 20 / 23 = 17.4, so pixel size 17.
        const double cell = QFontMetricsF(f, paintDevice()).height();
        if (cell > 0)
            f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelHeight * font.pixelHeight / cell))));
    } else {
        // A height of zero selects points instead. A size of 0 or less falls back to 8 pt.
        f.setPointSizeF(font.size > 0 ? font.size : 8);
    }
    return f;
}

void PainterSurface::deviceText(double x, double y, const std::string& text, const FontSpec& font, Rgb color) {
    // Empty text draws nothing and does not open the painter.
    if (text.empty()) return;
    QPainter& p = painter();
    setInvert(p, false);
    const QFont f = qtFont(font);
    const QFontMetricsF fm(f, paintDevice());
    // save/restore keeps the translation, rotation, font and pen of this call from leaking into
    // later drawing.
    p.save();
    p.setFont(f);
    p.setPen(toQt(color));
    p.translate(x, y);
    if (font.angle != 0) p.rotate(-font.angle); // counter-clockwise on the page
    // (x, y) is the top-left corner: the baseline sits one ascent below it, and the rotation turns
    // about that corner.
    p.drawText(QPointF(0, fm.ascent()), QString::fromStdString(text));
    p.restore();
}

TextExtent PainterSurface::deviceTextExtent(const std::string& text, const FontSpec& font) const {
    const QFontMetricsF fm(qtFont(font), paintDevice());
    // Measures with the same qtFont and device as deviceText, so the reported extent matches the
    // drawn text.
    return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

void PainterSurface::deviceSetPixel(int x, int y, Rgb color) {
    // Points outside the device are ignored without opening the painter.
    if (x < 0 || y < 0 || x >= deviceWidth() || y >= deviceHeight()) return;
    QPainter& p = painter();
    setInvert(p, false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(x, y, 1, 1), toQt(color));
}

// A generic paint device cannot be read back, so the background colour stands in for every pixel.
Rgb PainterSurface::deviceGetPixel(int, int) const {
    return BackColor();
}

// ---- ImageSurface

ImageSurface::ImageSurface(int width, int height, double dpi)
    : m_image(std::max(1, width), std::max(1, height), QImage::Format_RGB32), m_dpi(dpi > 0 ? dpi : 96) {
    // Converts dots per inch to dots per metre: 96 / 0.0254 = 3779.5, which rounds to 3780.
    const int dotsPerMeter = static_cast<int>(std::lround(m_dpi / 0.0254));
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(Qt::white);
    deviceResized();
}

// The painter is ended before m_image is destroyed, so it never outlives its device.
ImageSurface::~ImageSurface() {
    endPainting();
}

void ImageSurface::Resize(int width, int height, double ratio) {
    // The painter must end before m_image is replaced under it.
    endPainting();
    // The old resolution is carried over to the new image.
    const int dotsPerMeter = m_image.dotsPerMeterX();
    // NaN fails both comparisons, so it becomes 1, like any ratio outside 1..8. Example: width 400
    // at ratio 1.5 makes 600 device pixels.
    if (!(ratio >= 1 && ratio <= 8)) ratio = 1;
    m_image = QImage(std::max(1, int(std::lround(width * ratio))), std::max(1, int(std::lround(height * ratio))),
                     QImage::Format_RGB32);
    // With this ratio, deviceIndependentSize reports 400 again, so deviceWidth stays in plot
    // pixels.
    m_image.setDevicePixelRatio(ratio);
    m_image.setDotsPerMeterX(dotsPerMeter);
    m_image.setDotsPerMeterY(dotsPerMeter);
    m_image.fill(toQt(BackColor()));
    deviceResized();
}

const QImage& ImageSurface::image() const {
    // Pending drawing is flushed into the image before the caller reads it.
    endPainting();
    return m_image;
}

// The picture is encoded in memory first, so that a failing disk can never leave half a PNG.
Status ImageSurface::SavePng(const std::string& path) const {
    // The target is checked before any encoding work.
    if (Status st = CheckWriteTarget(path); !st) return st;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed or empty encoding returns WriteFailed, and nothing reaches the disk.
    if (!image().save(&buffer, "PNG") || bytes.isEmpty())
        return Status::Error(ErrorKind::WriteFailed,
                             "Cannot write the file " + path + ": the picture cannot be encoded");
    return WriteFileAtomically(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void ImageSurface::deviceSetPixel(int x, int y, Rgb color) {
    // At ratio 1 the pixel is written directly. Otherwise the painter fills a 1 × 1 logical square
    // covering ratio² device pixels.
    if (m_image.devicePixelRatio() != 1) {
        // A pixel of the plot covers several device pixels.
        PainterSurface::deviceSetPixel(x, y, color);
        return;
    }
    if (!m_image.valid(x, y)) return;
    // Ending the painter first keeps its queued output from landing over this direct write.
    endPainting();
    m_image.setPixelColor(x, y, toQt(color));
}

Rgb ImageSurface::deviceGetPixel(int x, int y) const {
    const double ratio = m_image.devicePixelRatio();
    // Logical coordinates are scaled to device pixels: at ratio 2, (10, 7) reads device pixel (20,
    // 14).
    x = int(x * ratio);
    y = int(y * ratio);
    if (!m_image.valid(x, y)) return BackColor();
    endPainting();
    const QColor c = m_image.pixelColor(x, y);
    return {c.red(), c.green(), c.blue()};
}

// ---- PagedSurface

PagedSurface::PagedSurface(QPagedPaintDevice& device, bool emptyDocumentGetsAPage)
    : m_device(device), m_emptyDocumentGetsAPage(emptyDocumentGetsAPage) {
    deviceResized();
}

PagedSurface::~PagedSurface() {
    EndDoc();
}

// After the document has ended nothing more is painted (a null device leaves the painter inactive).
QPaintDevice* PagedSurface::paintDevice() const {
    return m_ended ? nullptr : &m_device;
}
double PagedSurface::deviceWidth() const {
    return m_device.width();
}
double PagedSurface::deviceHeight() const {
    return m_device.height();
}
double PagedSurface::pixelsPerInch() const {
    // Inches convert through the device's vertical logical resolution.
    return m_device.logicalDpiY();
}
double PagedSurface::penUnit() const {
    // A fine drawn line of 0.2 mm rather than one printer dot: a dot at 600 or
    // 1200 dpi (0.04 or 0.02 mm) is a hairline that vanishes in the print
    // preview and prints faintly. 0.2 mm keeps a template's outline within
    // 0.1 mm of the true curve on either side.
    return std::max(1.0, pixelsPerInch() * 0.2 / 25.4);
}
Rgb PagedSurface::deviceGetPixel(int, int) const {
    // Paged devices cannot be read back, so white paper is assumed.
    return {255, 255, 255};
}

void PagedSurface::NewPage() {
    // Ignored once the document has ended.
    if (m_ended) return;
    painter(); // the first page exists once painting has begun
    m_device.newPage();
}

void PagedSurface::EndDoc() {
    if (m_ended) return;
    // PDF surfaces pass true, so beginning the painter here still produces a page when nothing was
    // drawn. Printers pass false.
    if (m_emptyDocumentGetsAPage) painter();
    endPainting();
    // The flag makes later EndDoc calls no-ops and turns paintDevice() to null, so both
    // destructors can call EndDoc safely.
    m_ended = true;
}

// ---- PdfSurface

namespace {
void setUpWriter(QPdfWriter& writer, QPageSize::PageSizeId page, int dpi, double marginMm) {
    // A resolution of 0 or less falls back to 600 dpi.
    writer.setResolution(dpi > 0 ? dpi : 600);
    writer.setPageSize(QPageSize(page));
    // NaN, infinite, zero or negative margins become 0, which uses the whole sheet.
    const double m = std::isfinite(marginMm) && marginMm > 0 ? marginMm : 0;
    writer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}
} // namespace

PdfWriterHolder::PdfWriterHolder(const QString& path, QPageSize::PageSizeId page, int dpi, double marginMm)
    : writer(std::make_unique<QPdfWriter>(path)) {
    setUpWriter(*writer, page, dpi, marginMm);
}

PdfWriterHolder::PdfWriterHolder(QIODevice& device, QPageSize::PageSizeId page, int dpi, double marginMm)
    : writer(std::make_unique<QPdfWriter>(&device)) {
    setUpWriter(*writer, page, dpi, marginMm);
}

PdfWriterHolder::~PdfWriterHolder() = default;

PdfSurface::PdfSurface(const QString& path, QPageSize::PageSizeId page, int dpi, double marginMm)
    : PdfWriterHolder(path, page, dpi, marginMm), PagedSurface(*writer, true) {}

PdfSurface::PdfSurface(QIODevice& device, QPageSize::PageSizeId page, int dpi, double marginMm)
    : PdfWriterHolder(device, page, dpi, marginMm), PagedSurface(*writer, true) {}

// The document ends here, while the writer still exists.
PdfSurface::~PdfSurface() {
    EndDoc();
}

bool IsCompletePdf(std::string_view bytes) {
    // Trailing CR, LF and spaces are trimmed, so a file ending in "%%EOF\r\n" still counts as
    // complete.
    while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r' || bytes.back() == ' '))
        bytes.remove_suffix(1);
    // Both the header and the end mark are required. Empty input is never complete.
    return bytes.starts_with("%PDF-") && bytes.ends_with("%%EOF");
}

Status SavePdf(const std::string& path, const std::function<Status(PdfSurface&)>& draw, QPageSize::PageSizeId page,
               int dpi, double marginMm) {
    if (Status st = CheckWriteTarget(path); !st) return st;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope destroys the surface and its writer before the bytes are inspected.
        PdfSurface pdf(buffer, page, dpi, marginMm);
        // An early return destroys the in-memory document, and the file on disk is left untouched.
        if (Status st = draw(pdf); !st) return st;
        pdf.EndDoc();
    }
    const std::string_view document(bytes.constData(), static_cast<size_t>(bytes.size()));
    // The check catches a writer that produced nothing or stopped before its end mark, before any
    // file is replaced.
    if (!IsCompletePdf(document))
        return Status::Error(ErrorKind::WriteFailed, "Cannot write the file " + path + ": the document is incomplete");
    return WriteFileAtomically(path, document);
}

// ---- PrinterSurface

PrinterSurface::PrinterSurface(QPrinter& printer) : PagedSurface(printer, false) {}

} // namespace ribcraft
