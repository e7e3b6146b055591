#pragma once

#include "data/debug_options.h"
#include "screens_fixture.h"

#include <string>

namespace ui_testing {

/// The game's screens with a player who owns the two starting hands and the starting hero, and has won the
/// levels that open the laboratory buttons.
class LabFixture : public ScreensFixture {
protected:
    /// `passedLevels` of the first location; negative leaves the profile without that entry.
    explicit LabFixture(int32_t passedLevels = 9) {
        using data::PlayerProfile;
        PlayerProfile::Reset();
        PlayerProfile::UnlockedHandIds().Add("GreenRope");
        PlayerProfile::UnlockedHandIds().Add("LightHand");
        PlayerProfile::UnlockedCharacterIds().Add("GreenCharacter");
        PlayerProfile::SetSelectedLeftHandId("GreenRope");
        PlayerProfile::SetSelectedRightHandId("LightHand");
        PlayerProfile::SetSelectedCharacterId("GreenCharacter");
        if (passedLevels >= 0) PlayerProfile::PassedLevels()[0] = passedLevels;
        data::Hub::Profile::HandUnlocked.Listen(this, [this](const std::string& id) { unlocked.push_back(id); });
        data::Hub::LevelStarted.Listen(this, [this] { ++levelStarts; });
        Generate();
        Wait(2.5);
    }
    void Generate() {
        data::Hub::LevelGenerationStarted.Raise(engine::Ref<data::LevelData>());
        data::Hub::LevelGenerationCompleted.Raise(data::LevelMetaData());
        Frame();
    }
    void OpenLab() {
        TapOn("Lobby/Root/Menu/Lab");
        Frame();
    }
    void OpenCraft() {
        TapOn("Lobby/Root/Menu/Craft");
        Frame();
    }
    /// An item of a laboratory list by side and hand id.
    template <class T>
    T& Item(const std::string& side, const std::string& id) {
        return Component<T>("Screens/Lab/Root/Hands/" + side + "/List/Content/" + id);
    }
    void NoAds(bool on) { data::DebugOptions::Current().NoAds = on; }
    ~LabFixture() override { NoAds(false); }

    std::vector<std::string> unlocked;
    int levelStarts = 0;
};

}  // namespace ui_testing
