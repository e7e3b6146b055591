// The foundation's scene singletons as the shipped scenes place them: music from the first scene on, pools warmed
// ahead of the first fight, and haptics in the game scene for every caller that asks the wrapper for a vibration.

#include "foundation/audio/music_player.h"
#include "foundation/haptic_wrapper.h"
#include "foundation/pooling.h"
#include "levels/game_fixture.h"
#include "platform/settings.h"

namespace {

int pulses = 0;
void CountPulse(foundation::HapticPattern) {
    ++pulses;
}

class ShippedScenes : public levels_testing::GameFixture {};

TEST_F(ShippedScenes, TheFirstSceneStartsTheMusicAndTheGameSceneWarmsItsPoolsAndVibrates) {
    data::PlayerProfile::Init();
    platform::Settings::Set("region", "US");  // no consent screen to answer
    engine::Scenes::SetSource(&source.emplace());
    engine::Scenes::LoadNow("start");
    Seconds(0.1f);
    foundation::MusicPlayer* music = foundation::MusicPlayer::Instance();
    ASSERT_NE(music, nullptr) << "the first scene places the music player";

    ASSERT_TRUE(Until("LevelGenerationCompleted", 30)) << "the first scene goes on to the game by itself";
    Seconds(2.5f);
    EXPECT_EQ(foundation::MusicPlayer::Instance(), music) << "kept across the load";
    ASSERT_NE(music->CurrentlyPlaying(), nullptr) << "the game scene has a track";
    EXPECT_TRUE(music->Source().IsPlaying());
    EXPECT_GT(music->Source().Volume(), 0.0f);

    foundation::GenericPooler* pooler = foundation::PoolingExt::GenericPoolerInstance();
    ASSERT_NE(pooler, nullptr);
    EXPECT_EQ(pooler->GetTotalObjectCount(engine::Resources::Load<engine::Template>("templates/fx/hit_splat")), 6)
        << "the fight's common effects are made over the first frames, before a fight needs them";

    pulses = 0;
    foundation::HapticFeedback::SetDevice(&CountPulse);
    foundation::HapticWrapper* haptics = foundation::HapticWrapper::Instance();
    ASSERT_NE(haptics, nullptr) << "the game scene places the haptics wrapper";
    for (int kind = 0; kind <= static_cast<int>(foundation::VibrateType::Selection); ++kind) {
        Seconds(0.5f);  // longer than any cooldown
        const int before = pulses;
        haptics->TryToVibrate(static_cast<foundation::VibrateType>(kind));
        EXPECT_EQ(pulses, before + 1) << "kind " << kind;
        EXPECT_GT(haptics->Cooldown(), 0.0f) << "kind " << kind << " is listed with a cooldown";
        haptics->TryToVibrate(foundation::VibrateType::Heavy);
        EXPECT_EQ(pulses, before + 1) << "held off by kind " << kind;
    }
    foundation::HapticFeedback::SetDevice(nullptr);
}

}  // namespace
