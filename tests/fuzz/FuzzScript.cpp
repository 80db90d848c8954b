// SPDX-License-Identifier: MIT
// Fuzz target: batch scripts, line by line, as ribcraft-batch reads and runs them, in a scratch
// folder of its own (made once, emptied before every input; the process works in it). Lines
// that name a path outside it (with '/' or "..") and folder polars are left out, and at most 12
// lines of an input run. Whatever the text:
//  - a command that fails says why and leaves the section, angle and points as they were;
//  - the script's exit status is 0 or 1, and 1 exactly when a line failed.

#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "FuzzBytes.h"
#include "batch/BatchRunner.h"

namespace {

using namespace ribcraft;

constexpr const char* Target = "fuzz_script";

void require(bool held, const char* rule) {
    fuzz::Require(held, Target, rule);
}

const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ribcraft-fuzz-script-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) fuzz::Broken(Target, "a scratch folder can be made");
        std::filesystem::current_path(pattern);
        // Removed when the process ends (a plain buffer: it outlives every static object).
        static char made[4096];
        std::snprintf(made, sizeof made, "%s", pattern.c_str());
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

bool leavesTheScratchFolder(const std::string& line) {
    return line.find('/') != std::string::npos || line.find("..") != std::string::npos ||
           line.find("polars") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path& scratch = Scratch();
    for (const auto& entry : std::filesystem::directory_iterator(scratch))
        std::filesystem::remove_all(entry.path());

    std::istringstream text(std::string(reinterpret_cast<const char*>(data), size));
    std::string kept;
    int lines = 0;
    // The lines are kept as written (a byte-order mark included): both runs
    // below read them the way a script file is read.
    for (std::string line; lines < 12 && BatchRunner::readScriptLine(text, line, false); ++lines)
        if (!leavesTheScratchFolder(line)) kept += line + '\n';

    std::ostringstream out;
    BatchRunner runner(out);
    std::istringstream each(kept);
    bool failed = false;
    bool first = true;
    for (std::string line; !failed && BatchRunner::readScriptLine(each, line, first); first = false) {
        const std::string name = runner.state().SectionName;
        const int points = runner.state().PointCount;
        const float alpha = runner.state().Alpha;
        const CommandResult r = runner.runLine(line);
        if (r.ok()) continue;
        failed = true;
        require(!r.message().empty(), "a failed command says why");
        require(runner.state().SectionName == name && runner.state().PointCount == points &&
                    runner.state().Alpha == alpha,
                "a failed command leaves the section, points and angle");
    }
    // The whole script once more through the script reader: the same verdict.
    std::istringstream again(kept);
    std::ostringstream out2, err;
    BatchRunner second(out2);
    const int status = second.runScript(again, err);
    require(status == (failed ? 1 : 0), "the exit status says whether a line failed");
    require(failed == (err.str().find(": ") != std::string::npos && status == 1), "a failure is reported");
    return 0;
}
