#pragma once

#include "app/program.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace drive {

/// A command failed: the driver prints it as an error and stops with status 1.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The scripted player: the whole game stepped at 60 frames a simulated second, one command a line.
class Driver final {
public:
    struct Options {
        app::ProgramOptions program;
        int64_t clockUnixSeconds = 1'767'225'600;
    };
    using Arguments = std::vector<std::string>;
    /// Runs a command; fills `result` with what its "done" line carries besides the command's name.
    using Command = std::function<void(Driver&, const Arguments&, nlohmann::ordered_json& result)>;

    explicit Driver(const Options& options);
    ~Driver();

    /// Reads and runs commands until the input ends, `quit` or `kill`. Returns the exit status.
    int Run(std::istream& input);

    /// Runs frames for this many unscaled seconds (at least one frame).
    void Wait(double seconds);
    void Frame();
    int64_t FrameCount() const { return engine::Time::FrameCount(); }
    /// Prints one line of output at once.
    void Print(nlohmann::ordered_json line);

    /// The error lines logged so far, in order.
    const std::vector<std::string>& Errors() const { return _errors; }

    /// Presses a finger at `point` (screen pixels from the bottom left) for one frame and lifts it: a tap, with a
    /// finger of its own that no script names.
    void TapAt(engine::Vec2 point);

    /// Ends the game and starts it again from the same data folder, clock and screen, as a player who closes and
    /// reopens it would. With `saved` false the game ends as a killed process does: nothing reaches the disk.
    void Restart(bool saved);
    /// The seed of the game's random generator, from `--seed`.
    uint64_t Seed() const { return _programOptions.seed; }
    /// Frames run since the driver started, across restarts.
    int64_t FramesRun() const { return _framesRun; }

    static void AddCommand(std::string name, Command command);
    /// Runs once the game has ended, before the driver does: for what a command kept, such as a GPU context.
    static void AddCleanup(void (*cleanup)());

private:
    void Execute(const std::string& line);
    static void OnLog(void* user, engine::LogLevel level, std::string_view text);

    engine::ManualClock _clock;
    app::ProgramOptions _programOptions;
    std::unique_ptr<app::Program> _program;
    int64_t _framesRun = 0;
    std::vector<std::string> _errors;
    bool _finished = false;
    int _status = 0;
};

}  // namespace drive
