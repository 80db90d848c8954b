// SPDX-License-Identifier: MIT
#include "app/FolderPolars.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "app/FileCommands.h"
#include "app/PolarFile.h"
#include "app/PolarSweep.h"
#include "io/NumberFormat.h"

namespace ribcraft {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    return out + '"';
}

// Whether a file of the output folder is one this command writes.
bool IsOwnOutput(const std::string& name) {
    return name == FolderSummaryName || name == FolderStateName ||
           (name.size() > PolarFileSuffix.size() && name.ends_with(PolarFileSuffix));
}

// The folder's coordinate files, by name. When the results go into the same folder, the files
// this command writes there are not sections.
Result<std::vector<std::string>> ListFiles(const std::string& folder, const std::string& outFolder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return Status::Error(ErrorKind::InvalidInput, "no folder " + folder);
    std::error_code same;
    const bool sharesOutput = fs::equivalent(folder, outFolder, same) && !same;
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!name.empty() && name[0] != '.' && it->is_regular_file(typeError) && !(sharesOutput && IsOwnOutput(name)))
            names.push_back(name);
    }
    if (ec) return Status::Error(ErrorKind::InvalidInput, "cannot list " + folder + ": " + ec.message());
    std::sort(names.begin(), names.end());
    return names;
}

// A fingerprint of a coordinate file's bytes (their count and 64-bit FNV-1a hash), or "" when it
// cannot be read: a rerun takes a file's earlier result only while the file is unchanged.
std::string Fingerprint(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    uint64_t hash = 1469598103934665603ull;
    size_t bytes = 0;
    char buffer[1 << 14];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        bytes += static_cast<size_t>(in.gcount());
    }
    if (in.bad()) return {};
    char text[40];
    std::snprintf(text, sizeof text, "%zu-%016llx", bytes, static_cast<unsigned long long>(hash));
    return text;
}

// One section: read, one polar per Reynolds number, its result file.
SectionPolars SolveSection(const SharedState& settings, const FolderPolarsRequest& q, const std::string& name) {
    SectionPolars out;
    out.file = name;
    const std::string path = (fs::path(q.folder) / name).string();
    SharedState s = settings;
    s.Polars.Polars.clear();
    s.PolarCount = 0;
    if (const CommandResult r = ReadAirfoil(s, path); !r.ok()) {
        std::string text = r.message(); // one line: the reader's reason follows on a line of its own
        std::replace(text.begin(), text.end(), '\n', ' ');
        out.status = Status::Error(r.kind(), std::move(text));
        return out;
    }
    out.readable = true;
    out.section = s.SectionName;
    for (double re : q.reynolds) {
        s.re = re;
        const PolarOutcome o = Polar(s);
        if (!o.result.ok() && out.status.ok())
            out.status = Status::Error(o.result.kind(), "Re " + FreeForm(re) + ": " + o.result.message());
    }
    out.polars = PolarTablesOf(ActivePolars(s));
    const Status written = WriteTextFile((fs::path(q.outFolder) / (name + std::string(PolarFileSuffix))).string(),
                                         PolarTableText(out.polars));
    if (!written.ok() && out.status.ok()) out.status = written;
    return out;
}

struct Extremes {
    double clMax = NAN, alphaClMax = NAN, cdMin = NAN, ratioMax = NAN, alphaRatioMax = NAN;
};

// Over the angles the method predicts: a stalled point's lift and drag are
// beyond the described methods (the coupled solution predicts stall), and a
// point that did not converge is no result at all.
Extremes ExtremesOf(const PolarTable& t) {
    Extremes e;
    for (const PolarTableRow& r : t.rows) {
        if ((r.stalled && !t.coupled) || !r.converged) continue;
        if (!(r.cl <= e.clMax)) e.clMax = r.cl, e.alphaClMax = r.alpha;
        if (!(r.cd >= e.cdMin)) e.cdMin = r.cd;
        if (r.cd > 0 && !(r.cl / r.cd <= e.ratioMax)) e.ratioMax = r.cl / r.cd, e.alphaRatioMax = r.alpha;
    }
    return e;
}

std::string Number(double v) {
    return std::isfinite(v) ? ShortestNumber(v) : std::string();
}

} // namespace

int FolderPolarsReport::failures() const {
    return int(std::count_if(sections.begin(), sections.end(), [](const SectionPolars& s) { return !s.status.ok(); }));
}

int FolderPolarsReport::resumed() const {
    return int(std::count_if(sections.begin(), sections.end(), [](const SectionPolars& s) { return s.resumed; }));
}

std::string FolderPolarsInputs(const SharedState& s, const std::vector<double>& reynolds) {
    std::string text = "points " + std::to_string(s.PointCount) + " surface " + std::to_string(s.SurfacePoints);
    const std::pair<const char*, double> values[] = {
        {"flap_length", s.FlapLength},
        {"flap_deflection", s.FlapDeflection},
        {"solution", double(s.PolarSolution)},
        {"separation", double(s.FlowSeperationModel)},
        {"bl_options", double(s.BlOptions)},
        {"bl_limit", s.BlLimit},
        {"bl_points", double(s.BlPoints)},
        {"bl_rough", s.BlRough},
        {"transition", double(s.TransitionPoint)},
        {"max_cd", s.MaxCdSetting},
        {"v", s.VInf},
        {"rho", s.RhoInf},
        {"p", s.Pinf},
    };
    for (const auto& [name, value] : values)
        text += std::string(" ") + name + " " + ShortestNumber(value);
    // The coupled solution's settings, named only when it is chosen: a run of
    // the described methods keeps the line it always had.
    if (s.Viscous == 1)
        text += " viscous 1 ncrit " + ShortestNumber(s.Ncrit) + " trip_upper " + ShortestNumber(s.TripUpper) +
                " trip_lower " + ShortestNumber(s.TripLower);
    text += " re";
    for (double re : reynolds)
        text += " " + ShortestNumber(re);
    return text;
}

namespace {

// The state file: its first line says whether a run is going on ("running") or came to its end
// ("complete"), the second holds the inputs, then one line per file done: fingerprint, a blank,
// the file's name.
struct FolderState {
    std::string inputs;
    std::map<std::string, std::string> done; // file name -> fingerprint
};

FolderState ReadFolderState(const std::string& path) {
    FolderState st;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || (line != "running" && line != "complete")) return {};
    if (!std::getline(in, line) || !line.starts_with("inputs ")) return {};
    st.inputs = line.substr(7);
    while (std::getline(in, line)) {
        const size_t blank = line.find(' ');
        if (blank != std::string::npos && blank > 0) st.done[line.substr(blank + 1)] = line.substr(0, blank);
    }
    return st;
}

std::string FolderStateText(const char* phase, const FolderState& st) {
    std::string text = std::string(phase) + "\ninputs " + st.inputs + "\n";
    for (const auto& [name, print] : st.done)
        text += print + " " + name + "\n";
    return text;
}

// A file's polars as an earlier run with the same inputs wrote them.
bool TakeEarlierResult(const std::string& outFolder, const std::string& name, SectionPolars& out) {
    std::ifstream in(fs::path(outFolder) / (name + std::string(PolarFileSuffix)), std::ios::binary);
    if (!in) return false;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Result<std::vector<PolarTable>> tables = ReadPolarTable(text);
    if (!tables || tables->empty()) return false;
    out.file = name;
    out.section = tables->front().section;
    out.polars = std::move(tables).value();
    out.readable = true;
    out.resumed = true;
    return true;
}

} // namespace

Result<FolderPolarsReport> RunFolderPolars(const SharedState& settings, const FolderPolarsRequest& q) {
    if (q.reynolds.empty() || q.reynolds.size() > size_t(PolarStore::MaxPolars))
        return Status::Error(ErrorKind::InvalidInput,
                             "polars takes 1 to " + std::to_string(PolarStore::MaxPolars) + " Reynolds numbers");
    for (double re : q.reynolds)
        if (!(re >= 1e3 && re <= 1e9))
            return Status::Error(ErrorKind::InvalidInput, "Reynolds numbers go from 1000 to 1e9: " + MessageNumber(re));
    if (q.jobs < 0) return Status::Error(ErrorKind::InvalidInput, "the number of jobs must not be negative");
    std::error_code ec;
    fs::create_directories(q.outFolder, ec);
    if (!fs::is_directory(q.outFolder)) {
        std::error_code exists;
        const std::string why = fs::exists(q.outFolder, exists) ? "it is a file"
                                : ec                            ? ec.message()
                                                                : "it cannot be made";
        return Status::Error(ErrorKind::WriteFailed, "cannot make the folder " + q.outFolder + ": " + why);
    }
    auto files = ListFiles(q.folder, q.outFolder);
    if (!files) return files.status();
    if (files->empty()) return Status::Error(ErrorKind::InvalidInput, "no coordinate files in the folder " + q.folder);

    // The folder's state is honest at every moment: the summary of an earlier run goes first,
    // a file's earlier result is kept only when it was made from the same inputs and the same
    // file, and every other earlier result of these files is removed before the work starts.
    const fs::path out(q.outFolder);
    const std::string statePath = (out / FolderStateName).string();
    fs::remove(out / FolderSummaryName, ec);
    if (ec)
        return Status::Error(ErrorKind::WriteFailed,
                             "cannot remove the old summary in " + q.outFolder + ": " + ec.message());
    const FolderState earlier = ReadFolderState(statePath);
    FolderState now;
    now.inputs = FolderPolarsInputs(settings, q.reynolds);
    FolderPolarsReport report;
    report.sections.resize(files->size());
    std::vector<size_t> todo;
    for (size_t i = 0; i < files->size(); ++i) {
        const std::string& name = (*files)[i];
        const std::string print = Fingerprint((fs::path(q.folder) / name).string());
        const auto was = earlier.done.find(name);
        if (earlier.inputs == now.inputs && was != earlier.done.end() && !print.empty() && was->second == print &&
            TakeEarlierResult(q.outFolder, name, report.sections[i])) {
            now.done[name] = print;
            continue;
        }
        fs::remove(out / (name + std::string(PolarFileSuffix)), ec);
        todo.push_back(i);
    }
    if (Status st = WriteTextFile(statePath, FolderStateText("running", now)); !st) return st;

    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t wanted = q.jobs > 0 ? size_t(q.jobs) : size_t(cores);
    report.jobs = int(std::max<size_t>(1, std::min(wanted, todo.size())));
    std::atomic<size_t> next{0};
    std::mutex stateLock;
    Status stateWritten;
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < todo.size();) {
            const size_t i = todo[k];
            const std::string& name = (*files)[i];
            // Fingerprinted before the work, so that a file changed meanwhile is solved again next time.
            const std::string print = Fingerprint((fs::path(q.folder) / name).string());
            report.sections[i] = SolveSection(settings, q, name);
            if (!report.sections[i].status.ok() || print.empty()) continue;
            const std::lock_guard<std::mutex> hold(stateLock);
            now.done[name] = print;
            if (Status st = WriteTextFile(statePath, FolderStateText("running", now)); !st && stateWritten.ok())
                stateWritten = st;
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < report.jobs; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread& t : threads)
        t.join();
    if (!stateWritten.ok()) return stateWritten;

    const Status summary = WriteTextFile((out / FolderSummaryName).string(), FolderSummaryText(report));
    if (!summary.ok()) return summary;
    if (Status st = WriteTextFile(statePath, FolderStateText("complete", now)); !st) return st;
    return report;
}

std::string FolderSummaryText(const FolderPolarsReport& report) {
    std::string text = "file,section,re,points,cl_max,alpha_cl_max,cd_min,max_cl_cd,alpha_max_cl_cd,error\n";
    for (const SectionPolars& s : report.sections) {
        if (s.polars.empty()) {
            text += Quoted(s.file) + ',' + Quoted(s.section) + ",,0,,,,,," + Quoted(s.status.message()) + '\n';
            continue;
        }
        for (const PolarTable& t : s.polars) {
            const Extremes e = ExtremesOf(t);
            text += Quoted(s.file) + ',' + Quoted(s.section) + ',' + ShortestNumber(t.re) + ',' +
                    std::to_string(t.rows.size()) + ',' + Number(e.clMax) + ',' + Number(e.alphaClMax) + ',' +
                    Number(e.cdMin) + ',' + Number(e.ratioMax) + ',' + Number(e.alphaRatioMax) + ',' +
                    Quoted(s.status.message()) + '\n';
        }
    }
    return text;
}

} // namespace ribcraft
