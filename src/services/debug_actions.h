#pragma once

#include <string>

namespace services {

/// The debug panel's buttons, which `debug NAME` also runs: jumps to the states a tester needs. Most raise a hub
/// event whose listener does the work; those that change the profile do it here.
class DebugActions final {
public:
    /// Adds every action to data::DebugOptions, once for the program.
    static void Register();

    static void CompleteTutorial();
    static void WinLevel();
    static void LoadSpecifiedLevel();
    static void UnlockCharacter(const std::string& id);
    static void UnlockHand(const std::string& id);
    static void RemoveHand(const std::string& id);
    static void UnlockAllCharacters();
    static void UnlockAllHands();
    static void RemoveAllHands();
    static void RemoveMergedHands();
    /// Deals every enemy of the level's current point its whole health; nothing without a level.
    static void KillEnemies();
    static void GetABGroup();
    static void GetInstallationToken();
    static void PrintRemoteConfigParameters();
    /// Asks the time server with the blocking request, waiting up to kNetworkTimeCheckSeconds, and logs the
    /// network time's distance from the device clock or why there is none.
    static void CheckNetworkTimeNow();
    static constexpr double kNetworkTimeCheckSeconds = 3;
};

}  // namespace services
