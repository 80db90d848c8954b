// SPDX-License-Identifier: MIT
#include "batch/BatchRunner.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <utility>

#include "app/Commands.h"
#include "app/CoupledDriver.h"
#include "app/FileCommands.h"
#include "app/PanelDriver.h"
#include "app/Recompute.h"
#include "app/ReportSource.h"
#include "app/RibExport.h"
#include "app/dialogs/TemplatesModel.h"
#include "base/ViewCodes.h"
#include "io/AirfoilReader.h"
#include "io/NumberFormat.h"
#include "io/ReportText.h"

namespace ribcraft {

namespace {

// Words separated by blanks; a word in double quotes may hold blanks and '#' ("my wing.pdf"),
// and quotes written \" ("the \"best\" wing.pdf").
// '#' outside quotes starts a comment. False for a quote that is never closed.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    // Scans left to right. Blanks, tabs and carriage returns separate words, '#' outside quotes
    // ends the line, and a quote opens a quoted word. Anything else runs to the next separator,
    // '#' or quote, so ab"c d" gives the two words ab and c d.
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            // Inside quotes \" stands for a quote and \\ for a backslash; any other backslash is itself.
            std::string word;
            size_t j = i + 1;
            for (;; ++j) {
                // Reaching the end of the line before a closing quote fails the whole line. This
                // includes a quoted word that ends in a lone backslash.
                if (j >= line.size()) return false;
                if (line[j] == '"') break;
                if (line[j] == '\\' && j + 1 < line.size() && (line[j + 1] == '"' || line[j + 1] == '\\')) ++j;
                word += line[j];
            }
            words.push_back(std::move(word));
            // Scanning resumes just after the closing quote, so "a"b gives the two words a and b.
            i = j + 1;
        } else {
            // A bare word also stops at '#' and at a quote. So abc#note gives abc, and the loop
            // then ends at the '#'.
            const size_t end = line.find_first_of(" \t\r#\"", i);
            words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return true;
}

// A whole-text number: "1e6", "-2.5"; nothing else on the word.
bool parseNumber(const std::string& text, double& value) {
    // The classic locale makes '.' the decimal point whatever the program's locale is. The >>
    // operator skips leading blanks, and requiring eof rejects anything after the number. So " 5"
    // passes, while "5x" and "5 " fail, and the isfinite test refuses any non-finite value.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.eof() && std::isfinite(value);
}

// What a view name selects: the view flag, and for views with their own choices, which choice.
// Views without choices use 0.
struct ViewCommand {
    int vflag;
    int sub; // XChoice of the airfoil view, BlDisplayOpt of the boundary-layer view, PolarView of the polar view
};

// Built once, on the first call. viewCommand looks the script's view names up here.
const std::map<std::string, ViewCommand>& views() {
    static const std::map<std::string, ViewCommand> table = {
        {"coordinates", {ViewCode::Airfoil, AirfoilSubView::Coordinates}},
        {"velocity-distribution", {ViewCode::Airfoil, AirfoilSubView::VelocityDistribution}},
        {"pressure-distribution", {ViewCode::Airfoil, AirfoilSubView::PressureDistribution}},
        {"boundary-layer-airfoil", {ViewCode::Airfoil, AirfoilSubView::BoundaryLayer}},
        {"cp", {ViewCode::SurfaceCp, 0}},
        {"velocity", {ViewCode::SurfaceVelocity, 0}},
        {"streamlines", {ViewCode::Streamlines, 0}},
        {"pressure", {ViewCode::PressureContours, 0}},
        {"mesh", {ViewCode::Mesh, 0}},
        {"bl-upper-profiles", {ViewCode::BoundaryLayer, BlSubView::UpperProfiles}},
        {"bl-lower-profiles", {ViewCode::BoundaryLayer, BlSubView::LowerProfiles}},
        {"bl-upper-thickness", {ViewCode::BoundaryLayer, BlSubView::UpperThickness}},
        {"bl-lower-thickness", {ViewCode::BoundaryLayer, BlSubView::LowerThickness}},
        {"bl-upper-friction", {ViewCode::BoundaryLayer, BlSubView::UpperFriction}},
        {"bl-lower-friction", {ViewCode::BoundaryLayer, BlSubView::LowerFriction}},
        {"polar", {ViewCode::Polar, PolarSubView::ClCd}},
        {"cl-cm", {ViewCode::Polar, PolarSubView::ClCmAlpha}},
        {"transition", {ViewCode::Polar, PolarSubView::Transition}},
        {"report", {ViewCode::Report, 0}},
        {"fourier", {ViewCode::Fourier, 0}},
    };
    return table;
}

CommandResult fail(const std::string& text) {
    return CommandResult::failure(text);
}

} // namespace

// Output goes to a stream held by reference, so that stream must outlive the runner.
BatchRunner::BatchRunner(std::ostream& out) : m_out(out) {}

BatchRunner::~BatchRunner() = default;

// Lists the name of each entry of Settings(), in the same order.
std::vector<std::string> BatchRunner::settingNames() {
    std::vector<std::string> names;
    for (const Setting& setting : Settings())
        names.emplace_back(setting.name);
    return names;
}

// The start-up redraw runs at most once, because m_started is set before it runs. Its result,
// failed or not, is kept and returned by later calls without redrawing again.
const CommandResult& BatchRunner::startUp() {
    if (!m_started) {
        m_started = true;
        m_startUp = redraw(); // the first redraw solves the default section
    }
    return m_startUp;
}

CommandResult BatchRunner::redraw() {
    return RecomputeForRedraw(m_state);
}

// Without a picture source, every drawing command fails with NotAvailable. With one, the source's
// own failure is passed on, and a failed prepare() becomes NotAvailable carrying its message.
Result<PictureCommands*> BatchRunner::pictures() {
    if (!m_pictures) return Status::Error(ErrorKind::NotAvailable, "this program draws no pictures");
    Result<PictureCommands*> p = m_pictures();
    if (!p) return p;
    if (const CommandResult r = (*p)->prepare(); !r.ok()) return Status::Error(ErrorKind::NotAvailable, r.message());
    return p;
}

// Only lines whose first word is png or templates count. A blank line, a comment-only line or an
// unclosed quote gives false.
bool BatchRunner::drawsPicture(const std::string& line) {
    std::vector<std::string> words;
    return splitWords(line, words) && !words.empty() && (words[0] == "png" || words[0] == "templates");
}

// The script's commands: each reads its words and calls the operation of
// the program's command (app/Commands.h), then redraws as the window would.
struct BatchRunner::Verb {
    const char* name;
    // Counts of the words after the verb. A line matches only when its count lies in
    // minArgs..maxArgs, so one verb can have several entries split by count.
    size_t minArgs, maxArgs;
    // The command ends with the redraw (or the recompute) of its own inputs,
    // which solves whatever the start-up one would have; the others read the state.
    bool redrawsItself;
    // The member function that runs the command; it receives all the words, with the verb itself
    // at index 0.
    CommandResult (BatchRunner::*run)(const std::vector<std::string>&);
};

const std::vector<BatchRunner::Verb>& BatchRunner::verbs() {
    // Order matters, because runLine takes the first entry whose name and count match. The two
    // templates entries split 1 or 2 words after the verb (the wing read with wing) from 5 to 8
    // (chords typed), so 3 or 4 words match neither. many, the largest size_t, leaves the upper
    // count open.
    constexpr size_t many = size_t(-1);
    static const std::vector<Verb> table = {
        {"naca", 1, 1, true, &BatchRunner::nacaCommand},
        {"read", 1, 1, true, &BatchRunner::readCommand},
        {"points", 1, 1, true, &BatchRunner::pointsCommand},
        {"alpha", 1, 1, true, &BatchRunner::alphaCommand},
        {"flap", 2, 2, true, &BatchRunner::flapCommand},
        {"re", 1, 1, true, &BatchRunner::reCommand},
        {"set", 2, 2, true, &BatchRunner::setCommand},
        {"view", 1, 1, true, &BatchRunner::viewCommand},
        {"reset-polar", 0, 0, true, &BatchRunner::resetPolarCommand},
        {"save", 1, 1, true, &BatchRunner::saveCommand},
        {"dxf", 1, 1, true, &BatchRunner::dxfCommand},
        {"png", 1, 3, false, &BatchRunner::pngCommand},
        {"wing", 1, 1, false, &BatchRunner::wingCommand},
        {"wing-save", 1, 1, false, &BatchRunner::wingSaveCommand},
        {"templates", 1, 2, false, &BatchRunner::wingTemplatesCommand},
        {"templates", 5, 8, false, &BatchRunner::templatesCommand},
        {"ribs", 1, many, false, &BatchRunner::ribsCommand},
        {"report", 0, 0, true, &BatchRunner::reportCommand},
        {"results", 0, 0, true, &BatchRunner::resultsCommand},
        {"sweep", 3, 4, false, &BatchRunner::sweepCommand},
        {"polar", 1, 1, false, &BatchRunner::polarCommand},
        {"polars", 3, many, false, &BatchRunner::polarsCommand},
    };
    return table;
}

// Example: "alpha 4" splits into two words, args is 1, and the alpha entry (1..1) matches. "alpha"
// alone matches no entry and fails with a message naming the verb.
CommandResult BatchRunner::runLine(const std::string& line) {
    std::vector<std::string> words;
    if (!splitWords(line, words)) return fail("a quoted name has no closing quote");
    // Blank lines and comment-only lines do nothing and succeed.
    if (words.empty()) return {};
    const size_t args = words.size() - 1;
    const auto& table = verbs();
    const auto verb = std::find_if(table.begin(), table.end(), [&](const Verb& v) {
        return words[0] == v.name && args >= v.minArgs && args <= v.maxArgs;
    });
    if (verb == table.end()) return fail("unknown command or wrong number of words: " + words[0]);
    // A command that reads the state as the program starts with it cannot run without that solution.
    if (!verb->redrawsItself)
        if (const CommandResult& start = startUp(); !start.ok()) return start;
    // m_started is saved after any start-up, so a failed command can put it back. The whole state
    // is saved next, before the command touches it.
    const bool wasStarted = m_started;
    // A command that cannot run leaves nothing behind: a redraw that fails
    // half-way (a boundary layer that breaks down at a steep angle) would
    // otherwise keep a solution that no longer matches the displayed inputs.
    *m_before = m_state;
    CommandResult r = (this->*verb->run)(words);
    // A success marks the start-up as done, even for a verb that redraws itself, so later
    // state-reading verbs do not redraw again. On failure, both the state and the flag return to
    // their values from before the line.
    if (r.ok()) {
        m_started = true;
    } else {
        m_state = *m_before;
        m_started = wasStarted;
    }
    return r;
}

// Reads bytes straight from the stream buffer and ends a line at "\n", "\r\n" or a lone "\r".
// Returns true when any byte was read, so an empty line in the middle counts and a last line
// without a line end still runs. Only the end of input with nothing read gives false.
bool BatchRunner::readScriptLine(std::istream& in, std::string& line, bool first) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    bool any = false;
    for (int c; (c = buf->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') break;
        if (c == '\r') {
            if (buf->sgetc() == '\n') buf->sbumpc();
            break;
        }
        line.push_back(char(c));
    }
    // A byte-order mark some editors put before the first line.
    if (first && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    return any;
}

// Lines are counted from 1, blank ones included. The first failure, of a command or of the output
// stream, ends the script with 1; 0 means every line ran.
int BatchRunner::runScript(std::istream& in, std::ostream& err) {
    int number = 0;
    for (std::string line; readScriptLine(in, line, number == 0);) {
        ++number;
        const CommandResult r = runLine(line);
        if (!r.ok()) {
            err << "line " << number << ": " << r.message() << '\n';
            return 1;
        }
        // Output that cannot be written (a full disk, a closed pipe) fails the script there.
        if (const std::string lost = OutputLost(m_out); !lost.empty()) {
            err << "line " << number << ": " << lost << '\n';
            return 1;
        }
        // One "warning:" line for each line of the warning text.
        std::istringstream warnings(r.warning);
        for (std::string w; std::getline(warnings, w);)
            err << "line " << number << ": warning: " << w << '\n';
        // The notice is written as a single line, without splitting.
        if (!r.notice.empty()) err << "line " << number << ": notice: " << r.notice << '\n';
    }
    return 0;
}

CommandResult BatchRunner::nacaCommand(const std::vector<std::string>& w) {
    // A failure of ChooseNacaSection ends the command before any redraw. Otherwise the redraw's
    // result, warnings included, is the command's result.
    if (CommandResult r = ChooseNacaSection(m_state, w[1]); !r.ok()) return r;
    return redraw();
}

CommandResult BatchRunner::readCommand(const std::vector<std::string>& w) {
    CommandResult drawn;
    // The redraw is handed to OpenSectionFile as a callback, and drawn keeps its result. A read
    // failure is reported first, then a redraw failure. Both warnings are joined with a line
    // break, the read's first.
    CommandResult read = OpenSectionFile(m_state, w[1], [this, &drawn] { return drawn = redraw(); });
    if (!read.ok()) return read;
    if (!drawn.ok()) return drawn;
    if (!drawn.warning.empty()) read.warning += (read.warning.empty() ? "" : "\n") + drawn.warning;
    return read;
}

// Each setting command passes its words to one operation of app/Commands.h and lets redrawAfter
// redraw.
CommandResult BatchRunner::pointsCommand(const std::vector<std::string>& w) {
    return redrawAfter(SetPointCount(m_state, w[1]));
}

CommandResult BatchRunner::alphaCommand(const std::vector<std::string>& w) {
    return redrawAfter(SetAngle(m_state, w[1]));
}

CommandResult BatchRunner::flapCommand(const std::vector<std::string>& w) {
    return redrawAfter(SetFlap(m_state, w[1], w[2]));
}

CommandResult BatchRunner::reCommand(const std::vector<std::string>& w) {
    return redrawAfter(SetReynolds(m_state, w[1]));
}

CommandResult BatchRunner::setCommand(const std::vector<std::string>& w) {
    return redrawAfter(SetValue(m_state, w[1], w[2]));
}

CommandResult BatchRunner::viewCommand(const std::vector<std::string>& w) {
    // An unknown name fails before the view changes. For example, "view cp" chooses
    // ViewCode::SurfaceCp with sub-view 0.
    const auto it = views().find(w[1]);
    if (it == views().end()) return fail("unknown view: " + w[1]);
    ChooseView(m_state, it->second.vflag, it->second.sub);
    return redraw();
}

CommandResult BatchRunner::resetPolarCommand(const std::vector<std::string>&) {
    ResetPolars(m_state);
    return redraw();
}

CommandResult BatchRunner::saveCommand(const std::vector<std::string>& w) {
    // A failed redraw stops the command before AsciiFile writes anything.
    if (CommandResult r = redraw(); !r.ok()) return r;
    return AsciiFile(m_state, w[1]);
}

CommandResult BatchRunner::dxfCommand(const std::vector<std::string>& w) {
    // A failed redraw stops the command before ExportDxf writes anything.
    if (CommandResult r = redraw(); !r.ok()) return r;
    return ExportDxf(m_state, w[1]);
}

CommandResult BatchRunner::wingSaveCommand(const std::vector<std::string>& w) {
    // m_wing is set only by an earlier wing command that succeeded.
    if (!m_wing) return fail("wing-save needs a wing: read one with wing FILE first");
    return CommandResult::from(SaveWing(*m_wing, w[1]));
}

CommandResult BatchRunner::wingTemplatesCommand(const std::vector<std::string>& w) {
    if (!m_wing)
        return fail("templates FILE draws the wing read with wing FILE; without one it takes "
                    "FILE ROOT TIP SECTIONS SKIN");
    // The page is letter unless a second word names a4 or a3 (or letter again); any other word
    // fails.
    TemplatePage page = TemplatePage::Letter;
    if (w.size() == 3) {
        if (w[2] != "letter" && w[2] != "a4" && w[2] != "a3")
            return fail("templates takes a page of letter, a4 or a3: " + w[2]);
        page = w[2] == "letter" ? TemplatePage::Letter : w[2] == "a4" ? TemplatePage::A4 : TemplatePage::A3;
    }
    const Result<PictureCommands*> painter = pictures();
    if (!painter) return CommandResult::from(painter.status());
    return (*painter)->wingTemplates(m_state, *m_wing, m_wingFolder, page, w[1]);
}

CommandResult BatchRunner::ribsCommand(const std::vector<std::string>& w) {
    // The ribs of the wing read with `wing`: FILE and options, no chords.
    double chord = 0;
    // The chord form needs FILE ROOT TIP SECTIONS SKIN after the verb, with a number as ROOT;
    // otherwise the line goes to the wing form. "ribs out.dxf svg" and "ribs out.dxf sheet 600 400
    // 5" both go there, while "ribs out.dxf 6 4 5 0.06" does not.
    if (w.size() < 6 || !parseNumber(w[2], chord)) return wingRibsCommand(w);
    // ParseRibsCommand reads the whole line into a job, and ExportRibs writes the ribs of the
    // current section to FILE.
    const Result<RibJob> job = ParseRibsCommand(w);
    if (!job.ok()) return CommandResult::from(job.status());
    return CommandResult::from(ExportRibs(RibSource(m_state), *job, w[1]));
}

CommandResult BatchRunner::reportCommand(const std::vector<std::string>&) {
    // The report's boundary-layer column needs the detailed boundary layer of these inputs.
    ResultNeeds report = NeedsOfView(m_state);
    report.BoundaryLayer = true;
    CommandResult r = BringUpToDate(m_state, report);
    if (!r.ok()) return r;
    printReport();
    return r; // with the separation warnings of the boundary layer, as its views give them
}

CommandResult BatchRunner::resultsCommand(const std::vector<std::string>&) {
    // The results are printed only from a fresh redraw. Its warnings are not passed on, because
    // the command returns a plain success.
    if (CommandResult r = redraw(); !r.ok()) return r;
    printResults();
    return {};
}

// The redraw after a setting, with the setting's notes before the redraw's own warnings.
CommandResult BatchRunner::redrawAfter(const CommandResult& set) {
    // A failed setting is returned as it is, without a redraw. Example: setting warning "A" with
    // redraw warning "B" gives "A\nB"; with no redraw warning, just "A".
    if (!set.ok()) return set;
    CommandResult r = redraw();
    if (!set.warning.empty()) r.warning = set.warning + (r.warning.empty() ? "" : "\n" + r.warning);
    return r;
}

CommandResult BatchRunner::templatesCommand(const std::vector<std::string>& w) {
    const std::string usage = "templates takes FILE ROOT TIP SECTIONS SKIN [in|cm] [letter|a4|a3] [flap]";
    TemplateJob job;
    // The four numbers are taken in order from words 2 to 5: ROOT, TIP, SECTIONS and SKIN fill
    // RootChord, TipChord, Sections and SkinThickness.
    double* values[4] = {&job.RootChord, &job.TipChord, &job.Sections, &job.SkinThickness};
    for (int i = 0; i < 4; ++i)
        if (!parseNumber(w[size_t(i) + 2], *values[i])) return fail(usage);
    // A count of ribs is whole: 5.5 is a typing error, not 6 ribs.
    if (job.Sections != std::floor(job.Sections) || job.Sections < 1 || job.Sections > MaxRibs)
        return fail("SECTIONS must be a whole number from 1 to " + std::to_string(MaxRibs) + ": " + w[4]);
    TemplatePage page = TemplatePage::Letter;
    std::string unitWord, pageWord; // each may be given once (or repeated alike)
    // From word 6 on, options may come in any order. flap may appear any number of times, while a
    // unit and a page may each appear once or be repeated alike: "in in" passes, "in cm" fails as
    // a conflict. Without a unit word, the job stays in inches as TemplateJob starts.
    for (size_t i = 6; i < w.size(); ++i) {
        if (w[i] == "flap") {
            job.IncludeFlap = true;
            continue;
        }
        const bool unit = w[i] == "in" || w[i] == "cm", paper = w[i] == "letter" || w[i] == "a4" || w[i] == "a3";
        if (!unit && !paper) return fail("templates takes in or cm, a page of letter, a4 or a3, and flap: " + w[i]);
        std::string& given = unit ? unitWord : pageWord;
        if (!given.empty() && given != w[i]) return fail("templates: " + given + " and " + w[i] + " conflict");
        given = w[i];
        if (unit)
            job.Centimetres = w[i] == "cm";
        else
            page = w[i] == "letter" ? TemplatePage::Letter : w[i] == "a4" ? TemplatePage::A4 : TemplatePage::A3;
    }
    // The picture source is asked for only after every word has been accepted.
    const Result<PictureCommands*> painter = pictures();
    if (!painter) return CommandResult::from(painter.status());
    return (*painter)->templates(m_state, job, page, w[1]);
}

CommandResult BatchRunner::wingCommand(const std::vector<std::string>& w) {
    Result<Wing> wing = LoadWing(w[1]);
    if (!wing.ok()) return CommandResult::from(wing.status());
    // The sections it names must be there now, not when the ribs are drawn.
    const size_t slash = w[1].find_last_of('/');
    // The folder is the text before the last '/': "wings/a.wing" gives "wings", and "a.wing" gives
    // an empty folder.
    const std::string folder = slash == std::string::npos ? "" : w[1].substr(0, slash);
    // The ribs are built only as a check and the result is dropped. m_wing and its folder change
    // only when both the load and this check pass, so a failed wing command keeps the previous
    // wing.
    const Result<std::vector<WingRib>> ribs = BuildWingRibs(RibSource(m_state), *wing, folder);
    if (!ribs.ok()) return CommandResult::from(ribs.status());
    m_wing = std::make_unique<Wing>(std::move(wing).value());
    m_wingFolder = folder;
    return {};
}

CommandResult BatchRunner::wingRibsCommand(const std::vector<std::string>& w) {
    const std::string usage = "ribs FILE [dxf|svg] [sheet WIDTH HEIGHT GAP] draws the wing read with wing FILE";
    if (!m_wing) return fail(usage + "; without one it takes FILE ROOT TIP SECTIONS SKIN");
    const std::string& file = w[1];
    // The file kind follows the file's ending (.svg or .SVG) unless a dxf or svg word says
    // otherwise; the last such word wins.
    bool svg = file.ends_with(".svg") || file.ends_with(".SVG");
    RibSheet sheet;
    for (size_t i = 2; i < w.size(); ++i) {
        if (w[i] == "dxf" || w[i] == "svg") {
            svg = w[i] == "svg";
        } else if (w[i] == "sheet" && i + 3 < w.size()) {
            if (!parseNumber(w[i + 1], sheet.width) || !parseNumber(w[i + 2], sheet.height) ||
                !parseNumber(w[i + 3], sheet.gap) || !(sheet.width > 0) || !(sheet.height > 0) || sheet.gap < 0)
                return fail("sheet takes a width and a height greater than 0 and a gap of 0 or more");
            i += 3;
        } else {
            return fail(usage);
        }
    }
    // A failed export status becomes a plain failure carrying its message.
    if (const Status s = ExportWing(RibSource(m_state), *m_wing, m_wingFolder, file, svg, sheet); !s.ok())
        return fail(s.message());
    return {};
}

CommandResult BatchRunner::pngCommand(const std::vector<std::string>& w) {
    // With two words after png (FILE and a single size word), the line is refused as a wrong word
    // count. Three words read a width and height through PictureSizeOf, and one word keeps the
    // default size.
    if (w.size() == 3) return fail("unknown command or wrong number of words: png");
    const Result<PictureSize> size = w.size() == 4 ? PictureSizeOf(w[2], w[3]) : PictureSize{};
    if (!size) return CommandResult::from(size.status());
    const auto [width, height] = *size;
    const Result<PictureCommands*> painter = pictures();
    if (!painter) return CommandResult::from(painter.status());
    return (*painter)->png(m_state, width, height, w[1]);
}

void BatchRunner::printResults() {
    // Each line has the form key = value. Most values are the panel's texts, while lift,
    // quarter-chord moment, drag and the stall flag come from ResultPanelCoefficients.
    const PanelTexts& t = m_state.Texts;
    const ShownCoefficients shown = ResultPanelCoefficients(m_state);
    m_out << "airfoil = " << m_state.SectionName << '\n'
          << "alpha = " << t.AngleDisplay << '\n'
          << "flap_length = " << t.FlapLengthText << '\n'
          << "flap_deflection = " << t.FlapDeflectionText << '\n'
          << "cl = " << shown.lift << '\n'
          << "cm_le = " << t.CmLeText << '\n'
          << "cm_c4 = " << shown.cmC4 << '\n'
          << "alpha_cl0 = " << t.AlphaCl0Text << '\n'
          << "xcp = " << t.XcpText << '\n'
          << "cd = " << shown.drag << '\n'
          << "stalled = " << (shown.stalled ? "Airfoil Stalled" : "") << '\n';
    // Only a coupled run (Viscous equal to 1) adds the lines below.
    if (m_state.Viscous != 1) return;
    // The coupled solution's own lines: the parts of its drag, transition and convergence.
    const CoupledStore& c = m_state.Coupled;
    const bool have = HaveCoupledSolution(m_state);
    // Without a coupled solution, each number prints as N/A and converged prints 0. iterations
    // follows c.Solved instead of that test.
    const auto number = [have](double v, const char* picture) { return have ? FormatNumber(v, picture) : "N/A"; };
    m_out << "cdf = " << number(c.Cdf, "##0.000000") << '\n'
          << "cdp = " << number(c.Cdp, "##0.000000") << '\n'
          << "xtr_upper = " << number(c.XtrUpper, "0.0###") << '\n'
          << "xtr_lower = " << number(c.XtrLower, "0.0###") << '\n'
          << "converged = " << (have ? "1" : "0") << '\n'
          << "iterations = " << (c.Solved ? std::to_string(c.Iterations) : "N/A") << '\n';
}

std::string OutputLost(std::ostream& out) {
    // errno is cleared first, so a reason left by an earlier call is not reported. A failed flush
    // that sets no errno gives the message without a reason.
    errno = 0;
    if (out.flush()) return {};
    const int why = errno;
    return std::string("the output cannot be written") + (why ? std::string(": ") + std::strerror(why) : "");
}

void BatchRunner::printReport() {
    // Each report line is written as it comes, followed by a line break.
    for (const ReportLine& line : ReportLines(ReportInputsFor(m_state)))
        m_out << line.text << '\n';
}

} // namespace ribcraft
