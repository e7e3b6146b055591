// `monkey SECONDS [SEED]` (SEED defaults to the game's `--seed`): a careless player for a long while. Random fingers
// (taps, holds, drags, both hands at once), taps on whatever buttons are up, real fights now and then, focus loss,
// pause, restarts from the same data folder (closed or killed) and an ad network that stops filling or showing. After
// every step it checks that nothing logged an error and that no balance went below zero; the first step that breaks
// either stops it with the seed and the step, so that `monkey SECONDS SEED` from the same start replays the fault.

#include "data/debug_options.h"
#include "data/player_profile.h"
#include "driver.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "fight.h"
#include "platform/placeholder_ads.h"

#include <array>
#include <string>
#include <vector>

namespace drive {
namespace {

/// Fingers of the monkey: ids a script may name too, since a script that runs the monkey leaves them up.
constexpr int kLeftFinger = 0;
constexpr int kRightFinger = 1;

/// The error that the game logs whenever the time server cannot be reached, which is always so here.
constexpr std::string_view kAllowedError = "network time failed";

/// The seconds of real play that a fight may take before the monkey gives up on it and goes on.
constexpr double kFightSeconds = 180;

class Monkey {
public:
    Monkey(Driver& driver, uint64_t seed) : _driver(driver), _random(seed), _seed(seed) {}

    void Run(double seconds, nlohmann::ordered_json& result) {
        engine::Log::Info("monkey: seed {}, {} s", _seed, seconds);
        _checkedErrors = _driver.Errors().size();
        const int64_t end = _driver.FramesRun() + static_cast<int64_t>(seconds * 60.0);
        while (_driver.FramesRun() < end) {
            ++_steps;
            try {
                Step();
            } catch (const CommandError&) {
                throw;
            } catch (const std::exception& error) {
                Fail(std::string("the game threw: ") + error.what());
            }
            Check();
            engine::Log::Info("monkey: step {}: {}", _steps, _doing);
        }
        LiftFingers();
        if (engine::Application::QuitRequested()) Restart(true);
        Check();
        result["seed"] = _seed;
        result["steps"] = _steps;
        result["fights"] = _fights;
        result["restarts"] = _restarts;
    }

private:
    void Step() {
        _doing = "nothing";
        if (engine::Application::QuitRequested()) return Restart(true);
        const float roll = _random.Value();
        if (roll < 0.25f) return TapButton();
        if (roll < 0.40f) return QuickTap();
        if (roll < 0.55f) return Drag(_random.Value() < 0.5f);
        if (roll < 0.65f) return BothHands();
        if (roll < 0.72f) return Hold();
        if (roll < 0.82f) return Wait(_random.Range(0.3f, 8.0f));
        if (roll < 0.89f) return Play();
        if (roll < 0.92f) return Lose(true);
        if (roll < 0.95f) return Lose(false);
        if (roll < 0.97f) return SetAds();
        if (roll < 0.98f) return OpenScreen();
        if (roll < 0.995f) return Restart(true);
        return Restart(false);
    }

    /// A point anywhere on the screen, in pixels from the bottom left.
    engine::Vec2 Anywhere() { return engine::Vec2(_random.Value(), _random.Value()) * engine::Input::ScreenSize(); }
    /// A point on one half of the screen.
    engine::Vec2 OnHalf(bool left) {
        float x = left ? _random.Range(0.02f, 0.48f) : _random.Range(0.52f, 0.98f);
        return engine::Vec2(x, _random.Range(0.05f, 0.95f)) * engine::Input::ScreenSize();
    }

    void TapButton() {
        std::vector<std::string> buttons = engine::UiQuery::ReachableButtons();
        if (buttons.empty()) return Wait(0.5);
        const std::string& name = buttons[static_cast<size_t>(_random.Range(0, static_cast<int32_t>(buttons.size())))];
        _doing = "tap '" + name + "'";
        if (!TapIfReachable(_driver, name)) return;
        _driver.Wait(_random.Range(0.05f, 1.0f));
    }

    void QuickTap() {
        engine::Vec2 at = Anywhere();
        _doing = "a quick tap at " + Describe(at);
        _driver.TapAt(at);
    }

    void Hold() {
        engine::Vec2 at = Anywhere();
        _doing = "a hold at " + Describe(at);
        Press(kLeftFinger, at);
        _driver.Wait(_random.Range(0.3f, 3.0f));
        Lift(kLeftFinger);
    }

    /// One finger down, a few moves, up.
    void Drag(bool left) {
        const int finger = left ? kLeftFinger : kRightFinger;
        engine::Vec2 at = OnHalf(left);
        _doing = "a drag from " + Describe(at);
        Press(finger, at);
        for (int moves = _random.Range(1, 12); moves > 0; --moves) {
            at = glm::clamp(
                at + engine::Vec2(_random.Range(-0.2f, 0.2f), _random.Range(-0.2f, 0.2f)) * engine::Input::ScreenSize(),
                engine::Vec2(0.0f), engine::Input::ScreenSize());
            engine::Input::QueueMove(finger, at);
            _driver.Wait(_random.Range(0.0f, 0.4f));
        }
        Lift(finger);
    }

    /// A finger on each half at once, moving together for a while, lifted in either order.
    void BothHands() {
        engine::Vec2 left = OnHalf(true), right = OnHalf(false);
        _doing = "both hands from " + Describe(left) + " and " + Describe(right);
        Press(kLeftFinger, left);
        Press(kRightFinger, right);
        _driver.Frame();
        for (int moves = _random.Range(1, 20); moves > 0; --moves) {
            left = OnHalf(true);
            right = OnHalf(false);
            if (_random.Value() < 0.8f) engine::Input::QueueMove(kLeftFinger, left);
            if (_random.Value() < 0.8f) engine::Input::QueueMove(kRightFinger, right);
            _driver.Wait(_random.Range(0.0f, 0.5f));
        }
        const bool leftFirst = _random.Value() < 0.5f;
        Lift(leftFirst ? kLeftFinger : kRightFinger);
        if (_random.Value() < 0.5f) _driver.Wait(_random.Range(0.0f, 1.0f));
        Lift(leftFirst ? kRightFinger : kLeftFinger);
    }

    void Wait(float seconds) {
        _doing = "a wait of " + std::to_string(seconds) + " s";
        _driver.Wait(seconds);
    }

    /// A real fight from the lobby, played to its end or for a while.
    void Play() {
        if (!engine::UiQuery::FindTap("Play").error.empty()) return Wait(0.5f);
        _doing = "a fight";
        ++_fights;
        try {
            Fight(_driver, kFightSeconds);
        } catch (const CommandError&) {
            // A fight that the monkey's own taps left neither won nor lost is no fault of the game.
        }
    }

    /// The game loses its focus or is paused for a while, then comes back.
    void Lose(bool focus) {
        float seconds = _random.Value() < 0.05f ? _random.Range(60.0f, 600.0f) : _random.Range(0.1f, 20.0f);
        _doing = std::string(focus ? "focus" : "pause") + " lost for " + std::to_string(seconds) + " s";
        LiftFingers();
        if (focus)
            engine::Application::SetFocus(false);
        else
            engine::Application::SetPaused(true);
        _driver.Wait(seconds);
        if (focus)
            engine::Application::SetFocus(true);
        else
            engine::Application::SetPaused(false);
        _driver.Frame();
    }

    /// The ad network fills and shows again, finds no ads, or loads ads that fail to show.
    void SetAds() {
        auto* ads = dynamic_cast<platform::PlaceholderAdNetwork*>(&platform::AdNetwork::Current());
        if (!ads) return;
        using Mode = platform::PlaceholderAdNetwork::Mode;
        static constexpr std::array<Mode, 3> kModes = {Mode::Fill, Mode::None, Mode::Fail};
        static constexpr std::array<const char*, 3> kNames = {"fill", "none", "fail"};
        const int32_t mode = _random.Range(0, 3);
        const bool failing = _random.Value() < 0.3f;
        _doing = std::string("ads ") + kNames[static_cast<size_t>(mode)] + (failing ? ", shows failing" : "");
        ads->SetMode(kModes[static_cast<size_t>(mode)]);
        ads->SetDisplayFailure(failing);
        _driver.Frame();
    }

    /// A consent or rating screen over whatever is up, as the settings open them.
    void OpenScreen() {
        static constexpr std::array<const char*, 4> kScreens = {"OpenPrivacySettings", "OpenConsentPurposes",
                                                                "OpenConsentPartners", "OpenRateUs"};
        const char* name = kScreens[static_cast<size_t>(_random.Range(0, 4))];
        const data::DebugOptions::Action* action = data::DebugOptions::FindAction(name);
        if (!action) return;
        _doing = std::string("the screen of ") + name;
        action->run(nullptr);
        _driver.Frame();
    }

    void Restart(bool saved) {
        _doing = saved ? "a restart" : "a restart after a kill";
        LiftFingers();
        ++_restarts;
        _driver.Restart(saved);
        _driver.Frame();
    }

    void Press(int finger, engine::Vec2 at) {
        engine::Input::QueuePress(finger, at);
        _down[static_cast<size_t>(finger)] = true;
        _driver.Frame();
    }
    void Lift(int finger) {
        if (!_down[static_cast<size_t>(finger)]) return;
        engine::Input::QueueRelease(finger);
        _down[static_cast<size_t>(finger)] = false;
        _driver.Frame();
    }
    void LiftFingers() {
        Lift(kLeftFinger);
        Lift(kRightFinger);
    }

    static std::string Describe(engine::Vec2 at) {
        const engine::Vec2 fraction = at / engine::Input::ScreenSize();
        char text[32];
        std::snprintf(text, sizeof text, "%.2f %.2f", fraction.x, fraction.y);
        return text;
    }

    void Check() {
        const std::vector<std::string>& errors = _driver.Errors();
        for (; _checkedErrors < errors.size(); ++_checkedErrors)
            if (errors[_checkedErrors].find(kAllowedError) == std::string::npos)
                Fail("logged '" + errors[_checkedErrors] + "'");
        data::PlayerProfile::Init();
        if (data::PlayerProfile::SoftCurrency() < 0)
            Fail("the coins are " + std::to_string(data::PlayerProfile::SoftCurrency()));
        if (data::PlayerProfile::MetaCurrency() < 0)
            Fail("the meta coins are " + std::to_string(data::PlayerProfile::MetaCurrency()));
    }

    [[noreturn]] void Fail(const std::string& what) {
        LiftFingers();
        throw CommandError("monkey: seed " + std::to_string(_seed) + ", step " + std::to_string(_steps) + " (" +
                           _doing + "): " + what);
    }

    Driver& _driver;
    engine::RandomGenerator _random;
    uint64_t _seed;
    std::array<bool, 2> _down{};
    std::string _doing = "the start";
    size_t _checkedErrors = 0;
    int64_t _steps = 0;
    int64_t _fights = 0;
    int64_t _restarts = 0;
};

uint64_t ParseSeed(const std::string& text) {
    try {
        size_t used = 0;
        unsigned long long seed = std::stoull(text, &used);
        if (used == text.size() && text[0] != '-') return seed;
    } catch (const std::exception&) {
    }
    throw CommandError("monkey: SEED is a whole number, not '" + text + "'");
}

const bool kRegistered = [] {
    Driver::AddCommand("monkey", [](Driver& driver, const Driver::Arguments& a, nlohmann::ordered_json& result) {
        if (a.empty() || a.size() > 2) throw CommandError("usage: monkey SECONDS [SEED]");
        double seconds = 0;
        try {
            size_t used = 0;
            seconds = std::stod(a[0], &used);
            if (used != a[0].size()) seconds = -1;
        } catch (const std::exception&) {
            seconds = -1;
        }
        if (!(seconds > 0 && seconds <= 36000)) throw CommandError("monkey: SECONDS must be above 0, to 36000");
        const uint64_t seed = a.size() == 2 ? ParseSeed(a[1]) : driver.Seed();
        Monkey(driver, seed).Run(seconds, result);
    });
    return true;
}();

}  // namespace
}  // namespace drive
