#pragma once

#include "data/hub.h"
#include "data/player_data.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/core/time.h"
#include "engine/core/timers.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "meta/islands/island_config.h"
#include "ui/widgets/buttons.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace meta {

/// The arithmetic of passive income. Time is the device's UTC clock corrected by the network offset; spans are
/// seconds.
class PassiveIncomeProcessor final {
public:
    static constexpr double oneDayTimeSpan = 24 * 3600.0;

    /// Seconds of income since the saved start, from 0 up to one day.
    static double GetPassiveIncomeTime();
    /// Coins an hour of every island completed so far, in every loop.
    static int32_t GetSoftCurrencyRatePerHour(const IslandsConfig& config, int32_t activeIsland);
    /// Coins accumulated so far: the rate times the whole hours, plus the minutes' and seconds' shares, truncated.
    static int32_t CountSoftCurrencyIncome(const IslandsConfig& config, int32_t activeIsland);
    /// Adds each completed island's hourly income times the hours accumulated, rounded half to even per item.
    static void GrantPassiveIncomeRewards(const IslandsConfig& config, int32_t activeIsland);
    /// Device UTC plus the network offset.
    static engine::Date CorrectedNow();
};

/// A countdown on the device's UTC clock that ticks once a second while started. Its ticks are timers of `owner`.
class Timer final {
public:
    explicit Timer(const engine::Object& owner);
    Timer(const engine::Object& owner, const data::TimerState& state);

    void LoadTimer(const data::TimerState& state);
    /// Starts now and ends `duration` seconds later.
    void Init(double duration);
    /// Seconds to the end; negative after it.
    double TimeLeft() const;
    void StartTimer();
    void Tick();
    void StopTimer();
    /// Moves the end by `toExtend` seconds (also back) and ticks at once.
    void ExtendTimer(double toExtend);
    data::TimerState SaveTimer() const;

    int32_t TimerId = 0;
    engine::Event<Timer*> onElapsed;
    /// Seconds left, every tick.
    engine::Event<double> onTick;

private:
    const engine::Object* _owner;
    engine::Date start;
    engine::Date end;
    engine::TimerHandle timerUpdaterDisposable;
    bool updaterStarted = false;
};

/// "{prefix}{hours}h {minutes}m {seconds}s" of a span.
class TimerUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetTimerValue(double timePassed);

private:
    engine::Ref<engine::Text> timerTxt;
    std::string timerPrefix;
};

/// A number and its postfix.
class RatePanelUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    void SetRate(int32_t rateValue);

private:
    engine::Ref<engine::Text> rateTxt;
    std::string ratePostfix;
};

/// The passive-income panel: the hourly rate, what is waiting, how long it has been gathering, and the collect
/// button with its cooldown. Needs a connection; without one it says so and offers a retry.
class PassiveIncomeUI final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void OnCollectBtnClicked();
    bool IsOpen() const { return root->ActiveSelf(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnCheckPassiveIncome();
    void OnIslandCompleted(engine::Ref<data::Rewards> rewards);
    void OnInternetConnectionChecked(bool hasNet);
    void OnCollectTimerElapsed(Timer* timer);
    void OnCollectTimerTick(double left) { collectBtn->UpdateTimerValue(left); }
    void OnFocusChanged(bool focus);
    void OnPauseChanged(bool paused);
    void RefreshValues();
    void ShowConnection(bool connected);
    void OnCloseClicked();
    void OnRetryClicked() { data::Hub::CheckInternetConnection.Raise(); }
    void OnSkipCollectTimer();
    void OnResetCollectTimer();
    void OnIncreaseMinTimer() { collectTimer->ExtendTimer(60); }
    void OnDecreaseMinTimer() { collectTimer->ExtendTimer(-60); }

    engine::Ref<engine::SceneObject> root;
    engine::Ref<TimerUI> timerPanel;
    engine::Ref<RatePanelUI> ratePanel;
    engine::Ref<RatePanelUI> rewardPanel;
    engine::Ref<engine::SceneObject> hasInternetState;
    engine::Ref<engine::SceneObject> noInternetState;
    engine::Ref<engine::Button> closeBtn;
    engine::Ref<engine::Button> retryBtn;
    engine::Ref<ui::TimerBtn> collectBtn;
    engine::Ref<IslandsConfig> islandsConfig;
    int32_t collectBtnCooldownSec = 0;
    std::vector<engine::Ref<engine::TweenAnimation>> tweenAnimations;
    engine::TimerHandle timerDisposable;
    engine::TimerHandle refreshIncomeDisposable;
    std::unique_ptr<Timer> collectTimer;
    bool hearingConnection = false;
};

}  // namespace meta
