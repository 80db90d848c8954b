// SPDX-License-Identifier: MIT
// ribcraft-batch [--jobs N] [SCRIPT...]: runs the commands of each SCRIPT (or
// of standard input), several scripts N at a time.

#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "batch/BatchRunner.h"
#include "batch/PicturePlugin.h"
#include "batch/ScriptJobs.h"
#include "io/AtomicFile.h"

namespace {

constexpr const char* Usage = R"(usage: ribcraft-batch [--jobs N] [SCRIPT...]
       ribcraft-batch --help | --version

Runs Ribcraft commands from SCRIPT (or standard input), one a line, on one
airfoil section, without a window. '#' starts a comment. Several scripts run
N at a time (--jobs N, default one per core), each on its own section.

  naca DIGITS            accept a NACA 4- or 5-digit section
  read FILE              read a coordinate file
  points N               number of points about the airfoil
  alpha DEG              angle of attack in degrees
  flap LENGTH DEFL       flap length (% chord) and deflection (degrees)
  re VALUE               Reynolds number (1000 to 1e9; pulled into that range)
  set NAME VALUE         any other numeric setting by its own name (set BlOptions 2)
  view NAME              coordinates, cp, velocity, streamlines, pressure, mesh, polar,
                         cl-cm, transition, report, fourier, bl-upper-profiles, ...
  reset-polar            forget the stored polars
  save FILE              the data of the current view as text
  dxf FILE               the outline as a DXF drawing
  png FILE [W H]         the current view as a PNG picture (1200 x 800)
  templates FILE ROOT TIP SECTIONS SKIN [in|cm] [letter|a4|a3] [flap]
                         the wing-rib templates as a PDF file (flap: with the analysis flap)
  wing FILE              read a wing (JSON): sections, stations, washout, sheeting,
                         spars, stock, holes, jig feet; then:
  templates FILE [letter|a4|a3]
                         the wing's templates as a PDF file
  ribs FILE [dxf|svg] [sheet WIDTH HEIGHT GAP]
                         the wing's ribs for a cutter, nested on sheets when given
  wing-save FILE         write the wing read last
  ribs FILE ROOT TIP SECTIONS SKIN [in|cm|mm] [dxf|svg] [flap]
       [notch POS WIDTH DEPTH top|bottom|both [bare]]...
                         every rib as closed outlines for a cutter; a notch's depth is
                         measured from the sheeted surface, or the bare one with "bare"
  report                 the coefficients report
  results                the result panel, one "key = text" line each
  sweep FROM TO STEP [inviscid]
                         one comma-separated row per angle (what results shows)
  polar FILE             the stored polars as a comma-separated polar table
  polars FOLDER OUT RE...
                         polars of every coordinate file in FOLDER, on all cores
                         (--jobs N): OUT/FILE.polar.csv each and OUT/summary.csv

A file name with blanks is written in double quotes ("my wing.txt"); inside
them \" is a quote and \\ a backslash. A script must be a regular file.
A warning is reported as "line N: warning: ..." and the script goes on. The
first command that cannot run, or output that cannot be written, stops the
script with "line N: ..." and exit status 1. See ribcraft-batch(1).
)";

// A script ended by SIGINT or SIGTERM (or its terminal closing) leaves no temporary file of a
// write under way; then the signal ends the program as it would have.
extern "C" void EndOnSignal(int signal) {
    ribcraft::RemovePendingTemporaries();
    struct sigaction plain {};
    plain.sa_handler = SIG_DFL;
    sigemptyset(&plain.sa_mask);
    sigaction(signal, &plain, nullptr);
    raise(signal);
}

void CleanUpOnSignals() {
    struct sigaction action {};
    action.sa_handler = EndOnSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// The exit status after printing text the user asked for: 1 when it could not be written.
int Printed() {
    if (const std::string lost = ribcraft::OutputLost(std::cout); !lost.empty()) {
        std::cerr << lost << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CleanUpOnSignals();
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::cout << Usage;
        return Printed();
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "ribcraft-batch " << RIBCRAFT_VERSION << '\n';
        return Printed();
    }
    const ribcraft::Result<ribcraft::BatchArguments> parsed = ribcraft::ParseBatchArguments(argc, argv);
    if (!parsed) {
        std::cerr << parsed.status().message()
                  << "\nusage: ribcraft-batch [--jobs N] [SCRIPT...]   (ribcraft-batch --help for the commands)\n";
        return 2;
    }
    const ribcraft::BatchArguments& args = parsed.value();
    // Pictures and PDFs are painted by the picture plugin, loaded only when a
    // command draws one, so numeric scripts load no part of the GUI.
    std::error_code ec;
    std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec) self = argv[0];
    ribcraft::PicturePlugin plugin(ribcraft::PicturePlugin::PathsBeside(self, RIBCRAFT_PICTURES_FROM_BIN));
    if (!args.scripts.empty())
        return ribcraft::RunScripts(args.scripts, args.jobs, std::cout, std::cerr, plugin.source());
    // On the heap rather than tens of kilobytes of stack.
    const auto held = std::make_unique<ribcraft::BatchRunner>(std::cout);
    ribcraft::BatchRunner& runner = *held;
    runner.setPictures(plugin.source());
    runner.setJobs(args.jobs);
    return runner.runScript(std::cin, std::cerr);
}
