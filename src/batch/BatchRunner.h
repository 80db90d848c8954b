// SPDX-License-Identifier: MIT
#pragma once
// ribcraft-batch: the program's commands read from a script, one per line,
// run on one shared state through the same recompute step as the window's
// redraw. Only the commands that make a picture or a PDF draw anything (through
// the picture commands given to the runner); the others compute their numbers
// and print them.
//
//   naca DIGITS            accept a NACA 4- or 5-digit section
//   read FILE              read a coordinate file ("&General Airfoils")
//   points N               number of points about the airfoil (Options dialog)
//   alpha DEG              angle of attack (the angle box and Enter)
//   flap LENGTH DEFL       flap length (% chord) and deflection (degrees), as the flap dialog's OK
//   re VALUE               Reynolds number
//   set NAME VALUE         any other numeric setting by its own name (set BlOptions 2)
//   view NAME              a view, as its menu command (coordinates, cp, velocity, report, fourier, ...)
//   reset-polar            forget the stored polars
//   save FILE              the Save command for the current view
//   dxf FILE               export the outline as DXF
//   png FILE [W H]         the current view drawn offscreen (1200 x 800)
//   templates FILE ROOT TIP SECTIONS SKIN [in|cm] [letter|a4|a3] [flap]
//                          print the wing-rib templates into a PDF file (Letter pages unless given)
//   wing FILE              read a wing file (JSON); templates FILE and ribs FILE then draw its ribs
//   wing-save FILE         write the wing read last
//   templates FILE [letter|a4|a3]
//                          the wing's templates
//   ribs FILE [dxf|svg] [sheet WIDTH HEIGHT GAP]
//                          the wing's ribs for a cutter, nested on sheets when given
//   ribs FILE ROOT TIP SECTIONS SKIN [in|cm|mm] [dxf|svg] [flap] [notch PERCENT WIDTH DEPTH top|bottom|both [bare]]...
//                          the ribs as closed outlines for a cutter (DXF, or SVG for a FILE ending in .svg)
//   report                 the report's lines to the output
//   results                the result panel, one "key = text" line each
//   sweep FROM TO STEP [inviscid]
//                          one table row per angle (what `results` shows at that angle), comma separated;
//                          inviscid: without the drag estimate. The state keeps its own angle.
//   polar FILE             the polar view's data (the stored polars, the current one computed if missing)
//                          as a comma-separated polar table
//   polars FOLDER OUT RE...
//                          polars of every coordinate file in FOLDER at each Reynolds number, with the
//                          current settings, on all cores (or --jobs N): OUT/FILE.polar.csv each and
//                          OUT/summary.csv; files that fail are named in a warning and skipped
// A file name with blanks is written in double quotes: save "my wing.txt"; inside the quotes
// \" is a quote and \\ a backslash. Lines end in LF, CR LF or CR alone.
// A warning (such as boundary-layer separation) is reported as "line N: warning: ...", a notice about the
// command itself (a full polar store) as "line N: notice: ...", and the script
// goes on. '#' starts a comment. The first command that cannot run stops the script
// with "line N: ..." and exit status 1.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandResult.h"
#include "app/SharedState.h"
#include "batch/PictureCommands.h"

namespace ribcraft {

// Flushes out: "" when everything written so far reached its destination, else the message
// that says it did not (with the system's reason).
std::string OutputLost(std::ostream& out);

class BatchRunner {
public:
    BatchRunner(std::ostream& out);
    ~BatchRunner();

    // Where png and templates get their painting from, asked on the first
    // picture or PDF. Without one, those commands fail with a message.
    void setPictures(PictureSource source) { m_pictures = std::move(source); }
    // Whether a script line is a command that paints (png, templates).
    static bool drawsPicture(const std::string& line);

    // Runs one line (comments and blank lines do nothing).
    CommandResult runLine(const std::string& line);
    // Runs a whole script; returns the exit status (0, or 1 after "line N: ..." on err). Output
    // that cannot be written stops the script as a failed command does.
    int runScript(std::istream& in, std::ostream& err);
    // Reads one script line: LF, CR LF and CR alone end a line; the first line loses a UTF-8
    // byte-order mark. False at the end of the script.
    static bool readScriptLine(std::istream& in, std::string& line, bool first);

    // The state as the program shows it (the start-up section solved).
    SharedState& state() {
        startUp();
        return m_state;
    }
    // Threads of the polars command; 0 = one per processor core.
    void setJobs(int jobs) { m_jobs = jobs; }
    // Names accepted by `set`, in alphabetical order.
    static std::vector<std::string> settingNames();

private:
    // The recompute step of the redraw for the current view; nothing is drawn.
    CommandResult redraw();
    // Solves the start-up section unless that has happened: the program
    // starts with a solution on screen, but a script that first picks its own
    // section, angle or points has no use for it, so it waits for the first
    // command that would read it.
    // The outcome of that first redraw.
    const CommandResult& startUp();
    Result<PictureCommands*> pictures();
    CommandResult redrawAfter(const CommandResult& set);

    // The commands by name, each with its number of words.
    struct Verb;
    static const std::vector<Verb>& verbs();
    using Words = std::vector<std::string>;
    CommandResult nacaCommand(const Words& w);
    CommandResult readCommand(const Words& w);
    CommandResult pointsCommand(const Words& w);
    CommandResult alphaCommand(const Words& w);
    CommandResult flapCommand(const Words& w);
    CommandResult reCommand(const Words& w);
    CommandResult setCommand(const Words& w);
    CommandResult viewCommand(const Words& w);
    CommandResult resetPolarCommand(const Words& w);
    CommandResult saveCommand(const Words& w);
    CommandResult dxfCommand(const Words& w);
    CommandResult pngCommand(const Words& w);
    CommandResult templatesCommand(const Words& w);
    CommandResult ribsCommand(const Words& w);
    CommandResult wingCommand(const Words& w);
    CommandResult wingSaveCommand(const Words& w);
    CommandResult wingTemplatesCommand(const Words& w);
    CommandResult wingRibsCommand(const Words& w);
    CommandResult reportCommand(const Words& w);
    CommandResult resultsCommand(const Words& w);
    CommandResult sweepCommand(const Words& w);
    CommandResult polarCommand(const Words& w);
    CommandResult polarsCommand(const Words& w);
    void printResults();
    void printReport();

    std::ostream& m_out;
    SharedState m_state;
    bool m_started = false; // the start-up redraw has run on m_state
    CommandResult m_startUp;
    // The state before the running command (put back when it fails) and a
    // trial copy for checks, kept from command to command so that a copy
    // reuses their storage.
    std::unique_ptr<SharedState> m_before = std::make_unique<SharedState>();
    std::unique_ptr<SharedState> m_trial = std::make_unique<SharedState>();
    PictureSource m_pictures;
    // The wing that `templates FILE` and `ribs FILE` draw from once `wing` has read one.
    std::unique_ptr<Wing> m_wing;
    std::string m_wingFolder;
    int m_jobs = 0;
};

} // namespace ribcraft
