// SPDX-License-Identifier: MIT
#pragma once
// Polars for every coordinate file of a folder at a list of Reynolds numbers,
// on several threads at once. Each section starts from the same settings
// (points, flap, boundary-layer options) and is solved exactly as a single
// run would solve it; the threads share nothing but a queue of file indices,
// so the result files do not depend on the number of threads.
//
// For each readable file FILE the polars go to OUT/FILE.polar.csv in the
// polar table layout (io/PolarTable.h); OUT/summary.csv has one line per file
// and Reynolds number:
//   file,section,re,points,cl_max,alpha_cl_max,cd_min,max_cl_cd,alpha_max_cl_cd,error
// A file that cannot be read, or a polar that could not be completed, is named
// with its reason in the error column (a broken polar keeps the angles solved
// before the fault); the other files are not affected. The extremes leave out
// the stalled angles of the described methods (their lift and drag are beyond
// what those methods predict) and the points of a coupled polar that did not converge.
//
// The output folder tells at every moment what it holds. A run first removes
// an earlier summary.csv, then writes OUT/polars-state.txt: "running" (or,
// at the end, "complete"), the inputs of the run, and one line per file whose
// polars are done (updated as each finishes). A rerun with the same inputs
// takes the polars of every file listed there that has not changed since and
// solves the others; the earlier results of the other files are removed
// before any work starts, so an interrupted run never leaves old polars
// beside new ones. summary.csv appears only when every file is done. When
// OUT is FOLDER itself, the files this command writes are not read as sections.

#include <string>
#include <string_view>
#include <vector>

#include "app/SharedState.h"
#include "base/Status.h"
#include "io/PolarTable.h"

namespace ribcraft {

struct FolderPolarsRequest {
    std::string folder;           // the coordinate files: every regular file whose name does not start with '.'
    std::string outFolder;        // made when missing
    std::vector<double> reynolds; // 1 to PolarStore::MaxPolars numbers from 1000 to 1e9
    int jobs = 0;                 // threads; 0 = one per processor core
};

inline constexpr std::string_view FolderSummaryName = "summary.csv";
inline constexpr std::string_view FolderStateName = "polars-state.txt";
inline constexpr std::string_view PolarFileSuffix = ".polar.csv";

struct SectionPolars {
    std::string file;    // the file's name within the folder
    std::string section; // its name line
    std::vector<PolarTable> polars;
    Status status; // the first fault of the file or one of its polars; Ok when none failed
    bool readable = false;
    bool resumed = false; // taken from an earlier run with the same inputs
};

struct FolderPolarsReport {
    std::vector<SectionPolars> sections; // in file-name order
    int jobs = 1;                        // threads used
    int failures() const;                // sections with an error
    int resumed() const;                 // sections taken from an earlier run
};

// Runs the request; an error only for a request that cannot start (no such
// folder, a folder without coordinate files, an output folder that cannot be
// made, Reynolds numbers out of range) or whose summary or state cannot be
// written. Faults of single files are in the report.
Result<FolderPolarsReport> RunFolderPolars(const SharedState& settings, const FolderPolarsRequest& request);

// The inputs that make a file's polars what they are, as one line of text.
std::string FolderPolarsInputs(const SharedState& settings, const std::vector<double>& reynolds);

// The text of summary.csv.
std::string FolderSummaryText(const FolderPolarsReport& report);

} // namespace ribcraft
