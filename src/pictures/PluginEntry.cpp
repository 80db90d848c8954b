// SPDX-License-Identifier: MIT
// The picture plugin's one exported function (every other symbol of the
// plugin is hidden, so its copy of the core never mixes with the program's).

#include <cstring>

#include "io/AtomicFile.h"
#include "pictures/QtPictures.h"

extern "C" __attribute__((visibility("default"))) ribcraft::PictureCommands* ribcraft_batch_pictures(const char* key) {
    if (!key || std::strcmp(ribcraft::PicturePluginKey(), key) != 0) return nullptr;
    return ribcraft::MakeQtPictureCommands().release();
}

// The temporary files of this plugin's own writers (its copy of io/AtomicFile), for the
// program's signal handler.
extern "C" __attribute__((visibility("default"))) void ribcraft_batch_pictures_remove_temporaries() noexcept {
    ribcraft::RemovePendingTemporaries();
}
