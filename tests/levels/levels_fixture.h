#pragma once

#include "data/data_fixture.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/scene/scenes.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "levels/dynamic_objects_handler.h"
#include "levels/level_progress_handler.h"
#include "levels/level_spawner.h"
#include "levels/sky_material.h"
#include "levels/stats_tracker.h"
#include "support/content_folder.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

namespace levels_testing {

/// Every hub event raised, by name, in order.
struct HubLog final : data::HubObserver {
    HubLog() { data::HubEventBase::AddObserver(*this); }
    ~HubLog() override { data::HubEventBase::RemoveObserver(*this); }
    void OnHubEvent(const std::string& name, const std::vector<std::string>& arguments) override {
        std::string line = name;
        // Payloads that are numbers or texts are kept; records are left out.
        for (const std::string& argument : arguments)
            if (!argument.starts_with("{")) line += " " + argument;
        lines.push_back(line);
    }
    /// The lines whose event is one of `names`, in order, and forgets everything logged so far.
    std::vector<std::string> Take(std::initializer_list<std::string_view> names) {
        std::vector<std::string> picked;
        for (const std::string& line : lines)
            for (std::string_view name : names)
                if (line == name || line.starts_with(std::string(name) + " ")) picked.push_back(line);
        lines.clear();
        return picked;
    }
    std::vector<std::string> lines;
};

/// The small location order that still reaches every rule of progress: level counts 3, 1, 1, 1, 1, 2; a gate from
/// location 0 to 1 (price 100) and from 5 to 2 (price 200); the loop closes at the ends of locations 4 and 5.
/// Each level has a scene of its own, "level_L_I", holding one object.
class LevelsFixture : public testing_support::DataFixture {
protected:
    static constexpr int kCounts[] = {3, 1, 1, 1, 1, 2};

    LevelsFixture() {
        testing_support::RegisterDataTypes();
        engine::ComponentTypes::Add<foundation::ABScaler>("ABScaler");
        engine::ComponentTypes::Add<levels::LevelSpawner>("LevelSpawner");
        engine::ComponentTypes::Add<levels::LevelProgressHandler>("LevelProgressHandler");
        engine::ComponentTypes::Add<levels::StatsTracker>("StatsTracker");
        engine::ComponentTypes::Add<levels::DynamicObjectsHandler>("DynamicObjectsHandler");
        engine::AssetTypes::Add<levels::SkyMaterial>("SkyMaterial");
        // Read the (empty) profile now, as the game does before its first scene, so that the positions a test
        // sets are not replaced by a load at the first frame.
        data::PlayerProfile::Init();
        WriteOrder();
    }
    ~LevelsFixture() override { engine::Scenes::SetSource(nullptr); }

    void WriteOrder() {
        const char* worlds[] = {"RirirDazuzod", "Alphabet", "Candyland", "Cube", "Nextbot", "RirirDazuzod"};
        const char* connected[] = {R"(["config/locations/l1", "config/locations/l5"])",
                                   "[]",
                                   R"(["config/locations/l3"])",
                                   R"(["config/locations/l4"])",
                                   R"(["config/locations/l5"])",
                                   "[]"};
        std::vector<std::string> scenes = {"game"};
        std::string locations;
        for (int l = 0; l < 6; ++l) {
            std::string levels;
            for (int i = 0; i < kCounts[l]; ++i) {
                const std::string name = fmt::format("level_{}_{}", l, i);
                content.Write("config/levels/" + name + ".json",
                              fmt::format(R"({{"type": "LevelData", "sceneName": "{}",
                                  "completionRewards": "config/rewards/level"}})",
                                          name));
                content.Write("scenes/" + name + ".json", R"({"objects": [{"name": "Ground"}]})");
                scenes.push_back(name);
                levels += (i ? ", " : "") + ("\"config/levels/" + name + "\"");
            }
            std::string gate;
            if (l == 0) gate = R"(, "hasSigmaGuard": true, "sigmaGuardLocation": "config/locations/l1")";
            if (l == 5) gate = R"(, "hasSigmaGuard": true, "sigmaGuardLocation": "config/locations/l2")";
            if (l == 1) gate += R"(, "sigmaGuardPrice": 100)";
            if (l == 2) gate += R"(, "sigmaGuardPrice": 200)";
            content.Write(fmt::format("config/locations/l{}.json", l),
                          fmt::format(R"({{"type": "LocationConfig", "levels": [{}], "worldType": "{}",
                              "connectedLocations": {}{}}})",
                                      levels, worlds[l], connected[l], gate));
            locations += fmt::format("{}\"config/locations/l{}\"", l ? ", " : "", l);
        }
        content.Write("config/order.json", R"({"type": "LocationOrderConfig", "locations": [)" + locations + "]}");
        content.Write("config/rewards/coins.json", R"({"type": "SoftCurrencyRewardItem", "amount": 50})");
        content.Write("config/rewards/meta.json", R"({"type": "MetaCurrencyRewardItem", "amount": 7})");
        content.Write("config/rewards/level.json",
                      R"({"type": "Rewards", "rewards": ["config/rewards/coins", "config/rewards/meta"]})");
        content.Write("config/levels/guard.json", R"({"type": "LevelData", "sceneName": "guard"})");
        content.Write("scenes/guard.json", R"({"objects": []})");
        scenes.push_back("guard");
        std::string list;
        for (size_t i = 0; i < scenes.size(); ++i) list += (i ? ", \"" : "\"") + scenes[i] + "\"";
        content.Write("config/build.json", R"({"scenes": [)" + list + "]}");
    }

    /// The game scene's level flow: the curtain, the spawner, the progress handler, the stats and the cleanup.
    /// `extra` adds objects after them.
    void LoadGame(const std::string& extra = "") {
        content.Write("scenes/game.json", R"({"objects": [
          {"name": "Curtain", "components": [{"type": "ABScaler", "objToScale": "Curtain", "scaleA": [1, 1, 1],
              "scaleB": [0, 0, 0], "tweenType": "Lerp", "durationToA": 0.3, "durationToB": 0.3}]},
          {"name": "Flow", "components": [
              {"type": "DynamicObjectsHandler"},
              {"type": "LevelProgressHandler", "locationOrderConfig": "config/order",
               "firstEnd": "config/locations/l4", "secondEnd": "config/locations/l5"},
              {"type": "StatsTracker"},
              {"type": "LevelSpawner", "locationOrderConfig": "config/order", "loadingScreen": "Curtain",
               "sigmaGuardLevel": "config/levels/guard"}]})" +
                                              extra + "]}");
        engine::Scenes::SetSource(&source.emplace());
        engine::Scenes::LoadNow("game");
        game = engine::Scenes::Find("game");
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->RunFrame(1.0f / 60.0f);
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    template <class T>
    T& Get() const {
        T* found = game->FindComponent<T>();
        if (!found) throw std::runtime_error("the game scene has no such component");
        return *found;
    }
    /// The open level scene's name, or "" when none is open.
    std::string OpenLevel() const {
        for (size_t i = 0; i < engine::Scenes::Count(); ++i)
            if (engine::Scenes::At(i).Name().starts_with("level_")) return engine::Scenes::At(i).Name();
        return "";
    }
    static void SetPosition(int location, int level) {
        data::PlayerProfile::SetActualLocationIndex(location);
        data::PlayerProfile::SetLocationLevelIndex(level);
    }

    testing_support::ContentFolder content;
    std::optional<engine::ContentSceneSource> source;
    engine::Scene* game = nullptr;
    HubLog hub;
};

}  // namespace levels_testing
