/*
 * Loads a coin burst from JSON written for each test and steps the engine frame by frame to check
 * how its coins leave, land and return. Start has to run first, since it copies the content, loads
 * the burst, subscribes to its events and sets it going. Completions and arrivals are counted
 * apart, because the burst completes as its last batch leaves, while coins are still in the air.
 */
#include "hands/fx/flight_coin.h"
#include "data/hub.h"
#include "engine/content/resources.h"
#include "engine/ui/ui_fixture.h"
#include "foundation/pooling.h"

#include <string>

namespace test {
std::filesystem::path ContentRoot();
}

namespace {

// A burst of `coins` coins in batches of `batch`, from the middle of the screen to its top-right corner.
std::string Burst(int coins, int batch) {
    return R"({"name": "Burst", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
  "sizeDelta": [0, 0]}, {"type": "GenericPooler"},
  {"type": "FlightCoinFX", "coinPrefab": "templates/fx/flight_coin", "coinStart": "Start", "coinDestination": "End",
   "attachToTrm": "Layer", "coinsToSpawn": )" +
           std::to_string(coins) + R"(, "coinSpawnBatch": )" + std::to_string(batch) + R"(}],
  "children": [
    {"name": "Start", "components": [{"type": "RectTransform", "sizeDelta": [10, 10]}]},
    {"name": "End", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
      "sizeDelta": [10, 10]}]},
    {"name": "Layer", "components": [{"type": "RectTransform"}]}]})";
}

class CoinFlight : public ui_testing::UiFixture {
protected:
    void Start(int coins, int batch) {
        // Copied before the load, because the burst's JSON names the coin template by path.
        for (const char* file : {"templates/fx/flight_coin.json", "sprites/ui/coin.svg"}) {
            std::filesystem::create_directories((folder.Path() / file).parent_path());
            std::filesystem::copy_file(test::ContentRoot() / file, folder.Path() / file);
        }
        burst = Load(Burst(coins, batch)).GetComponent<hands::FlightCoinFX>();
        burst->Complete.Add(this, &CoinFlight::OnComplete);
        data::Hub::CoinFlightComplete.Listen(&arrived, [this] { ++arrived; });
        burst->DoAnimation();
    }
    // The listener is keyed by the address of arrived and increments it, so it must be gone before
    // that member is.
    ~CoinFlight() override { data::Hub::CoinFlightComplete.RemoveAll(&arrived); }
    void OnComplete() { ++completed; }
    /// Coins out after each frame, as each batch leaves, until the burst completes or two seconds pass.
    std::vector<int> Batches() {
        std::vector<int> counts;
        for (int frame = 0; frame < 120 && completed == 0; ++frame) {
            int before = burst->SpawnedCoins();
            Frame();
            // Counts by difference: two batches leaving within one frame would show up as a single
            // larger entry.
            if (burst->SpawnedCoins() != before) counts.push_back(burst->SpawnedCoins() - before);
        }
        return counts;
    }

    hands::FlightCoinFX* burst = nullptr;
    int completed = 0;
    int arrived = 0;
};

TEST_F(CoinFlight, TwentyCoinsLeaveInFourBatchesAndAllArriveAtTheMovingDestination) {
    Start(20, 5);
    EXPECT_EQ(Batches(), (std::vector<int>{5, 5, 5, 5}));
    EXPECT_EQ(completed, 1) << "as the last batch leaves";
    EXPECT_LT(arrived, 20);
    engine::SceneObject& end = *burst->Owner().FindChild("End");
    // Moved while coins are still flying, so the arrivals below include coins whose target shifted
    // under way.
    end.Transform().SetPosition(end.Transform().Position() + engine::Vec3(-200, -100, 0));
    Frame(40);
    EXPECT_EQ(arrived, 20);
    for (const auto& coin : burst->Coins()) EXPECT_FALSE(coin->IsCommissioned());
}

TEST_F(CoinFlight, ABurstThatDoesNotDivideEndsWithASmallerBatch) {
    Start(7, 5);
    EXPECT_EQ(Batches(), (std::vector<int>{5, 2}));
}

TEST_F(CoinFlight, SwitchingTheBurstOffReturnsItsCoinsAtOnceAndNeverCompletes) {
    Start(20, 5);
    Frame(8);
    ASSERT_GT(burst->SpawnedCoins(), 0);
    // A copy, so the check does not depend on what the burst keeps in its own list once it is off.
    std::vector<engine::Ref<hands::FlightCoin>> out = burst->Coins();
    burst->Owner().SetActive(false);
    for (const auto& coin : out) EXPECT_FALSE(coin->IsCommissioned());
    Frame(60);
    EXPECT_EQ(completed, 0);
}

}  // namespace
