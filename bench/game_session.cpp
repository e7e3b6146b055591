#include "game_session.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "levels/level_spawner.h"
#include "platform/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace bench {
namespace {

constexpr engine::Vec2 kScreen{540.0f, 960.0f};
constexpr int kTapFinger = 100;
/// Seconds of a session's start that are not yet its steady state: the SDK starts behind a 4 s intro and its ad
/// layers come up five seconds apart, the last one at 14 s. LONGARM_BENCH_START_UP sets more, to move the timed
/// frames to another moment of the session, such as a banner refresh.
double StartUpSeconds() {
    const char* set = std::getenv("LONGARM_BENCH_START_UP");
    return set ? std::max(16.0, std::atof(set)) : 16.0;
}

std::filesystem::path MakeDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "longarm-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("bench: cannot make a data folder in " + pattern);
    return pattern;
}

}  // namespace

GameSession::GameSession() : _dataFolder(MakeDataFolder()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    platform::Settings::UseDefaults(
        {{"region", "US"}, {"region_url", ""}, {"probe_url", ""}, {"time_server", ""}, {"ads", "fill"}});
    engine::Log::SetConsole(false);
    engine::Log::AddSink(this, &GameSession::OnLog);
    app::ProgramOptions options;
    options.dataFolder = _dataFolder;
    options.clock = &_clock;
    options.soundCard = false;
    _program = std::make_unique<app::Program>(options);
    engine::Input::SetScreenSize(kScreen);
}

GameSession::~GameSession() {
    _program.reset();
    engine::Log::RemoveSink(this, &GameSession::OnLog);
    engine::Log::SetConsole(true);
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void GameSession::OnLog(void* user, engine::LogLevel level, std::string_view text) {
    auto& session = *static_cast<GameSession*>(user);
    if (level < engine::LogLevel::Error) return;
    // The game cannot reach a time server here, and says so.
    if (text.find("TimeController") != std::string_view::npos) return;
    if (session._errors++ == 0) session._firstError = text;
}

void GameSession::Frame(float seconds) {
    _seconds += seconds;
    _clock.Advance(static_cast<int64_t>(std::llround(double(seconds) * 1e9)));
    _program->RunFrame(seconds);
}

void GameSession::RunUntil(const std::function<bool()>& done, double limit, std::string_view what) {
    for (int frame = 0; !done(); ++frame) {
        if (frame > limit * 60.0) throw std::runtime_error("bench: no " + std::string(what) + " after some seconds");
        Frame();
    }
}

void GameSession::Wait(double seconds) {
    for (int frame = 0; frame < int(seconds * 60.0); ++frame) Frame();
}

void GameSession::Tap(std::string_view name) {
    engine::UiQuery::Tap tap = engine::UiQuery::FindTap(name);
    if (!tap.error.empty()) throw std::runtime_error("bench: " + tap.error);
    engine::Input::QueuePress(kTapFinger, engine::Ui::ToInput(tap.point));
    Frame();
    engine::Input::QueueRelease(kTapFinger);
    Frame();
}

void GameSession::OpenLevel(int number, const std::string& leftHand, const std::string& rightHand) {
    data::PlayerProfile::Init();
    data::DebugOptions::SetHandTutorialPassed(true);
    data::PlayerProfile::UnlockedHandIds().Add(leftHand);
    data::PlayerProfile::UnlockedHandIds().Add(rightHand);
    data::PlayerProfile::SetSelectedLeftHandId(leftHand);
    data::PlayerProfile::SetSelectedRightHandId(rightHand);

    int generated = 0;
    data::Hub::LevelGenerationCompleted.Listen(this, [&](data::LevelMetaData) { ++generated; });
    RunUntil([&] { return generated > 0; }, 60, "first level");
    // The session's own start-up work, such as bringing up the ad layers one after another, ends before the level
    // opens, so that the fight shows the steady state.
    const double startUp = StartUpSeconds();
    RunUntil([this, startUp] { return _seconds >= startUp; }, startUp, "end of the start-up");
    data::DebugOptions& options = data::DebugOptions::Current();
    options.SpecifiedLocation = 1;
    options.SpecifiedLevel = uint32_t(number);
    data::DebugOptions::FindAction("LoadSpecifiedLevel")->run(nullptr);
    RunUntil([&] { return generated > 1; }, 60, "level " + std::to_string(number));
    data::Hub::LevelGenerationCompleted.RemoveAll(this);
    // The two hands may be ones that can be merged, which a popup says first: it is closed as a player would.
    RunUntil(
        [this] {
            if (engine::UiQuery::FindTap("Continue").error.empty()) Tap("Continue");
            return engine::UiQuery::FindTap("Play").error.empty();
        },
        30, "play button");
}

}  // namespace bench
