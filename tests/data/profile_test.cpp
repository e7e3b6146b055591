/*
 * Tests how the player profile is saved and loaded: new records, round trips, older files, damaged
 * files and saves that break part-way. PlayerProfile keeps its state in statics, so a test calls
 * Init before it uses the record, and Reset followed by Init to read the file again. To make file
 * operations fail, a test installs its own file system as the current one, while the fixture's
 * ReadFile and WriteFile go past it to the real disk. Damaged contents are often wrapped anew with
 * a fitting checksum, so that they get as far as the decoding of members.
 */
#include <gtest/gtest.h>

#include "data/data_fixture.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "data/profile_file.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/application.h"
#include "foundation/haptic_feedback.h"
#include "support/failing_files.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using data::PlayerProfile;
using nlohmann::json;

class Profile : public testing_support::DataFixture {
protected:
    /// Every member away from its default, with sets in an order that sorting would change.
    static void FillRecord() {
        // Init makes the record that is then filled. The const_cast goes round the setters, so
        // nothing is clamped or announced on the way.
        PlayerProfile::Init();
        data::PlayerData& r = const_cast<data::PlayerData&>(PlayerProfile::Record());
        r.PrevVersion = 4;
        r.CurrentLevelIndex = 3;
        r.VisualLevelIndex = 17;
        r.ActualLevelIndex = 2;
        r.MaxActualLevelIndex = 9;
        r.VisualLocationIndex = 4;
        r.ActualLocationIndex = 2;
        r.LocationLevelIndex = 7;
        // Beyond the 2,147,483,647 of a signed 32-bit integer, so a narrowing anywhere between
        // record and file would show.
        r.SoftCurrency = 12'345'678'901;
        r.MetaCurrency = 55;
        r.PlaceInLeaderboard = 8;
        r.Killings = 99;
        r.VibroDisabled = true;
        r.SoundDisabled = true;
        r.RateUsData = {true, 4};
        r.TotalSessionsPlayed = 6;
        r.UnlockedCharactersIds = {"SnakeCharacter", "GreenCharacter"};
        // Sorted, these would read FireHand, GreenRope, LightHand, so a set that reorders itself
        // fails the round trip.
        r.UnlockedHandsIds = {"LightHand", "GreenRope", "FireHand"};
        r.AppliedMergedHands = {"LightningHand"};
        r.UnlockedAdditionLeftHands.Add("LightHand", data::RirirHandType::Additional);
        r.UnlockedAdditionLeftHands.Add("LightHand", data::RirirHandType::Default);
        r.UnlockedAdditionRightHands.Add("IceHand", data::RirirHandType::Additional);
        r.FullUnlockedHandsIds = {"WaterHand"};
        r.SelectedCharacterId = "SnakeCharacter";
        r.SelectedRightHandId = "LightHand";
        r.SelectedLeftHandId = "GreenRope";
        r.UnlockingFeatureData = {2, 68};
        r.LevelTrackDatas = {{1, 3}, {2, 1}};
        r.KnifeTutorialPassed = true;
        r.HandTutorialPassed = true;
        r.SkinDatas = {data::SkinData("GreenDefault")};
        r.SkinDatas[0].Unlocked = true;
        r.SkinDatas[0].AdsWatched = 2;
        r.SkinSelectionDatas = {{"GreenRope", "GreenDefault"}};
        r.SkinShopDatas = {{"GreenRope", 80}};
        r.NewCharactersIds = {"OctopusCharacter"};
        r.NewHandsIds = {"FireHand"};
        r.AdditionalHandsMenuOpened = {"LightHand"};
        r.LabTutorialPassed = r.FreeCombinationUsed = r.RandomNextLevel = true;
        r.BoosterHandsIndex = 3;
        r.BoosterAlreadyShown = true;
        r.LastTrackedLevelStart = 16;
        r.MapBeOpenedFirstTime = false;
        r.MapTutorialPassed = true;
        r.ShopBeOpenedFirstTime = false;
        // The keys 2 and 10 sort differently as numbers and as text, where "10" comes before "2".
        r.PassedLevels = {{0, 10}, {2, 7}, {10, 1}};
        r.CompletedLocations = {1, 0};
        r.PurchasedLocations = {3};
        r.WasLevelsShift = true;
        r.PlayedSigmaCongrats = {3};
        // A new record has both of these true, so false is the value that shows they were really
        // read back.
        r.TrackMapTutorial = false;
        r.isNewPlayer = false;
        r.MapTutorialStepsTracked = {2, 1};
        r.TrackedLevelsOfFirstLocation_Win = {1};
        r.TrackedLevelsOfFirstLocation_Fail = {2};
        r.TrackedLevelsOfFirstLocation_TrackedLvlCPs = {{1, {3, 1, 2}}};
        // 37.5 and 12.5 are exact in binary, so they can be compared as text without rounding.
        r.IslandsProgression = {{5, 2, 37.5f, 12.5f}, {4, 0, 0, 25}};
        r.ActiveIslandIndex = 1;
        r.PassiveIncomeStartTime = engine::Date::FromUnixSeconds(1'767'000'000);
        r.PassiveIncomeButtonTimer = {639'000'000'000'000'000, 7};
        r.LastFetchedNetworkTime = engine::Date::FromUnixSeconds(1'767'000'100);
        r.CollectedPassiveIncome = true;
        r.IslandsLoopNumber = 1;
        r.MetaTutorialPassed = r.PassiveIncomeTutorialPassed = true;
        r.CollectedMetaOnLevels = {{4, {1}}};
        r.TrackedIslands = {0, 1};
        r.OpenedFromPush = true;
        r.CompletedIslands = {"Sunny Shoal", "Pebble Key"};
        r.LaboratoryTutorialPassed = r.OpenedMetaFirstTime = r.CanShowMeta = r.OverrideABGroup = true;
        r.MergeNotificationsState = {{"GreenRope", "BlueRope"}};
        r.LevelsLoopIteration = 2;
    }

    // Reset drops the record in memory without saving it. Tests rely on that: they put a file in
    // place first, and a save here would overwrite it before Init reads it.
    void ReloadProfile() {
        PlayerProfile::Reset();
        PlayerProfile::Init();
    }

    /// A profile file holding `members` and nothing else.
    static std::string FileWith(const json& members) {
        // Wrap puts the 16-byte header in front, with a checksum that fits, so a file made here is
        // judged by its members alone. The value need not be an object: one test passes a list to
        // see it refused.
        std::vector<uint8_t> body = json::to_cbor(members);
        return data::ProfileFile::Wrap(std::string(body.begin(), body.end()));
    }
};

TEST_F(Profile, AFirstStartHasTheNewRecordAtTheCurrentVersion) {
    PlayerProfile::Init();
    EXPECT_EQ(PlayerProfile::Record().Version, 6);
    // Before any file exists the previous version is 0; the check after the restart sees 1.
    EXPECT_EQ(PlayerProfile::PrevAppVersion(), 0);
    EXPECT_FALSE(PlayerProfile::WasLevelsShift());
    EXPECT_TRUE(PlayerProfile::TrackMapTutorial());
    EXPECT_TRUE(PlayerProfile::IsNewPlayer());
    EXPECT_EQ(PlayerProfile::LastTrackedLevelStart(), -1);
    EXPECT_TRUE(TakeWarnings().empty());
    EXPECT_FALSE(std::filesystem::exists(ProfileFile())) << "nothing is written before a save";

    Restart();  // closing the window saves
    PlayerProfile::Init();
    EXPECT_EQ(PlayerProfile::PrevAppVersion(), 1) << "a saved 0 reads back as 1";
    // This depends on whether the file has a PurchasedLocations member at all, empty or not. The
    // version 5 file in a later test lacks it and gives true.
    EXPECT_FALSE(PlayerProfile::AlphabetVersion()) << "an empty PurchasedLocations is still written";
}

TEST_F(Profile, AFullRecordRoundTripsMemberForMember) {
    FillRecord();
    // The whole record is compared as one text, so a new member is covered once FillRecord sets it
    // and RecordJson prints it.
    std::string written = PlayerProfile::RecordJson();
    PlayerProfile::SaveData(true);
    ReloadProfile();
    EXPECT_EQ(PlayerProfile::RecordJson(), written);
    EXPECT_EQ(PlayerProfile::UnlockedHandIds().Values(),
              (std::vector<std::string>{"LightHand", "GreenRope", "FireHand"}))
        << "sets keep their order";
    EXPECT_EQ(PlayerProfile::UnlockedAdditionalLeftHands().Count(), 2u) << "pairs with one key stay apart";
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(Profile, AnOlderFileTakesTheDefaultsOfWhatItLacks) {
    // Version 5 is one below the current 6, which makes loading an upgrade. The last member is
    // unknown to the record and has to be passed over without a warning.
    WriteFile(ProfileFile(), FileWith({{"Version", 5},
                                       {"WasLevelsShift", true},
                                       {"SoftCurrency", 120},
                                       {"MetaEnabled", true},
                                       {"UnlockedHandsIds", {"GreenRope", "LightHand"}},
                                       {"SomeMemberOfTheFuture", {1, 2, 3}}}));
    PlayerProfile::Init();
    EXPECT_TRUE(TakeWarnings().empty());
    EXPECT_EQ(PlayerProfile::Record().Version, 6);
    // The file has no PrevVersion, so the version it was written with, 5, becomes the previous
    // one.
    EXPECT_EQ(PlayerProfile::PrevAppVersion(), 5);
    EXPECT_FALSE(PlayerProfile::WasLevelsShift()) << "an upgrade runs the level migration again";
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 120);
    EXPECT_TRUE(PlayerProfile::IsContainHandUnlocked("LightHand"));
    EXPECT_FALSE(PlayerProfile::MetaEnabled()) << "the meta switch is latched afresh each run";
    EXPECT_TRUE(PlayerProfile::AlphabetVersion());
    EXPECT_TRUE(PlayerProfile::PurchasedLocations().Empty());
    EXPECT_FALSE(PlayerProfile::TrackMapTutorial()) << "unlike a new record";
    EXPECT_FALSE(PlayerProfile::IsNewPlayer());
    EXPECT_EQ(PlayerProfile::LastTrackedLevelStart(), -1);
    EXPECT_TRUE(PlayerProfile::MapBeOpenedFirstTime());

    // With no upgrade to do, PrevVersion stays at 3 and does not become 6, and WasLevelsShift
    // stays true where the upgrade above cleared it.
    WriteFile(ProfileFile(), FileWith({{"Version", 6}, {"PrevVersion", 3}, {"WasLevelsShift", true}}));
    ReloadProfile();
    EXPECT_EQ(PlayerProfile::PrevAppVersion(), 3) << "a current file keeps its history";
    EXPECT_TRUE(PlayerProfile::WasLevelsShift());
}

TEST_F(Profile, TheSwitchesApplyBeforeTheFirstScene) {
    WriteFile(ProfileFile(), FileWith({{"Version", 6}, {"VibroDisabled", true}, {"SoundDisabled", true}}));
    PlayerProfile::Init();
    // No setter and no frame has run since Init, so loading alone must have applied both switches.
    EXPECT_TRUE(foundation::HapticFeedback::Disabled());
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    PlayerProfile::SetSoundDisabled(false);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
}

// Every file operation of a save fails in turn, or the process dies at it: the file on disk is always the old
// record or the new one, whole, and a failure says so once.
TEST_F(Profile, EveryFailingOrDyingStepOfASaveLeavesOneWholeRecord) {
    PlayerProfile::Init();
    // 100 coins mark the old record and 200 the new one, so the coin count alone tells which of
    // them the file holds.
    PlayerProfile::SetSoftCurrency(100);
    PlayerProfile::SaveData(true);
    std::string old = ReadFile(ProfileFile());

    // This run fails nothing and only learns how many operations a save takes, so the loops below
    // follow the save if its steps change.
    testing_support::FailingFileSystem counting;
    platform::FileSystem::SetCurrent(&counting);
    PlayerProfile::SaveData(true);
    int steps = counting.Operations();
    // With a count near zero the loops would pass while testing next to nothing.
    ASSERT_GE(steps, 6);

    // Takes the test's file system out of use, then decodes what is on disk. Decode throws on a
    // damaged record, which fails the test, so a whole file gives 100 or 200. The reload in the
    // second loop needs the real file system back as well.
    auto wholeRecord = [&](int step) {
        platform::FileSystem::SetCurrent(nullptr);
        int64_t coins = data::ProfileFile::Decode(ReadFile(ProfileFile())).SoftCurrency;
        EXPECT_TRUE(coins == 100 || coins == 200) << "step " << step << ": " << coins;
        return coins;
    };

    for (int step = 1; step <= steps; ++step) {
        // Each round starts from the old file; a 200 left by an earlier round would hide what this
        // one did.
        WriteFile(ProfileFile(), old);
        PlayerProfile::SetSoftCurrency(200);
        testing_support::FailingFileSystem failing(step);
        // failing lives for this round only, and wholeRecord uninstalls it before it goes out of
        // scope.
        platform::FileSystem::SetCurrent(&failing);
        // Throws away earlier lines, so that logged holds those of this save alone.
        TakeWarnings();
        PlayerProfile::SaveData(true);
        int64_t coins = wholeRecord(step);
        std::vector<std::string> logged = TakeWarnings();
        // The last step may fail after the new record has taken the old one's place, so either
        // amount passes there. A failure at an earlier step must leave the 100.
        if (step < steps) {
            EXPECT_EQ(coins, 100) << "step " << step;
            ASSERT_EQ(logged.size(), 1u) << "step " << step;
            // rfind from position 0 can match only at the start, so 0 means that the line begins
            // with this text.
            EXPECT_EQ(logged[0].rfind("PlayerProfile:: Failed to save player data: ", 0), 0u) << logged[0];
        }
        PlayerProfile::SetSoftCurrency(100);
    }

    // Dying at a step: nothing after it happens, not even the clean-up.
    struct Death {};
    // Death does not derive from std::exception, so a handler for that type inside the save cannot
    // swallow it. Each step from 1 to steps has to throw, so the operations counted here must keep
    // up with those a save performs.
    struct DyingFileSystem final : platform::FileSystem {
        platform::PosixFileSystem real;
        int left;
        explicit DyingFileSystem(int at) : left(at) {}
        // With at = 3, two operations go through and the third throws before it touches the disk.
        void Step() {
            if (--left == 0) throw Death{};
        }
        // The comma operator runs Step first, so when it throws the real operation does not
        // happen.
        bool MakeFolders(const std::filesystem::path& f) override { return Step(), real.MakeFolders(f); }
        Handle Create(const std::filesystem::path& f) override { return Step(), real.Create(f); }
        bool Write(Handle h, std::string_view b) override {
            // left is still 1 because Step has not yet counted this call. Of 300 bytes, 100 reach
            // the file, and then Step throws.
            if (left == 1) real.Write(h, b.substr(0, b.size() / 3));  // dies half-way through the write
            return Step(), real.Write(h, b);
        }
        bool Sync(Handle h) override { return Step(), real.Sync(h); }
        bool Close(Handle h) override { return Step(), real.Close(h); }
        bool Rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
            return Step(), real.Rename(a, b);
        }
        bool SyncFolder(const std::filesystem::path& f) override { return Step(), real.SyncFolder(f); }
        // These three pass straight through without counting as steps.
        bool Remove(const std::filesystem::path& f) override { return real.Remove(f); }
        std::optional<std::string> Read(const std::filesystem::path& f) override { return real.Read(f); }
        bool Exists(const std::filesystem::path& f) override { return real.Exists(f); }
    };
    for (int step = 1; step <= steps; ++step) {
        WriteFile(ProfileFile(), old);
        PlayerProfile::SetSoftCurrency(200);
        DyingFileSystem dying(step);
        platform::FileSystem::SetCurrent(&dying);
        EXPECT_THROW(PlayerProfile::SaveData(true), Death) << "step " << step;
        // The returned amount is not needed: a death may fall before or after the new record is in
        // place, and wholeRecord has checked that it is one of the two.
        wholeRecord(step);
        ReloadProfile();
        EXPECT_TRUE(TakeWarnings().empty()) << "a left-over temporary file is no concern; step " << step;
        PlayerProfile::SetSoftCurrency(100);
    }
}

TEST_F(Profile, AFolderThatCannotBeMadeIsAFailedSave) {
    PlayerProfile::Init();
    // A plain file under the folder's name makes creating the folder fail whatever rights the
    // process has, where a permission change would not stop root. It can be put there because no
    // save has made the folder yet.
    WriteFile(folder / "Data", "a file where the profile folder should be");
    PlayerProfile::SaveData(true);
    std::vector<std::string> logged = TakeWarnings();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("PlayerProfile:: Failed to save player data: ", 0), 0u);
}

TEST_F(Profile, UnforcedSavesReachTheFileAtMostOnceAFrame) {
    PlayerProfile::Init();
    testing_support::FailingFileSystem counting;
    platform::FileSystem::SetCurrent(&counting);
    PlayerProfile::SaveData(true);
    // One forced save gives the number of operations to divide by, which turns later counts into
    // whole saves.
    const int perSave = counting.Operations();

    auto savesDuring = [&](auto&& action) {
        int before = counting.Operations();
        action();
        return (counting.Operations() - before) / perSave;
    };
    // Starts a new frame, so that the forced save above cannot affect whether an unforced one is
    // still allowed.
    app->RunFrame(0.016f);
    // Both events ask for a save in the same frame; the first one writes and the second is
    // dropped.
    EXPECT_EQ(savesDuring([] {
                  engine::Application::SetFocus(false);
                  engine::Application::SetPaused(true);
              }),
              1)
        << "focus loss and pause in one frame";
    EXPECT_EQ(savesDuring([] { PlayerProfile::SaveData(true); }), 1) << "a forced save always writes";
    app->RunFrame(0.016f);
    // The unforced save is the first in its frame and writes, and the forced one writes
    // regardless, which makes 2.
    EXPECT_EQ(savesDuring([] {
                  PlayerProfile::SaveData(false);
                  PlayerProfile::SaveData(true);
              }),
              2);
    app->RunFrame(0.016f);
    EXPECT_EQ(savesDuring([] {
                  engine::Application::SetFocus(true);
                  engine::Application::SetPaused(false);
              }),
              0)
        << "gaining focus and resuming save nothing";
}

TEST_F(Profile, SavesBeforeTheProfileIsLoadedAreDropped) {
    // Init has not run, so there is no loaded record. Writing one now would put defaults over
    // whatever the player's file holds.
    PlayerProfile::SaveData(true);
    EXPECT_FALSE(std::filesystem::exists(ProfileFile()));
}

// A profile that cannot be read: one warning, a playable new record, and the bad file kept where the next save
// cannot reach it. Never a crash, a hang or a huge allocation.
TEST_F(Profile, AnUnreadableFileGivesOneWarningANewRecordAndIsKept) {
    PlayerProfile::Init();
    PlayerProfile::SetSoftCurrency(777);
    PlayerProfile::UnlockedHandIds().Add("GreenRope");
    PlayerProfile::SaveData(true);
    const std::string good = ReadFile(ProfileFile());

    // Each of the 100,000 repeated bytes opens one more level of nesting, so a decoder that calls
    // itself for each level without a limit would run out of stack.
    std::string deep = "\xa1\x61X" + std::string(100'000, '\x81') + std::string(1, '\0');
    std::string flipped = good;
    // Changes one bit in the middle and leaves the header as it was, so the stored checksum no
    // longer fits.
    flipped[good.size() / 2] ^= 0x10;
    // Cutting off the 16-byte header leaves the body. Wrap gives it a new header in the table
    // below, so the decoder itself has to notice the damage.
    std::string miscounted = good.substr(16);
    miscounted[1] ^= 0x01;  // the member count, under a checksum that fits
    // Announces far more text than the bytes that follow; a decoder that reserves memory before
    // checking would ask for all of it.
    std::string hugeText = "\xa1\x61X\x7b" + std::string("\xff\xff\xff\xff\xff\xff\xff\xf0", 8);
    // The length 8 is passed because the literal contains zero bytes, and without it the string
    // would stop at the first of them.
    std::string hugeList = "\xa1\x61X\x9b" + std::string("\x00\x00\x00\x10\x00\x00\x00\x00", 8);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Rows made with Wrap or FileWith carry a checksum that fits and test the decoding; the others
    // should be refused before that. In the row for numbers out of range, 18446744073709551615 is
    // the largest unsigned 64-bit value, while the signed 64-bit amount ends at
    // 9223372036854775807.
    std::vector<Case> cases = {
        {"empty", ""},
        {"foreign text", "{\"SoftCurrency\": 5}"},
        {"foreign image", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, 'x')},
        {"header only", good.substr(0, 16)},
        {"cut short", good.substr(0, good.size() - 7)},
        {"a bit flipped", flipped},
        {"a miscounted map under a fitting checksum", data::ProfileFile::Wrap(miscounted)},
        {"a newer format",
         [&] {
             // The body stays untouched, so the refusal can come from the header alone.
             std::string bytes = good;
             bytes[4] = 9;
             return bytes;
         }()},
        {"deeply nested", data::ProfileFile::Wrap(deep)},
        {"a text longer than the file", data::ProfileFile::Wrap(hugeText)},
        {"a list longer than the file", data::ProfileFile::Wrap(hugeList)},
        {"a list at the top", FileWith(json::array({1, 2}))},
        {"a member of the wrong type", FileWith({{"SoftCurrency", "lots"}})},
        {"a set of the wrong type", FileWith({{"UnlockedHandsIds", {{"a", 1}}}})},
        {"a whole number out of range", FileWith({{"SoftCurrency", 18446744073709551615ull}})},
        {"a number that is not finite", FileWith({{"IslandsProgression", {{{"buildProgress", NAN}}}}})},
        {"a bad map key", FileWith({{"PassedLevels", {{"one", 1}}}})},
        {"an unknown enumeration name", FileWith({{"UnlockedAdditionLeftHands", {{{"Value", "Huge"}}}}})},
        {"too large", std::string(data::ProfileFile::kMaxBytes + 1, 'L')},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Empties the profile folder for each case. A file set aside by the case before would hold
        // the .unreadable name, and this one would be kept under another.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(PlayerProfile::DirPath()))
            std::filesystem::remove(entry.path(), ignored);
        WriteFile(ProfileFile(), bad.bytes);
        TakeWarnings();
        ReloadProfile();
        std::vector<std::string> logged = TakeWarnings();
        // An ASSERT, because the next lines index logged[0] and an empty list must end the test
        // here.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_EQ(logged[0].rfind("PlayerProfile:: Failed to load player data (", 0), 0u) << logged[0];
        EXPECT_TRUE(logged[0].ends_with("). Using new instance")) << logged[0];
        // Memory held 777 in the first round and 5 in later ones, so 0 shows that the old record
        // was replaced and not kept.
        EXPECT_EQ(PlayerProfile::SoftCurrency(), 0);
        EXPECT_EQ(PlayerProfile::Record().Version, 6);
        EXPECT_EQ(ReadFile(ProfileFile().string() + ".unreadable"), bad.bytes) << "the bad file is kept";

        PlayerProfile::SetSoftCurrency(5);
        PlayerProfile::SaveData(true);
        EXPECT_EQ(ReadFile(ProfileFile().string() + ".unreadable"), bad.bytes) << "and a save leaves it alone";
    }
}

// Every cut of a real file, and every byte of its body changed under a checksum that fits: each either reads
// as a record or gives the one warning.
TEST_F(Profile, EveryCutAndEveryForgedByteIsReadOrRefusedCleanly) {
    PlayerProfile::Init();
    // A text set, a map and a list of structures with floats give the forged bytes different kinds
    // of data to hit.
    PlayerProfile::UnlockedHandIds().Add("GreenRope");
    PlayerProfile::PassedLevels()[0] = 3;
    PlayerProfile::IslandsProgression().push_back({5, 1, 20, 20});
    PlayerProfile::SaveData(true);
    const std::string good = ReadFile(ProfileFile());
    const std::string body = good.substr(16);

    int refused = 0, read = 0;
    // Counts what Decode does with the bytes. Other exceptions, such as std::bad_alloc from a huge
    // length, are not caught here and fail the test.
    auto attempt = [&](const std::string& bytes) {
        try {
            data::ProfileFile::Decode(bytes);
            ++read;
        } catch (const data::RecordFormatError&) {
            ++refused;
        } catch (const std::runtime_error&) {
            ++refused;  // a map key that is no number
        }
    };
    // Tries lengths from 0 to one byte short of the file. The whole file is left out, so refused
    // has to equal its size exactly.
    for (size_t length = 0; length < good.size(); ++length) attempt(good.substr(0, length));
    EXPECT_EQ(refused, static_cast<int>(good.size())) << "no cut of a file reads";
    for (size_t at = 0; at < body.size(); ++at) {
        // In CBOR the top three bits of an item's first byte give its type. There 0x20 and 0xff
        // turn an item into another type, while 0x01 alters a value or a length.
        for (uint8_t mask : {0x01, 0x20, 0xff}) {
            std::string forged = body;
            forged[at] = static_cast<char>(forged[at] ^ mask);
            attempt(data::ProfileFile::Wrap(forged));
        }
    }
    // refused still includes the cuts, so a larger number means that at least one forged body was
    // refused too.
    EXPECT_GT(refused, static_cast<int>(good.size()));
    EXPECT_GT(read, 0) << "changed values that still fit are read";
}

TEST_F(Profile, ASecondUnreadableFileKeepsTheFirst) {
    WriteFile(ProfileFile(), "first");
    PlayerProfile::Init();
    // The first file was moved away by Init and holds the .unreadable name, so this one has to be
    // kept under the next name, with -2.
    WriteFile(ProfileFile(), "second");
    ReloadProfile();
    EXPECT_EQ(ReadFile(ProfileFile().string() + ".unreadable"), "first");
    EXPECT_EQ(ReadFile(ProfileFile().string() + ".unreadable-2"), "second");
}

TEST_F(Profile, AnUnreadableFileThatCannotBeMovedIsNeverOverwritten) {
    WriteFile(ProfileFile(), "not a profile");
    testing_support::FailingFileSystem failing(1);  // the rename that sets it aside
    platform::FileSystem::SetCurrent(&failing);
    PlayerProfile::Init();
    // With working files again a save could succeed, so the refusal must come from the profile
    // remembering that the bad file is still in place.
    platform::FileSystem::SetCurrent(nullptr);
    PlayerProfile::SaveData(true);
    EXPECT_EQ(ReadFile(ProfileFile()), "not a profile");
    EXPECT_GE(TakeWarnings().size(), 3u) << "the load, the failed move and the refused save";
}

TEST_F(Profile, DebugCopiesSaveAndLoadByNameAndABadCopyKeepsTheLiveRecord) {
    PlayerProfile::Init();
    const std::string copy = PlayerProfile::DebugCopyName();
    EXPECT_EQ(copy, "PlayerData_" + std::string(LONGARM_VERSION) + ".dat");
    PlayerProfile::SetSoftCurrency(40);
    PlayerProfile::SaveWithName(copy);
    // The copy holds 40 and the live record 90, so the amount shows which of the two is in use
    // after each load.
    PlayerProfile::SetSoftCurrency(90);

    PlayerProfile::LoadSpecific("NoSuchCopy.dat");
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 90) << "a missing copy changes nothing";
    PlayerProfile::LoadSpecific(copy);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 40);

    PlayerProfile::SetSoftCurrency(90);
    WriteFile(PlayerProfile::DirPath() / copy, "broken");
    PlayerProfile::LoadSpecific(copy);
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 90);
    // Counts the warnings of the whole test so far: the missing copy and the broken one together
    // give a single line.
    EXPECT_EQ(TakeWarnings().size(), 1u);

    // None of these is a plain file name. Saving and loading must each refuse it with a warning,
    // hence 2 a round.
    for (const char* name : {"../PlayerData.dat", "", "..", "a/b"}) {
        PlayerProfile::SaveWithName(name);
        PlayerProfile::LoadSpecific(name);
        EXPECT_EQ(TakeWarnings().size(), 2u) << name;
    }
    // The profile folder lies inside folder, so "../PlayerData.dat" would have ended up here.
    EXPECT_FALSE(std::filesystem::exists(folder / "PlayerData.dat"));
}

TEST_F(Profile, CurrencySettersClampAndAnnounceEverySet) {
    PlayerProfile::Init();
    std::vector<std::string> heard;
    data::Hub::Profile::SoftCurrencyChanged.Listen(this,
                                                   [&](int64_t v) { heard.push_back("coins " + std::to_string(v)); });
    data::Hub::Profile::SoftCurrencyDelta.Listen(this,
                                                 [&](int64_t v) { heard.push_back("delta " + std::to_string(v)); });
    data::Hub::Profile::MetaCurrencyChanged.Listen(this,
                                                   [&](int64_t v) { heard.push_back("meta " + std::to_string(v)); });
    // From 0, setting 100 announces a delta of 100. Setting -5 is clamped to 0 first, so the delta
    // is -100 and not -105. Setting 0 again changes nothing but is still announced, with a delta
    // of 0.
    PlayerProfile::SetSoftCurrency(100);
    PlayerProfile::SetSoftCurrency(-5);
    PlayerProfile::SetSoftCurrency(0);
    PlayerProfile::SetMetaCurrency(-1);
    EXPECT_EQ(heard, (std::vector<std::string>{"coins 100", "delta 100", "coins 0", "delta -100", "coins 0", "delta 0",
                                               "meta 0"}));
    // The first two setters keep -1 while the visual level index is clamped to 0, so clamping is
    // not a rule for all setters.
    PlayerProfile::SetLevelsLoopIteration(-1);
    PlayerProfile::SetActiveIslandIndex(-1);
    PlayerProfile::SetVisualLevelIndex(-1);
    EXPECT_EQ(PlayerProfile::LevelsLoopIteration(), -1);
    EXPECT_EQ(PlayerProfile::ActiveIslandIndex(), -1);
    EXPECT_EQ(PlayerProfile::VisualLevelIndex(), 0);
}

TEST_F(Profile, SelectingAHandDropsItsNewMarkBeforeTellingAnyone) {
    PlayerProfile::Init();
    PlayerProfile::NewHandsIds().Add("FireHand");
    // Starts as true, so the check after the call also fails if the handler never runs.
    bool stillNew = true;
    // Looks at the profile from inside the event: the new mark must be gone and the selection
    // already stored by then.
    data::Hub::Profile::LeftHandChanged.Listen(this, [&](const std::string& id) {
        stillNew = PlayerProfile::NewHandsIds().Contains(id);
        EXPECT_EQ(PlayerProfile::SelectedLeftHandId(), id);
    });
    PlayerProfile::SetSelectedLeftHandId("FireHand");
    EXPECT_FALSE(stillNew);
    // With no pair stored for the hand the answer is Default. Adding one on the left changes the
    // left answer and leaves the right one alone.
    EXPECT_EQ(PlayerProfile::GetLeftRirirHandTypeByHandId("FireHand"), data::RirirHandType::Default);
    PlayerProfile::UnlockedAdditionalLeftHands().Add("FireHand", data::RirirHandType::Additional);
    EXPECT_EQ(PlayerProfile::GetLeftRirirHandTypeByHandId("FireHand"), data::RirirHandType::Additional);
    EXPECT_EQ(PlayerProfile::GetRightRirirHandTypeByHandId("FireHand"), data::RirirHandType::Default);
}

}  // namespace
