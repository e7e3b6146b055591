#pragma once

#include "data/level_meta_data.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/audio/audio_event.h"
#include "foundation/tweening/ab_tweener.h"
#include "ui/stages/screen_stage.h"

#include <vector>

namespace ui {

/// The screen after a won level: the level's title and its stages, then the chain back to play: the rating
/// request, an interstitial, the islands when they may be offered, and the lobby (or the map's guard gate).
/// Its fade activates its root from outside; the screen itself only ever deactivates it.
class WinScreen final : public engine::Component, public data::IInterstitialListener {
public:
    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    StageList& Stages() { return _stages; }

    void InterstitialAdClosedEvent() override { AfterInterstitial(); }
    void InterstitialAdShowFailedEvent() override { AfterInterstitial(); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Toggle(bool state);
    void WriteTexts();
    void OnLevelGenerated(data::LevelMetaData meta);
    void OnShowRequested();
    void OnStageCompleted();
    void OnRateUsHidden();
    void AfterInterstitial();
    void OnIslandsToggled(bool open);

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<foundation::ABTweener> _fadeTweener;
    std::vector<engine::Ref<engine::Text>> _levelCompleteText;
    engine::Ref<engine::Text> totalLvlsTxt;
    StageList _stages;
    bool _isActive = false;
    data::LevelMetaData _metaData;
    bool openMap = false;
    bool _awaitingRating = false;  ///< The chain after the stages waits for the rate-us screen.
    engine::Ref<foundation::AudioEvent> showSound;
};

}  // namespace ui
