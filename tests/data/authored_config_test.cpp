/*
 * Loads the real content of the game and checks the rules that its configuration must keep. The
 * fixture registers the data types and points Resources at the content folder, and the tests then
 * load assets by their path under that root. A change to the authored level order or recipes can
 * therefore fail here without any change in code.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "data/craft.h"
#include "data/data_fixture.h"
#include "data/feature.h"
#include "data/hands.h"
#include "data/locations.h"
#include "engine/app.h"
#include "engine/content/resources.h"

#include <filesystem>
#include <set>
#include <string>

namespace {

using engine::Resources;

class AuthoredConfig : public ::testing::Test {
protected:
    // The app member is constructed before this body runs, so it exists when the types are
    // registered.
    AuthoredConfig() {
        testing_support::RegisterDataTypes();
        Resources::SetRoot(app::Program::FindContent());
    }
    engine::App app;
};

TEST_F(AuthoredConfig, EveryConfigurationAssetLoads) {
    std::filesystem::path config = Resources::Root() / "config";
    int loaded = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(config)) {
        if (entry.path().extension() != ".json" || entry.path().filename() == "build.json") continue;
        // Asset paths are relative to the root and have no extension, as in
        // "config/locations/location_order".
        std::string path = std::filesystem::relative(entry.path(), Resources::Root()).replace_extension().string();
        EXPECT_NO_THROW(Resources::LoadAsset(path)) << path;
        ++loaded;
    }
    // Keeps the test from passing on an almost empty folder, where the loop would check next to
    // nothing.
    EXPECT_GT(loaded, 100);
}

TEST_F(AuthoredConfig, TheLevelOrderIsEightLocationsOfTenLevels) {
    auto& order = Resources::Load<data::LocationOrderConfig>("config/locations/location_order");
    ASSERT_EQ(order.LocationsCount(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(order.GetLocationLevels(i), 10) << i;
    EXPECT_EQ(order.GetIndexesOfConnectedLocations(0), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(order.GetIndexesOfConnectedLocations(2), (std::vector<int32_t>{3, 6}));
    EXPECT_EQ(order.GetSigmaGuardLocationIndexes(), (std::vector<int32_t>{1, 3}));
    EXPECT_GT(order.GetLocation(1).SigmaGuardPrice(), 0) << "the guarded location carries its gate's price";
    EXPECT_EQ(order.GetLocation(4).WorldType(), data::EWorldType::Cube);
    EXPECT_TRUE(order.CreativeSceneLevelData());
}

TEST_F(AuthoredConfig, CraftRecipesTakeHandsAPlayerCanGet) {
    auto& craft = Resources::Load<data::HandsCraftConfig>("config/craft");
    auto& features = Resources::Load<data::UnlockFeatureConfig>("config/features");
    // These two count as obtainable without a feature; every other hand must come from a feature's
    // pair.
    std::set<std::string> obtainable = {"GreenRope", "LightHand"};
    for (const data::Feature& feature : features.AllFeatures()) {
        obtainable.insert(feature.FirstHand->Id());
        obtainable.insert(feature.SecondHand->Id());
    }
    bool pair = false, single = false;
    for (const data::HandCraftRecipe& recipe : craft.Recipes()) {
        EXPECT_TRUE(obtainable.count(recipe.FirstHand->Id()) && obtainable.count(recipe.SecondHand->Id()))
            << recipe.FirstHand->Id() << " + " << recipe.SecondHand->Id();
        (recipe.handPair ? pair : single) = true;
    }
    // Both kinds of recipe must occur, those with handPair set and those without it.
    EXPECT_TRUE(pair && single);
    for (const char* id : {"LightningHand", "CremationHand", "BlueGreenRope", "RedYellowRope"})
        EXPECT_TRUE(craft.HasCraftedHand(id)) << id;
}

}  // namespace
