// SPDX-License-Identifier: MIT
#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

namespace ribcraft {
namespace {

namespace fs = std::filesystem;

Status failure(const std::string& path, const std::string& reason) {
    return Status::Error(ErrorKind::WriteFailed, "Cannot write the file " + path + ": " + reason);
}

Status errnoFailure(const std::string& path, int err) {
    return failure(path, std::strerror(err));
}

// The folder a file of this name goes into ("." for a bare name).
std::string folderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A link is followed, so that the file it points to is replaced (or made, when the link dangles)
// and the link stays. "" for a loop of links.
std::string resolvedTarget(const std::string& path) {
    std::string at = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::error_code ec;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return at;
        at = next.is_absolute() ? next.string() : (fs::path(at).parent_path() / next).string();
    }
    return {};
}

// The temporary files of this process that are being written, so that a signal that ends the
// process can remove them (RemovePendingTemporaries). Fixed slots of plain characters: the
// handler reads them without taking a lock or allocating.
struct TempSlot {
    std::atomic<int> state{0}; // 0 free, 1 being filled, 2 holds a path
    char path[4096];
};
TempSlot g_temps[64];
static_assert(std::atomic<int>::is_always_lock_free);

// Claims a free slot and puts the path in it; -1 when every slot is taken or the path is too
// long (the file is then written as usual, but not removed by a signal).
int trackTemp(const std::string& path) {
    if (path.size() >= sizeof g_temps[0].path) return -1;
    for (int i = 0; i < int(std::size(g_temps)); ++i) {
        int expected = 0;
        if (g_temps[i].state.compare_exchange_strong(expected, 1)) {
            std::memcpy(g_temps[i].path, path.c_str(), path.size() + 1);
            g_temps[i].state.store(2);
            return i;
        }
    }
    return -1;
}

// The removers of other copies of these writers (AlsoRemoveTemporaries), read by the handler.
std::atomic<TemporaryRemover> g_removers[8];
static_assert(std::atomic<TemporaryRemover>::is_always_lock_free);

void untrackTemp(int slot) {
    if (slot >= 0) g_temps[slot].state.store(0);
}

// The permissions a new file gets: those of the file it replaces, or the default of the process.
mode_t modeFor(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

bool readWhole(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bytes.clear();
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(buffer.data(), static_cast<size_t>(n));
    }
    ::close(fd);
    return ok;
}

// Gives the complete temporary file its final permissions, flushes it to disk and renames it
// over the target. The temporary file is removed on failure.
Status renameIntoPlace(const std::string& temp, const std::string& target, int fd) {
    int err = 0;
    if (::fchmod(fd, modeFor(target)) != 0) err = errno;
    if (!err && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (!err && ::rename(temp.c_str(), target.c_str()) != 0) err = errno;
    if (err) {
        ::unlink(temp.c_str());
        return errnoFailure(target, err);
    }
    // Make the new name itself durable; a folder that cannot be synced is not an error of the file.
    const int dir = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return Status::Ok();
}

// Creates an empty temporary file in the target's folder; returns its descriptor or -1 (err set).
// The name is in a slot of the signal's list before the file exists: the slot takes the name's
// pattern and the file is made by filling it in place, so a signal at any moment of the creation
// finds the file (or, before it exists, a name that nothing has).
int createTemp(const std::string& target, std::string& temp, int& err, int& slot) {
    const std::string pattern =
        (fs::path(folderOf(target)) / ("." + fs::path(target).filename().string() + ".XXXXXX")).string();
    slot = trackTemp(pattern);
    std::vector<char> own;
    char* name = nullptr;
    if (slot >= 0) {
        name = g_temps[slot].path;
    } else {
        own.assign(pattern.begin(), pattern.end());
        own.push_back('\0');
        name = own.data();
    }
    const int fd = ::mkostemp(name, O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        untrackTemp(slot);
        slot = -1;
        return -1;
    }
    temp.assign(name);
    return fd;
}

} // namespace

void RemovePendingTemporaries() noexcept {
    for (TempSlot& t : g_temps)
        if (t.state.load() == 2) ::unlink(t.path);
    for (std::atomic<TemporaryRemover>& r : g_removers)
        if (const TemporaryRemover remover = r.load()) remover();
}

bool AlsoRemoveTemporaries(TemporaryRemover remover) noexcept {
    if (!remover) return false;
    for (std::atomic<TemporaryRemover>& r : g_removers) {
        TemporaryRemover expected = nullptr;
        if (r.load() == remover || r.compare_exchange_strong(expected, remover) || expected == remover) return true;
    }
    return false;
}

Status CheckWriteTarget(const std::string& path) {
    if (path.empty()) return Status::Error(ErrorKind::WriteFailed, "Cannot write the file: no file name given");
    const std::string target = resolvedTarget(path);
    if (target.empty()) return failure(path, "its symbolic links form a loop");
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return failure(path, "it is a folder");
        if (!S_ISREG(st.st_mode)) return failure(path, "it is not a regular file");
    }
    const std::string folder = folderOf(target);
    if (::stat(folder.c_str(), &st) != 0) return failure(path, "the folder " + folder + " does not exist");
    if (!S_ISDIR(st.st_mode)) return failure(path, folder + " is not a folder");
    return Status::Ok();
}

Status WriteAll(int fd, std::string_view bytes, const std::string& name) {
    const char* at = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errnoFailure(name, errno);
        if (n == 0) return failure(name, "nothing more could be written");
        at += n;
        left -= static_cast<size_t>(n);
    }
    return Status::Ok();
}

Status WriteFileAtomically(const std::string& path, std::string_view bytes) {
    if (Status st = CheckWriteTarget(path); !st) return st;
    const std::string target = resolvedTarget(path);
    std::string temp;
    int err = 0;
    int slot = -1;
    const int fd = createTemp(target, temp, err, slot);
    if (fd < 0) return errnoFailure(path, err);
    Status st = WriteAll(fd, bytes, path);
    if (!st) {
        ::close(fd);
        ::unlink(temp.c_str());
    } else {
        st = renameIntoPlace(temp, target, fd);
    }
    untrackTemp(slot);
    return st;
}

Status WriteFileAtomically(const std::string& path, const std::function<bool(std::ostream&)>& produce) {
    if (Status st = CheckWriteTarget(path); !st) return st;
    std::ostringstream out;
    if (!produce || !produce(out) || out.fail()) return failure(path, "its contents could not be produced");
    return WriteFileAtomically(path, std::string_view(out.view()));
}

Status PendingFile::Create(const std::string& target, PendingFile& out) {
    out.Discard();
    if (Status st = CheckWriteTarget(target); !st) return st;
    const std::string resolved = resolvedTarget(target);
    std::string temp;
    int err = 0;
    int slot = -1;
    const int fd = createTemp(resolved, temp, err, slot);
    if (fd < 0) return errnoFailure(target, err);
    ::close(fd);
    out.m_target = resolved;
    out.m_temp = temp;
    out.m_slot = slot;
    return Status::Ok();
}

PendingFile::PendingFile(PendingFile&& other) noexcept
    : m_target(std::move(other.m_target)), m_temp(std::move(other.m_temp)), m_slot(other.m_slot) {
    other.m_temp.clear();
    other.m_slot = -1;
}

PendingFile& PendingFile::operator=(PendingFile&& other) noexcept {
    if (this != &other) {
        Discard();
        m_target = std::move(other.m_target);
        m_temp = std::move(other.m_temp);
        m_slot = other.m_slot;
        other.m_temp.clear();
        other.m_slot = -1;
    }
    return *this;
}

PendingFile::~PendingFile() {
    Discard();
}

Status PendingFile::Commit(const Check& check) {
    if (!active()) return failure(m_target, "nothing was written");
    const std::string temp = m_temp;
    m_temp.clear(); // from here on the temporary file is either renamed or removed
    struct Untrack {
        int& slot;
        ~Untrack() {
            untrackTemp(slot);
            slot = -1;
        }
    } untrack{m_slot};
    auto refuse = [&](const std::string& reason) {
        ::unlink(temp.c_str());
        return failure(m_target, reason);
    };
    struct stat st {};
    if (::stat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return refuse("the writer left no file");
    if (st.st_size == 0) return refuse("the writer wrote nothing");
    if (check) {
        std::string bytes;
        if (!readWhole(temp, bytes)) return refuse("the written file cannot be read back");
        if (!check(bytes)) return refuse("the written file is incomplete");
    }
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return errnoFailure(m_target, err);
    }
    return renameIntoPlace(temp, m_target, fd);
}

void PendingFile::Discard() {
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    untrackTemp(m_slot);
    m_slot = -1;
}

} // namespace ribcraft
