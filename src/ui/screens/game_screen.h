#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "foundation/tweening/ab_tweener.h"

namespace ui {

class SoftCurrencyPanel;

/// The HUD root of a level: faded in while a level is played, out when it ends. Its fade shows the root.
class GameScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;
    bool IsActive() const { return _isActive; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnLevelStarted();
    void OnLevelEnded();
    void OnRevive();
    void OnLobbyTransition();

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<foundation::ABTweener> _fadeTweener;
    engine::Ref<SoftCurrencyPanel> _softCurrencyPanel;
    bool _isActive = false;
};

}  // namespace ui
