#pragma once

#include "data/level_meta_data.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "foundation/tweening/ab_tweener.h"
#include "ui/stages/screen_stage.h"

namespace ui {

/// The screen after a lost level: the revive offer, then the choice to replay or to move on for a video. Every
/// hide reports Hub::FailScreenClosed, on which the level's collected coins are credited. Its fade activates its
/// root from outside; the screen itself only ever deactivates it.
class FailScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    StageList& Stages() { return _stages; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void Toggle(bool state);
    void OnRateUsShown(data::RateUsRequest request);
    void OnLevelGenerated(data::LevelMetaData meta);
    void OnLevelFailed() { Toggle(true); }
    void OnRevive() { Toggle(false); }
    void OnToggleRequested(bool show) { Toggle(show); }
    void OnStageCompleted();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _levelFailedText;
    engine::Ref<foundation::ABTweener> _fadeTweener;
    StageList _stages;
    bool _isActive = false;
};

}  // namespace ui
