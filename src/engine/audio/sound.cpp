/*
 * Turns a sound recipe into a playable asset: Load takes the built WAV when it is at least as new
 * as the recipe and otherwise synthesises the recipe's text on the spot. RegisterLoader hooks Load
 * into Resources, and BuiltFolder decides where Load looks for the WAV.
 */
#include "engine/audio/sound.h"

#include "engine/audio/sound_synth.h"
#include "engine/content/fields.h"
#include "engine/content/resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

}  // namespace

void Sound::RegisterLoader() {
    Resources::AddLoader("sounds/", ".json", &Sound::Load);
}

void Sound::SetBuiltFolder(std::filesystem::path folder) {
    Folder() = std::move(folder);
}

// With no folder set, the program's path comes from Linux's /proc/self/exe; where that link can't
// be read, the result is "sounds" relative to the working directory.
std::filesystem::path Sound::BuiltFolder() {
    if (!Folder().empty()) return Folder();
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("sounds") : program.parent_path() / "sounds";
}

std::unique_ptr<Asset> Sound::Load(const std::filesystem::path& recipe, const std::string& path) {
    const std::string file = path + ".json";
    auto sound = std::make_unique<Sound>();
    const std::filesystem::path built = BuiltFolder() / (recipe.stem().string() + ".wav");
    std::error_code error;
    const auto recipeTime = std::filesystem::last_write_time(recipe, error);
    if (error) throw ContentError(file, "", "", "no such sound recipe");
    // Reuses `error`, so a missing WAV leaves it set and leads to synthesis rather than a failure.
    const auto builtTime = std::filesystem::last_write_time(built, error);
    try {
        if (!error && builtTime >= recipeTime) {
            sound->_clip = AudioClip::LoadWav(built.string());
        } else {
            std::ifstream in(recipe, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            sound->_clip = SynthesiseSound(text.str(), file);
        }
    } catch (const std::runtime_error& failure) {
        throw ContentError(file, "", "", failure.what());
    }
    return sound;
}

}  // namespace engine
