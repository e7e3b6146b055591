/*
 * Checks which clip a sound event picks, where its sound is placed, and when sounds and music fade
 * or go back to their pool. The fixture writes clips, templates and scenes as JSON into a content
 * folder, loads a scene holding the pooler, and moves time on by running frames of fixed length. A
 * test then writes an event's JSON, loads it as an asset, plays it and inspects the object that
 * plays it. Files must be written before the load that reads them. The engine holds the scene
 * source by pointer, so it must be replaced before the source goes away.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/sound.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/audio/audio_event.h"
#include "foundation/audio/music_player.h"
#include "support/content_folder.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace {

using foundation::AudioEventExt;
using foundation::AudioObject;
using foundation::SimpleAudioEvent;

class Sounds : public ::testing::Test {
protected:
    Sounds() {
        // A function-local static runs its initialiser once per process, while the fixture is
        // constructed anew for each test, so the loader is registered a single time.
        static const bool loader = (engine::Sound::RegisterLoader(), true);
        (void)loader;
        engine::Sound::SetBuiltFolder(content.Path() / "no_built_sounds");
        engine::AssetTypes::Add<SimpleAudioEvent>("SimpleAudioEvent");
        engine::AssetTypes::Add<foundation::MusicSettings>("MusicSettings");
        engine::ComponentTypes::Add<AudioObject>("AudioObject");
        engine::ComponentTypes::Add<engine::AudioSource>("AudioSource");
        engine::ComponentTypes::Add<foundation::AutoPooler>("AutoPooler");
        engine::ComponentTypes::Add<foundation::MusicPlayer>("MusicPlayer");
        engine::ComponentTypes::Add<foundation::LoopSoundPlayer>("LoopSoundPlayer");
        // Each clip lasts 0.3 seconds, so a sound that does not loop is long over by the time the
        // sweep test looks at 5.1 seconds.
        for (const char* name : {"a", "b", "c", "tune"})
            content.Write(fmt::format("sounds/{}.json", name),
                          R"({"length": 0.3, "layers": [{"wave": "sine", "freq": 440}]})");
        content.Write("templates/sound.json",
                      R"({"name": "Sound", "components": [{"type": "AudioSource"}, {"type": "AudioObject"}]})");
        // The pooler's prefab is the template written just above, and the loop player on Hand
        // finds its audio source by naming its own object.
        content.Write("scenes/audio.json", R"({"objects": [
            {"name": "Audio", "components": [{"type": "AutoPooler", "AudioObjectPrefab": "templates/sound"}]},
            {"name": "Hand", "components": [{"type": "AudioSource", "clip": "sounds/a", "loop": true},
                                            {"type": "LoopSoundPlayer", "source": "Hand"}]}]})");
        content.Write("config/build.json", R"({"scenes": ["audio"]})");
        engine::Scenes::SetSource(&source);
        // The additive load leaves the Game scene in place, which the scene member refers to and
        // in which tests create their speakers.
        audio = &engine::Scenes::LoadNow("audio", engine::LoadMode::Additive);
    }
    // The body runs before the members are destroyed, so the engine lets go of the source while it
    // still exists.
    ~Sounds() override { engine::Scenes::SetSource(nullptr); }
    // The fields are spliced in after the type and a comma, so json must hold at least one field
    // and no outer braces. The name becomes the file name and the resource path, which is how the
    // music settings refer to an event.
    SimpleAudioEvent& Event(const std::string& name, const std::string& json) {
        content.Write("config/sounds/" + name + ".json", R"({"type": "SimpleAudioEvent", )" + json + "}");
        return engine::Resources::Load<SimpleAudioEvent>("config/sounds/" + name);
    }
    // Runs 50 frames for each second, and the added half rounds to the nearest frame instead of
    // cutting off: 0.56 seconds gives 28 frames of 0.02.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) app.RunFrame(0.02f);
    }

    // Members are built in this order and destroyed in reverse, so the app exists before a scene
    // is created and outlives the content folder and the source.
    engine::App app;
    testing_support::ContentFolder content;
    engine::ContentSceneSource source;
    engine::Scene& scene = engine::Scenes::Create("Game");
    engine::Scene* audio = nullptr;
};

// The index returned by one Setup is handed to the next as the clip to avoid, so the caller keeps
// the memory of what was played.
TEST_F(Sounds, ThePickNeverRepeatsThePreviousClip) {
    SimpleAudioEvent& two = Event("two", R"("clips": ["sounds/a", "sounds/b"])");
    SimpleAudioEvent& three = Event("three", R"("clips": ["sounds/a", "sounds/b", "sounds/c"])");
    SimpleAudioEvent& one = Event("one", R"("clips": ["sounds/a"])");
    engine::AudioSource& source = engine::SceneObject::Create("Speaker", scene).AddComponent<engine::AudioSource>();
    int32_t previous = two.Setup(source);
    for (int i = 0; i < 20; ++i) {
        int32_t next = two.Setup(source, previous);
        // With two clips the only other index is 1 - previous, so the picks must alternate
        // strictly: 0, 1, 0, 1.
        ASSERT_EQ(next, 1 - previous);
        previous = next;
    }
    previous = three.Setup(source);
    for (int i = 0; i < 30; ++i) {
        int32_t next = three.Setup(source, previous);
        // Three clips leave two candidates, so the test can only demand a change, not a certain
        // index.
        ASSERT_NE(next, previous);
        previous = next;
    }
    EXPECT_EQ(one.Setup(source, 0), -1) << "no choice, and nothing to pass back";
    EXPECT_THROW(one.PlayExact(source, -2), engine::MissingReference);
}

TEST_F(Sounds, ADelayedSoundHoldsSilentThenPlaysAndAnUndelayedOneStaysInItsLoop) {
    // Equal min and max turn the random ranges into fixed values, which lets volume and pitch be
    // compared exactly.
    SimpleAudioEvent& delayed = Event("delayed", R"("clips": ["sounds/a"], "delayBeforePlaying": 0.5,
                                                     "volume": {"min": 0.8, "max": 0.8}, "pitch": {"min": 1.2, "max": 1.2})");
    AudioObject& held = AudioEventExt::PoolPlay(delayed);
    EXPECT_TRUE(held.MimicSource().IsPlaying());
    // During the delay the source already counts as playing but is held at pitch 0. Once the 0.5
    // seconds are over, the 28 frames below reach 0.56, the event's own pitch of 1.2 is in force.
    EXPECT_EQ(held.MimicSource().Pitch(), 0);
    EXPECT_FLOAT_EQ(held.Volume(), 0.8f);
    Seconds(0.56f);
    EXPECT_FLOAT_EQ(held.MimicSource().Pitch(), 1.2f);

    SimpleAudioEvent& plain = Event("plain", R"("clips": ["sounds/b"], "fadeOutDuration": 0.1,
                                                "volume": {"min": 1, "max": 1}, "isLooping": true)");
    AudioObject& playing = AudioEventExt::PoolPlay(plain);
    EXPECT_TRUE(playing.UpdateRunning()) << "a sound without delay keeps its update";
    playing.SetVolumeModifier(0.5f);
    EXPECT_FLOAT_EQ(playing.Volume(), 0.5f);
    app.RunFrame(0.02f);
    // The fade takes 0.1 seconds. Three frames reach 0.06, when the sound is quieter but still in
    // use, and three more reach 0.12, when it has been returned.
    playing.DelayedDecommission();
    Seconds(0.06f);
    EXPECT_LT(playing.Volume(), 0.5f);
    EXPECT_TRUE(playing.IsCommissioned());
    Seconds(0.06f);
    EXPECT_FALSE(playing.IsCommissioned()) << "faded out and back in the pool";
}

TEST_F(Sounds, FinishedSoundsGoBackAtTheNextSweepAndLoopsAfterTheirTimeOut) {
    SimpleAudioEvent& shot = Event("shot", R"("clips": ["sounds/a"])");
    SimpleAudioEvent& loop = Event("loop", R"("clips": ["sounds/b"], "isLooping": true)");
    AudioObject& once = AudioEventExt::PoolPlay(shot);
    int32_t clip = -1;
    // The last argument is the time-out of 7 seconds. The sound is still in use at 5.1 seconds and
    // is gone at 10.1, after a later sweep.
    AudioObject& looped = AudioEventExt::PoolPlay(loop, engine::Vec3(1, 2, 3), clip, nullptr, 7);
    AudioObject& forever = AudioEventExt::PoolPlay(loop);
    EXPECT_EQ(looped.Transform().Position(), engine::Vec3(1, 2, 3));
    Seconds(5.1f);
    EXPECT_FALSE(once.IsCommissioned());
    EXPECT_FALSE(once.Owner().ActiveSelf());
    EXPECT_TRUE(looped.IsCommissioned()) << "the first sweep came before its time-out";
    Seconds(5.0f);
    EXPECT_FALSE(looped.IsCommissioned());
    EXPECT_TRUE(forever.IsCommissioned()) << "a loop without a time-out stays until stopped";
    // Stopping does not return the sound at once; the test waits another 5 seconds so that a sweep
    // can collect it.
    forever.Stop();
    Seconds(5.0f);
    EXPECT_FALSE(forever.IsCommissioned());
}

TEST_F(Sounds, EachPlacementFormPutsTheSoundWhereItSays) {
    SimpleAudioEvent& shot = Event("placed", R"("clips": ["sounds/a"])");
    engine::SceneObject& speaker = engine::SceneObject::Create("Speaker", scene);
    speaker.Transform().SetPosition({4, 0, 0});
    engine::AudioSource& source = speaker.AddComponent<engine::AudioSource>();
    engine::SceneObject& holder = engine::SceneObject::Create("Holder", scene);
    holder.Transform().SetPosition({0, 5, 0});
    int32_t clip = -1;
    const engine::Quat turned = engine::Euler({0, 90, 0});
    // An extra sound is played only to learn the parent that the pool gives its objects, which the
    // cases below compare with.
    const engine::Transform* pooled = AudioEventExt::PoolPlay(shot).Transform().Parent();  // where the pool keeps them
    struct Case {
        AudioObject* object;
        engine::Vec3 position;
        const engine::Transform* parent;
    };
    // A transform given as target becomes the parent, a bare position leaves the sound under the
    // pool, and a source alone gives its position with no parent. With both a source and a
    // transform, the position comes from the source, (4, 0, 0), and the parent is the holder.
    const Case cases[] = {
        {&AudioEventExt::PoolPlay(shot, holder.Transform(), clip), {0, 5, 0}, &holder.Transform()},
        {&AudioEventExt::PoolPlay(shot, source, clip), {4, 0, 0}, nullptr},
        {&AudioEventExt::PoolPlay(shot, source, engine::Vec3(1, 1, 1), turned, clip), {1, 1, 1}, pooled},
        {&AudioEventExt::PoolPlay(shot, source, holder.Transform(), clip), {4, 0, 0}, &holder.Transform()},
        {&AudioEventExt::PoolPlay(shot, source, engine::Vec3(2, 2, 2), clip), {2, 2, 2}, pooled},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_LT(glm::distance(cases[i].object->Transform().Position(), cases[i].position), 1e-5f) << "form " << i;
        EXPECT_EQ(cases[i].object->Transform().Parent(), cases[i].parent) << "form " << i;
    }
    EXPECT_LT(engine::Angle(cases[2].object->Transform().Rotation(), turned), 0.01f);
}

TEST_F(Sounds, ALoopFadesOutOverHalfASecondOfGameTime) {
    auto& player = *audio->Find("Hand")->GetComponent<foundation::LoopSoundPlayer>();
    auto& source = *audio->Find("Hand")->GetComponent<engine::AudioSource>();
    player.Play();
    player.SmoothPause();
    // Thirteen frames make 0.26 of the 0.5 seconds, so the volume should be about 0.48, inside the
    // tolerance around one half.
    Seconds(0.26f);
    EXPECT_NEAR(source.Volume(), 0.5f, 0.05f);
    player.Play();
    EXPECT_EQ(source.Volume(), 1) << "playing again cancels the fade";
    player.SmoothPause();
    Seconds(0.52f);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(source.IsPlaying());
    audio->Find("Hand")->SetActive(false);
}

TEST_F(Sounds, MusicFollowsTheScenesThatLoad) {
    // The returned event is not needed here; the call is made for the file, which both entries of
    // the settings name as their track.
    Event("tune", R"("clips": ["sounds/tune"], "isLooping": true, "volume": {"min": 0.9, "max": 0.9})");
    content.Write("config/music_settings.json", R"({"type": "MusicSettings", "TrackFadeoutTime": 1,
        "MusicSceneList": [{"SceneId": "menu", "MusicTrack": "config/sounds/tune"},
                           {"SceneId": "level", "MusicTrack": "config/sounds/tune"}]})");
    content.Write("scenes/menu.json", R"({"objects": [{"name": "Music", "components": [{"type": "MusicPlayer"}]}]})");
    content.Write("scenes/level.json", R"({"objects": []})");
    content.Write("scenes/quiet.json", R"({"objects": []})");
    content.Write("config/build.json", R"({"scenes": ["audio", "menu", "level", "quiet"]})");
    engine::ContentSceneSource scenes;
    engine::Scenes::SetSource(&scenes);
    engine::Scenes::LoadAsync("menu");
    Seconds(0.1f);
    // The address is taken in the first scene and compared at the end, which shows that one player
    // lived through all the loads.
    auto& music = *foundation::MusicPlayer::Instance();
    Seconds(1.1f);
    EXPECT_TRUE(music.Source().IsPlaying());
    EXPECT_NEAR(music.Source().Volume(), 0.9f, 1e-4f) << "faded in to a volume drawn from the track";
    engine::Scenes::LoadAsync("level");
    Seconds(0.3f);
    EXPECT_NEAR(music.Source().Volume(), 0.9f, 1e-4f) << "the same track goes on undisturbed";
    engine::Scenes::LoadAsync("quiet");
    // The scene quiet has no entry in the settings, and 1.2 seconds covers the fade-out time of 1
    // second.
    Seconds(1.2f);
    EXPECT_EQ(music.Source().Volume(), 0) << "a scene without music fades it out";
    EXPECT_EQ(foundation::MusicPlayer::Instance(), &music) << "kept across loads";
    // The local source is destroyed when the test returns, so the engine is pointed back at the
    // fixture's source, which lives longer.
    engine::Scenes::SetSource(&source);
}

}  // namespace
