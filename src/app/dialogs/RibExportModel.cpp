// SPDX-License-Identifier: MIT
#include "app/dialogs/RibExportModel.h"

#include <cmath>

#include "io/NumberFormat.h"

namespace ribcraft {

RibExportModel::RibExportModel(const SectionInputs& section)
    : m_caption("Export NACA " + section.SectionName + " Ribs") {
    // The count text starts as "1", so this first call leaves the Tip Chord box disabled.
    ribsTextChanged(m_ribsText);
}

// The Tip Chord box is disabled only when the text reads as the number 1. Any other number enables
// it, and so does text that does not read as a number at all.
void RibExportModel::ribsTextChanged(std::string_view text) {
    m_ribsText = text;
    double n = 0;
    m_tipEnabled = !(ReadNumber(m_ribsText, n) && n == 1);
}

std::string RibExportModel::fileTitle() const {
    // Dropping the last five characters removes " Ribs": "Export NACA 2412 Ribs" gives "Export
    // NACA 2412 Ribs DXF File".
    return m_caption.substr(0, m_caption.size() - 5) + (svg ? " Ribs SVG File" : " Ribs DXF File");
}

std::string RibExportModel::fileFilter() const {
    return svg ? "SVG File (*.svg)" : "AutoCad DXF File (*.dxf)";
}

// The offsets 12 and 17 are the length of "Export NACA " and the length of both fixed parts
// together. For "Export NACA 4415 Ribs" (21 characters) that yields the four characters "4415".
std::string RibExportModel::proposedFileName() const {
    // The caption holds the section name between "Export NACA " and " Ribs".
    std::string name = m_caption.substr(12, m_caption.size() - 17);
    // Path separators, wildcard, colon, quote, angle-bracket and bar characters, and all control
    // characters, become '_', so a section named "A/B" proposes "A_B ribs.dxf".
    for (char& c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' || c == '|' ||
            static_cast<unsigned char>(c) < 32)
            c = '_';
    // Leading blanks and dots are removed. A name made only of them becomes "wing", so " .."
    // proposes "wing ribs.dxf".
    while (!name.empty() && (name.front() == ' ' || name.front() == '.'))
        name.erase(name.begin());
    if (name.empty()) name = "wing";
    return name + " ribs" + (svg ? ".svg" : ".dxf");
}

// Only '/' separates folders here. The search for a dot starts at the name's second character, so
// a leading dot is not taken as an extension: "out/.ribs" gets ".dxf", "out/wing.v2" is kept, and
// a path ending in '/' comes back unchanged.
std::string RibExportModel::withExtension(const std::string& path) const {
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.find('.', 1) != std::string::npos) return path;
    return path + (svg ? ".svg" : ".dxf");
}

// The assignment copies every member, including the shared pointer to the last opened wing and its
// folder. Then the own caption is put back, so this dialog keeps its section's name.
void RibExportModel::restore(const RibExportModel& last) {
    const std::string caption = m_caption;
    *this = last;
    m_caption = caption;
}

Result<Wing> RibExportModel::wingFromValues() const {
    const Result<RibJob> typed = job();
    // A box that cannot be read fails here with job()'s message before any wing is built. Without
    // an opened wing, the values of Wing{} are the base.
    if (!typed.ok()) return typed.status();
    Wing w = m_wing ? *m_wing : Wing{};
    w.unit = typed->Unit;
    // A listed wing keeps its stations: the boxes only show its first and last chord.
    if (w.planform != Wing::Planform::List)
        w.rootChord = typed->RootChord, w.tipChord = typed->TipChord, w.ribs = typed->Ribs;
    // One skin in the dialog: the top and bottom sheeting of the wing.
    w.skinTop = w.skinBottom = typed->SkinThickness;
    std::vector<WingSpar> spars;
    for (const RibNotch& n : typed->Notches) {
        // Each enabled row fills a new spar. The k-th enabled row (k counted by spars.size()) then
        // takes fromBareSurface and taper from the opened wing's k-th spar, when that spar exists.
        WingSpar spar{n.PercentChord, n.Width, n.Depth, n.Top, n.Bottom, n.FromBareSurface, false};
        // What the rows do not show (bare surface, taper) stays as the opened wing had it.
        if (m_wing && spars.size() < m_wing->spars.size())
            spar.fromBareSurface = m_wing->spars[spars.size()].fromBareSurface,
            spar.taper = m_wing->spars[spars.size()].taper;
        spars.push_back(spar);
    }
    // Spars beyond the dialog's rows stay as the opened wing had them.
    if (m_wing)
        for (size_t i = NotchRows; i < m_wing->spars.size(); ++i)
            spars.push_back(m_wing->spars[i]);
    w.spars = std::move(spars);
    // CheckWing has the last word: a wing it refuses is never returned, even when every box read
    // as a number.
    if (Status s = CheckWing(w); !s.ok()) return s;
    return w;
}

void RibExportModel::openWing(const Wing& wing, const std::string& folder) {
    // The wing is held as a shared const copy, so models copied by restore() point to the same
    // wing without being able to change it.
    m_wing = std::make_shared<const Wing>(wing);
    m_wingFolder = folder;
    const std::vector<WingStation> stations = WingStations(wing);
    auto text = [](double v) { return FormatNumber(v, "0.0#####"); };
    // The boxes show the chords of the first and the last station, and the rib count is the number
    // of stations. Passing the count through ribsTextChanged keeps the Tip Chord box in step, so a
    // one-station wing disables it.
    rootText = text(stations.front().chord);
    tipText = text(stations.back().chord);
    skinText = text(wing.skinTop);
    unit = wing.unit;
    ribsTextChanged(std::to_string(stations.size()));
    for (size_t i = 0; i < notches.size(); ++i) {
        NotchRow& row = notches[i];
        // Row i is on only when the wing has spar i, so a one-spar wing leaves the second row off.
        // A spar on both sides shows as Both, a top-only spar as Top, and any other as Bottom.
        row.enabled = i < wing.spars.size();
        if (!row.enabled) continue;
        const WingSpar& s = wing.spars[i];
        row.positionText = text(s.percent), row.widthText = text(s.width), row.depthText = text(s.depth);
        row.side = s.top && s.bottom ? Both : s.top ? Top : Bottom;
    }
}

Result<RibJob> RibExportModel::job() const {
    // Each box is read with ReadNumber. The error names the box and quotes its text, so the
    // message says which box to correct.
    auto number = [](const std::string& text, const char* box, double& value) -> Status {
        if (!ReadNumber(text, value))
            return Status::Error(ErrorKind::InvalidInput, std::string(box) + " is not a number: \"" + text + "\"");
        return Status::Ok();
    };
    RibJob job;
    double ribs = 0;
    // All three values are read before any result is checked. The first failure in the order root
    // chord, skin thickness, number of ribs is the one returned.
    for (const Status& s :
         {number(rootText, "Root Chord", job.RootChord), number(skinText, "Skin Thickness", job.SkinThickness),
          number(m_ribsText, "Number of Ribs", ribs)})
        if (!s.ok()) return s;
    // The count must be whole and within 1..MaxRibs: 2.5 and 0 are refused, and 3 becomes the int
    // 3.
    if (ribs != std::floor(ribs) || ribs < 1 || ribs > MaxRibs)
        return Status::Error(ErrorKind::InvalidInput,
                             "Number of Ribs must be a whole number from 1 to " + std::to_string(MaxRibs) + ".");
    job.Ribs = static_cast<int>(ribs);
    // With the tip box disabled its text is ignored, so a single rib gets a tip chord equal to the
    // root chord.
    job.TipChord = job.RootChord;
    if (m_tipEnabled)
        if (Status s = number(tipText, "Tip Chord", job.TipChord); !s.ok()) return s;
    job.Unit = unit;
    job.Svg = svg;
    for (const NotchRow& row : notches) {
        if (!row.enabled) continue;
        RibNotch n;
        for (const Status& s :
             {number(row.positionText, "Notch position", n.PercentChord), number(row.widthText, "Notch width", n.Width),
              number(row.depthText, "Notch depth", n.Depth)})
            if (!s.ok()) return s;
        // Disabled rows add nothing. The side maps to the two flags: Top sets only Top, Bottom
        // sets only Bottom, and Both sets both.
        n.Top = row.side != Bottom;
        n.Bottom = row.side != Top;
        job.Notches.push_back(n);
    }
    return job;
}

} // namespace ribcraft
