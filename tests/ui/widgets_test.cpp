/*
 * Tests single widgets in small scenes written as JSON, each loaded on its own. Time advances in
 * whole frames, so the waits are chosen to land clearly before or after the moment under test, and
 * the results are read from texts, fill amounts, scales and active flags. The last test needs no
 * JSON: it builds a list of stages in code and follows how one completion leads to the next.
 */
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "ui/panels/currency_panel.h"
#include "ui/progress/location_bar_ui.h"
#include "ui/progress/progress_bar_ui.h"
#include "ui/stages/screen_stage.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/counter.h"
#include "ui/widgets/indication.h"
#include "ui/widgets/small_widgets.h"

namespace {

using data::Hub;
using ui_testing::UiFixture;

class Widgets : public UiFixture {
protected:
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so 0.35
    // seconds is 21 frames even if the product comes out slightly below 21.
    void Wait(double seconds) { Frame(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(Widgets, CounterCountsWholeSecondsFinishesOnceAndPausesForAnyLength) {
    // Values such as "Fill" and "Count" name the child object whose component the field is to use,
    // so they must match the names under children.
    Load(R"({"name": "Counter", "components": [{"type": "RectTransform"},
        {"type": "Counter", "counterFillImg": "Fill", "counterTxt": "Count", "countTime": 5}],
      "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "mode": "Filled"}]},
      {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]})");
    auto& counter = Get<ui::Counter>("Counter");
    int finished = 0;
    counter.OnCountFinished.Listen(this, [&] { ++finished; });
    counter.Show();
    Frame();
    // After one frame almost 5 seconds are left, and the text shows whole seconds rounded down: 4.
    EXPECT_EQ(Get<engine::Text>("Counter/Count").Content(), "4");
    Wait(2);
    counter.PauseCounter();
    float at = counter.TimePassed();
    // Thirty seconds is far longer than the whole count, so a pause that let time through would
    // show.
    Wait(30);
    EXPECT_FLOAT_EQ(counter.TimePassed(), at);
    // The fill is the share of time left: with about 2 of 5 seconds gone it is near 0.6.
    EXPECT_NEAR(Get<engine::Image>("Counter/Fill").FillAmount(), 1 - at / 5, 1e-4);
    counter.ContinueCounter();
    // About 2.02 seconds had passed before the pause, so this reaches some 4.82 of 5; the 0.4
    // after it crosses the end.
    Wait(2.8);
    EXPECT_EQ(finished, 0);
    Wait(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter.IsShown());
    EXPECT_FALSE(Find("Counter").ActiveSelf());
    // A finished counter must not report again as time goes on.
    Wait(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(Widgets, LabelsFormatTheirNumbers) {
    Load(R"({"name": "W", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Plain", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "CurrencyViewUI", "valueText": "Plain"}]},
      {"name": "Signed", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "CurrencyViewUI", "valueText": "Signed", "showPlusSign": true}]},
      {"name": "Sized", "components": [{"type": "RectTransform", "sizeDelta": [10, 50]}, {"type": "Text"},
        {"type": "ResizableText", "text": "Sized"}]},
      {"name": "Timer", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "Button"},
        {"type": "TimerBtn", "timerTxt": "Timer", "btn": "Timer", "activeBtnCaption": "COLLECT"}]}]})");
    struct Case {
        const char* object;
        int64_t amount;
        const char* shown;
    };
    // The plus sign is for amounts above zero only: 0 stays bare and -3 keeps its own sign.
    for (Case c :
         {Case{"Plain", 250, "250"}, Case{"Signed", 250, "+250"}, Case{"Signed", 0, "0"}, Case{"Signed", -3, "-3"}}) {
        Get<ui::CurrencyViewUI>(std::string("W/") + c.object).SetValue(c.amount);
        EXPECT_EQ(Get<engine::Text>(std::string("W/") + c.object).Content(), c.shown);
    }
    Get<ui::ResizableText>("W/Sized").SetText("+1200");
    Frame();
    // The width grows from 10 to 100 to fit the new text, while the height keeps its 50.
    EXPECT_EQ(Find("W/Sized").GetComponent<engine::RectTransform>()->Size(), engine::Vec2(100, 50));

    auto& timer = Get<ui::TimerBtn>("W/Timer");
    timer.UpdateTimerValue(59);
    EXPECT_EQ(Get<engine::Text>("W/Timer").Content(), "0m 59s");
    // These are 7384 seconds. The label gives the minutes within the hour, so the two full hours
    // do not appear.
    timer.UpdateTimerValue(2 * 3600 + 3 * 60 + 4);
    EXPECT_EQ(Get<engine::Text>("W/Timer").Content(), "3m 4s");
    timer.ActiveState();
    EXPECT_EQ(Get<engine::Text>("W/Timer").Content(), "3m 4s") << "already interactable: no change";
    // The caption comes back only on the change from waiting to active, so the button has to go
    // through the timer state first.
    timer.TimerState();
    EXPECT_FALSE(timer.Interactable());
    timer.ActiveState();
    EXPECT_EQ(Get<engine::Text>("W/Timer").Content(), "COLLECT");
    int clicks = 0;
    timer.SetClickCallback([&] { ++clicks; });
    Tap(CenterOf(Find("W/Timer")));
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, CurrencyPanelFollowsTheBalanceAndCountsUpAfterItsDelay) {
    data::PlayerProfile::SetSoftCurrency(1000);
    // The dot points the field at the panel's own object, whose text is read below.
    Load(R"({"name": "Coins", "components": [{"type": "RectTransform"}, {"type": "Text"},
        {"type": "SoftCurrencyPanel", "valueText": "."}]})");
    auto& text = Get<engine::Text>("Coins");
    EXPECT_EQ(text.Content(), "1000");
    // A plain change of the balance shows at once, without any counting.
    data::PlayerProfile::SetSoftCurrency(1100);
    EXPECT_EQ(text.Content(), "1100");

    auto& panel = Get<ui::SoftCurrencyPanel>("Coins");
    int done = 0;
    panel.AnimationComplete.Listen(this, [&] { ++done; });
    // The argument is how much to count up: the text drops back to 1100 - 100 = 1000 and climbs to
    // the saved balance, which itself does not change.
    panel.AnimateValuesToProfile(100);
    // After 0.35 seconds the delay still holds the text at 1000. At 0.8 it is on its way, and at
    // 1.3 it has arrived.
    Wait(0.35);
    EXPECT_EQ(text.Content(), "1000");
    Wait(0.45);
    EXPECT_GT(std::stoi(text.Content()), 1000);
    EXPECT_LT(std::stoi(text.Content()), 1100);
    Wait(0.5);
    EXPECT_EQ(text.Content(), "1100");
    EXPECT_EQ(done, 1);
    Wait(1);
    EXPECT_EQ(done, 1);

    // Four events decide whether the panel is seen: the islands toggle hides and shows it, the
    // guard scene hides it, and the pay popup brings it back.
    Hub::ToggleIslandsMeta.Raise(true);
    EXPECT_FALSE(Find("Coins").ActiveSelf());
    Hub::ToggleIslandsMeta.Raise(false);
    EXPECT_TRUE(Find("Coins").ActiveSelf());
    Hub::SigmaGuardSceneActivated.Raise();
    EXPECT_FALSE(Find("Coins").ActiveSelf());
    Hub::ShowPayupPopup.Raise();
    EXPECT_TRUE(Find("Coins").ActiveSelf());
}

TEST_F(Widgets, ProgressBarMovesAtItsSpeedAndCallsBackOnArrival) {
    Load(R"({"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "mode": "Filled"},
        {"type": "ProgressBarUI", "progressBar": "."}]})");
    auto& bar = Get<ui::ProgressBarUI>("Bar");
    // With true as the second argument the bar jumps to the value, so the fill can be read without
    // a frame passing.
    bar.ProgressChanged(0.212f, true);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.212f);
    int arrived = 0;
    // The way from 0.212 to 0.712 is half a fill and takes half a second. After 0.25 seconds the
    // bar is at about 0.462, and 0.3 more brings it to the end, where the callback runs once.
    bar.ProgressChanged(0.712f, [&] { ++arrived; });
    Wait(0.25);
    EXPECT_NEAR(bar.Fill(), 0.462f, 0.02f) << "one fill a second";
    Wait(0.3);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.712f);
    EXPECT_EQ(arrived, 1);
    bar.ProgressChanged(1.212f, false);
    Wait(1);
    EXPECT_FLOAT_EQ(bar.Fill(), 1.0f) << "a target past the end shows a full bar";
}

TEST_F(Widgets, IndicationPulsesOnceAndComesBackToItsSize) {
    // The tween swings back and forth without end and does not start on its own, so the badge
    // alone starts and stops it.
    Load(R"({"name": "Badge", "components": [{"type": "RectTransform"},
        {"type": "Indication", "indicator": "Dot", "animation": "."},
        {"type": "TweenAnimation", "kind": "Scale", "end": [1.3, 1.3, 1], "duration": 0.3, "loops": -1,
         "loopType": "Yoyo", "autoPlay": false}],
      "children": [{"name": "Dot", "active": false, "components": [{"type": "RectTransform"}]}]})");
    auto& badge = Get<ui::Indication>("Badge");
    badge.ToggleIndication(true);
    // Switching on twice must be the same as once; a second start from a grown size would spoil
    // the size to return to.
    badge.ToggleIndication(true);
    EXPECT_TRUE(Find("Badge/Dot").ActiveSelf());
    Wait(0.2);
    EXPECT_GT(Find("Badge").Transform().LocalScale().x, 1.05f);
    badge.ToggleIndication(false);
    // The size is back within the same call, before another frame runs. The wait below then shows
    // that the tween does not move it again.
    EXPECT_EQ(Find("Badge").Transform().LocalScale(), engine::Vec3(1));
    Wait(0.2);
    EXPECT_EQ(Find("Badge").Transform().LocalScale(), engine::Vec3(1)) << "the pulse is paused";
    EXPECT_FALSE(Find("Badge/Dot").ActiveSelf());
}

TEST_F(Widgets, AdaptiveImagePicksByAspect) {
    Load(R"({"name": "Art", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "AdaptiveImage", "target": "."}]})");
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>)";
    // Both sprites come from the same drawing, so only the object's identity tells which one was
    // chosen.
    std::unique_ptr<engine::Sprite> first = engine::Sprite::FromSvg(svg, "a"),
                                    second = engine::Sprite::FromSvg(svg, "b");
    auto& art = Get<ui::AdaptiveImage>("Art");
    struct Case {
        std::vector<int32_t> specs;
        int winner;  ///< index into specs; -1 for none
    };
    // The smallest value not below the asked 56 wins, wherever it stands: an exact 56 counts, 60
    // beats 75, and 75 beats the largest int32. With only 50 on offer nothing fits and the result
    // is null.
    for (Case c : {Case{{56, 75}, 0}, Case{{75, 60}, 1}, Case{{75, 2147483647}, 0}, Case{{50}, -1}}) {
        std::vector<ui::ImageSpec> specs;
        engine::Sprite* sprites[] = {first.get(), second.get()};
        for (size_t i = 0; i < c.specs.size(); ++i) specs.push_back({c.specs[i], sprites[i]});
        art.SetImages(specs);
        EXPECT_EQ(art.Choose(56), c.winner < 0 ? nullptr : sprites[c.winner]);
    }
}

TEST_F(Widgets, ACutoutMaskCoversAndTakesTouchesOnlyOutsideItsMask) {
    Load(R"({"name": "Below", "components": [{"type": "RectTransform", "sizeDelta": [200, 200]},
        {"type": "Image"}, {"type": "Button"}]})");
    // The mask's own image takes no touches. Otherwise it would catch the one meant for the button
    // under the hole.
    Load(R"({"name": "Hole", "components": [{"type": "RectTransform", "sizeDelta": [300, 300]},
        {"type": "Image", "raycastTarget": false}, {"type": "Mask", "showGraphic": false}],
      "children": [{"name": "Cover", "components": [{"type": "RectTransform", "sizeDelta": [1400, 2400]},
        {"type": "CutoutMaskUI", "color": "#000000"}]}]})");
    ASSERT_TRUE(Get<engine::Image>("Hole/Cover").DrawsOutsideMask());
    engine::Vec2 hole = CenterOf(Find("Below"));
    EXPECT_EQ(engine::UiEvents::Raycast(Screen(hole))->Owner().Name(), "Below") << "through the hole";
    // A point 400 above the centre is outside the 300-unit mask, which reaches 150 from its
    // middle, and still inside the cover, which reaches 1200.
    EXPECT_EQ(engine::UiEvents::Raycast(Screen(hole + engine::Vec2(0, 400)))->Owner().Name(), "Cover");
}

TEST_F(Widgets, TheSplashBlockerLiftsAfterItsDelayAndPulsesPlayOnlyWhileShown) {
    Load(R"({"name": "W", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Splash", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "SplashScreenBlocker", "delayBeforeDisable": 0.5}]},
      {"name": "Pulse", "components": [{"type": "RectTransform"},
        {"type": "TweenAnimation", "kind": "Scale", "end": [2, 2, 1], "duration": 1, "ease": "Linear",
         "autoPlay": false},
        {"type": "PauseTweenersOnState", "animation": "Pulse"}]}]})");
    // The blocker's delay is 0.5 seconds: at 0.4 it still stands, at 0.6 it is gone.
    Wait(0.4);
    EXPECT_TRUE(Find("W/Splash").ActiveSelf());
    Wait(0.2);
    EXPECT_FALSE(Find("W/Splash").ActiveSelf());

    // The tween does not play by itself, so growth here shows that the companion component started
    // it.
    float grown = Find("W/Pulse").Transform().LocalScale().x;
    EXPECT_GT(grown, 1.0f) << "playing while enabled";
    // With the object inactive, the scale has to stay exactly where it was, not run on or reset.
    Find("W/Pulse").SetActive(false);
    Wait(0.3);
    EXPECT_FLOAT_EQ(Find("W/Pulse").Transform().LocalScale().x, grown);
}

/// A stage that completes when shown, if told to, and counts its showings.
class AutoStage final : public ui::ScreenStage {
public:
    // The completed flag is cleared before Complete is called, so each showing can complete again.
    // Complete comes last because it may run the following stages, and hide this one, before it
    // returns.
    void Toggle(bool state) override {
        Owner().SetActive(state);
        if (!state) return;
        _isCompleted = false;
        ++shown;
        if (completeAtOnce) Complete();
    }
    void Init() override { ++inits; }
    void PrepareStage() override { ++prepared; }
    void Finish() { Complete(); }
    bool completeAtOnce = false;
    int shown = 0, inits = 0, prepared = 0;
};

// Plays the owner of the list: each completion moves it on, and Advance returns true when the run
// is over. Advance may show a stage that completes at once, so OnCompleted can be entered again
// from inside itself.
struct Runner {
    void OnCompleted() {
        ++completions;
        if (list.Advance()) ++runsOver;
    }
    ui::StageList list;
    int completions = 0, runsOver = 0;
};

TEST_F(Widgets, StageListSkipsStagesWithNothingToShowInOneCall) {
    std::vector<AutoStage*> stages;
    Runner runner;
    for (int i = 0; i < 3; ++i) {
        auto& stage = engine::SceneObject::Create("Stage" + std::to_string(i), scene).AddComponent<AutoStage>();
        // Stage 0 waits for Finish; stages 1 and 2 complete as soon as they are shown.
        stage.completeAtOnce = i > 0;
        stages.push_back(&stage);
        runner.list.Stages().push_back(&stage);
    }
    // The list calls back into the runner, so the runner must outlive the calls made on the
    // stages.
    runner.list.Setup(&runner, &Runner::OnCompleted);
    EXPECT_EQ(stages[2]->inits, 1);
    runner.list.ShowFirst(true);
    EXPECT_EQ(stages[0]->prepared, 1);
    EXPECT_EQ(runner.runsOver, 0);
    stages[0]->Finish();
    // A second Finish in the same showing must be ignored, or the run would advance twice.
    stages[0]->Finish();
    EXPECT_EQ(runner.runsOver, 1) << "the two empty stages pass inside the first one's completion";
    // Finishing stage 0 shows stage 1, which completes and shows stage 2, which completes too:
    // three nested calls. Only the innermost Advance reports the end, so runsOver is 1.
    EXPECT_EQ(runner.completions, 3);
    EXPECT_FALSE(stages[0]->Owner().ActiveSelf());
    EXPECT_TRUE(stages[2]->Owner().ActiveSelf()) << "the last stage stays for the owner to hide";

    runner.list.ShowFirst(false);
    stages[0]->Finish();
    EXPECT_EQ(runner.runsOver, 2) << "each showing completes once more";

    engine::Destroy(&stages[1]->Owner());
    // The frame gives the destruction time to take effect before the list runs again.
    Frame();
    runner.list.ShowFirst(false);
    stages[0]->Finish();
    // Two full runs gave 3 + 3 and this one adds only stage 0. Stage 2 is not reached past the
    // destroyed stage, or the count would be 8.
    EXPECT_EQ(runner.completions, 7) << "a destroyed stage calls no one";
}

}  // namespace
