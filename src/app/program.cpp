/*
 * Sets up the engine for one run of the game and takes it down again. The constructor goes from
 * content folder to data folder, engine, audio, haptics, player record and scene source, and ends
 * by requesting scene 0. Later steps rely on earlier ones, so the order matters. A missing folder
 * or an empty scene list throws, which main.cpp turns into a message and exit code 1.
 */
#include "app/program.h"

#include "data/player_profile.h"
#include "engine/audio/audio.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_system.h"
#include "foundation/haptic_feedback.h"
#include "platform/data_folder.h"
#include "platform/haptics.h"

#include <unistd.h>

#include <stdexcept>

namespace app {
namespace {

// The game's nine patterns are the device's, in the same order.
static_assert(static_cast<int>(foundation::HapticPattern::Selection) ==
              static_cast<int>(platform::HapticPattern::Selection));

void PlayOnDevice(foundation::HapticPattern pattern) {
    // The cast carries only the number across, so both enums must keep the same values.
    platform::Haptics::Play(static_cast<platform::HapticPattern>(pattern));
}

}  // namespace

// Searches from the executable's own folder first, so the game starts from any working directory,
// and then from the current directory. An empty path means neither search found it.
std::filesystem::path Program::FindContent() {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path found = engine::Resources::FindRoot(executable.parent_path());
        if (!found.empty()) return found;
    }
    return engine::Resources::FindRoot(std::filesystem::current_path(error));
}

Program::Program(const ProgramOptions& options) : _debug(options.debug) {
    // A static local's initialiser runs once per process, so a second Program doesn't register the
    // types again.
    static const bool registered = [] {
        RegisterTypes();
        return true;
    }();
    (void)registered;

    std::filesystem::path content = FindContent();
    if (content.empty()) throw std::runtime_error("The game's content folder was not found beside the program");
    engine::Resources::SetRoot(content);

    std::filesystem::path data = options.dataFolder.empty() ? platform::DataFolder::Default() : options.dataFolder;
    if (data.empty()) throw std::runtime_error("No folder for saved data: give one with --data-dir");
    platform::DataFolder::Set(data);

    _app = std::make_unique<engine::App>(engine::AppOptions{options.seed, options.clock});
    engine::AudioSettings audio;
    audio.output = options.soundCard ? engine::AudioOutput::Auto : engine::AudioOutput::Loopback;
    engine::Audio::Install(std::make_unique<engine::AudioSystem>(audio));
    foundation::HapticFeedback::SetDevice(&PlayOnDevice);
    // The saved record is read before the first scene, so that everything starts from it.
    data::PlayerProfile::Init();
    _scenes = std::make_unique<engine::ContentSceneSource>();
    engine::Scenes::SetSource(_scenes.get());
    if (_scenes->BuildList().empty()) throw std::runtime_error("content/config/build.json lists no scenes");
    engine::Scenes::LoadAsync(0);
}

Program::~Program() {
    // The engine goes first, while the scene source is still set; the source is then cleared
    // before _scenes, a member, is freed after this body.
    _app.reset();
    engine::Scenes::SetSource(nullptr);
}

}  // namespace app
