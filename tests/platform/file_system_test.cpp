#include <gtest/gtest.h>

#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/preferences.h"
#include "support/failing_files.h"

#include <cstdlib>

namespace {

class Files : public ::testing::Test {
protected:
    Files() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-files-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        platform::DataFolder::Set(folder);
        platform::Preferences::Reset();
    }
    ~Files() override {
        platform::FileSystem::SetCurrent(nullptr);
        platform::Preferences::Reset();
        std::filesystem::remove_all(folder);
    }
    std::string Read(const std::filesystem::path& file) {
        return platform::PosixFileSystem().Read(file).value_or("<none>");
    }
    std::filesystem::path folder;
};

TEST_F(Files, EveryFailedStepLeavesTheOldFileWhole) {
    std::filesystem::path file = folder / "save" / "record.dat";
    ASSERT_TRUE(platform::ReplaceFile(file, "old contents"));
    testing_support::FailingFileSystem counting;
    ASSERT_TRUE(platform::ReplaceFile(file, "new", counting));
    int steps = counting.Operations();
    EXPECT_GE(steps, 6);
    for (int failAt = 1; failAt <= steps; ++failAt) {
        ASSERT_TRUE(platform::ReplaceFile(file, "old contents"));
        testing_support::FailingFileSystem failing(failAt);
        bool saved = platform::ReplaceFile(file, "the new contents", failing);
        std::string now = Read(file);
        EXPECT_TRUE(now == "old contents" || now == "the new contents") << "step " << failAt << ": " << now;
        if (!saved && failAt < steps) {
            EXPECT_EQ(now, "old contents") << "step " << failAt;
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "save" / "record.dat.tmp")) << "step " << failAt;
    }
}

TEST_F(Files, AFolderThatCannotBeMadeFailsTheSave) {
    ASSERT_TRUE(platform::ReplaceFile(folder / "blocker", "a file where a folder should go"));
    EXPECT_FALSE(platform::ReplaceFile(folder / "blocker" / "inside.dat", "x"));
}

TEST_F(Files, PreferencesKeepTheirTypesAndSurviveAnUnreadableFile) {
    platform::PreferenceStore& prefs = platform::Preferences::Game();
    prefs.SetInt("ProducedCoinsAmount", 120);
    prefs.SetFloat("sessionNumber", 3.0);
    prefs.SetString("savedVersion", "0.1.0");
    prefs.SetBool("muted", true);
    ASSERT_TRUE(prefs.Save());
    platform::Preferences::Reset();
    platform::PreferenceStore& again = platform::Preferences::Game();
    EXPECT_EQ(again.GetInt("ProducedCoinsAmount"), 120);
    EXPECT_EQ(again.GetFloat("sessionNumber"), 3.0);
    EXPECT_EQ(again.GetString("savedVersion"), "0.1.0");
    EXPECT_TRUE(again.GetBool("muted"));
    EXPECT_EQ(again.GetInt("sessionNumber", 7), 7) << "a key of another type reads as the fallback";

    platform::ReplaceFile(again.File(), "{ not json");
    platform::Preferences::Reset();
    EXPECT_EQ(platform::Preferences::Game().GetInt("ProducedCoinsAmount", -1), -1);
    EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.unreadable"));
}

}  // namespace
