/*
 * Implements the debug panel's actions and registers them under their categories and names. An
 * action either changes the player profile directly or raises a hub event for a listener to act
 * on, and several do both, writing the profile first so that listeners see the new state.
 * Parameters such as the location, level, world and hand come from the current debug options, read
 * when the action runs rather than when it is registered.
 */
#include "services/debug_actions.h"

#include "data/debug_options.h"
#include "data/features_manager.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "enemies/enemy.h"
#include "engine/app.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "levels/creative/creative_scene.h"
#include "levels/level_manager.h"
#include "platform/ad_network.h"
#include "platform/analytics.h"
#include "services/network_time.h"
#include "services/remote_config_controller.h"
#include "ui/lab/character_tab.h"

#include <array>
#include <string_view>

namespace services {

namespace {

using data::DebugOptions;
using data::Hub;
using data::PlayerProfile;

// The array sizes are written out, so they must match the lists: a size larger than its list
// leaves empty entries, which the unlock loops would add to the profile as empty ids.
constexpr std::array<std::string_view, 8> kCharacters = {"BlueCharacter",    "BlueRedCharacter", "Green02Character",
                                                         "GreenCharacter",   "OrangeCharacter",  "SnakeCharacter",
                                                         "OctopusCharacter", "IceCharacter"};
constexpr std::array<std::string_view, 14> kHands = {
    "LightHand", "WaterHand", "FireHand",   "AirHand", "DarkEnergyHand", "GlassHand",  "IceHand",
    "BlueRope",  "GreenRope", "OrangeRope", "RedRope", "YellowRope",     "PurpleRope", "IceRope"};
// The hands of kHands without LightHand and GreenRope, so removing all hands leaves these two with
// a player who has them.
constexpr std::array<std::string_view, 12> kRemovedHands = {"WaterHand", "FireHand",   "AirHand",    "DarkEnergyHand",
                                                            "GlassHand", "IceHand",    "BlueRope",   "OrangeRope",
                                                            "RedRope",   "YellowRope", "PurpleRope", "IceRope"};
// These ids are in neither list above, so UnlockAllHands does not grant them and RemoveAllHands
// does not take them; RemoveMergedHands handles them.
constexpr std::array<std::string_view, 2> kMergedHands = {"BlueGreenRope", "LightningHand"};
// Converts a location and a level into the running level index: location 2, level 4 gives 4 + 2 *
// 10 = 24, both counted from zero.
constexpr int32_t kLevelsPerLocation = 10;

// The option counts locations from one and the game from zero: an option of 3 gives location 2.
int32_t Location() {
    return int32_t(DebugOptions::Current().SpecifiedLocation) - 1;
}

using CreativeScene = levels::CreativeSceneController;

/// Runs a command of the creative scene's controller, when that scene is loaded.
void OnCreativeScene(void (CreativeScene::*command)()) {
    // Without a loaded creative scene the command is dropped silently.
    if (CreativeScene* scene = CreativeScene::Instance()) (scene->*command)();
}

/// Adds an action whose run ignores the optional value.

void Add(const char* category, const char* name, const char* label, void (*run)()) {
    // A null label becomes an empty string here, since a std::string must not be built from a null
    // pointer. The action is a plain function pointer, so a lambda passed to Add cannot capture
    // anything and has to read its parameters when it runs.
    DebugOptions::AddAction(
        category, name, [run](const std::string*) { run(); }, label ? label : "");
}

}  // namespace

// The profile is written before the events, so their listeners already find the tutorial passed
// and inactive.
void DebugActions::CompleteTutorial() {
    PlayerProfile::SetHandTutorialPassed(true);
    PlayerProfile::TutorialActive = false;
    Hub::TutorialComplete.Raise();
    Hub::ForceTutorialComplete.Raise();
}

// Outstanding tutorials are finished before the win is forced, so the win event comes after the
// tutorial events. A tutorial already passed is not completed again.
void DebugActions::WinLevel() {
    if (!PlayerProfile::HandTutorialPassed()) CompleteTutorial();
    if (!PlayerProfile::MapTutorialPassed()) Hub::Cheats::ForceMapTutorialCompleted.Raise();
    Hub::Cheats::ForceWinLevel.Raise();
}

// Makes the profile look as if the player had reached the chosen level, then asks for the lobby.
// With SpecifiedLocation 3 and SpecifiedLevel 5 the indices are 2 and 4 and the visual index is
// 24; locations 0 and 1 count as passed with 10 levels each, and location 2 with 4.
void DebugActions::LoadSpecifiedLevel() {
    const DebugOptions& options = DebugOptions::Current();
    // Taken before the indices change, because the feature progress below depends on how far the
    // visual index moves.
    int32_t before = PlayerProfile::VisualLevelIndex();
    PlayerProfile::SetActualLocationIndex(int32_t(options.SpecifiedLocation) - 1);
    PlayerProfile::SetLocationLevelIndex(int32_t(options.SpecifiedLevel) - 1);
    // Read back from the profile, so the steps below work with the values it holds after the
    // setters.
    int32_t location = PlayerProfile::ActualLocationIndex();
    int32_t level = PlayerProfile::LocationLevelIndex();
    PlayerProfile::SetVisualLevelIndex(level + location * kLevelsPerLocation);
    for (int32_t k = 0; k <= location; ++k) {
        PlayerProfile::CompletedLocations().Add(k);
        int32_t passed = level;
        // Locations before the target count as fully passed, and so does the target when its level
        // index is 10, which is SpecifiedLevel 11. A fully passed location also adds the next one
        // to CompletedLocations.
        if (k != location || level == kLevelsPerLocation) {
            PlayerProfile::CompletedLocations().Add(k + 1);
            passed = kLevelsPerLocation;
        }
        // The map tutorial is forced once location 0 has at least 5 passed levels. Any later
        // target location meets this, since location 0 then counts 10.
        if (k == 0 && passed >= 5) Hub::Cheats::ForceMapTutorialCompleted.Raise();
        auto [entry, inserted] = PlayerProfile::PassedLevels().try_emplace(k, passed);
        // Recorded progress is raised but never lowered: a stored 7 stays when the jump passes 4
        // levels, and a stored 2 becomes 4.
        if (!inserted && entry->second < passed) entry->second = passed;
    }
    // Features gain one step for each level the jump moves forward: from index 12 to 24 they gain
    // 12. A jump backwards gives a negative number, so the loop does not run and no progress is
    // taken away.
    int32_t grown = PlayerProfile::VisualLevelIndex() - before;
    if (data::FeaturesManager* features = data::FeaturesManager::Instance())
        for (int32_t i = 0; i < grown; ++i) features->AddProgressForLevel();
    if (PlayerProfile::TutorialActive || !PlayerProfile::HandTutorialPassed()) {
        PlayerProfile::TutorialActive = false;
        PlayerProfile::SetHandTutorialPassed(true);
        // The tutorial is cut short here, so the time scale is set to normal speed rather than
        // left at whatever value was in force.
        engine::Time::SetScale(1.0f);
        Hub::ForceTutorialComplete.Raise();
    }
    // Raised last, so the lobby is requested once the profile is complete.
    Hub::RequestLobbyTransition.Raise();
}

// An id already unlocked returns early, so it is not marked as new again and no second event is
// raised. For a new id both lists are updated before the event.
void DebugActions::UnlockCharacter(const std::string& id) {
    if (PlayerProfile::UnlockedCharacterIds().Contains(id)) return;
    PlayerProfile::UnlockedCharacterIds().Add(id);
    PlayerProfile::NewCharactersIds().Add(id);
    Hub::Profile::CharacterUnlocked.Raise(id);
}

// Follows the same rule as UnlockCharacter: repeating the action neither marks the hand as new nor
// raises the event again.
void DebugActions::UnlockHand(const std::string& id) {
    if (PlayerProfile::UnlockedHandIds().Contains(id)) return;
    PlayerProfile::UnlockedHandIds().Add(id);
    PlayerProfile::NewHandsIds().Add(id);
    Hub::Profile::HandUnlocked.Raise(id);
}

// A merged hand is also recorded among the applied merges, so it has to leave both collections;
// the shared helper does this for ordinary hands too.
void DebugActions::RemoveHand(const std::string& id) {
    PlayerProfile::UnlockedHandIds().Remove(id);
    PlayerProfile::AppliedMergedHands().Remove(id);
}

void DebugActions::UnlockAllCharacters() {
    for (std::string_view id : kCharacters) UnlockCharacter(std::string(id));
    // One refresh after the loop covers the whole batch, and it is raised even when every
    // character was already unlocked.
    ui::CharacterTab::UpdateCharacterItems.Raise();
}

void DebugActions::UnlockAllHands() {
    for (std::string_view id : kHands) UnlockHand(std::string(id));
}

void DebugActions::RemoveAllHands() {
    for (std::string_view id : kRemovedHands) RemoveHand(std::string(id));
}

void DebugActions::RemoveMergedHands() {
    for (std::string_view id : kMergedHands) RemoveHand(std::string(id));
}

void DebugActions::KillEnemies() {
    levels::LevelManager* manager = levels::LevelManager::Instance();
    levels::ControlPoint* point = manager ? manager->CurrentControlPoint() : nullptr;
    if (!point) return;
    // The list holds references that may have lost their enemy, hence the test. The damage equals
    // the health read at that moment, so enemies with different health each receive their own
    // amount.
    for (const engine::Ref<enemies::Enemy>& held : point->AllEnemies())
        if (enemies::Enemy* enemy = held.TryGet()) enemy->TakeDamage(enemy->CurrentHealth());
}

void DebugActions::GetABGroup() {
    RemoteConfigController* remote = RemoteConfigController::Instance();
    // Without a remote config controller the meta counts as enabled, which logs group A.
    // PrintRemoteConfigParameters assumes the same default.
    bool meta = remote ? remote->Meta_enabled() : true;
    engine::Log::Info("<b>Group {} meta enabled: {} meta fetched: {}</b>", meta ? "A" : "B", meta ? "True" : "False",
                      PlayerProfile::FetchedMeta ? "True" : "False");
}

void DebugActions::PrintRemoteConfigParameters() {
    // Without the controller the log shows the fallback values 1 and True, so these lines alone do
    // not prove that a config was loaded.
    RemoteConfigController* remote = RemoteConfigController::Instance();
    engine::Log::Info("------------------------");
    engine::Log::Info("<b>Remote config parameters</b>");
    engine::Log::Info("show_int_every_x_level: {}", remote ? remote->show_int_every_x_level : 1);
    engine::Log::Info("meta_enabled: {}", remote ? (remote->Meta_enabled() ? "True" : "False") : "True");
    engine::Log::Info("------------------------");
}

void DebugActions::GetInstallationToken() {
    // The reply comes through a callback, and a failed request logs nothing.
    platform::AnalyticsBackend::Current().RequestInstallationToken([](bool ok, const std::string&) {
        // The token identifies the installation to the messaging service: say only that it came.
        if (ok) engine::Log::Info("<b>Installations token received</b>");
    });
}

void DebugActions::CheckNetworkTimeNow() {
    // The calling thread waits here, for up to 3 seconds, so the game stands still if this runs on
    // its main thread.
    NetworkTimeResult result = NetworkTimeUtility::GetNetworkTimeSync(kNetworkTimeCheckSeconds);
    if (result.Ok())
        engine::Log::Info("Network time: {:.3f} s from the device clock",
                          result.time->SecondsSince(engine::App::UtcNow()));
    else
        engine::Log::Info("Network time: none ({}{})", result.error.cancelled ? "cancelled: " : "",
                          result.error.message);
}

// The category and name identify an action; a null label leaves the label text empty. Names are
// what the debug command takes, so renaming one breaks the commands that use it.
void DebugActions::Register() {
    Add(DebugOptions::UI, "ShowPointer", "Show Pointer", [] { Hub::TogglePointer.Raise(true); });
    Add(DebugOptions::UI, "HidePointer", "Hide Pointer", [] { Hub::TogglePointer.Raise(false); });
    Add(DebugOptions::UI, "UnlockFullHand", nullptr,
        [] { Hub::Profile::FullHandUnlocked.Raise(DebugOptions::Current().HandId); });
    // In the four currency actions the refresh event follows the setter, so a display that reads
    // the profile on the event gets the new amount.
    Add(DebugOptions::Currency, "AddThousandSoftCurrency", "+1000", [] {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + 1000);
        Hub::Cheats::ForceRefreshSoftCurrency.Raise();
    });
    Add(DebugOptions::Currency, "RemoveThousandSoftCurrency", "-1000", [] {
        PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() - 1000);
        Hub::Cheats::ForceRefreshSoftCurrency.Raise();
    });
    Add(DebugOptions::Currency, "AddThousandMetaCurrency", "+1000 meta", [] {
        PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() + 1000);
        Hub::Cheats::ForceRefreshMetaCurrency.Raise();
    });
    Add(DebugOptions::Currency, "RemoveThousandMetaCurrency", "-1000 meta", [] {
        PlayerProfile::SetMetaCurrency(PlayerProfile::MetaCurrency() - 1000);
        Hub::Cheats::ForceRefreshMetaCurrency.Raise();
    });
    Add(DebugOptions::Levels, "WinLevel", "Win Level", &WinLevel);
    Add(DebugOptions::Levels, "LoadSpecifiedLevel", "Load Specified Level", &LoadSpecifiedLevel);
    // SpecifiedWorld carries the numeric value of EWorldType and is converted directly, without
    // the shift by one that locations need.
    Add(DebugOptions::Levels, "OpenWorld", nullptr,
        [] { Hub::Cheats::OpenWorld.Raise(data::EWorldType(DebugOptions::Current().SpecifiedWorld)); });
    Add(DebugOptions::Levels, "CloseWorld", nullptr,
        [] { Hub::Cheats::CloseWorld.Raise(data::EWorldType(DebugOptions::Current().SpecifiedWorld)); });
    Add(DebugOptions::Levels, "PassLocation", nullptr, [] { Hub::Cheats::PassLocation.Raise(Location()); });
    // Both tutorials are marked as passed before the levels open, so listeners of the unlock event
    // find neither outstanding.
    Add(DebugOptions::Levels, "UnlockAllLevels", nullptr, [] {
        CompleteTutorial();
        PlayerProfile::SetMapTutorialPassed(true);
        Hub::Cheats::UnlockAllLevels.Raise();
    });
    // The location is passed counted from zero but the level as entered: options 3 and 5 raise
    // OpenLevels with 2 and 5.
    Add(DebugOptions::Levels, "UnlockLocationLevels", nullptr,
        [] { Hub::Cheats::OpenLevels.Raise(Location(), int32_t(DebugOptions::Current().SpecifiedLevel)); });
    Add(DebugOptions::Levels, "LockLocation", nullptr, [] { Hub::Cheats::LockLocation.Raise(Location()); });
    Add(DebugOptions::Levels, "PurchaseLocation", nullptr, [] { Hub::Cheats::PurchaseLocation.Raise(Location()); });
    Add(DebugOptions::Levels, "RemovePurchasedLocation", nullptr,
        [] { Hub::Cheats::RemovePurchasedLocation.Raise(Location()); });
    Add(DebugOptions::Gameplay, "KillEnemies", "Kill Enemies", &KillEnemies);
    Add("Characters", "UnlockAllCharacters", "Unlock All Characters", &UnlockAllCharacters);
    Add("Hands", "UnlockAllHands", "Unlock All Hands", &UnlockAllHands);
    Add("Hands", "RemoveAllHands", "Remove All Hands", &RemoveAllHands);
    Add("Hands", "RemoveMergedHands", "Remove merged Hands", &RemoveMergedHands);
    Add("Tutorial", "CompleteTutorial", "Complete tutorial", &CompleteTutorial);
    Add("Mediation", "ShowMediationDebugger", nullptr, [] { platform::AdNetwork::Current().ShowMediationDebugger(); });
    Add(DebugOptions::Creatives, "LoadCreativeScene", nullptr, [] { Hub::LoadCreativeLevel.Raise(); });
    Add(DebugOptions::Creatives, "CreativeRun", "Creative: Run", [] { OnCreativeScene(&CreativeScene::Run); });
    Add(DebugOptions::Creatives, "CreativeResetState", "Creative: Reset",
        [] { OnCreativeScene(&CreativeScene::ResetState); });
    Add(DebugOptions::Creatives, "CreativeSetBlue", "Creative: Blue runner",
        [] { OnCreativeScene(&CreativeScene::SetBlue); });
    Add("Analytics", "SendFPS", nullptr, [] { Hub::CountFPS.Raise(); });
    Add(DebugOptions::Islands, "RemoveIslands", nullptr, [] { PlayerProfile::IslandsProgression().clear(); });
    // Saving and loading share DebugCopyName, so LoadProfile restores what SaveProfile wrote under
    // that name.
    Add("", "SaveProfile", nullptr, [] { PlayerProfile::SaveWithName(PlayerProfile::DebugCopyName()); });
    Add("", "LoadProfile", nullptr, [] { PlayerProfile::LoadSpecific(PlayerProfile::DebugCopyName()); });
    Add(DebugOptions::PassiveIncome, "SkipCollectTimer", nullptr, [] { Hub::Cheats::SkipCollectTimer.Raise(); });
    Add(DebugOptions::PassiveIncome, "ActivateCollectTimer", nullptr, [] { Hub::Cheats::ResetCollectTimer.Raise(); });
    Add(DebugOptions::PassiveIncome, "IncreaseMinuteCollectTimer", nullptr,
        [] { Hub::Cheats::IncreaseMinTimer.Raise(); });
    Add(DebugOptions::PassiveIncome, "DecreaseMinuteCollectTimer", nullptr,
        [] { Hub::Cheats::DecreaseMinTimer.Raise(); });
    // The income timers are steered through the stored start time: setting it to the present makes
    // the elapsed time zero.
    Add(DebugOptions::PassiveIncome, "ResetIslandTimer", nullptr,
        [] { PlayerProfile::SetPassiveIncomeStartTime(engine::App::UtcNow()); });
    Add(DebugOptions::PassiveIncome, "MaximizeIslandTimer", nullptr,
        [] { PlayerProfile::SetPassiveIncomeStartTime(engine::Date{}); });
    // Moving the start one hour back lengthens the elapsed time: with a start at 12:00 and the
    // clock at 12:30, the start becomes 11:00 and 90 minutes have passed. The next action moves
    // the start forward instead.
    Add(DebugOptions::PassiveIncome, "IncreaseHourTimer", nullptr,
        [] { PlayerProfile::SetPassiveIncomeStartTime(PlayerProfile::PassiveIncomeStartTime().AddSeconds(-3600)); });
    Add(DebugOptions::PassiveIncome, "DecreaseHourTimer", nullptr,
        [] { PlayerProfile::SetPassiveIncomeStartTime(PlayerProfile::PassiveIncomeStartTime().AddSeconds(3600)); });
    Add(DebugOptions::RopeHandSettings, "RetrieveActiveHandSettings", nullptr,
        [] { Hub::Cheats::ApplyActiveRopeConfigSettings.Raise(); });
    Add(DebugOptions::GrabAreaResizeSettings, "Resize", nullptr, [] {
        const DebugOptions& options = DebugOptions::Current();
        Hub::Cheats::ResizeGrabArea.Raise(
            engine::Vec3(options.GrabAreaXSize, options.GrabAreaYSize, options.GrabAreaZSize));
    });
    Add(DebugOptions::ABTest, "GetABGroup", nullptr, &GetABGroup);
    Add(DebugOptions::ABTest, "GetInstallationToken", nullptr, &GetInstallationToken);
    Add(DebugOptions::ABTest, "PrintRemoteConfigParameters", nullptr, &PrintRemoteConfigParameters);
    Add("Network", "CheckNetworkTimeNow", "Network time (blocking)", &CheckNetworkTimeNow);
}

}  // namespace services
