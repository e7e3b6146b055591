#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/content/asset.h"

#include <filesystem>
#include <memory>

namespace engine {

/// A sound of the game's content, "sounds/NAME": the clip that the build synthesised from content/sounds/NAME.json
/// into a sounds folder beside the program. When that clip is missing or older than its recipe, the recipe is
/// synthesised at load instead.
class Sound final : public Asset {
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }

    /// Lets Resources load "sounds/..." paths. Once, at start-up.
    static void RegisterLoader();
    /// Where the built clips are; by default the folder "sounds" beside the running program.
    static void SetBuiltFolder(std::filesystem::path folder);
    static std::filesystem::path BuiltFolder();

private:
    static std::unique_ptr<Asset> Load(const std::filesystem::path& recipe, const std::string& path);
    std::shared_ptr<const AudioClip> _clip;
};

}  // namespace engine
