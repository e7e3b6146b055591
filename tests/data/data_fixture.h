/*
 * Gives data tests a running App whose files live in a fresh temporary folder. The constructor
 * makes the folder, points the platform's data folder at it and hooks the log, all before the App
 * exists. The destructor ends the App while the folder and the hook are still in place, so what it
 * saves or logs on the way out lands where the test put it. Between the two, a test writes and
 * reads files there, restarts the App to see what survives, and takes the captured warnings to
 * check them. The type registration is a free function that the fixture does not call.
 */
#pragma once

#include <gtest/gtest.h>

#include "data/craft.h"
#include "data/elements.h"
#include "data/feature.h"
#include "data/features_manager.h"
#include "data/game_settings.h"
#include "data/hands.h"
#include "data/locations.h"
#include "data/player_profile.h"
#include "data/rewards.h"
#include "data/skin_config.h"
#include "data/skins_manager.h"
#include "engine/app.h"
#include "engine/audio/sound.h"
#include "engine/content/types.h"
#include "engine/core/log.h"
#include "foundation/audio/audio_event.h"
#include "foundation/audio/music_player.h"
#include "hands/aimed/area_hand.h"
#include "hands/rope/rope_hand_config.h"
#include "meta/islands/island_config.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "publisher_sdk/velk_sdk_settings.h"
#include "services/local_notifications.h"
#include "ui/shop/shop_controller.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// The game-data types that content names, as the game registers them (without its start-up steps).
inline void RegisterDataTypes() {
    using engine::AssetTypes;
    // A function-local static is initialised once per process, so the loader is registered on the
    // first call only, while the Add calls below run on each call. The comma expression gives the
    // static a value to hold.
    static const bool sounds = (engine::Sound::RegisterLoader(), true);
    (void)sounds;
    // The string carries no namespace, so types from data, hands, meta, services and others share
    // one set of names, and two of them must not use the same string.
    AssetTypes::Add<foundation::SimpleAudioEvent>("SimpleAudioEvent");
    AssetTypes::Add<foundation::MusicSettings>("MusicSettings");
    AssetTypes::Add<data::Symbol>("Symbol");
    AssetTypes::Add<data::ElementPairs>("ElementPairs");
    AssetTypes::Add<data::LockableButtonSettings>("LockableButtonSettings");
    AssetTypes::Add<data::HandConfig>("HandConfig");
    AssetTypes::Add<data::AreaHandConfig>("AreaHandConfig");
    AssetTypes::Add<data::AirHandConfig>("AirHandConfig");
    AssetTypes::Add<data::BeamHandConfig>("BeamHandConfig");
    AssetTypes::Add<data::DarkHandConfig>("DarkHandConfig");
    AssetTypes::Add<data::GlassHandConfig>("GlassHandConfig");
    AssetTypes::Add<data::IceHandConfig>("IceHandConfig");
    AssetTypes::Add<hands::CremationHandConfig>("CremationHandConfig");
    AssetTypes::Add<hands::FireHandConfig>("FireHandConfig");
    AssetTypes::Add<data::CharacterConfig>("CharacterConfig");
    AssetTypes::Add<hands::RopeHandConfig>("RopeHandConfig");
    AssetTypes::Add<hands::GrabRopeHandConfig>("GrabRopeHandConfig");
    AssetTypes::Add<hands::IceRopeHandConfig>("IceRopeHandConfig");
    AssetTypes::Add<hands::PierceRopeHandConfig>("PierceRopeHandConfig");
    AssetTypes::Add<hands::SuckerHandConfig>("SuckerHandConfig");
    AssetTypes::Add<hands::WrapRopeHandConfig>("WrapRopeHandConfig");
    AssetTypes::Add<data::LevelData>("LevelData");
    AssetTypes::Add<data::LocationConfig>("LocationConfig");
    AssetTypes::Add<data::LocationOrderConfig>("LocationOrderConfig");
    AssetTypes::Add<data::LevelList>("LevelList");
    AssetTypes::Add<data::SoftCurrencyRewardItem>("SoftCurrencyRewardItem");
    AssetTypes::Add<data::MetaCurrencyRewardItem>("MetaCurrencyRewardItem");
    AssetTypes::Add<data::SoftCurrencyRandomRangeRewardItem>("SoftCurrencyRandomRangeRewardItem");
    AssetTypes::Add<data::MetaCurrencyRandomRangeRewardItem>("MetaCurrencyRandomRangeRewardItem");
    AssetTypes::Add<data::Rewards>("Rewards");
    AssetTypes::Add<meta::IslandConfig>("IslandConfig");
    AssetTypes::Add<meta::IslandsConfig>("IslandsConfig");
    AssetTypes::Add<meta::IslandNamesConfig>("IslandNamesConfig");
    AssetTypes::Add<data::BoxReward>("BoxReward");
    AssetTypes::Add<services::NotificationChannelData>("NotificationChannelData");
    AssetTypes::Add<services::NotificationData>("NotificationData");
    AssetTypes::Add<ui::RewardedBoostData>("RewardedBoostData");
    AssetTypes::Add<services::NotificationsData>("NotificationsData");
    AssetTypes::Add<data::HandsCraftConfig>("HandsCraftConfig");
    AssetTypes::Add<data::UnlockFeatureConfig>("UnlockFeatureConfig");
    AssetTypes::Add<data::SkinConfig>("SkinConfig");
    AssetTypes::Add<data::HandSkinConfig>("HandSkinConfig");
    AssetTypes::Add<data::SkinConfigList>("SkinConfigList");
    AssetTypes::Add<data::GameSettingsConfig>("GameSettingsConfig");
    AssetTypes::Add<publisher_sdk::VelkSDKSettings>("VelkSDKSettings");
    // These three are components, so they go into the component registry and not in with the
    // assets above.
    engine::ComponentTypes::Add<data::FeaturesManager>("FeaturesManager");
    engine::ComponentTypes::Add<data::SkinsManager>("SkinsManager");
    engine::ComponentTypes::Add<data::GameSettings>("GameSettings");
}

/// An App over a throw-away data folder, with the warnings and errors it logs.
class DataFixture : public ::testing::Test {
protected:
    DataFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "longarm-data-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real path afterwards. Throwing on null stops the fixture
        // before the data folder is redirected.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        platform::DataFolder::Set(folder);
        // The destructor must pass the same pair of this and Capture to remove the sink. Adding it
        // ahead of the App also catches warnings from the App's start.
        engine::Log::AddSink(this, &DataFixture::Capture);
        engine::Log::SetConsole(false);
        app.emplace();
    }
    ~DataFixture() override {
        platform::FileSystem::SetCurrent(nullptr);  // a test's own file system is gone by now
        // Ending the App saves, so this comes before the sink is removed and the data folder is
        // reset.
        app.reset();
        engine::Log::RemoveSink(this, &DataFixture::Capture);
        engine::Log::SetConsole(true);
        platform::DataFolder::Reset();
        // With an error_code, a failed removal is reported through it and not thrown; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    /// Ends this App, saving as closing the window does, and starts a new one.
    void Restart() {
        // The old App is gone before the new one is built, so two never overlap. The folder and
        // the warnings collected so far stay.
        app.reset();
        app.emplace();
    }
    std::filesystem::path ProfileFile() const { return data::PlayerProfile::FullPath(); }
    std::string ReadFile(const std::filesystem::path& file) const {
        return platform::PosixFileSystem().Read(file).value_or("<none>");
    }
    // Goes to the real disk whatever file system is current. A failed ASSERT_TRUE returns from
    // this helper only, and the test goes on, marked as failed.
    void WriteFile(const std::filesystem::path& file, const std::string& bytes) const {
        ASSERT_TRUE(platform::ReplaceFile(file, bytes, real));
    }
    // Empties the list as it returns it, so a test can count just what its next step logs.
    std::vector<std::string> TakeWarnings() { return std::exchange(warnings, {}); }

    std::filesystem::path folder;
    std::optional<engine::App> app;
    std::vector<std::string> warnings;  ///< Warning and error lines logged so far.
    // Mutable so that the const WriteFile can hand it over as a non-const object.
    mutable platform::PosixFileSystem real;

private:
    // The sink is a plain function, so the fixture comes back through user. The text is copied
    // into a string and outlives the call.
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) static_cast<DataFixture*>(user)->warnings.emplace_back(text);
    }
};

}  // namespace testing_support
