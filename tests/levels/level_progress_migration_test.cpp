#include "data/profile_file.h"
#include "data/record_codec.h"
#include "levels_fixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using data::PlayerProfile;
using nlohmann::json;

/// Level progress as the profile keeps it: levels passed per location, completed and paid-for locations, and the
/// location the player stands in.
struct LevelProgress {
    data::IntMap<int32_t> passed;
    std::vector<int32_t> completed, purchased;
    int32_t location = 0;
};

/// An old save: what the file holds, and what the level progress must look like after the game has started.
/// The test order's worlds are, by location: RirirDazuzod, Alphabet, Candyland, Cube, Nextbot, RirirDazuzod,
/// with 3, 1, 1, 1, 1 and 2 levels, gates 0 -> 1 and 5 -> 2.
struct OldSave {
    const char* name;
    int32_t version;       ///< Format version the file was written with.
    bool hasPaidGates;     ///< The file holds the record of paid gates (saves before it lack the member).
    int32_t runningCount;  ///< Levels played in all.
    int32_t level;         ///< Saved level within the saved location.
    LevelProgress saved, expected;
};

class LevelProgressMigration : public levels_testing::LevelsFixture, public ::testing::WithParamInterface<OldSave> {
protected:
    /// Writes `save` as the profile file, the way a game of that version left it.
    static void WriteOldSave(const OldSave& save) {
        data::PlayerData record;
        record.Version = save.version;
        record.PrevVersion = save.version > 1 ? save.version - 1 : 0;
        record.WasLevelsShift = true;  // a migrated save of its own day; the version change clears it
        record.VisualLevelIndex = save.runningCount;
        record.ActualLocationIndex = save.saved.location;
        record.LocationLevelIndex = save.level;
        record.PassedLevels = save.saved.passed;
        for (int32_t location : save.saved.completed) record.CompletedLocations.Add(location);
        for (int32_t location : save.saved.purchased) record.PurchasedLocations.Add(location);
        json members = json::from_cbor(data::RecordToCbor(data::ViewOf(record)));
        if (!save.hasPaidGates) members.erase("PurchasedLocations");
        const std::vector<uint8_t> body = json::to_cbor(members);
        std::filesystem::create_directories(PlayerProfile::DirPath());
        std::ofstream(PlayerProfile::FullPath(), std::ios::binary)
            << data::ProfileFile::Wrap(std::string(body.begin(), body.end()));
    }
    /// What a start of the game reads and then keeps of the level progress.
    static json Progress() {
        const json record = json::parse(PlayerProfile::RecordJson());
        return {record["PassedLevels"], record["CompletedLocations"], record["PurchasedLocations"],
                record["ActualLocationIndex"]};
    }
    void StartGame() {
        PlayerProfile::Reset();
        PlayerProfile::Init();
        LoadGame();
    }
};

TEST_P(LevelProgressMigration, AnOldSaveIsBroughtIntoTheCurrentOrderOnceAndStaysSo) {
    const OldSave& save = GetParam();
    WriteOldSave(save);
    StartGame();

    const LevelProgress& expected = save.expected;
    EXPECT_EQ(PlayerProfile::PassedLevels(), expected.passed);
    EXPECT_EQ(
        std::vector<int32_t>(PlayerProfile::CompletedLocations().begin(), PlayerProfile::CompletedLocations().end()),
        expected.completed);
    EXPECT_EQ(
        std::vector<int32_t>(PlayerProfile::PurchasedLocations().begin(), PlayerProfile::PurchasedLocations().end()),
        expected.purchased);
    EXPECT_EQ(PlayerProfile::ActualLocationIndex(), expected.location);
    EXPECT_TRUE(PlayerProfile::WasLevelsShift());

    const json migrated = Progress();
    PlayerProfile::SaveData(true);
    StartGame();
    EXPECT_EQ(Progress(), migrated) << "a second start changes nothing";
}

// Comments give the story of the rows below them. Each row: name, version, paid-gates record, running count, level;
// then the saved and the expected progress, each {passed, completed, purchased, location}.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Saves, LevelProgressMigration,
    ::testing::Values(
        OldSave{"untouched",                             5, true,  0, 1, {{},                         {},     {},  0}, {{{0, 1}},                         {},     {},  0}},
        // Only a running count: it fills the first world's locations (0 and 5) in list order.
        OldSave{"count_inside_a_location",               1, false, 2, 2, {{},                         {},     {},  0}, {{{0, 2}},                         {},     {},  0}},
        OldSave{"count_at_a_location_end",               1, false, 3, 2, {{},                         {},     {},  0}, {{{0, 3}, {5, 0}},                 {0},    {},  0}},
        // A save of version 2 predates the Night Maze (location 4): its record moves one up, and so does the
        // position; the completed Cube (3) then opens the new location afresh.
        OldSave{"night_maze_inserted",                   2, true,  5, 0, {{{0, 3}, {3, 1}, {4, 1}},   {0, 3}, {},  4}, {{{0, 3}, {3, 1}, {4, 0}, {5, 1}}, {0, 3}, {},  5}},
        OldSave{"records_short_of_the_new_world",        2, true,  3, 0, {{{0, 3}, {3, 0}},           {0},    {},  3}, {{{0, 3}, {3, 0}, {5, 0}},         {0},    {},  3}},
        // A save of version 1 that knew paid gates predates the Block Quarry (3) and the Night Maze (4): its record
        // at the first of them moves past both, and so does the position.
        OldSave{"version_1_with_paid_gates",             1, true,  5, 0, {{{0, 3}, {1, 1}, {3, 0}},   {0, 1}, {1}, 3}, {{{0, 3}, {1, 1}, {5, 0}},         {0, 1}, {1}, 5}},
        // Versions 3 and 4 came after every world: nothing moves, and only the two later steps apply.
        OldSave{"version_3_pays_a_gate_it_entered",      3, true,  4, 0, {{{0, 3}, {1, 0}},           {0},    {},  1}, {{{0, 3}, {1, 0}, {5, 0}},         {0},    {1}, 1}},
        OldSave{"version_4_keeps_its_records",           4, true,  4, 1, {{{0, 3}, {5, 1}},           {0},    {},  5}, {{{0, 3}, {5, 1}},                 {0},    {},  5}},
        // A save from before paid gates that already played in a guarded location has paid for it; the
        // completed location 0 then opens both its neighbours. Candyland, Cube and Night Maze came later.
        OldSave{"entered_a_gate_before_gates_were_paid", 2, false, 4, 0, {{{0, 3}, {1, 0}},           {0},    {},  1}, {{{0, 3}, {1, 0}, {5, 0}},         {0},    {1}, 1}},
        // A completed location opens its neighbours, but not a guarded one that is unpaid.
        OldSave{"unpaid_gate_stays_shut",                6, true,  3, 2, {{{0, 3}},                   {0},    {},  0}, {{{0, 3}, {5, 0}},                 {0},    {},  0}},
        OldSave{"paid_gate_opens",                       6, true,  3, 2, {{{0, 3}},                   {0},    {1}, 0}, {{{0, 3}, {1, 0}, {5, 0}},         {0},    {1}, 0}},
        OldSave{"one_record_pays_nothing",               6, true,  3, 0, {{{1, 0}},                   {},     {},  1}, {{{1, 0}},                         {},     {},  1}}),
    [](const ::testing::TestParamInfo<OldSave>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
