// SPDX-License-Identifier: MIT
#include "batch/ScriptJobs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ostream>
#include <sstream>
#include <string_view>
#include <thread>

#include "batch/BatchRunner.h"

namespace ribcraft {

// argv[0] is skipped and the other arguments are read in order; a later --jobs overrides an
// earlier one. Its value must be a whole decimal from 1 to 1024: "--jobs 4x" stops parsing before
// the end, and a trailing "--jobs" gives an empty value. A lone "-" is taken as a script name.
Result<BatchArguments> ParseBatchArguments(int argc, char** argv) {
    BatchArguments a;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--jobs") {
            const std::string_view value = i + 1 < argc ? std::string_view(argv[++i]) : std::string_view();
            const auto r = std::from_chars(value.data(), value.data() + value.size(), a.jobs);
            if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size() || a.jobs < 1 ||
                a.jobs > 1024) {
                return Status::Error(ErrorKind::InvalidInput, "--jobs takes a number of threads from 1 to 1024");
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Status::Error(ErrorKind::InvalidInput, "unknown option " + std::string(arg));
        } else {
            a.scripts.emplace_back(arg);
        }
    }
    return a;
}

Result<std::string> ReadScriptFile(const std::string& path) {
    // Opened without waiting for a writer, so that a named pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Status::Error(ErrorKind::BadFile, "cannot open " + path + ": " + std::strerror(errno));
    // st starts zeroed, so when fstat fails the message falls to "not a regular file".
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Status::Error(ErrorKind::BadFile,
                             "cannot run " + path + ": " +
                                 (S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file"));
    }
    std::string text;
    char buffer[1 << 14];
    // Reads in 16 KiB pieces until read returns 0, retrying a read cut short by a signal.
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            return Status::Error(ErrorKind::BadFile, "cannot read " + path + ": " + std::strerror(why));
        }
        if (n == 0) break;
        text.append(buffer, size_t(n));
    }
    ::close(fd);
    return text;
}

namespace {

// One script's output, messages and exit status, written by one worker thread and printed by the
// calling thread after all threads have joined.
struct ScriptRun {
    std::ostringstream out, err;
    int status = 0;
};

// Whether the script has a command that paints.
bool ScriptDraws(const Result<std::string>& text) {
    // An unreadable script never paints; RunOne reports its reading error. Only the first line
    // gets first=true, the same as in runScript, so the byte-order mark is handled alike.
    if (!text) return false;
    std::istringstream script(*text);
    bool first = true;
    for (std::string line; BatchRunner::readScriptLine(script, line, first); first = false)
        if (BatchRunner::drawsPicture(line)) return true;
    return false;
}

// Each run has its own runner and state and writes into its own string streams; threads share only
// the script texts and the picture source.
void RunOne(const Result<std::string>& text, int polarJobs, const PictureSource& pictures, ScriptRun& run) {
    if (!text) {
        run.err << text.status().message() << '\n';
        run.status = 1;
        return;
    }
    std::istringstream script(*text);
    BatchRunner runner(run.out);
    runner.setJobs(polarJobs);
    runner.setPictures(pictures);
    run.status = runner.runScript(script, run.err);
}

} // namespace

int RunScripts(const std::vector<std::string>& scripts, int jobs, std::ostream& out, std::ostream& err,
               const PictureSource& pictures) {
    if (scripts.size() == 1) {
        // One script: its polars command may use every thread, and its output is not held back.
        const Result<std::string> text = ReadScriptFile(scripts[0]);
        if (!text) {
            err << text.status().message() << '\n';
            return 1;
        }
        std::istringstream script(*text);
        BatchRunner runner(out);
        runner.setJobs(jobs);
        runner.setPictures(pictures);
        return runner.runScript(script, err);
    }
    // Every file is read before any thread starts, so a failed read is kept at its place in the
    // order.
    std::vector<Result<std::string>> texts;
    for (const std::string& path : scripts)
        texts.push_back(ReadScriptFile(path));
    // The GUI application object belongs to this thread: made here, before any script paints.
    // When it cannot be made, the painting command itself reports why.
    if (pictures && std::any_of(texts.begin(), texts.end(), ScriptDraws))
        if (const Result<PictureCommands*> p = pictures(); p) (void)(*p)->prepare();
    std::vector<ScriptRun> runs(scripts.size());
    // hardware_concurrency may report 0, so at least one core is assumed.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // Never more threads than scripts: 3 scripts on 8 cores give 3 threads, and --jobs 2 with 5
    // scripts gives 2.
    const size_t threads = std::min(scripts.size(), jobs > 0 ? size_t(jobs) : size_t(cores));
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add gives each index to exactly one worker; a worker stops at the first index past
        // the end.
        for (size_t i; (i = next.fetch_add(1)) < scripts.size();)
            RunOne(texts[i], 1, pictures, runs[i]);
    };
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread also works.
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();
    int status = 0;
    // Runs are printed in the order given, each whole, and the status is the highest of any
    // script.
    for (size_t i = 0; i < runs.size(); ++i) {
        out << runs[i].out.str();
        const std::string messages = runs[i].err.str();
        // Messages name their script, as "line N" alone would not say which.
        std::istringstream lines(messages);
        for (std::string line; std::getline(lines, line);)
            err << scripts[i] << ": " << line << '\n';
        status = std::max(status, runs[i].status);
    }
    // The output is flushed and checked once, after every script's output has been written.
    if (const std::string lost = OutputLost(out); !lost.empty()) {
        err << lost << '\n';
        status = std::max(status, 1);
    }
    return status;
}

} // namespace ribcraft
