// SPDX-License-Identifier: MIT
#include "io/RibFiles.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <tuple>

#include "io/NumberFormat.h"

namespace ribcraft {

namespace {

// Coordinates to a micro-unit, without "-0".
std::string number(double v) {
    // A value that would round to zero at six decimals is set to exactly 0 first, so a tiny
    // negative such as -3e-7 is not written with a minus sign.
    if (std::abs(v) < 5e-7) v = 0;
    return FormatNumber(v, "0.0#####");
}

// Label texts come partly from the section name (which a coordinate file
// sets): keep them on one line of printable ASCII.
std::string printable(const std::string& text) {
    std::string out;
    for (const char c : text)
        out += (c >= 32 && c < 127) ? c : '?';
    return out;
}

// The text is first made printable ASCII, then each of the five characters with a predefined XML
// entity is replaced by it; this is used for SVG text content.
std::string xmlEscaped(const std::string& text) {
    std::string out;
    for (const char c : printable(text)) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// DXF group code and value lines, group codes right-aligned in three columns.
class DxfText {
public:
    // The group code is right-aligned to three columns, so 8 becomes "  8" and 330 stays "330",
    // and a longer code is not cut. Code and value each end in "\r\n". Returning *this lets calls
    // chain, as dxf(0, "TEXT")(5, ...).
    DxfText& operator()(int code, const std::string& value) {
        std::string c = std::to_string(code);
        if (c.size() < 3) c.insert(0, 3 - c.size(), ' ');
        m_text.append(c).append("\r\n").append(value).append("\r\n");
        return *this;
    }
    // Doubles go through number(), so every coordinate and size in the DXF is written to at most
    // six decimals.
    DxfText& operator()(int code, double value) { return (*this)(code, number(value)); }
    DxfText& operator()(int code, int value) { return (*this)(code, std::to_string(value)); }
    const std::string& str() const { return m_text; }

private:
    std::string m_text;
};

// Handles of the drawing's fixed objects; entities are numbered from FirstEntity.
namespace handle {
// All fixed handles lie below FirstLayer. The seven layers take 0x30..0x36, and entities start at
// 0x100, so no two objects share a handle.
constexpr int Dictionary = 0xC, Groups = 0xD, VportTable = 0x8, Vport = 0x29, LtypeTable = 0x5, ByBlock = 0x14,
              ByLayer = 0x15, Continuous = 0x16, LayerTable = 0x2, StyleTable = 0x3, Standard = 0x11, ViewTable = 0x6,
              UcsTable = 0x7, AppidTable = 0x9, Acad = 0x12, DimstyleTable = 0xA, RecordTable = 0x1, ModelRecord = 0x1F,
              PaperRecord = 0x1B, ModelBlock = 0x20, ModelEnd = 0x21, PaperBlock = 0x1C, PaperEnd = 0x1D,
              FirstLayer = 0x30, FirstEntity = 0x100;
}

// Handles are written as uppercase hexadecimal without leading zeros, so 0x1F gives "1F" and 0x100
// gives "100".
std::string hex(int h) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(h));
    return text;
}

// Writes one LWPOLYLINE per loop. It takes the handle in `next` and advances it, and it is owned
// by the model-space record. After the vertex count (90) it writes one 10/20 pair per point. The
// closed flag joins the last point to the first, so the loop need not repeat its first point.
void dxfPolyline(DxfText& dxf, const Loop& loop, const char* layer, int& next) {
    dxf(0, "LWPOLYLINE")(5, hex(next++))(330, hex(handle::ModelRecord))(100, "AcDbEntity")(8, layer);
    dxf(100, "AcDbPolyline")(90, static_cast<int>(loop.size()))(70, 1); // 70 = 1: closed
    for (const Point2& p : loop)
        dxf(10, p.x)(20, p.y);
}

// SVG's y axis points down, so each y is written as height - y: with a height of 100, a point at y
// = 20 lands at 80. An empty loop writes nothing, and Z closes the path.
void svgPath(std::string& svg, const Loop& loop, double height) {
    if (loop.empty()) return;
    svg += "    <path d=\"M";
    for (size_t i = 0; i < loop.size(); ++i)
        svg += (i ? " L" : "") + std::string(" ") + number(loop[i].x) + " " + number(height - loop[i].y);
    svg += " Z\"/>\n";
}

} // namespace

const char* RibUnitName(RibUnit unit) {
    switch (unit) {
    case RibUnit::Centimetres:
        return "cm";
    case RibUnit::Millimetres:
        return "mm";
    // Inches, and any value outside the enum, fall here.
    default:
        return "in";
    }
}

int DxfInsUnits(RibUnit unit) {
    switch (unit) {
    case RibUnit::Centimetres:
        return 5;
    case RibUnit::Millimetres:
        return 4;
    // Inches and any other value give code 1.
    default:
        return 1;
    }
}

// Writes the sections in the order HEADER, CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS, then EOF.
// Each table's entry count must equal the records written after its header, and every entity is
// owned by the model-space record.
std::string RibDxfText(const RibDrawing& d) {
    struct Layer {
        const char* name;
        int colour;
    };
    // Colours: outline white/black (7), inset and cut red (1), labels blue (5), engraving green (3),
    // sheets grey (8).
    const Layer layers[] = {{"0", 7},      {"outline", 7}, {"inset", 1}, {"cut", 1},
                            {"labels", 5}, {"engrave", 3}, {"sheets", 8}};
    DxfText dxf;
    dxf(999, std::string("Wing ribs, drawing units: ") + RibUnitName(d.unit));
    dxf(0, "SECTION")(2, "HEADER");
    // Release 2000: the first with $INSUNITS, so a reader scales the drawing to its real size.
    dxf(9, "$ACADVER")(1, "AC1015");
    // $HANDSEED is set well above every handle this writer assigns.
    dxf(9, "$HANDSEED")(5, "FFFFF");
    dxf(9, "$INSUNITS")(70, DxfInsUnits(d.unit));
    // 0 selects imperial measurement for inches, 1 metric for centimetres and millimetres.
    dxf(9, "$MEASUREMENT")(70, d.unit == RibUnit::Inches ? 0 : 1);
    dxf(9, "$EXTMIN")(10, 0.0)(20, 0.0)(30, 0.0);
    dxf(9, "$EXTMAX")(10, d.width)(20, d.height)(30, 0.0);
    dxf(0, "ENDSEC");
    // The CLASSES section is written empty.
    dxf(0, "SECTION")(2, "CLASSES")(0, "ENDSEC");

    dxf(0, "SECTION")(2, "TABLES");
    // Writes a table header with its handle, owner "0" and entry count (70). The count passed must
    // match the entries written after it.
    auto table = [&](const char* name, int h, int count) {
        dxf(0, "TABLE")(2, name)(5, hex(h))(330, "0")(100, "AcDbSymbolTable")(70, count);
    };
    // Writes a table record with its own handle and its owning table's handle, followed by the
    // record's subclass marker.
    auto entry = [&](const char* type, int h, int owner, const char* subclass) {
        dxf(0, type)(5, hex(h))(330, hex(owner))(100, "AcDbSymbolTableRecord")(100, subclass);
    };
    table("VPORT", handle::VportTable, 1);
    entry("VPORT", handle::Vport, handle::VportTable, "AcDbViewportTableRecord");
    // The active viewport is centred on the drawing (12/22).
    dxf(2, "*Active")(70, 0)(10, 0.0)(20, 0.0)(11, 1.0)(21, 1.0)(12, d.width / 2)(22, d.height / 2);
    dxf(13, 0.0)(23, 0.0)(14, 1.0)(24, 1.0)(15, 0.0)(25, 0.0)(16, 0.0)(26, 0.0)(36, 1.0)(17, 0.0)(27, 0.0)(37, 0.0);
    // The view height is at least 1, and the aspect ratio is width/height, with 1 when the height
    // is 0 so there is no division by zero.
    dxf(40, std::max(d.height, 1.0))(41, d.height > 0 ? d.width / d.height : 1.0)(42, 50.0)(43, 0.0)(44, 0.0);
    dxf(50, 0.0)(51, 0.0)(71, 0)(72, 100)(73, 1)(74, 3)(75, 0)(76, 0)(77, 0)(78, 0);
    dxf(0, "ENDTAB");
    table("LTYPE", handle::LtypeTable, 3);
    // Three line types; only Continuous gets the description "Solid line", and each layer refers
    // to it.
    for (const auto& [name, h] : {std::pair{"ByBlock", handle::ByBlock}, std::pair{"ByLayer", handle::ByLayer},
                                  std::pair{"Continuous", handle::Continuous}}) {
        entry("LTYPE", h, handle::LtypeTable, "AcDbLinetypeTableRecord");
        dxf(2, name)(70, 0)(3, h == handle::Continuous ? "Solid line" : "")(72, 65)(73, 0)(40, 0.0);
    }
    dxf(0, "ENDTAB");
    // The count comes from the array, so the header always matches the loop below.
    table("LAYER", handle::LayerTable, static_cast<int>(std::size(layers)));
    int h = handle::FirstLayer;
    for (const Layer& layer : layers) {
        entry("LAYER", h++, handle::LayerTable, "AcDbLayerTableRecord");
        // Each layer gets its colour number (62) and the Continuous line type.
        dxf(2, layer.name)(70, 0)(62, layer.colour)(6, "Continuous")(370, -3)(390, "0");
    }
    dxf(0, "ENDTAB");
    table("STYLE", handle::StyleTable, 1);
    entry("STYLE", handle::Standard, handle::StyleTable, "AcDbTextStyleTableRecord");
    dxf(2, "Standard")(70, 0)(40, 0.0)(41, 1.0)(50, 0.0)(71, 0)(42, 0.2)(3, "txt")(4, "");
    dxf(0, "ENDTAB");
    // VIEW and UCS are written as empty tables with a count of 0.
    table("VIEW", handle::ViewTable, 0);
    dxf(0, "ENDTAB");
    table("UCS", handle::UcsTable, 0);
    dxf(0, "ENDTAB");
    table("APPID", handle::AppidTable, 1);
    entry("APPID", handle::Acad, handle::AppidTable, "AcDbRegAppTableRecord");
    dxf(2, "ACAD")(70, 0);
    dxf(0, "ENDTAB");
    // DIMSTYLE is written by hand because it needs a second subclass marker after the common one.
    dxf(0, "TABLE")(2, "DIMSTYLE")(5, hex(handle::DimstyleTable))(330, "0")(100, "AcDbSymbolTable")(70, 0);
    dxf(100, "AcDbDimStyleTable")(0, "ENDTAB");
    // The model and paper space records; their handles own the block begin and end objects and,
    // for model space, every entity.
    table("BLOCK_RECORD", handle::RecordTable, 2);
    for (const auto& [name, rec] :
         {std::pair{"*Model_Space", handle::ModelRecord}, std::pair{"*Paper_Space", handle::PaperRecord}}) {
        entry("BLOCK_RECORD", rec, handle::RecordTable, "AcDbBlockTableRecord");
        dxf(2, name)(70, 0)(280, 1)(281, 0);
    }
    dxf(0, "ENDTAB");
    dxf(0, "ENDSEC");

    dxf(0, "SECTION")(2, "BLOCKS");
    // Both blocks are written empty, each with a BLOCK and an ENDBLK that have their own handles;
    // the drawing itself goes in ENTITIES.
    for (const auto& [name, rec, begin, end] :
         {std::tuple{"*Model_Space", handle::ModelRecord, handle::ModelBlock, handle::ModelEnd},
          std::tuple{"*Paper_Space", handle::PaperRecord, handle::PaperBlock, handle::PaperEnd}}) {
        dxf(0, "BLOCK")(5, hex(begin))(330, hex(rec))(100, "AcDbEntity")(8, "0")(100, "AcDbBlockBegin");
        dxf(2, name)(70, 0)(10, 0.0)(20, 0.0)(30, 0.0)(3, name)(1, "");
        dxf(0, "ENDBLK")(5, hex(end))(330, hex(rec))(100, "AcDbEntity")(8, "0")(100, "AcDbBlockEnd");
    }
    dxf(0, "ENDSEC");

    dxf(0, "SECTION")(2, "ENTITIES");
    // This one counter is shared by dxfPolyline, text and line, so handles rise in the order the
    // entities are written.
    int next = handle::FirstEntity;
    // A TEXT entity at the label's base point, with the label's height as the text height and its
    // text made printable. A centred label also gets justification 72 = 4 and a second alignment
    // point at the same place.
    auto text = [&](const RibDrawing::Label& label, const char* layer) {
        dxf(0, "TEXT")(5, hex(next++))(330, hex(handle::ModelRecord))(100, "AcDbEntity")(8, layer);
        dxf(100, "AcDbText")(10, label.x)(20, label.y)(30, 0.0)(40, label.height)(1, printable(label.text));
        if (label.centred) dxf(72, 4)(11, label.x)(21, label.y)(31, 0.0); // middle of the text at the point
        dxf(100, "AcDbText");
    };
    // An open polyline (70 = 0) for the engraving lines, written with the same vertex layout as
    // the closed loops.
    auto line = [&](const std::vector<Point2>& points, const char* layer) {
        dxf(0, "LWPOLYLINE")(5, hex(next++))(330, hex(handle::ModelRecord))(100, "AcDbEntity")(8, layer);
        dxf(100, "AcDbPolyline")(90, static_cast<int>(points.size()))(70, 0);
        for (const Point2& p : points)
            dxf(10, p.x)(20, p.y);
    };
    // Entities are written with all sheets first, then for each rib its outline, inset, cut,
    // engraving lines, label and engraved marks.
    for (const Loop& sheet : d.sheets)
        dxfPolyline(dxf, sheet, "sheets", next);
    for (const RibDrawing::Rib& rib : d.ribs) {
        for (const Loop& loop : rib.outline)
            dxfPolyline(dxf, loop, "outline", next);
        for (const Loop& loop : rib.inset)
            dxfPolyline(dxf, loop, "inset", next);
        for (const Loop& loop : rib.cut)
            dxfPolyline(dxf, loop, "cut", next);
        for (const auto& points : rib.lines)
            line(points, "engrave");
        // A label with empty text is left out.
        if (!rib.label.text.empty()) text(rib.label, "labels");
        for (const RibDrawing::Label& mark : rib.engraved)
            text(mark, "engrave");
    }
    dxf(0, "ENDSEC");

    // A root dictionary whose ACAD_GROUP entry points to the empty group dictionary, which the
    // root owns.
    dxf(0, "SECTION")(2, "OBJECTS");
    dxf(0, "DICTIONARY")(5, hex(handle::Dictionary))(330, "0")(100, "AcDbDictionary")(281, 1);
    dxf(3, "ACAD_GROUP")(350, hex(handle::Groups));
    dxf(0, "DICTIONARY")(5, hex(handle::Groups))(330, hex(handle::Dictionary))(100, "AcDbDictionary")(281, 1);
    dxf(0, "ENDSEC");
    dxf(0, "EOF");
    return dxf.str();
}

// Groups are written in the order sheets, outline, inset, cut, engrave, engrave-text, labels. All
// but labels are left out when they would be empty.
std::string RibSvgText(const RibDrawing& d) {
    const std::string unit = RibUnitName(d.unit);
    // A hairline for the cutter: 0.1 mm in the drawing's unit.
    const double stroke = d.unit == RibUnit::Inches ? 0.1 / 25.4 : d.unit == RibUnit::Centimetres ? 0.01 : 0.1;
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    // Width and height carry the unit name while the viewBox uses plain numbers, so one user unit
    // is one drawing unit at real size.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\" version=\"1.1\" width=\"" +
           number(d.width) + unit + "\" height=\"" + number(d.height) + unit + "\" viewBox=\"0 0 " + number(d.width) +
           " " + number(d.height) + "\">\n";
    svg += "  <title>Wing ribs (drawing units: " + unit + ")</title>\n";
    // Opens a layer group, which the caller must close with "</g>". Text groups are filled with
    // the colour and have no stroke; path groups have no fill and are stroked with the hairline.
    auto layer = [&](const char* name, const char* colour, bool labels) {
        svg += std::string("  <g id=\"") + name + "\" inkscape:groupmode=\"layer\" inkscape:label=\"" + name + "\" ";
        if (labels)
            svg += std::string("fill=\"") + colour + "\" stroke=\"none\" font-family=\"sans-serif\">\n";
        else
            svg += std::string("fill=\"none\" stroke=\"") + colour + "\" stroke-width=\"" + number(stroke) +
                   "\" stroke-linejoin=\"round\">\n";
    };
    // `member` points to one of a Rib's loop vectors. The first pass over the ribs skips the whole
    // layer when no rib has such loops; otherwise one group holds every rib's loops.
    auto paths = [&](const char* name, const char* colour, auto member) {
        bool any = false;
        for (const RibDrawing::Rib& rib : d.ribs)
            any = any || !(rib.*member).empty();
        if (!any) return;
        layer(name, colour, false);
        for (const RibDrawing::Rib& rib : d.ribs)
            for (const Loop& loop : rib.*member)
                svgPath(svg, loop, d.height);
        svg += "  </g>\n";
    };
    // The sheets group is written only when there are sheets, in grey.
    if (!d.sheets.empty()) {
        layer("sheets", "#808080", false);
        for (const Loop& sheet : d.sheets)
            svgPath(svg, sheet, d.height);
        svg += "  </g>\n";
    }
    paths("outline", "#000000", &RibDrawing::Rib::outline);
    paths("inset", "#ff0000", &RibDrawing::Rib::inset);
    paths("cut", "#ff0000", &RibDrawing::Rib::cut);
    // The y position is flipped like the paths. The font size is the capital height divided by
    // 0.7, so a 3.5 cap height gives 5. A centred label is anchored at its middle both across and
    // up.
    auto text = [&](const RibDrawing::Label& label) {
        // font-size is the em height; capitals are about 0.7 of it.
        svg += "    <text x=\"" + number(label.x) + "\" y=\"" + number(d.height - label.y) + "\" font-size=\"" +
               number(label.height / 0.7) + "\"" +
               (label.centred ? " text-anchor=\"middle\" dominant-baseline=\"central\"" : "") + ">" +
               xmlEscaped(label.text) + "</text>\n";
    };
    // When any rib has engraving lines or engraved marks, both engrave groups are written, even if
    // one of them ends up empty.
    bool engraves = false;
    for (const RibDrawing::Rib& rib : d.ribs)
        engraves = engraves || !rib.lines.empty() || !rib.engraved.empty();
    if (engraves) {
        layer("engrave", "#0000ff", false);
        for (const RibDrawing::Rib& rib : d.ribs)
            for (const auto& points : rib.lines) {
                // A line with fewer than two points draws nothing and is skipped. These paths stay
                // open, without Z.
                if (points.size() < 2) continue;
                svg += "    <path d=\"M";
                for (size_t i = 0; i < points.size(); ++i)
                    svg += (i ? " L " : " ") + number(points[i].x) + " " + number(d.height - points[i].y);
                svg += "\"/>\n";
            }
        svg += "  </g>\n";
        layer("engrave-text", "#0000ff", true);
        for (const RibDrawing::Rib& rib : d.ribs)
            for (const RibDrawing::Label& label : rib.engraved)
                text(label);
        svg += "  </g>\n";
    }
    // The labels group is always written, even when no rib has a label.
    layer("labels", "#0000ff", true);
    for (const RibDrawing::Rib& rib : d.ribs)
        if (!rib.label.text.empty()) text(rib.label);
    svg += "  </g>\n</svg>\n";
    return svg;
}

} // namespace ribcraft
