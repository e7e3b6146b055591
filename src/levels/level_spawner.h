#pragma once

#include "data/level_meta_data.h"
#include "data/locations.h"
#include "engine/content/fields.h"
#include "engine/render/light.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "foundation/tweening/ab_tweener.h"

#include <string>

namespace levels {

/// Puts one level at a time on screen beside the game scene. A request (Hub::RequestLobbyTransition) raises the
/// loading curtain; behind it the pooled objects go back (Hub::Cleanup), the old level scene is unloaded and the
/// level that the profile's location and level indices name (or the guard scene, while one is due) is loaded
/// additively with its environment. Then the curtain falls and Hub::LevelGenerationCompleted tells the level's
/// indices and rewards. A request while a load is under way is ignored.
class LevelSpawner final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The level whose scene is on screen or being loaded; null before the first.
    data::LevelData* CurrentLevelData() const { return _currentLevelData.TryGet(); }
    /// From the first request until the new level's scene has loaded.
    bool IsLoading() const { return _loading; }

    /// Writes the level's sky, fog, ambient light and sun into the renderer's settings and onto `light`.
    static void SetupEnvironment(const data::SceneEnvironmentSetupData& setup, engine::Light* light);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    void FetchLevelsData();
    void GenerateCurrentLevel();
    void GenerateCreativeLevel();
    void SetupLevel(const data::LevelData& levelData);
    void DestroyPreviousLevel();
    data::LevelMetaData BuildMetaData() const;

    void OnRequestLobbyTransition();
    void LoadLevel();
    void OnLoadCreativeLevel();
    void OnLoadingScreenAppeared();
    void OnLoadingScreenDisappeared();
    void OnSceneLoaded(engine::Scene& scene);
    void OnSceneUnloaded(std::string sceneName);

    engine::Ref<data::LocationOrderConfig> _locationOrderConfig;
    engine::Ref<foundation::ABTweener> _loadingScreen;
    engine::Ref<engine::Light> _lightSource;
    engine::Ref<data::LevelData> _sigmaGuardLevel;
    engine::Ref<data::LevelData> _previousLevelData;
    engine::Ref<data::LevelData> _currentLevelData;
    bool _loading = false;
};

}  // namespace levels
