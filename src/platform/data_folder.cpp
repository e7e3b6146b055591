/*
 * Holds the save folder as one process-wide path, empty until Set stores one and again after
 * Reset; Default only looks up a candidate.
 */
#include "platform/data_folder.h"

#include "engine/core/reset.h"

#include <SDL.h>

namespace platform {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

std::filesystem::path DataFolder::Default() {
    char* path = SDL_GetPrefPath("", "Longarm");
    if (!path) return {};
    std::filesystem::path folder(path);
    // SDL hands over ownership of the string, so it is freed once copied.
    SDL_free(path);
    return folder;
}

const std::filesystem::path& DataFolder::Path() {
    return Folder();
}

void DataFolder::Reset() {
    Folder().clear();
}

}  // namespace platform
