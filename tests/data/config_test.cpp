/*
 * Checks the configuration classes and the player profile against small JSON assets that the tests
 * write themselves. The Config fixture registers the data types, initialises the profile and
 * collects warnings; a test writes its assets first and then loads them through Resources.
 * Features adds a scene with a FeaturesManager, which reads the profile while the scene loads, so
 * a saved state must be set before Manager is called. Log sinks and the scene source are global,
 * so they are taken back before the objects they point to are gone.
 */
#include <gtest/gtest.h>

#include "data/craft.h"
#include "data/data_fixture.h"
#include "data/debug_options.h"
#include "data/elements.h"
#include "data/feature.h"
#include "data/features_manager.h"
#include "data/game_settings.h"
#include "data/hands.h"
#include "data/hub.h"
#include "data/locations.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "data/skin_config.h"
#include "data/skins_manager.h"
#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "support/content_folder.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using data::PlayerProfile;
using engine::Resources;

class Config : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the app and the content folder already
    // exist here. The console is switched off because some tests provoke warnings on purpose;
    // Capture collects them instead.
    Config() {
        testing_support::RegisterDataTypes();
        engine::Log::AddSink(this, &Config::Capture);
        engine::Log::SetConsole(false);
        PlayerProfile::Init();
    }
    ~Config() override {
        engine::Log::SetConsole(true);
        // The sink holds a pointer to this fixture, so it is removed while the warnings vector
        // still exists.
        engine::Log::RemoveSink(this, &Config::Capture);
    }
    // The doubled braces are fmt's escapes for single ones, so the file holds a plain JSON object.
    // Recipes and features refer to a hand by this path, "config/hands/" plus the id.
    void Hand(const std::string& id) const {
        content.Write("config/hands/" + id + ".json", fmt::format(R"({{"type": "HandConfig", "id": "{}"}})", id));
    }
    /// The small location order that still reaches every rule of progress.
    data::LocationOrderConfig& SmallOrder() const {
        // The arrays run in parallel, one element per location. The levels add up to 3 + 1 + 1 + 1
        // + 1 + 2 = 9, and the first and last locations share a world so that the queries per
        // world have something to add up.
        const int counts[] = {3, 1, 1, 1, 1, 2};
        const char* worlds[] = {"RirirDazuzod", "Alphabet", "Candyland", "Cube", "Nextbot", "RirirDazuzod"};
        // Location 0 leads to 1 and 5, then 2 to 3, 3 to 4 and 4 to 5; locations 1 and 5 lead
        // nowhere, which covers the empty list.
        const char* links[] = {R"(["config/order/location_1", "config/order/location_5"])",
                               "[]",
                               R"(["config/order/location_3"])",
                               R"(["config/order/location_4"])",
                               R"(["config/order/location_5"])",
                               "[]"};
        // A gate is declared on its parent, here 0 and 5, and names the location it guards, 1 and
        // 2. The price sits on the guarded side, hence 100 and 200 at indexes 1 and 2 below.
        const char* gates[] = {
            R"(, "hasSigmaGuard": true, "sigmaGuardLocation": "config/order/location_1")", "", "", "", "",
            R"(, "hasSigmaGuard": true, "sigmaGuardLocation": "config/order/location_2")"};
        const int prices[] = {0, 100, 200, 0, 0, 0};
        std::string list;
        for (int i = 0; i < 6; ++i) {
            std::string levels;
            for (int l = 0; l < counts[i]; ++l) {
                std::string level = fmt::format("config/order/level_{}_{}", i, l);
                content.Write(level + ".json", R"({"type": "LevelData", "sceneName": "level"})");
                levels += (l ? ", \"" : "\"") + level + "\"";
            }
            // The links and gates are ready JSON fragments and go in without quotes. A gate brings
            // its own leading comma, because an empty one must leave the object valid.
            content.Write(fmt::format("config/order/location_{}.json", i),
                          fmt::format(R"({{"type": "LocationConfig", "levels": [{}], "worldType": "{}",
                                          "connectedLocations": {}, "sigmaGuardPrice": {}{}}})",
                                      levels, worlds[i], links[i], prices[i], gates[i]));
            list += fmt::format("{}\"config/order/location_{}\"", i ? ", " : "", i);
        }
        content.Write("config/order/order.json",
                      fmt::format(R"({{"type": "LocationOrderConfig", "locations": [{}]}})", list));
        return Resources::Load<data::LocationOrderConfig>("config/order/order");
    }
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        // Lower levels are dropped, so a test can compare the whole list with the warnings it
        // expects.
        if (level >= engine::LogLevel::Warning) static_cast<Config*>(user)->warnings.emplace_back(text);
    }

    engine::App app;
    testing_support::ContentFolder content;
    std::vector<std::string> warnings;
};

TEST_F(Config, TheLocationOrderAnswersTheQueriesOfProgress) {
    data::LocationOrderConfig& order = SmallOrder();
    std::vector<int32_t> worlds;
    for (int i = 0; i < order.LocationsCount(); ++i) worlds.push_back(order.GetWorldIndex(i));
    EXPECT_EQ(worlds, (std::vector<int32_t>{0, 1, 2, 3, 4, 0})) << "in order of first appearance";
    EXPECT_EQ(order.GetTotalLevels(), 9);
    EXPECT_EQ(order.GetLevelsBeforeLocation(0), 0);
    // The five locations before it hold 3 + 1 + 1 + 1 + 1 = 7 levels.
    EXPECT_EQ(order.GetLevelsBeforeLocation(5), 7);
    // An index one past the last location is accepted here and gives the total.
    EXPECT_EQ(order.GetLevelsBeforeLocation(6), 9);
    // Both results fit a count within one world: location 0 puts 3 levels of the same world before
    // location 5, so its level 1 comes to 3 + 1 = 4.
    EXPECT_EQ(order.GetLocationsShiftIndex(5), 3);
    EXPECT_EQ(order.GetLevelInWorld(5, 1), 4);
    EXPECT_EQ(order.GetFirstWorldLocationIndex(data::EWorldType::RirirDazuzod), 0);
    EXPECT_EQ(order.GetFirstWorldLocationIndex(data::EWorldType::None), -1);
    EXPECT_EQ(order.GetIndexesOfConnectedLocations(0), (std::vector<int32_t>{1, 5}));
    EXPECT_TRUE(order.GetIndexesOfConnectedLocations(-1).empty());
    EXPECT_TRUE(order.GetIndexesOfConnectedLocations(6).empty());
    EXPECT_EQ(order.GetSigmaGuardLocationIndexes(), (std::vector<int32_t>{1, 2}));
    // Starts at a value that neither call should leave behind, so the -1 below proves that a
    // failed lookup also writes the result.
    int32_t parent = 9;
    EXPECT_TRUE(order.GetSigmaGuardParentLocation(2, parent));
    EXPECT_EQ(parent, 5);
    EXPECT_FALSE(order.GetSigmaGuardParentLocation(3, parent));
    EXPECT_EQ(parent, -1);
    EXPECT_EQ(order.GetLocation(1).SigmaGuardPrice(), 100) << "a gate's price sits on the guarded location";
    EXPECT_EQ(order.GetWorlds().size(), 5u);
    // Both indexes are one past the end: there are six locations, and location 0 has three levels.
    EXPECT_THROW(order.GetLocation(6), engine::MissingReference);
    EXPECT_THROW(order.GetLocation(0).GetLevel(3), engine::MissingReference);
    // No location in this order sets a priority, so after the preparation all six are grouped
    // under 0.
    order.PrepareLocationData();
    EXPECT_EQ(order.Priorities(), std::vector<int32_t>{0});
    EXPECT_EQ(order.LocationsByPriority()[0].size(), 6u);
}

TEST_F(Config, RewardsRoundHalfToEvenAndDrawBelowTheirMaximum) {
    struct Case {
        int amount;
        float modifier;
        int64_t paid;
    };
    // The ties show the rounding: 7 * 0.5 = 3.5 pays 4, while 5 * 0.5 = 2.5 pays 2. Then 3 * 0.9 =
    // 2.7 pays 3, and a negative modifier pays nothing instead of taking coins away.
    for (Case c : {Case{7, 0.5f, 4}, Case{5, 0.5f, 2}, Case{3, 0.9f, 3}, Case{10, -1.0f, 0}}) {
        // The modifier times ten keeps the file name free of a decimal point. The first case
        // becomes fixed_7_5, which the reward list further down uses again.
        std::string path = fmt::format("config/rewards/fixed_{}_{}", c.amount, static_cast<int>(c.modifier * 10));
        content.Write(path + ".json", fmt::format(R"({{"type": "SoftCurrencyRewardItem", "amount": {}}})", c.amount));
        PlayerProfile::SetSoftCurrency(0);
        Resources::Load<data::RewardItem>(path).GrantReward(c.modifier);
        EXPECT_EQ(PlayerProfile::SoftCurrency(), c.paid) << c.amount << " x " << c.modifier;
    }

    content.Write("config/rewards/random.json",
                  R"({"type": "SoftCurrencyRandomRangeRewardItem", "min": 10, "max": 20})");
    content.Write("config/rewards/zero.json", R"({"type": "SoftCurrencyRandomRangeRewardItem", "min": 0, "max": 1})");
    auto& random = Resources::Load<data::CurrencyRandomRangeRewardItem>("config/rewards/random");
    // The maximum itself must not be drawn. Many draws make a wrong bound likely to show, and the
    // range from 0 to 1 below leaves 0 as its only result.
    for (int i = 0; i < 500; ++i) {
        int32_t amount = random.GetAmount(true);
        ASSERT_TRUE(amount >= 10 && amount < 20) << amount;
    }
    EXPECT_EQ(Resources::Load<data::RewardItem>("config/rewards/zero").GetAmount(true), 0);
    // Passing true makes a new draw, which the reward remembers; the grant must pay that amount
    // and not draw another.
    int32_t drawn = random.GetAmount(true);
    PlayerProfile::SetSoftCurrency(0);
    random.GrantReward();
    EXPECT_EQ(PlayerProfile::SoftCurrency(), drawn) << "a grant pays the amount just drawn";

    content.Write("config/rewards/meta.json", R"({"type": "MetaCurrencyRewardItem", "amount": 3})");
    content.Write("config/rewards/level.json", R"({"type": "Rewards", "rewards": ["config/rewards/random",
                                                   "config/rewards/meta", "config/rewards/fixed_7_5"]})");
    auto& rewards = Resources::Load<data::Rewards>("config/rewards/level");
    int32_t coins = rewards.GetRewardOfType(data::ERewardType::SoftCurrency);
    // The total is the amount last drawn plus the 7 of the fixed reward, whose asset stores no
    // modifier.
    EXPECT_EQ(coins, random.RandomAmount() + 7);
    // Draws again on purpose: the list must keep the sum it worked out on the first request.
    random.GetAmount(true);
    EXPECT_EQ(rewards.GetRewardOfType(data::ERewardType::SoftCurrency), coins) << "counted once";
    EXPECT_EQ(rewards.GetRewardOfType(data::ERewardType::MetaCurency), 3);

    content.Write("config/rewards/box.json", R"({"type": "BoxReward", "rewards": [
        {"worldType": "Cube", "reward": 5}, {"worldType": "Cube", "reward": 9}]})");
    auto& box = Resources::Load<data::BoxReward>("config/rewards/box");
    // Cube is listed twice, and the first record wins.
    EXPECT_EQ(box.GetRewardForWorld(data::EWorldType::Cube), 5);
    EXPECT_EQ(box.GetRewardForWorld(data::EWorldType::Nextbot), 0);
    // Comparing the whole list also shows that nothing earlier in this test logged a warning.
    EXPECT_EQ(warnings, std::vector<std::string>{"Missing record for such world Nextbot"});
}

TEST_F(Config, CraftRecipesMatchPairsInEitherOrderAndTheFirstWins) {
    for (const char* id : {"GreenRope", "BlueRope", "BlueGreenRope", "LightHand", "LightningHand", "IceHand"}) Hand(id);
    // The second recipe is the first with its hands swapped, so a query for that pair fits both
    // and only list order can decide. LightningHand appears only as a second result.
    content.Write("config/craft.json", R"({"type": "HandsCraftConfig", "recipes": [
        {"FirstHand": "config/hands/GreenRope", "SecondHand": "config/hands/BlueRope", "handPair": true,
         "ResultHand": "config/hands/BlueGreenRope", "ResultSecondHand": "config/hands/LightningHand"},
        {"FirstHand": "config/hands/BlueRope", "SecondHand": "config/hands/GreenRope",
         "ResultHand": "config/hands/IceHand"},
        {"FirstHand": "config/hands/LightHand", "SecondHand": "config/hands/GreenRope",
         "ResultHand": "config/hands/IceHand"}]})");
    auto& craft = Resources::Load<data::HandsCraftConfig>("config/craft");
    EXPECT_TRUE(craft.HasCombination("BlueRope", "GreenRope"));
    EXPECT_FALSE(craft.HasCombination("bluerope", "GreenRope")) << "ids are exact";
    EXPECT_EQ(craft.GetResultOf("BlueRope", "GreenRope").Id(), "BlueGreenRope");
    EXPECT_THROW(craft.GetRecipeOf("IceHand", "GreenRope"), std::runtime_error);
    // Second results count as crafted hands too, while GreenRope is only an ingredient.
    EXPECT_TRUE(craft.HasCraftedHand("LightningHand"));
    EXPECT_FALSE(craft.HasCraftedHand("GreenRope"));

    EXPECT_FALSE(craft.LockedCombinationAvailable());
    // Unlocks every ingredient but no result, which makes the recipes available.
    for (const char* id : {"GreenRope", "BlueRope", "LightHand"}) PlayerProfile::UnlockedHandIds().Add(id);
    EXPECT_TRUE(craft.LockedCombinationAvailable());
    std::vector<data::HandCraftRecipe> found;
    ASSERT_TRUE(craft.GetAvailableLockedCombination("GreenRope", found));
    // All three recipes use GreenRope and have a locked result, yet only the first in the list
    // comes back.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].ResultHand->Id(), "BlueGreenRope");
    PlayerProfile::UnlockedHandIds().Add("BlueGreenRope");
    // Every first result is now owned, and LightningHand is the only result still locked.
    PlayerProfile::UnlockedHandIds().Add("IceHand");
    EXPECT_FALSE(craft.LockedCombinationAvailable()) << "a locked second result does not count";
    // The pair is given in the opposite order to the recipe and must still match.
    data::HandCrasftRecipeData told{"BlueRope", "GreenRope"};
    EXPECT_TRUE(told.CombinationEqual(craft.Recipes()[0]));
}

class Features : public Config {
protected:
    /// Features of the given level counts, hands hand_0a, hand_0b, hand_1a...
    data::FeaturesManager& Manager(std::vector<int> levels) {
        Hand("RightDefault");
        Hand("LeftDefault");
        content.Write("config/characters/default.json", R"({"type": "CharacterConfig", "id": "GreenCharacter"})");
        std::string list;
        for (size_t i = 0; i < levels.size(); ++i) {
            Hand(fmt::format("hand_{}a", i));
            Hand(fmt::format("hand_{}b", i));
            list += fmt::format(R"({}{{"FirstHand": "config/hands/hand_{}a", "SecondHand": "config/hands/hand_{}b",
                                    "LevelsToUnlock": {}}})",
                                i ? ", " : "", i, i, levels[i]);
        }
        // The list is joined by plain concatenation, so the braces here stay single, unlike those
        // in the format strings above.
        content.Write("config/features.json", R"({"type": "UnlockFeatureConfig", "features": [)" + list + "]}");
        content.Write("scenes/game.json",
                      R"({"objects": [{"name": "Features", "components": [{"type": "FeaturesManager",
            "config": "config/features", "defaultRightHand": "config/hands/RightDefault",
            "defaultLeftHand": "config/hands/LeftDefault", "defaultCharacter": "config/characters/default"}]}]})");
        content.Write("config/build.json", R"({"scenes": ["game"]})");
        // The source is optional so that it can be created once the build list and the scene are
        // written.
        source.emplace();
        engine::Scenes::SetSource(&*source);
        engine::Scenes::LoadNow("game");
        // Loading the scene is what creates the manager, so the instance is there from this point
        // on.
        return *data::FeaturesManager::Instance();
    }
    // Scenes holds a pointer to the source member, so it is cleared before that member is
    // destroyed.
    ~Features() override { engine::Scenes::SetSource(nullptr); }
    std::optional<engine::ContentSceneSource> source;
};

TEST_F(Features, ANewPlayerGetsTheDefaultHandsAndCharacter) {
    std::vector<std::string> heard;
    // The listeners are added before the scene loads, because the default hands are selected
    // during loading.
    data::Hub::Profile::RightHandChanged.Listen(this, [&](const std::string& id) { heard.push_back("R " + id); });
    data::Hub::Profile::LeftHandChanged.Listen(this, [&](const std::string& id) { heard.push_back("L " + id); });
    Manager({2});
    EXPECT_EQ(PlayerProfile::UnlockedHandIds().Values(), (std::vector<std::string>{"RightDefault", "LeftDefault"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"R RightDefault", "L LeftDefault"}));
    EXPECT_EQ(PlayerProfile::SelectedCharacterId(), "GreenCharacter");
}

TEST_F(Features, AProfileAheadOfItsUnlocksCatchesUp) {
    // The first two pairs need 3 + 4 = 7 levels and the third brings the sum to 12, so level 10
    // unlocks two pairs. The levels beyond 7 do not turn into progress on the third.
    PlayerProfile::SetVisualLevelIndex(10);
    data::FeaturesManager& manager = Manager({3, 4, 5});
    EXPECT_TRUE(PlayerProfile::IsContainHandUnlocked("hand_1b"));
    EXPECT_FALSE(PlayerProfile::IsContainHandUnlocked("hand_2a"));
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Index, 2);
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, 0);
    EXPECT_EQ(manager.LockedfeaturesCount(), 1);
}

TEST_F(Features, ProgressPerLevelUnlocksThePairAtExactlyAHundred) {
    data::FeaturesManager& manager = Manager({3, 1});
    std::vector<std::string> unlocked;
    data::Hub::Profile::HandUnlocked.Listen(this, [&](const std::string& id) { unlocked.push_back(id); });
    EXPECT_EQ(manager.LevelsToPrevFeature(), 1);
    EXPECT_EQ(manager.LevelsToNextFeature(), 3);
    std::vector<int32_t> added;
    for (int i = 0; i < 3; ++i) added.push_back(manager.AddProgressForLevel());
    // A third of 100 is rounded up to 34. Two levels make 68, so the last step is cut to 32 and
    // the sum ends at exactly 100.
    EXPECT_EQ(added, (std::vector<int32_t>{34, 34, 32}));
    EXPECT_EQ(unlocked, (std::vector<std::string>{"hand_0a", "hand_0b"}));
    EXPECT_TRUE(PlayerProfile::NewHandsIds().Contains("hand_0a"));
    // Completing a pair moves on to the next one and starts its progress from zero.
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Index, 1);
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, 0);

    // Adding the ids changes only the profile. The manager reacts to the event raised below, so
    // both hands have to be in place before it.
    PlayerProfile::UnlockedHandIds().Add("hand_1a");
    PlayerProfile::UnlockedHandIds().Add("hand_1b");
    data::Hub::Profile::HandUnlocked.Raise(std::string("hand_1b"));  // a shop unlock of the current pair
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, 100) << "every pair unlocked";
    EXPECT_FALSE(manager.HasLockedFeatures());
    data::Feature none;
    EXPECT_FALSE(manager.GetNextLockedFeature(none));
    // With every pair unlocked, there is no progress left to add.
    EXPECT_EQ(manager.CompleteProgress(), 0);
}

TEST_F(Features, TheBoosterStageUnlocksAPairAndMovesOnFromTheCurrentOne) {
    data::FeaturesManager& manager = Manager({3, 3, 3});
    data::Feature next;
    ASSERT_TRUE(manager.GetNextLockedFeature(next));
    // Pair 0 is the one in progress, so the search offers pair 1.
    EXPECT_EQ(next.FirstHand->Id(), "hand_1a") << "another locked pair than the current one";
    // Leaves some progress on pair 0, so that the zero below shows it is not carried over to pair
    // 1.
    manager.AddProgressForLevel();
    manager.UnlockFeature(manager.GetUnlockingFeature());
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Index, 1);
    EXPECT_EQ(PlayerProfile::UnlockingFeatureData().Progress, 0);
    // Unlocking this way also equips the pair, the first hand on the left and the second on the
    // right.
    EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), "hand_0a");
    EXPECT_EQ(PlayerProfile::SelectedRightHandId(), "hand_0b");
    // Hands unlocked through progress are marked as new; a pair unlocked directly is not.
    EXPECT_FALSE(PlayerProfile::NewHandsIds().Contains("hand_0a"));
}

TEST_F(Features, ASavedIndexOutOfRangeIsTakenAsTheNearestPair) {
    // Saved before the manager exists, so that it meets the bad data while loading. With only two
    // pairs, index 40 must resolve to pair 0 instead of failing.
    PlayerProfile::SetUnlockingFeatureData({40, 250});
    data::FeaturesManager& manager = Manager({2, 2});
    EXPECT_EQ(manager.GetUnlockingFeature().FirstHand->Id(), "hand_0a");
}

TEST_F(Config, SkinsStartUnlockedAndSelectedAtTheirListsPrices) {
    for (const char* id : {"GreenDefault", "GreenGold", "RedDefault"})
        content.Write(fmt::format("config/skins/{}.json", id),
                      fmt::format(R"({{"type": "SkinConfig", "id": "{}"}})", id));
    content.Write("config/skins/green.json", R"({"type": "SkinConfigList", "entityId": "GreenRope",
        "defaultSkinConfig": "config/skins/GreenDefault",
        "skinConfigs": ["config/skins/GreenDefault", "config/skins/GreenGold"]})");
    content.Write("config/skins/red.json", R"({"type": "SkinConfigList", "entityId": "RedRope",
        "defaultSkinConfig": "config/skins/RedDefault", "skinConfigs": ["config/skins/RedDefault"],
        "startRandomUnlockPrice": 60})");
    content.Write("scenes/game.json", R"({"objects": [{"name": "Skins", "components": [{"type": "SkinsManager",
        "skinConfigLists": ["config/skins/green", "config/skins/red"]}]}]})");
    content.Write("config/build.json", R"({"scenes": ["game"]})");
    // The saved prices lie on either side of the start prices: 30 is below the 50 that the green
    // list gets without naming a price, and 80 is above the 60 of the red list. They must be in
    // the profile before the scene loads.
    PlayerProfile::SkinShopDatas().push_back({"GreenRope", 30});
    PlayerProfile::SkinShopDatas().push_back({"RedRope", 80});
    engine::ContentSceneSource source;
    engine::Scenes::SetSource(&source);
    engine::Scenes::LoadNow("game");
    data::SkinsManager& skins = *data::SkinsManager::Instance();
    EXPECT_TRUE(skins.SkinIsUnlocked("GreenDefault"));
    EXPECT_EQ(skins.GetSkinSelectionData("RedRope").SkinId, "RedDefault");
    EXPECT_EQ(skins.GetSkinShopData("GreenRope").RandomUnlockPrice, 50) << "raised to the start price";
    EXPECT_EQ(skins.GetSkinShopData("RedRope").RandomUnlockPrice, 80) << "a higher price stays";

    std::vector<std::string> heard;
    data::Hub::Profile::SelectedSkinChanged.Listen(
        this, [&](data::SkinSelectionData selection) { heard.push_back(selection.EntityId + " " + selection.SkinId); });
    skins.SelectSkin("GreenRope", "GreenDefault");
    EXPECT_TRUE(heard.empty()) << "selecting the selected skin is no change";
    // Counted before the query, because a lookup that creates a missing record would make the
    // profile grow.
    size_t records = PlayerProfile::SkinDatas().size();
    EXPECT_FALSE(skins.SkinIsUnlocked("GreenGold"));
    EXPECT_EQ(PlayerProfile::SkinDatas().size(), records) << "asking makes no record";
    // A skin is still locked, but there are no coins yet; 50 coins, exactly the price, are enough
    // below.
    EXPECT_FALSE(skins.CanBuyRandomSkin("GreenRope"));
    PlayerProfile::SetSoftCurrency(50);
    EXPECT_TRUE(skins.CanBuyRandomSkin());
    // GreenGold is the only locked skin of the list, so the random choice has one possible result.
    EXPECT_EQ(skins.UnlockRandomSkin("GreenRope").Id, "GreenGold");
    EXPECT_EQ(skins.UnlockRandomSkin("GreenRope").Id, "GreenDefault") << "with none locked, the default";
    // Each unlock also selects its skin, so both calls are heard, the second as a change back to
    // the default.
    EXPECT_EQ(heard, (std::vector<std::string>{"GreenRope GreenGold", "GreenRope GreenDefault"}));
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 50) << "no coins are taken here";
    size_t selections = PlayerProfile::SkinSelectionDatas().size();
    records = PlayerProfile::SkinDatas().size();
    // An unknown entity gives an empty result instead of an error, and the counts taken above must
    // not move.
    EXPECT_EQ(skins.UnlockRandomSkin("NoSuchHand").Id, "");
    EXPECT_EQ(PlayerProfile::SkinDatas().size(), records) << "an entity without skins saves no empty record";
    EXPECT_EQ(PlayerProfile::SkinSelectionDatas().size(), selections);
    // An id that is not in the list falls back to the list's default skin.
    EXPECT_EQ(skins.GetSkinConfigList("GreenRope")->GetById("Missing")->Id(), "GreenDefault");
    // The source is a local variable, so Scenes must let go of it before the test returns.
    engine::Scenes::SetSource(nullptr);
}

TEST_F(Config, HandConfigsKeepTheirDefaultsAndTheRopeMapsIgnoreCase) {
    content.Write("config/hands/dark.json", R"({"type": "DarkHandConfig", "id": "DarkEnergyHand",
                                                "analytics_id": "dark_energy_hand"})");
    auto& dark = Resources::Load<data::DarkHandConfig>("config/hands/dark");
    // The asset sets only the two ids, so these numbers are the defaults of the class.
    EXPECT_EQ(dark.PushForce(), 25);
    EXPECT_EQ(dark.RagdollPushForce(), 1500);
    EXPECT_EQ(dark.HealthToDissolve(), 0.25f);
    // The additional id is the part before the first underscore: "dark_energy_hand" gives "dark".
    EXPECT_EQ(dark.GetAnalyticsAdditionalId(), "dark");
    EXPECT_EQ(data::Constants::STRETCH_TO_RIRIR_HAND_MAP("bluerope"), "WaterHand");
    // WaterHand is a result of this map and not a key, so the lookup finds nothing.
    EXPECT_EQ(data::Constants::STRETCH_TO_RIRIR_HAND_MAP("WaterHand"), std::nullopt);
    EXPECT_EQ(data::Constants::RIRIR_TO_STRETCH_HAND_MAP("CREMATIONHAND"), "RedYellowRope");

    content.Write("config/hands/plain.json", R"({"type": "HandConfig", "id": "Plain", "analytics_id": "plain"})");
    content.Write("config/hands/lead.json", R"({"type": "HandConfig", "id": "Lead", "analytics_id": "_lead"})");
    // An underscore in first place leaves an empty part, which is valid and logs nothing. An id
    // without one gives the same empty text but logs a warning, so the list is checked between the
    // two.
    EXPECT_EQ(Resources::Load<data::HandConfig>("config/hands/lead").GetAnalyticsAdditionalId(), "");
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(Resources::Load<data::HandConfig>("config/hands/plain").GetAnalyticsAdditionalId(), "");
    EXPECT_EQ(warnings, std::vector<std::string>{"Missing event with underscore"});
}

TEST_F(Config, ElementsAreEqualByIdAndMultipliersTakeTheFirstEntry) {
    content.Write("config/elements/fire.json", R"({"type": "Symbol", "id": "Fire"})");
    content.Write("config/elements/fire_again.json", R"({"type": "Symbol", "id": "Fire"})");
    content.Write("config/elements/ice.json", R"({"type": "Symbol", "id": "Ice"})");
    // The two fire assets are separate objects with one id, so comparing pointers would tell them
    // apart.
    engine::Ref<data::Symbol> fire = &Resources::Load<data::Symbol>("config/elements/fire");
    engine::Ref<data::Symbol> fireAgain = &Resources::Load<data::Symbol>("config/elements/fire_again");
    engine::Ref<data::Symbol> ice = &Resources::Load<data::Symbol>("config/elements/ice");
    EXPECT_TRUE(data::SameElement(fire, fireAgain));
    // Elements that compare equal must hash equal, or a hashed container would miss one of them.
    EXPECT_EQ(data::SymbolHash()(fire), data::SymbolHash()(fireAgain));
    EXPECT_FALSE(data::SameElement(fire, engine::Ref<data::Symbol>()));
    EXPECT_TRUE(data::SameElement(engine::Ref<data::Symbol>(), engine::Ref<data::Symbol>()));
    data::DamageSettings settings;
    // The list holds fire twice under different objects, and an empty element as a key of its own.
    // Looking up the second fire therefore stops at the first entry and gives 2, not 3.
    settings.DamageMultipliers = {{fire, 2}, {fireAgain, 3}, {{}, 5}};
    EXPECT_EQ(settings.GetMultiplier(fireAgain), 2);
    // An element without an entry leaves the damage unchanged, with a factor of 1.
    EXPECT_EQ(settings.GetMultiplier(ice), 1);
    EXPECT_EQ(settings.GetMultiplier({}), 5);
}

TEST_F(Config, ASecondGameSettingsDestroysItselfAndLeavesTheFrameRate) {
    content.Write("config/fast.json", R"({"type": "GameSettingsConfig", "targetFPS": 120})");
    content.Write("config/slow.json", R"({"type": "GameSettingsConfig", "targetFPS": 30})");
    content.Write("scenes/game.json", R"({"objects": [
        {"name": "First", "components": [{"type": "GameSettings", "config": "config/fast"}]},
        {"name": "Second", "components": [{"type": "GameSettings", "config": "config/slow"}]}]})");
    content.Write("config/build.json", R"({"scenes": ["game"]})");
    engine::ContentSceneSource source;
    engine::Scenes::SetSource(&source);
    engine::Scene& scene = engine::Scenes::LoadNow("game");
    // The first object sets 120, and the 30 of the second must not replace it.
    EXPECT_EQ(engine::Application::TargetFrameRate(), 120);
    EXPECT_EQ(data::GameSettings::Instance()->PassiveLevelsCount(), 2);
    // The second object is marked for destruction but can still be found in the scene at this
    // point.
    EXPECT_TRUE(scene.Find("Second")->IsDestroying());
    engine::Scenes::SetSource(nullptr);
}

TEST_F(Config, DebugOptionsSetFromTextWithinTheirRanges) {
    data::DebugOptions& options = data::DebugOptions::Current();
    EXPECT_EQ(options.StickModifier, 1);
    std::string error;
    // A number outside the range is still accepted: Set returns true and stores the nearest bound,
    // so 40 becomes 10, and level 0 below becomes 1.
    EXPECT_TRUE(options.Set("StickModifier", "40"));
    EXPECT_EQ(options.StickModifier, 10) << "held within its range";
    EXPECT_TRUE(options.Set("SpecifiedLevel", "0"));
    EXPECT_EQ(options.SpecifiedLevel, 1u);
    EXPECT_TRUE(options.Set("VisualLevelIndex", "12"));
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 12) << "pass-through options write the profile";
    // Text that cannot be read as the option's type is refused, and so is an unknown name.
    EXPECT_FALSE(options.Set("NoAds", "maybe", &error));
    EXPECT_FALSE(options.Set("NoSuchOption", "1", &error));
    EXPECT_EQ(options.Get("ApplyRopeSettings"), "false");
    EXPECT_EQ(data::DebugOptions::FindOption("SpecifiedLocation")->displayName, "Specified Location");
}

}  // namespace
