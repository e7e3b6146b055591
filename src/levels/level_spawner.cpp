/*
 * Replaces the level scene behind a loading curtain and announces the new level with its metadata.
 * The work is a chain of callbacks: a request fetches the level data and closes the curtain, the
 * closed curtain unloads the old scene, its unloading starts the additive load, and the loaded
 * scene opens the curtain. A loading flag stays set along the whole chain, so requests made
 * meanwhile are dropped. The previous and current level data tell the scene callbacks which scene
 * each is waiting for. The first load and the creative load go without closing the curtain.
 */
#include "levels/level_spawner.h"

#include "data/debug_options.h"
#include "data/hub.h"
#include "data/hub_event.h"
#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/core/log.h"
#include "engine/render/graphics.h"
#include "engine/scene/scenes.h"
#include "levels/sky_material.h"

#include <fmt/format.h>

#include <filesystem>

namespace levels {
namespace {

using data::PlayerProfile;

/// The skies live with the level scenes: a sky named by a path that holds no file is found there by its name.
std::string ResolveSkyPath(const std::string& skybox) {
    // A name such as art/sky/noon with no file under the root becomes
    // scenes/level_assets/sky/noon.
    const std::filesystem::path root = engine::Resources::Root();
    if (std::filesystem::exists(root / (skybox + ".json"))) return skybox;
    return "scenes/level_assets/sky/" + std::filesystem::path(skybox).filename().string();
}

}  // namespace

void LevelSpawner::Describe(engine::Fields& fields) {
    fields.Required("locationOrderConfig", _locationOrderConfig);
    fields.Required("loadingScreen", _loadingScreen);
    fields.Optional("lightSource", _lightSource);
    fields.Optional("sigmaGuardLevel", _sigmaGuardLevel);
}

void LevelSpawner::OnCreate() {
    data::Hub::RequestLobbyTransition.Add(this, &LevelSpawner::OnRequestLobbyTransition);
    data::Hub::LoadLevel.Add(this, &LevelSpawner::LoadLevel);
    data::Hub::LoadCreativeLevel.Add(this, &LevelSpawner::OnLoadCreativeLevel);
    engine::Scenes::Loaded.Add(this, &LevelSpawner::OnSceneLoaded);
    engine::Scenes::Unloaded.Add(this, &LevelSpawner::OnSceneUnloaded);
    // Hidden at once, before it is heard: the start is no curtain's fall.
    _loadingScreen->ForceB();
    _loadingScreen->AReached.Add(this, &LevelSpawner::OnLoadingScreenAppeared);
    _loadingScreen->BReached.Add(this, &LevelSpawner::OnLoadingScreenDisappeared);
}

void LevelSpawner::OnStart() {
    // The start screen covers the first load, so the curtain stays down.
    _loading = true;
    FetchLevelsData();
    GenerateCurrentLevel();
}

void LevelSpawner::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
    // The scene and curtain events are not part of the hub, so they are removed one by one. The
    // curtain may already be gone by now, hence the TryGet.
    engine::Scenes::Loaded.RemoveAll(this);
    engine::Scenes::Unloaded.RemoveAll(this);
    if (foundation::ABTweener* curtain = _loadingScreen.TryGet()) {
        curtain->AReached.RemoveAll(this);
        curtain->BReached.RemoveAll(this);
    }
}

// ---- Which level ----

void LevelSpawner::FetchLevelsData() {
    // The guard level takes precedence over the saved position, which stays as it is. Without a
    // configured guard level the flag has no effect and the normal level is fetched.
    if (PlayerProfile::LoadSigmaGuard && _sigmaGuardLevel) {
        _previousLevelData = _currentLevelData;
        _currentLevelData = _sigmaGuardLevel;
        return;
    }
    const data::LocationOrderConfig& order = *_locationOrderConfig;
    int32_t location = PlayerProfile::ActualLocationIndex();
    // An index past the end is pulled back and saved, so that the progress code reads the same
    // position. With 10 locations, a saved 12 becomes 9.
    if (location > order.LocationsCount() - 1) {
        location = order.LocationsCount() - 1;
        PlayerProfile::SetActualLocationIndex(location);
    }
    const data::LocationConfig& config = order.GetLocation(location);
    int32_t level = PlayerProfile::LocationLevelIndex();
    if (level > config.LevelsCount() - 1) {
        level = config.LevelsCount() - 1;
        PlayerProfile::SetLocationLevelIndex(level);
    }
    // Taken before the current data is overwritten, because it names the scene to unload.
    _previousLevelData = _currentLevelData;
    _currentLevelData = &config.GetLevel(level);
}

data::LevelMetaData LevelSpawner::BuildMetaData() const {
    data::LocationOrderConfig& order = *_locationOrderConfig;
    const data::LevelData& level = *_currentLevelData;
    // Told by the level data and not by the profile flag, which only requests the guard level.
    const bool guard = _sigmaGuardLevel && _currentLevelData == _sigmaGuardLevel;
    data::LevelMetaData meta;
    meta.LocationIndex = PlayerProfile::ActualLocationIndex();
    meta.LocationName = fmt::format("Location_{}", PlayerProfile::VisualLocationIndex() + 1);
    meta.LocationLevelIndex = PlayerProfile::LocationLevelIndex();
    meta.VisualLevelIndex = PlayerProfile::VisualLevelIndex();
    // Fetching a guard level skips the range check on the position, and a guard level has no place
    // in a world; the world indexes fall back to 0 in such cases.
    const bool inOrder = meta.LocationIndex >= 0 && meta.LocationIndex < order.LocationsCount();
    meta.WorldLevelIndex = guard || !inOrder ? 0 : order.GetLevelInWorld(meta.LocationIndex, meta.LocationLevelIndex);
    meta.WorldIndex = guard || !inOrder ? 0 : order.GetWorldIndex(meta.LocationIndex);
    meta.Name = fmt::format("Level_{}", PlayerProfile::VisualLevelIndex() + 1);
    meta.Reward = level.CompletionReward();
    meta.Rewards = level.CompletionRewards();
    meta.levelData = _currentLevelData;
    meta.IsSigmaGuardLevel = guard;
    return meta;
}

// ---- Loading ----

void LevelSpawner::GenerateCurrentLevel() {
    data::Hub::LevelGenerationStarted.Raise(_currentLevelData);
    // The sky, fog and light are set before the scene load is requested.
    SetupLevel(*_currentLevelData);
    engine::Scenes::LoadAsync(_currentLevelData->SceneName(), engine::LoadMode::Additive);
}

void LevelSpawner::GenerateCreativeLevel() {
    // Replaces the data fetched from the profile and, unlike GenerateCurrentLevel, raises no
    // LevelGenerationStarted.
    _currentLevelData = _locationOrderConfig->CreativeSceneLevelData();
    SetupLevel(*_currentLevelData);
    engine::Scenes::LoadAsync(_currentLevelData->SceneName(), engine::LoadMode::Additive);
}

void LevelSpawner::SetupLevel(const data::LevelData& levelData) {
    SetupEnvironment(levelData.EvnSetup(), _lightSource.TryGet());
}

void LevelSpawner::SetupEnvironment(const data::SceneEnvironmentSetupData& setup, engine::Light* light) {
    engine::RenderSettings& environment = engine::Graphics::Environment();
    // Without a sky name, or when the sky cannot be loaded, the sky of the level before stays. Fog
    // and ambient light are overwritten regardless.
    if (!setup.skybox.empty())
        if (auto* sky = engine::Resources::TryLoad<SkyMaterial>(ResolveSkyPath(setup.skybox)))
            sky->ApplyTo(environment.sky);
    const data::FogData& fog = setup.fogSetup;
    environment.fog.enabled = fog.enabled;
    environment.fog.color = engine::Vec3(fog.fogColor.r, fog.fogColor.g, fog.fogColor.b);
    environment.fog.density = fog.fogDensity;
    environment.fog.end = fog.fogEnd;
    environment.fog.start = fog.fogStart;
    // The number is cast directly, so the values in the level data have to match those of
    // engine::FogMode.
    environment.fog.mode = static_cast<engine::FogMode>(fog.mode);
    const data::LightData& lightSetup = setup.lightSetup;
    environment.ambient.SetColor(
        engine::Vec3(lightSetup.ambientColor.r, lightSetup.ambientColor.g, lightSetup.ambientColor.b));
    // The render settings above apply even without a light source, which is optional.
    if (!light) return;
    engine::Transform& transform = light->Owner().Transform();
    transform.SetPosition(lightSetup.lightSourceData.pos);
    transform.SetEulerAngles(lightSetup.lightSourceData.rot);
    light->SetColor(lightSetup.color);
    light->SetIntensity(lightSetup.intensity);
    light->SetShadowStrength(lightSetup.strength);
    light->SetShadowBias(lightSetup.bias);
}

void LevelSpawner::DestroyPreviousLevel() {
    // Raised while the old scene is still open, so listeners can let go of its objects before the
    // unload begins.
    data::Hub::Cleanup.Raise();
    engine::Scene* previous = engine::Scenes::Find(_previousLevelData->SceneName());
    if (previous) {
        engine::Scenes::UnloadAsync(*previous);
        return;
    }
    // The old level never came up (its scene was broken): nothing to wait for.
    engine::Log::Warning("LevelSpawner:: the scene '{}' of the previous level is not open",
                         _previousLevelData->SceneName());
    // Reporting the unload by hand keeps the chain going; otherwise the loading flag would stay
    // set and later requests would be ignored.
    OnSceneUnloaded(_previousLevelData->SceneName());
}

// ---- Hub and scene notices ----

void LevelSpawner::OnRequestLobbyTransition() {
    data::Hub::LoadLevel.Raise();
}

void LevelSpawner::LoadLevel() {
    if (_loading) return;
    _loading = true;
    // The data is swapped before the curtain closes, because OnLoadingScreenAppeared decides by
    // the previous level what to do.
    FetchLevelsData();
    _loadingScreen->DoA();
}

void LevelSpawner::OnLoadCreativeLevel() {
    if (_loading) return;
    _loading = true;
    _previousLevelData = _currentLevelData;
    if (_previousLevelData)
        DestroyPreviousLevel();
    else
        GenerateCreativeLevel();
    // The curtain does not move on this path, so its notice is raised by hand.
    data::Hub::LoadingScreenAppeared.Raise();
}

void LevelSpawner::OnLoadingScreenAppeared() {
    // The curtain can also close outside a level load, and then there is nothing to swap.
    if (!_loading) return;
    if (_previousLevelData) {
        // The new scene is requested only from OnSceneUnloaded. A replayed level has the same
        // scene name as the old one, so having both open would make the lookup by name ambiguous.
        DestroyPreviousLevel();
    } else if (data::DebugOptions::Current().CreativeScene) {
        GenerateCreativeLevel();
        return;
    } else {
        GenerateCurrentLevel();
    }
    data::Hub::LoadingScreenAppeared.Raise();
}

void LevelSpawner::OnLoadingScreenDisappeared() {
    data::Hub::LoadingScreenDisappeared.Raise();
}

void LevelSpawner::OnSceneUnloaded(std::string sceneName) {
    // The event reports other scenes too, so only the awaited one may continue the load.
    if (!_loading || !_previousLevelData || sceneName != _previousLevelData->SceneName()) return;
    if (data::DebugOptions::Current().CreativeScene) {
        data::Hub::LevelComplete.Raise();
        GenerateCreativeLevel();
    } else {
        GenerateCurrentLevel();
    }
}

void LevelSpawner::OnSceneLoaded(engine::Scene& scene) {
    if (!_loading || !_currentLevelData || scene.Name() != _currentLevelData->SceneName()) return;
    // Cleared before the notices go out, so that a listener can already request the next load.
    _loading = false;
    // On the first and the creative load the curtain is already open and is left alone.
    if (_loadingScreen->CurrentState() == foundation::ABState::AState) _loadingScreen->DoB();
    data::Hub::LevelGenerationCompleted.Raise(BuildMetaData());
    // The request for a guard level holds for one load; the next fetch follows the saved position
    // again unless StopAtGate sets the flag anew.
    PlayerProfile::LoadSigmaGuard = false;
}

}  // namespace levels
