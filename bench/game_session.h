#pragma once

#include "app/program.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bench {

/// The whole game from its first scene, headless and without sound, on a clock of its own and a fresh data folder,
/// stepped by hand: what the benchmarks measure.
class GameSession final {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// One frame of `seconds` of unscaled time.
    void Frame(float seconds = 1.0f / 60.0f);
    /// Runs 60 frames a second until `done` holds; throws std::runtime_error naming `what` after `limit` seconds.
    void RunUntil(const std::function<bool()>& done, double limit, std::string_view what);
    /// Runs 60 frames a second for this long.
    void Wait(double seconds);

    /// Presses and lifts a finger over the UI object whose path ends in `name`; throws when nothing reaches it.
    void Tap(std::string_view name);

    /// From the first scene to the lobby of the level given by its 1-based number, with the hand tutorial passed
    /// and the given hands selected.
    void OpenLevel(int number, const std::string& leftHand, const std::string& rightHand);

    /// The error lines logged so far.
    int Errors() const { return _errors; }
    const std::string& FirstError() const { return _firstError; }

private:
    static void OnLog(void* user, engine::LogLevel level, std::string_view text);

    std::filesystem::path _dataFolder;
    engine::ManualClock _clock;
    std::unique_ptr<app::Program> _program;
    double _seconds = 0;  ///< of game time so far
    int _errors = 0;
    std::string _firstError;
};

}  // namespace bench
