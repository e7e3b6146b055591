#pragma once

#include "data/level_meta_data.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace ui {

class SoftCurrencyPanel;

/// The screen between levels: the level label, the play button, and the buttons that open the laboratory, the
/// craft laboratory, the map, the shop and the islands. It hides while those are open (the shop and the islands
/// only before play), and stays hidden while the guard scene runs.
class LobbyScreen final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsActive() const { return _isActive; }
    void Toggle(bool state);

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnPlayClicked();
    void OnLabClicked();
    void OnCraftLabClicked();
    void OnMapClicked();
    void OnShopClicked();
    void OnIslandsClicked();
    void OnLevelStarted();
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> level);
    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnScreenToggled(bool open) { Toggle(!open); }
    void OnBeforePlayScreenToggled(bool open);
    void OnLobbyToggled(bool show) { Toggle(show); }
    void OnGuardSceneActivated();
    void OnGuardSceneDeactivated() { sigmaGuardSceneActive = false; }

    engine::Ref<engine::SceneObject> _root;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Button> _playBtn, _labBtn, _craftLabBtn, mapBtn, shopBtn, islandBtn;
    engine::Ref<SoftCurrencyPanel> _softCurrencyPanel;
    engine::Ref<engine::SceneObject> _overlayClickBlocker;
    bool _isActive = false;
    bool _levelGenerated = false;
    data::LevelMetaData levelData;
    bool sigmaGuardSceneActive = false;
    bool gameStarted = false;
};

}  // namespace ui
