// SPDX-License-Identifier: MIT
#pragma once
// Rules of the Export Ribs dialog: root chord, tip chord, skin thickness and
// number of ribs as typed, the unit (in, cm or mm) and the file kind (DXF or
// SVG), and up to two spar notches (each on or off, position in per cent of
// the chord, width, depth, and the side: top, bottom or both). The Tip Chord
// box is disabled while one rib is asked for. Unlike the print dialog, the
// texts must be numbers: a file for a cutter is not made from a guess.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "app/Revisions.h" // SectionInputs
#include "app/RibExport.h"
#include "app/Wing.h"

namespace ribcraft {

class RibExportModel {
public:
    static constexpr int NotchRows = 2;
    enum Side { Top = 0, Bottom = 1, Both = 2 };
    struct NotchRow {
        bool enabled = false;
        std::string positionText = "25";
        std::string widthText = "0.25";
        std::string depthText = "0.25";
        int side = Top;
    };

    // The dialog reads the section's name (its caption) and nothing else of the state.
    explicit RibExportModel(const SectionInputs& section);

    // The window caption: "Export NACA " + section name + " Ribs".
    const std::string& caption() const { return m_caption; }

    std::string rootText = "6";
    std::string tipText = "6";
    std::string skinText = "0";
    const std::string& ribsText() const { return m_ribsText; }
    void ribsTextChanged(std::string_view text);
    bool tipEnabled() const { return m_tipEnabled; }
    RibUnit unit = RibUnit::Inches;
    bool svg = false;
    std::array<NotchRow, NotchRows> notches;

    // The file dialog's title and filter for the chosen kind.
    std::string fileTitle() const;
    std::string fileFilter() const;
    // The file name the file dialog proposes: "<section> ribs.dxf" (or .svg),
    // with characters that file systems refuse replaced by '_'.
    std::string proposedFileName() const;
    // The chosen path with the kind's extension added when its name has none.
    std::string withExtension(const std::string& path) const;

    // Takes the values of an earlier dialog (everything but the caption), so
    // the dialog opens where the builder left it.
    void restore(const RibExportModel& last);

    // The wing file: "Save Wing…" writes the typed values as a wing (with
    // everything else of an opened wing kept); "Open Wing…" shows an opened
    // wing's chords, rib count, top skin, unit and first two spars in the
    // boxes and keeps the rest (sections, stations, washout, stock, holes,
    // feet), so OK then writes that wing's ribs. The folder is where its
    // section files are.
    Result<Wing> wingFromValues() const;
    void openWing(const Wing& wing, const std::string& folder);
    bool hasWing() const { return m_wing != nullptr; }
    const std::string& wingFolder() const { return m_wingFolder; }

    // The typed values as a job, or which box holds what cannot be used.
    Result<RibJob> job() const;

private:
    std::string m_caption;
    std::string m_ribsText = "1";
    bool m_tipEnabled = false;
    std::shared_ptr<const Wing> m_wing; // the wing opened last, if any
    std::string m_wingFolder;
};

} // namespace ribcraft
