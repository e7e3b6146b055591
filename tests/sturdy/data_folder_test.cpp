/*
 * Makes real disk writes fail, by a full or a read-only file system, and checks how the profile,
 * the preferences, the consent data and the event log cope. SmallDisk mounts a tmpfs, and the
 * fixture points the data folder at it before the app starts. The test saves once as a baseline,
 * saves again during the trouble, plays on for a while, and finally ends the trouble and saves
 * once more. Files takes a snapshot of names and bytes, which is how the test proves that the last
 * good saves stay untouched.
 */
#include <gtest/gtest.h>

#include "data/player_profile.h"
#include "data/profile_file.h"
#include "engine/app.h"
#include "engine/core/log.h"
#include "foundation/saving_system.h"
#include "platform/data_folder.h"
#include "platform/event_log.h"
#include "platform/file_system.h"
#include "platform/preferences.h"
#include "publisher_sdk/cmp.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using data::PlayerProfile;
using publisher_sdk::CMP;
using ConsentSaver = foundation::SavingSystem<publisher_sdk::TCData>;

/// A data folder on a small file system of its own, which the test fills up or makes read-only: the real kernel
/// refusing the writes. Mounting needs root; elsewhere the tests skip.
class SmallDisk {
public:
    SmallDisk() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-disk-XXXXXX").string();
        // mkdtemp fills in the X characters in place. If it fails, the path stays empty and the
        // disk counts as not mounted, so the test is skipped.
        if (!mkdtemp(pattern.data())) return;
        _path = pattern;
        _mounted = ::geteuid() == 0 && ::mount("tmpfs", _path.c_str(), "tmpfs", 0, "size=256k,mode=0755") == 0;
    }
    ~SmallDisk() {
        // Unmounting comes first, since a read-only mount would refuse the removal below.
        // MNT_DETACH lets it succeed even if a file on the disk is still open.
        if (_mounted) ::umount2(_path.c_str(), MNT_DETACH);
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    bool Mounted() const { return _mounted; }
    const std::filesystem::path& Path() const { return _path; }

    /// Takes every free byte.
    void Fill() {
        int fd = ::open((_path / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // A whole block may no longer fit where a few bytes still do, so single bytes take up the
        // rest.
        while (::write(fd, block.data(), 1) > 0) {
        }
        // Confirms that the loops ended because the disk was full and not through some other write
        // error.
        ASSERT_EQ(errno, ENOSPC);
        ::close(fd);
    }
    void Free() { std::filesystem::remove(_path / "filler"); }
    void SetReadOnly(bool readOnly) {
        // A remount changes the flags of the existing mount and keeps its files. The kernel
        // refuses to go read-only while a file is open for writing, so a store that left one open
        // would show up here.
        unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        ASSERT_EQ(::mount("tmpfs", _path.c_str(), "tmpfs", flags, "size=256k"), 0) << std::strerror(errno);
    }

private:
    std::filesystem::path _path;
    bool _mounted = false;
};

enum class Trouble { Full, ReadOnly };

class DataFolderInTrouble : public testing::TestWithParam<Trouble> {
protected:
    DataFolderInTrouble() {
        // The folder is set before the preferences are reset and the app is made, so both start on
        // the small disk. The destructor undoes this in reverse, with the app going first.
        platform::DataFolder::Set(disk.Path());
        platform::Preferences::Reset();
        engine::Log::AddSink(this, &Capture);
        engine::Log::SetConsole(false);
        app = std::make_unique<engine::App>(engine::AppOptions{1, &clock});
    }
    ~DataFolderInTrouble() override {
        app.reset();
        engine::Log::RemoveSink(this, &Capture);
        engine::Log::SetConsole(true);
        platform::Preferences::Reset();
        platform::DataFolder::Reset();
    }

    void SetUp() override {
        if (!disk.Mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    }

    void Begin() {
        if (GetParam() == Trouble::Full)
            disk.Fill();
        else
            disk.SetReadOnly(true);
    }
    void End() {
        if (GetParam() == Trouble::Full)
            disk.Free();
        else
            disk.SetReadOnly(false);
    }

    /// Every file in the folder, by path below it, with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        // The filler is the test's own file and is left out. An unreadable file gets a marker as
        // its content, so it differs from the good snapshot instead of going missing.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(disk.Path()))
            if (entry.is_regular_file() && entry.path().filename() != "filler")
                files[std::filesystem::relative(entry.path(), disk.Path()).string()] =
                    platform::PosixFileSystem().Read(entry.path()).value_or("<unreadable>");
        return files;
    }

    /// One change to each of the four stores, each written at once.
    void ChangeAndSave(int64_t coins) {
        // The order matters: the test expects the warnings as profile, preferences, consent, event
        // log. The profile's save result is not kept here, so its failure shows only in the log.
        PlayerProfile::SetSoftCurrency(coins);
        PlayerProfile::SaveData(true);
        platform::Preferences::Game().SetInt("coins", coins);
        saved.preferences = platform::Preferences::Game().Save();
        CMP::Data().listenerId = static_cast<int32_t>(coins);
        saved.consent = ConsentSaver::SaveJsonData(CMP::Data());
        platform::EventLog::Append({"analytics", "coins", {{"params", {{"coins", coins}}}}});
        saved.events = platform::EventLog::Flush();
    }

    // Hands over the list and leaves it empty, so each check counts only what was logged since the
    // last one.
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings, {}); }

    // Declared first and so destroyed last, after the app that writes to it.
    SmallDisk disk;
    engine::ManualClock clock;
    std::unique_ptr<engine::App> app;
    std::vector<std::string> warnings;
    struct {
        bool preferences = false, consent = false, events = false;
    } saved;

private:
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) static_cast<DataFolderInTrouble*>(user)->warnings.emplace_back(text);
    }
};

TEST_P(DataFolderInTrouble, EachStoreWarnsKeepsItsLastGoodSaveAndWritesAgainLater) {
    PlayerProfile::Init();
    ChangeAndSave(100);
    ASSERT_TRUE(saved.preferences && saved.consent && saved.events);
    std::map<std::string, std::string> good = Files();
    ASSERT_EQ(good.size(), 4u);
    ASSERT_TRUE(TakeWarnings().empty());

    Begin();
    ChangeAndSave(200);
    EXPECT_FALSE(saved.preferences || saved.consent || saved.events);
    std::vector<std::string> logged = TakeWarnings();
    ASSERT_EQ(logged.size(), 4u) << "one warning from each store";
    EXPECT_NE(logged[0].find("Failed to save player data"), std::string::npos) << logged[0];
    EXPECT_NE(logged[1].find("preferences.json"), std::string::npos) << logged[1];
    EXPECT_NE(logged[2].find(ConsentSaver::FileName()), std::string::npos) << logged[2];
    EXPECT_NE(logged[3].find(platform::EventLog::kFileName), std::string::npos) << logged[3];

    // The game plays on with what it holds; the files are the last good ones, with nothing left beside them.
    EXPECT_EQ(PlayerProfile::SoftCurrency(), 200);
    EXPECT_EQ(platform::Preferences::Game().GetInt("coins"), 200);
    EXPECT_EQ(Files(), good);

    // The log does not fill up while the trouble lasts: a few minutes of play with events.
    for (int second = 0; second < 300; ++second) {
        // One event every five seconds, 60 over the 300 seconds, so the event log has something
        // unsaved all along.
        if (second % 5 == 0) platform::EventLog::Append({"analytics", "tick", {}});
        for (int frame = 0; frame < 60; ++frame) {
            // One sixtieth of a second in nanoseconds. The clock is manual, so five minutes of
            // play pass without waiting for them.
            clock.Advance(16'666'667);
            app->RunFrame(1.0f / 60.0f);
        }
    }
    EXPECT_TRUE(TakeWarnings().empty());
    EXPECT_EQ(Files(), good);

    // Saving again while it lasts: the profile says so each time; the others have said it once.
    ChangeAndSave(250);
    logged = TakeWarnings();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("Failed to save player data"), std::string::npos) << logged[0];

    End();
    ChangeAndSave(300);
    EXPECT_TRUE(saved.preferences && saved.consent && saved.events);
    // Read back from the files, since the values in memory would be 300 even if nothing had been
    // written.
    EXPECT_EQ(data::ProfileFile::Decode(Files()["Data/PlayerData.dat"]).SoftCurrency, 300);
    EXPECT_EQ(ConsentSaver::LoadJsonData().listenerId, 300);
    EXPECT_NE(Files()[platform::EventLog::kFileName].find("tick"), std::string::npos)
        << "what was logged during the trouble is kept";
}

INSTANTIATE_TEST_SUITE_P(, DataFolderInTrouble, testing::Values(Trouble::Full, Trouble::ReadOnly),
                         [](const testing::TestParamInfo<Trouble>& info) {
                             return info.param == Trouble::Full ? "Full" : "ReadOnly";
                         });

}  // namespace
