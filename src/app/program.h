#pragma once

#include "engine/app.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ContentSceneSource;
}

namespace app {

struct ProgramOptions {
    /// Where saves live; SDL's per-user folder when empty.
    std::filesystem::path dataFolder;
    bool debug = false;
    uint64_t seed = 1;
    /// The clock the engine reads; the system's when null. Not owned.
    engine::Clock* clock = nullptr;
    /// The sound card when there is one; the scripted player mixes into a buffer instead.
    bool soundCard = true;
};

/// The game as both programs run it: content, component types, the data folder and the engine, started in the
/// order the game needs, up to its first scene.
class Program final {
public:
    /// Throws std::runtime_error (ContentError for broken content) with one clear message.
    explicit Program(const ProgramOptions& options);
    ~Program();

    void RunFrame(float unscaledDelta) { _app->RunFrame(unscaledDelta); }
    void RunFrame() { _app->RunFrame(); }
    /// Focus loss, pause and the quitting notice: the game saves here.
    void Shutdown() { _app->Shutdown(); }
    bool DebugEnabled() const { return _debug; }

    /// Finds the content folder from the running program's folder upward.
    static std::filesystem::path FindContent();

private:
    std::unique_ptr<engine::App> _app;
    std::unique_ptr<engine::ContentSceneSource> _scenes;
    bool _debug;
};

/// Every component, asset type and operation that content may name. One line a type.
void RegisterTypes();

}  // namespace app
