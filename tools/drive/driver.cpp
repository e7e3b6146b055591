/*
 * Runs a script of text commands against the whole game, with simulated time in place of the real
 * clock. Run reads a line, Execute splits it into words and finds the command in a table, and the
 * command steps the game through Frame, which moves the clock and the program together. Results,
 * log lines and errors all leave through Print as one JSON object a line. The command table and
 * the cleanup list are shared by the program and filled by registration, while the game, its clock
 * and its logged errors belong to the Driver. The first command that throws ends the run.
 */
#include "driver.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "platform/file_system.h"

#include <cstdio>
#include <iostream>
#include <sstream>

namespace drive {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// A sixtieth of a second rounded up to whole nanoseconds: 60 frames move the clock by
// 1,000,000,020 ns, 20 more than a second.
constexpr int64_t kFrameNanoseconds = 16'666'667;

// Built on first use, because other source files may register commands during static
// initialisation, before any global here is ready.
std::map<std::string, Driver::Command>& Commands() {
    static std::map<std::string, Driver::Command> commands;
    return commands;
}

double ParseNumber(const std::string& text, const char* what) {
    try {
        size_t used = 0;
        double value = std::stod(text, &used);
        // Trailing characters, as in "12px", and infinite values are thrown into the handler
        // below, so every bad number gives the same message.
        if (used != text.size() || !std::isfinite(value)) throw std::invalid_argument(text);
        return value;
    } catch (const std::exception&) {
        throw CommandError(std::string(what) + " must be a number, not '" + text + "'");
    }
}

void Need(const Driver::Arguments& arguments, size_t count, const char* usage) {
    if (arguments.size() != count) throw CommandError(std::string("usage: ") + usage);
}

// Turns fractions of the screen into pixels, so scripts do not depend on its size: 0.5 0.25 on a
// screen of 1000 by 2000 is the point 500, 500.
engine::Vec2 ScreenPoint(const std::string& x, const std::string& y) {
    engine::Vec2 fraction(static_cast<float>(ParseNumber(x, "X")), static_cast<float>(ParseNumber(y, "Y")));
    if (fraction.x < 0 || fraction.x > 1 || fraction.y < 0 || fraction.y > 1)
        throw CommandError("X and Y run from 0 to 1");
    return fraction * engine::Input::ScreenSize();
}

int FingerId(const std::string& text) {
    double id = ParseNumber(text, "ID");
    // The range is tested before the cast, so the value fits an int by the time the fraction is
    // checked; 1.5 is refused. Ids from 100 up belong to the driver's tap and the fight player.
    if (id < 0 || id > 99 || id != static_cast<int>(id)) throw CommandError("a finger ID is a whole number 0 to 99");
    return static_cast<int>(id);
}

bool OnOff(const std::string& text) {
    if (text == "on") return true;
    if (text == "off") return false;
    throw CommandError("expected on or off, not '" + text + "'");
}

// Registers the basic commands during static initialisation. Each touch command queues its input
// and then runs one frame that can take it in, so two `down` lines land a frame apart, never
// together.
const bool kBuiltIns = [] {
    Driver::AddCommand("wait", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 1, "wait SECONDS");
        double seconds = ParseNumber(a[0], "SECONDS");
        if (seconds < 0 || seconds > 36000) throw CommandError("SECONDS must be 0 to 36000");
        driver.Wait(seconds);
    });
    Driver::AddCommand("down", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 3, "down ID X Y");
        engine::Input::QueuePress(FingerId(a[0]), ScreenPoint(a[1], a[2]));
        driver.Frame();
    });
    Driver::AddCommand("move", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 3, "move ID X Y");
        engine::Input::QueueMove(FingerId(a[0]), ScreenPoint(a[1], a[2]));
        driver.Frame();
    });
    Driver::AddCommand("up", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 1, "up ID");
        engine::Input::QueueRelease(FingerId(a[0]));
        driver.Frame();
    });
    Driver::AddCommand("focus", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 1, "focus on|off");
        engine::Application::SetFocus(OnOff(a[0]));
        driver.Frame();
    });
    Driver::AddCommand("pause", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json&) {
        Need(a, 1, "pause on|off");
        engine::Application::SetPaused(OnOff(a[0]));
        driver.Frame();
    });
    return true;
}();

}  // namespace

namespace {

/// The disk as a killed process leaves it: reads go on, and no write happens.
class RefusingFileSystem final : public platform::FileSystem {
public:
    // Keeps a reference only: the real file system must outlive this object.
    explicit RefusingFileSystem(platform::FileSystem& real) : _real(real) {}
    platform::FileSystem& Real() { return _real; }

    bool MakeFolders(const std::filesystem::path&) override { return false; }
    // A handle of -1 reports failure, as false does in the other writing calls.
    Handle Create(const std::filesystem::path&) override { return -1; }
    bool Write(Handle, std::string_view) override { return false; }
    bool Sync(Handle) override { return false; }
    bool Close(Handle) override { return false; }
    bool Rename(const std::filesystem::path&, const std::filesystem::path&) override { return false; }
    bool SyncFolder(const std::filesystem::path&) override { return false; }
    bool Remove(const std::filesystem::path&) override { return false; }
    std::optional<std::string> Read(const std::filesystem::path& file) override { return _real.Read(file); }
    bool Exists(const std::filesystem::path& file) override { return _real.Exists(file); }

private:
    platform::FileSystem& _real;
};

std::vector<void (*)()>& Cleanups() {
    static std::vector<void (*)()> cleanups;
    return cleanups;
}

}  // namespace

void Driver::AddCommand(std::string name, Command command) {
    // The last command registered under a name wins.
    Commands()[std::move(name)] = std::move(command);
}

void Driver::AddCleanup(void (*cleanup)()) {
    Cleanups().push_back(cleanup);
}

Driver::Driver(const Options& options)
    : _clock(engine::Date::FromUnixSeconds(static_cast<double>(options.clockUnixSeconds))) {
    // The console output is turned off so that log text does not mix with the JSON lines. The sink
    // is added before the program is built, so that what the game logs while starting is caught as
    // well.
    engine::Log::SetConsole(false);
    engine::Log::AddSink(this, &Driver::OnLog);
    _programOptions = options.program;
    // The program gets a pointer to the driver's own clock. The clock is declared before the
    // program and so outlives it, and after a restart the game carries on from the time already
    // reached.
    _programOptions.clock = &_clock;
    _program = std::make_unique<app::Program>(_programOptions);
}

void Driver::Restart(bool saved) {
    // Taken before the old game goes and set again once the new one stands, so a restart keeps the
    // size whatever the new program sets.
    const engine::Vec2 screen = engine::Input::ScreenSize();
    if (saved) {
        _program->Shutdown();
        // The old program is destroyed before the next is built; assigning directly would have
        // both alive at once.
        _program.reset();
    } else {
        // Shutdown is skipped here, but destroying the program could still write, so writes are
        // refused meanwhile. The real file system must be back before `refusing` goes out of scope
        // and before the new game starts.
        RefusingFileSystem refusing(platform::FileSystem::Current());
        platform::FileSystem::SetCurrent(&refusing);
        _program.reset();
        platform::FileSystem::SetCurrent(&refusing.Real());
    }
    _program = std::make_unique<app::Program>(_programOptions);
    engine::Input::SetScreenSize(screen);
}

Driver::~Driver() {
    // The game ends first, then the cleanups run. The sink goes last, so what either of them logs
    // is still printed and has a living driver to go to.
    _program.reset();
    for (auto cleanup : Cleanups()) cleanup();
    engine::Log::RemoveSink(this, &Driver::OnLog);
}

void Driver::OnLog(void* user, engine::LogLevel level, std::string_view text) {
    // The text is copied, as the view need not outlive the call. The list is not emptied by a
    // restart, so `expect no-errors` covers the whole run.
    if (level >= engine::LogLevel::Error) static_cast<Driver*>(user)->_errors.emplace_back(text);
    static_cast<Driver*>(user)->Print(
        {{"frame", engine::Time::FrameCount()}, {"log", engine::Log::LevelName(level)}, {"text", std::string(text)}});
}

void Driver::Print(nlohmann::ordered_json line) {
    // Text that is not valid UTF-8 is replaced rather than allowed to throw.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Driver::TapAt(engine::Vec2 point) {
    constexpr int kTapFinger = 100;  // above the ids 0 to 99 that a script can name
    engine::Input::QueuePress(kTapFinger, point);
    // Press and release go into separate frames, so the game sees the finger down for one of them.
    Frame();
    engine::Input::QueueRelease(kTapFinger);
    Frame();
}

void Driver::Frame() {
    ++_framesRun;
    // The clock moves first, so the frame already runs at its new time.
    _clock.Advance(kFrameNanoseconds);
    _program->RunFrame(kFrameSeconds);
}

void Driver::Wait(double seconds) {
    // Rounded to the nearest frame: 0.3 seconds is 18 frames, and 0.001 rounds to 0 and is raised
    // to 1. A requested quit stops the loop early.
    int64_t frames = std::max<int64_t>(1, static_cast<int64_t>(std::llround(seconds * 60.0)));
    for (int64_t i = 0; i < frames && !engine::Application::QuitRequested(); ++i) Frame();
}

void Driver::Execute(const std::string& text) {
    // Everything from the first # is a comment, even inside a word, so no argument can contain
    // that character. A line left empty does nothing and prints no "done".
    std::string line = text.substr(0, text.find('#'));
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) return;
    Arguments arguments;
    for (std::string word; words >> word;) arguments.push_back(word);

    // These three names are handled ahead of the table, so a registered command cannot take their
    // place; they end or replace the program that the driver owns.
    if (name == "quit") {
        _program->Shutdown();
        Print({{"frame", FrameCount()}, {"done", "quit"}});
        _finished = true;
        return;
    }
    if (name == "restart") {
        if (!arguments.empty()) throw CommandError("usage: restart");
        Restart(true);
        Print({{"frame", FrameCount()}, {"done", "restart"}});
        return;
    }
    if (name == "kill") {
        // Printed before the exit, because _Exit runs no destructors and need not flush the
        // streams; nothing after it could report.
        Print({{"frame", FrameCount()}, {"done", "kill"}});
        std::fflush(stdout);
        std::_Exit(_status);
    }
    auto found = Commands().find(name);
    if (found == Commands().end()) throw CommandError("unknown command '" + name + "'");
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    found->second(*this, arguments, result);
    nlohmann::ordered_json done = {{"frame", FrameCount()}, {"done", name}};
    // The command's values follow the frame and the name. A value called "frame" or "done" would
    // overwrite the driver's own.
    for (auto& [key, value] : result.items()) done[key] = value;
    Print(std::move(done));
}

int Driver::Run(std::istream& input) {
    std::string line;
    while (!_finished && std::getline(input, line)) {
        try {
            Execute(line);
        } catch (const std::exception& error) {
            Print({{"frame", FrameCount()}, {"error", error.what()}});
            // Returns without an orderly shutdown; the program is then destroyed with the driver.
            return 1;
        }
    }
    if (!_finished) _program->Shutdown();  // the end of input ends the game as closing the window does
    return _status;
}

}  // namespace drive
