/*
 * Computes the coins that completed islands yield over time, pays them out, and runs the panel
 * that shows and collects them. PassiveIncomeUI opens and closes through Hub::TogglePassiveIncome,
 * takes its figures from PassiveIncomeProcessor and hands them to the label components. Two clocks
 * are in play: income is measured from a start time in PlayerProfile on the corrected clock, while
 * the collect cooldown is a Timer on the plain device clock. Collecting must grant before it moves
 * the start time, since the grant reads the span from it.
 */
#include "meta/passive_income/passive_income.h"

#include "data/player_profile.h"
#include "engine/app.h"
#include "engine/core/application.h"

#include <fmt/format.h>
#include <algorithm>

namespace meta {

using data::Hub;
using data::PlayerProfile;

namespace {

/// The islands completed so far, in every loop, each by its index in the list.
template <class F>
void ForEachCompleted(const IslandsConfig& config, int32_t activeIsland, F&& visit) {
    // An empty list has no valid index, and i % count below would divide by zero.
    const int32_t count = config.Count();
    if (count == 0) return;
    // With 5 islands, loop number 2 and active island 1 this gives 11 visits: island 0 three
    // times, the other four twice. The active island's current run is not counted until the index
    // moves past it.
    const int32_t completed = activeIsland + PlayerProfile::IslandsLoopNumber() * count;
    for (int32_t i = 0; i < completed; ++i) visit(config.At(i % count));
}

}  // namespace

// ---- Arithmetic ----

engine::Date PassiveIncomeProcessor::CorrectedNow() {
    return engine::App::UtcNow().AddSeconds(PlayerProfile::NetworkLocalTimeDelta);
}

double PassiveIncomeProcessor::GetPassiveIncomeTime() {
    const double passed = CorrectedNow().SecondsSince(PlayerProfile::PassiveIncomeStartTime());
    // A start ahead of the clock (a stale offset, a changed device clock) has gathered nothing yet.
    return std::clamp(passed, 0.0, oneDayTimeSpan);
}

int32_t PassiveIncomeProcessor::GetSoftCurrencyRatePerHour(const IslandsConfig& config, int32_t activeIsland) {
    int32_t rate = 0;
    ForEachCompleted(config, activeIsland, [&](IslandConfig& island) {
        if (data::Rewards* income = island.PassiveIncome())
            rate += income->GetRewardOfType(data::ERewardType::SoftCurrency);
    });
    return rate;
}

// Each share truncates alone: rate 50 over 1h 59m 59s gives 50 for the hour, 2950 / 60 = 49 for
// the minutes and 2950 / 3600 = 0 for the seconds, 99 in all. Multiplying comes before dividing,
// as minutes / 60 by itself would be 0.
int32_t PassiveIncomeProcessor::CountSoftCurrencyIncome(const IslandsConfig& config, int32_t activeIsland) {
    const int32_t rate = GetSoftCurrencyRatePerHour(config, activeIsland);
    const int64_t seconds = static_cast<int64_t>(GetPassiveIncomeTime());
    const int32_t hours = static_cast<int32_t>(seconds / 3600);
    const int32_t minutes = static_cast<int32_t>(seconds / 60 % 60);
    const int32_t rest = static_cast<int32_t>(seconds % 60);
    return rate * hours + rate * minutes / 60 + rate * rest / 3600;
}

// Passes fractional hours to each island's rewards instead of using a summed coin rate; 1h 30m 36s
// becomes 1 + 0.5 + 0.01 = 1.51 hours. The start time is left as it is, so the caller has to move
// it or the same span is paid again.
void PassiveIncomeProcessor::GrantPassiveIncomeRewards(const IslandsConfig& config, int32_t activeIsland) {
    const int64_t seconds = static_cast<int64_t>(GetPassiveIncomeTime());
    const float hours = static_cast<float>(seconds / 3600) + static_cast<float>(seconds / 60 % 60) / 60.0f +
                        static_cast<float>(seconds % 60) / 3600.0f;
    ForEachCompleted(config, activeIsland, [&](IslandConfig& island) {
        if (data::Rewards* income = island.PassiveIncome()) income->GrantRewards(hours);
    });
}

// ---- Cooldown ----

Timer::Timer(const engine::Object& owner)
    : TimerId(static_cast<int32_t>(std::hash<const void*>{}(this) & 0x7fffffff)), _owner(&owner) {}

Timer::Timer(const engine::Object& owner, const data::TimerState& state) : _owner(&owner) {
    LoadTimer(state);
}

void Timer::LoadTimer(const data::TimerState& state) {
    end = engine::Date{state.EndTicks};
    TimerId = state.TimerId;
}

void Timer::Init(double duration) {
    start = engine::App::UtcNow();
    end = start.AddSeconds(duration);
}

double Timer::TimeLeft() const {
    return end.SecondsSince(engine::App::UtcNow());
}

void Timer::StartTimer() {
    if (updaterStarted) return;
    timerUpdaterDisposable = engine::Timers::Every(
        *_owner, 1.0, [this] { Tick(); }, true);
    updaterStarted = true;
}

// Listeners get the time first, even a last value at or below zero, then onElapsed. The updater
// stops after onElapsed, so a handler that calls StartTimer from there finds it still marked as
// started and gains nothing.
void Timer::Tick() {
    const double left = TimeLeft();
    onTick.Raise(left);
    if (left > 0) return;
    onElapsed.Raise(this);
    StopTimer();
}

void Timer::StopTimer() {
    if (!updaterStarted) return;
    timerUpdaterDisposable.Dispose();
    updaterStarted = false;
}

// Goes through Tick even when the updater is stopped, so the new value reaches listeners at once,
// and an end moved into the past raises onElapsed straight away.
void Timer::ExtendTimer(double toExtend) {
    end = end.AddSeconds(toExtend);
    Tick();
}

// Stores the end as an absolute time, not the seconds left, so the countdown goes on while the app
// is closed.
data::TimerState Timer::SaveTimer() const {
    return {end.ticks, TimerId};
}

// ---- Labels ----

void TimerUI::Describe(engine::Fields& fields) {
    fields.Required("timerTxt", timerTxt);
    fields.Optional("timerPrefix", timerPrefix);
}

void TimerUI::SetTimerValue(double timePassed) {
    const int64_t seconds = static_cast<int64_t>(timePassed);
    timerTxt->SetContent(
        fmt::format("{0}{1}h {2}m {3}s", timerPrefix, seconds / 3600, seconds / 60 % 60, seconds % 60));
}

void RatePanelUI::Describe(engine::Fields& fields) {
    fields.Required("rateTxt", rateTxt);
    fields.Optional("ratePostfix", ratePostfix);
}

void RatePanelUI::SetRate(int32_t rateValue) {
    rateTxt->SetContent(fmt::format("{0}{1}", rateValue, ratePostfix));
}

// ---- Panel ----

void PassiveIncomeUI::Describe(engine::Fields& fields) {
    fields.Required("root", root);
    fields.Required("timerPanel", timerPanel);
    fields.Required("ratePanel", ratePanel);
    fields.Required("rewardPanel", rewardPanel);
    fields.Required("hasInternetState", hasInternetState);
    fields.Required("noInternetState", noInternetState);
    fields.Required("closeBtn", closeBtn);
    fields.Required("retryBtn", retryBtn);
    fields.Required("collectBtn", collectBtn);
    fields.Required("islandsConfig", islandsConfig);
    fields.Required("collectBtnCooldownSec", collectBtnCooldownSec);
    fields.Optional("tweenAnimations", tweenAnimations);
}

void PassiveIncomeUI::OnCreate() {
    Hub::TogglePassiveIncome.Add(this, &PassiveIncomeUI::Toggle);
    Hub::CheckPassiveIncome.Add(this, &PassiveIncomeUI::OnCheckPassiveIncome);
    Hub::OnIslandCompleted.Add(this, &PassiveIncomeUI::OnIslandCompleted);
    Hub::Cheats::SkipCollectTimer.Add(this, &PassiveIncomeUI::OnSkipCollectTimer);
    Hub::Cheats::ResetCollectTimer.Add(this, &PassiveIncomeUI::OnResetCollectTimer);
    Hub::Cheats::IncreaseMinTimer.Add(this, &PassiveIncomeUI::OnIncreaseMinTimer);
    Hub::Cheats::DecreaseMinTimer.Add(this, &PassiveIncomeUI::OnDecreaseMinTimer);
    closeBtn->Clicked.Add(this, &PassiveIncomeUI::OnCloseClicked);
    retryBtn->Clicked.Add(this, &PassiveIncomeUI::OnRetryClicked);
    collectBtn->SetClickCallback([this] { OnCollectBtnClicked(); });
    root->SetActive(false);
    collectTimer = std::make_unique<Timer>(*this, PlayerProfile::PassiveIncomeButtonTimer());
    // A cooldown that ran out while the app was closed raised no onElapsed, so the flag which that
    // handler clears is cleared here.
    if (collectTimer->TimeLeft() < 0) PlayerProfile::SetCollectedPassiveIncome(false);
    collectTimer->onElapsed.Add(this, &PassiveIncomeUI::OnCollectTimerElapsed);
    collectTimer->onTick.Add(this, &PassiveIncomeUI::OnCollectTimerTick);
    engine::Application::FocusChanged.Add(this, &PassiveIncomeUI::OnFocusChanged);
    engine::Application::PauseChanged.Add(this, &PassiveIncomeUI::OnPauseChanged);
    hasInternetState->SetActive(false);
    noInternetState->SetActive(false);
    if (PlayerProfile::HasInternet && PlayerProfile::PassiveIncomeStartTime() == engine::Date{})
        PlayerProfile::SetPassiveIncomeStartTime(PassiveIncomeProcessor::CorrectedNow());
}

void PassiveIncomeUI::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    engine::Application::FocusChanged.RemoveAll(this);
    engine::Application::PauseChanged.RemoveAll(this);
    timerDisposable.Dispose();
    refreshIncomeDisposable.Dispose();
    if (collectTimer) collectTimer->StopTimer();
}

void PassiveIncomeUI::RefreshValues() {
    const int32_t active = PlayerProfile::ActiveIslandIndex();
    ratePanel->SetRate(PassiveIncomeProcessor::GetSoftCurrencyRatePerHour(*islandsConfig, active));
    rewardPanel->SetRate(PassiveIncomeProcessor::CountSoftCurrencyIncome(*islandsConfig, active));
}

void PassiveIncomeUI::ShowConnection(bool connected) {
    hasInternetState->SetActive(connected);
    noInternetState->SetActive(!connected);
}

void PassiveIncomeUI::Toggle(bool state) {
    if (state) {
        root->SetActive(true);
        // Opening twice without closing must not add the listener twice. It is added before the
        // check is requested below, so that the answer is heard.
        if (!hearingConnection) {
            Hub::InternetConnectionChecked.Add(this, &PassiveIncomeUI::OnInternetConnectionChecked);
            hearingConnection = true;
        }
        ShowConnection(PlayerProfile::HasInternet);
        RefreshValues();
        if (!PlayerProfile::HasInternet) Hub::CheckInternetConnection.Raise();
        timerDisposable.Dispose();
        refreshIncomeDisposable.Dispose();
        timerDisposable = engine::Timers::Every(
            *this, 1.0, [this] { timerPanel->SetTimerValue(PassiveIncomeProcessor::GetPassiveIncomeTime()); }, true);
        timerPanel->SetTimerValue(PassiveIncomeProcessor::GetPassiveIncomeTime());
        refreshIncomeDisposable = engine::Timers::Every(
            *this, 3600.0, [this] { RefreshValues(); }, true);
        // The cooldown may have run out while the panel was closed and nothing ticked, so the
        // button's state is worked out from the clock on each opening.
        if (collectTimer->TimeLeft() > 0) {
            collectBtn->TimerState();
            collectBtn->UpdateTimerValue(collectTimer->TimeLeft());
            collectTimer->StartTimer();
        } else {
            collectBtn->ActiveState();
        }
        for (engine::Ref<engine::TweenAnimation>& tween : tweenAnimations) tween->Play();
        return;
    }
    root->SetActive(false);
    if (hearingConnection) {
        Hub::InternetConnectionChecked.RemoveAll(this);
        hearingConnection = false;
    }
    timerDisposable.Dispose();
    refreshIncomeDisposable.Dispose();
    // Stopping only halts the ticks; the end stays, so the cooldown goes on. If the time is
    // already up, a running updater is left alone and its next tick can still raise onElapsed.
    if (collectTimer->TimeLeft() > 0) collectTimer->StopTimer();
    for (engine::Ref<engine::TweenAnimation>& tween : tweenAnimations) {
        tween->Pause();
        tween->Rewind();
    }
}

void PassiveIncomeUI::OnCloseClicked() {
    Hub::TogglePassiveIncome.Raise(false);
    PlayerProfile::SetOpenedFromPush(false);
}

void PassiveIncomeUI::OnCollectBtnClicked() {
    collectBtn->TimerState();
    collectTimer->Init(collectBtnCooldownSec);
    collectBtn->UpdateTimerValue(collectTimer->TimeLeft());
    collectTimer->StartTimer();
    // The grant measures from the old start time, so it has to come before the start moves to now;
    // the other way round it would pay for about zero seconds. RefreshValues then shows the
    // emptied amount.
    PassiveIncomeProcessor::GrantPassiveIncomeRewards(*islandsConfig, PlayerProfile::ActiveIslandIndex());
    PlayerProfile::SetCollectedPassiveIncome(true);
    PlayerProfile::SetPassiveIncomeStartTime(PassiveIncomeProcessor::CorrectedNow());
    collectBtn->TimerState();
    RefreshValues();
    Hub::LocalNotifications::CreateNotification.Raise(data::ENotificationType::PassiveIncome);
    Hub::PassiveIncomeCollected.Raise();
    if (PlayerProfile::OpenedFromPush()) {
        PlayerProfile::SetOpenedFromPush(false);
        Hub::Analytics::PassiveIncomePushCollected.Raise();
    }
    // The new end goes into the profile before the save, so a restart finds the cooldown still
    // running.
    PlayerProfile::SetPassiveIncomeButtonTimer(collectTimer->SaveTimer());
    PlayerProfile::SaveData(true);
}

void PassiveIncomeUI::OnCollectTimerElapsed(Timer* /*timer*/) {
    collectBtn->ActiveState();
    PlayerProfile::SetCollectedPassiveIncome(false);
    PlayerProfile::SaveData(true);
    Hub::PassiveIncomeReady.Raise();
}

void PassiveIncomeUI::OnCheckPassiveIncome() {
    Hub::CheckedPassiveIncome.Raise(static_cast<int64_t>(
        PassiveIncomeProcessor::CountSoftCurrencyIncome(*islandsConfig, PlayerProfile::ActiveIslandIndex())));
}

// Until the first island is completed the rate is zero. Restarting the span here keeps the time
// before that from being paid at the new rate: 10 hours at 60 coins an hour would otherwise give
// 600 at once.
void PassiveIncomeUI::OnIslandCompleted(engine::Ref<data::Rewards> /*rewards*/) {
    if (PlayerProfile::ActiveIslandIndex() == 0 && PlayerProfile::IslandsLoopNumber() == 0 &&
        PlayerProfile::HasInternet)
        PlayerProfile::SetPassiveIncomeStartTime(PassiveIncomeProcessor::CorrectedNow());
}

void PassiveIncomeUI::OnInternetConnectionChecked(bool hasNet) {
    ShowConnection(hasNet);
    RefreshValues();
}

// Shows the offline state until the check requested here answers. The answer is heard only while
// the panel is open, and Toggle sets the state anew on opening.
void PassiveIncomeUI::OnFocusChanged(bool focus) {
    if (focus) {
        if (collectTimer->TimeLeft() < 0) PlayerProfile::SetCollectedPassiveIncome(false);
        ShowConnection(false);
        Hub::CheckInternetConnection.Raise();
        return;
    }
    PlayerProfile::SetPassiveIncomeButtonTimer(collectTimer->SaveTimer());
    PlayerProfile::SaveData(true);
}

void PassiveIncomeUI::OnPauseChanged(bool paused) {
    if (paused) {
        PlayerProfile::SetPassiveIncomeButtonTimer(collectTimer->SaveTimer());
        return;
    }
    ShowConnection(false);
    Hub::CheckInternetConnection.Raise();
}

// Leaves one second rather than none: with 500 left the end moves by -499, and a running updater
// finishes the countdown by its own tick.
void PassiveIncomeUI::OnSkipCollectTimer() {
    collectTimer->ExtendTimer(-collectTimer->TimeLeft() + 1);
}

// The first call brings the end to the present, whatever was left, so that the second yields one
// full cooldown and not the remainder plus a cooldown.
void PassiveIncomeUI::OnResetCollectTimer() {
    collectTimer->ExtendTimer(-collectTimer->TimeLeft());
    collectTimer->ExtendTimer(collectBtnCooldownSec);
    collectTimer->StartTimer();
}

}  // namespace meta
