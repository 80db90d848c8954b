// SPDX-License-Identifier: MIT
#include "batch/PicturePlugin.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "io/AtomicFile.h"

namespace ribcraft {

// The key is a fixed prefix joined with the build id given when compiling; get() hands it to the
// plugin's entry, which returns nullptr when its own key differs.
const char* PicturePluginKey() {
    return "ribcraft-pictures/" RIBCRAFT_BUILD_ID;
}

PicturePlugin::PicturePlugin(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

// The library itself is never unloaded: Qt keeps threads and handlers of its own.
PicturePlugin::~PicturePlugin() = default;

// The first candidate is the plugin file in the executable's folder; a non-empty relativeDir adds
// that folder joined with relativeDir and normalised, so a dot-dot part is resolved away, and
// get() takes the first that is a regular file.
std::vector<std::string> PicturePlugin::PathsBeside(const std::string& exePath, const std::string& relativeDir) {
    const std::filesystem::path dir = std::filesystem::path(exePath).parent_path();
    std::vector<std::string> paths{(dir / PicturePluginFile).string()};
    if (!relativeDir.empty()) paths.push_back((dir / relativeDir / PicturePluginFile).lexically_normal().string());
    return paths;
}

// Loads at most once, under the mutex: m_tried is set before the attempt, so a failure is not
// retried and every later call returns the same pointer or the same saved message.
Result<PictureCommands*> PicturePlugin::get() {
    const std::lock_guard lock(m_mutex);
    if (!m_tried) {
        m_tried = true;
        std::string path;
        for (const std::string& p : m_paths) {
            std::error_code ec;
            // The error_code form makes a path that cannot be examined count as absent instead of
            // throwing.
            if (std::filesystem::is_regular_file(p, ec)) {
                path = p;
                break;
            }
        }
        if (path.empty()) {
            m_error = std::string("pictures need ") + PicturePluginFile + ", which is not installed" +
                      (m_paths.empty() ? "" : " (looked for " + m_paths.front() + ")");
        } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL); !handle) {
            const char* why = dlerror();
            m_error = "cannot load " + path + ": " + (why ? why : "unknown reason");
        } else if (auto make = reinterpret_cast<PicturePluginFunction>(dlsym(handle, PicturePluginEntry)); !make) {
            m_error = path + " is not the picture plugin of this program";
        } else if (m_commands.reset(make(PicturePluginKey())); !m_commands) {
            m_error = path + " belongs to another build of this program";
        } else if (const auto remover = reinterpret_cast<TemporaryRemover>(dlsym(handle, PicturePluginRemover));
                   !remover || !AlsoRemoveTemporaries(remover)) {
            // Its writes could leave temporary files behind when a signal ends the program.
            m_commands.reset();
            m_error = path + " is not the picture plugin of this program";
        }
    }
    // Every failure is reported as NotAvailable with the message kept from the one attempt.
    if (!m_commands) return Status::Error(ErrorKind::NotAvailable, m_error);
    return m_commands.get();
}

} // namespace ribcraft
