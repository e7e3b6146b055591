/*
 * Exercises the tweeners at two levels: the arithmetic of single steps through TweenExt, and whole
 * components run frame by frame in a loaded scene. The scene tests hand JSON objects to Load,
 * fetch the tweener and what it drives with Get, start a leg with DoA or DoB and let Seconds run
 * the frames. Where the order of events matters, Watch sends them all to one journal, which is
 * compared as a list. Component types have to be registered before Load, because the scene text
 * refers to them by name.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/types.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "foundation/tweening/ab_tweener.h"
#include "foundation/tweening/ab_tweener_kinds.h"
#include "support/content_folder.h"

#include <string>
#include <vector>

namespace {

using foundation::ABState;
using foundation::TweenExt;
using foundation::TweenType;

TEST(TweenExt, OperationsOfEachType) {
    // The last argument is a step length for MoveTowards, and the result never passes the target:
    // from 0 to 1 a step of 0.3 gives 0.3, a step of 2 gives 1.
    EXPECT_FLOAT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, 0.0f, 1.0f, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, 0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, 0.0f, -1.0f, 0.3f), -0.3f);
    // For Lerp the last argument is a share, held to the range 0 to 1, so 1.5 gives the end and -1
    // gives the start.
    EXPECT_FLOAT_EQ(TweenExt::DoOperation(TweenType::Lerp, 2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(TweenExt::DoOperation(TweenType::Lerp, 2.0f, 4.0f, -1.0f), 2.0f);
    // For vectors the step is measured along the line, not per axis: (3, 4, 0) is 5 long, so a
    // step of 1 gives (0.6, 0.8, 0) and a step of 5 lands exactly on the target.
    engine::Vec3 step = TweenExt::DoOperation(TweenType::MoveTowards, engine::Vec3(0), engine::Vec3(3, 4, 0), 1);
    EXPECT_NEAR(step.x, 0.6f, 1e-6f);
    EXPECT_NEAR(step.y, 0.8f, 1e-6f);
    EXPECT_EQ(TweenExt::DoOperation(TweenType::MoveTowards, engine::Vec3(0), engine::Vec3(3, 4, 0), 5),
              engine::Vec3(3, 4, 0));
    // The ease leaves the range on both sides, dipping about a tenth of the distance below the
    // start and rising as far above the end, mirrored around 5 at half time. A time of 3 is past
    // the end and gives the end value.
    EXPECT_NEAR(TweenExt::BackEaseInOut(0, 10, 0.25f), -0.997f, 1e-3f);
    EXPECT_NEAR(TweenExt::BackEaseInOut(0, 10, 0.5f), 5.0f, 1e-4f);
    EXPECT_NEAR(TweenExt::BackEaseInOut(0, 10, 0.75f), 10.997f, 1e-3f);
    EXPECT_FLOAT_EQ(TweenExt::BackEaseInOut(0, 10, 3), 10);
    // Unsupported pairs of tween type and value type throw instead of falling back to another
    // type.
    EXPECT_THROW(TweenExt::DoOperation(TweenType::InOutBack, 0.0f, 1.0f, 0.5f), std::logic_error);
    EXPECT_THROW(TweenExt::DoOperation(TweenType::CustomCurve, engine::Color{}, engine::Color{}, 0.5f),
                 std::logic_error);
    EXPECT_THROW(TweenExt::DoOperation(TweenType::CustomCurve, engine::Vec2(0), engine::Vec2(1), 0.5f),
                 std::logic_error);
    EXPECT_EQ(TweenExt::ClampToPositive({-1, 2, -0.5f}), engine::Vec3(0, 2, 0));
}

class Tweeners : public ::testing::Test {
protected:
    Tweeners() {
        using engine::ComponentTypes;
        // The names must match the "type" strings in the scene texts below.
        ComponentTypes::Add<foundation::ABMover>("ABMover");
        ComponentTypes::Add<foundation::ABLocalMover>("ABLocalMover");
        ComponentTypes::Add<foundation::ABCanvasFader>("ABCanvasFader");
        ComponentTypes::Add<foundation::ABColorTweener>("ABColorTweener");
        ComponentTypes::Add<foundation::ABCurveRotatorZ>("ABCurveRotatorZ");
        ComponentTypes::Add<foundation::ABScaler>("ABScaler");
        ComponentTypes::Add<foundation::ABAlphaSpriteTweener>("ABAlphaSpriteTweener");
        ComponentTypes::Add<foundation::TweenWhileTweening>("TweenWhileTweening");
        ComponentTypes::Add<engine::CanvasGroup>("CanvasGroup");
        ComponentTypes::Add<engine::Image>("Image");
        ComponentTypes::Add<engine::SpriteRenderer>("SpriteRenderer");
        engine::Log::SetConsole(false);
    }
    ~Tweeners() override {
        // This body runs before the members are destroyed, so the scene system lets go of the
        // source while it still exists.
        engine::Log::SetConsole(true);
        engine::Scenes::SetSource(nullptr);
    }
    engine::Scene& Load(const std::string& objects) {
        // The argument is the inside of the objects array, so several objects are passed separated
        // by commas. Both files are written before the source is made and the scene is loaded from
        // it.
        content.Write("scenes/test.json", R"({"objects": [)" + objects + "]}");
        content.Write("config/build.json", R"({"scenes": ["test"]})");
        engine::Scenes::SetSource(&source.emplace());
        return engine::Scenes::LoadNow("test");
    }
    /// Notes the events of a tweener, by name.
    void Watch(foundation::ABTweener& tweener) {
        // All four events share one journal, so their order relative to each other can be checked,
        // and two watched tweeners would mix their entries.
        tweener.OnStarted.Listen(&journal, [this] { journal.push_back("started"); });
        tweener.Complete.Listen(&journal, [this] { journal.push_back("complete"); });
        tweener.AReached.Listen(&journal, [this] { journal.push_back("A"); });
        tweener.BReached.Listen(&journal, [this] { journal.push_back("B"); });
    }
    void Seconds(float seconds) {
        // Steps of 0.02 s, rounded to the nearest whole frame: 0.54 s becomes 27.5 before the cut
        // and so 27 frames.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i) app.RunFrame(0.02f);
    }
    template <class T>
    T& Get(engine::Scene& scene, const char* path) {
        // The path must name an object that carries a T, since both results are dereferenced
        // directly.
        return *scene.Find(path)->GetComponent<T>();
    }

    engine::App app;
    testing_support::ContentFolder content;
    // Empty until Load fills it, and declared after the folder so that it is destroyed before it.
    std::optional<engine::ContentSceneSource> source;
    std::vector<std::string> journal;
};

TEST_F(Tweeners, TheCanvasFaderStartsFromTheOtherEndAndSwitchesAtItsEnds) {
    engine::Scene& scene = Load(R"({"name": "Screen", "components": [{"type": "CanvasGroup"},
        {"type": "ABCanvasFader", "cg": "Screen", "cgGO": "Screen/Root", "tweenType": "Lerp",
         "enableGOOnB": true, "disableGOOnA": true}], "children": [{"name": "Root", "active": false}]})");
    auto& fader = Get<foundation::ABCanvasFader>(scene, "Screen");
    auto& group = Get<engine::CanvasGroup>(scene, "Screen");
    Watch(fader);
    // Added after Watch, so it notes its entry behind "B". It shows that the state has already
    // changed when the event is raised, and that "complete" comes later.
    fader.BReached.Listen(&journal, [&] { journal.push_back(fader.CurrentState() == ABState::BState ? "at B" : "?"); });
    // A value that is neither end, so the 0 seen right after DoB can only come from the start of
    // the leg, before a frame has run.
    group.SetAlpha(0.7f);
    fader.DoB();
    EXPECT_EQ(group.Alpha(), 0) << "a leg starts from the other end";
    EXPECT_TRUE(scene.Find("Screen/Root")->ActiveSelf());
    Seconds(0.1f);
    EXPECT_GT(group.Alpha(), 0.1f) << "each step closes a share of what is left";
    EXPECT_LT(group.Alpha(), 0.9f);
    Seconds(1.0f);
    // Compared exactly: closing a share of the rest only approaches 1, so the fader has to set the
    // end value itself.
    EXPECT_EQ(group.Alpha(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "B", "at B", "complete"}));
    journal.clear();
    fader.ForceA();
    EXPECT_EQ(group.Alpha(), 0);
    EXPECT_TRUE(journal.empty()) << "a forced end raises nothing";
    // Forcing moves the alpha and the switches but not the state, which still names the last end
    // reached by a leg.
    EXPECT_EQ(fader.CurrentState(), ABState::BState);
    EXPECT_FALSE(scene.Find("Screen/Root")->ActiveSelf()) << "the end switches of A";
}

TEST_F(Tweeners, MoversDifferOnARepeatedLegAndTheLoopShuttles) {
    engine::Scene& scene = Load(R"({"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 2, 0]},
        {"name": "Mover", "components": [{"type": "ABMover", "pointA": "A", "pointB": "B", "objToMove": "Mover",
                                          "duration": 10, "sqrTolerance": 0.0001}]},
        {"name": "Local", "components": [{"type": "ABLocalMover", "pointA": "A", "pointB": "B", "objToMove": "Local",
                                          "minMaxSpeed": [10, 10], "sqrTolerance": 0.0001}]})");
    auto& mover = Get<foundation::ABMover>(scene, "Mover");
    auto& local = Get<foundation::ABLocalMover>(scene, "Local");
    Watch(mover);
    // The duration is 10 s, yet one frame is enough, because the mover already stands at A.
    mover.DoA();
    app.RunFrame(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "A", "complete"}))
        << "a leg to where it is arrives at once";

    // Brings the local mover to A first. It is watched only after the journal is cleared, so
    // neither this arrival nor the entries of the other mover count below.
    local.DoA();
    Seconds(0.1f);
    journal.clear();
    Watch(local);
    local.DoA();
    Seconds(0.1f);
    EXPECT_TRUE(journal.empty()) << "the local mover ignores a leg to the end it reached";
    local.DoB();
    Seconds(0.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "B", "complete"}));
}

TEST_F(Tweeners, TheScalerTurnsItsCountAndStopsWithoutCompleting) {
    engine::Scene& scene = Load(R"({"name": "Island", "components": [{"type": "ABScaler", "objToScale": "Island",
        "scaleA": [1, 1, 1], "scaleB": [2, 2, 2], "tweenType": "Lerp", "durationToA": 0.2, "durationToB": 0.2,
        "loop": true, "loopCount": 2}]})");
    auto& scaler = Get<foundation::ABScaler>(scene, "Island");
    Watch(scaler);
    scaler.DoB();
    Seconds(2);
    // The first leg reaches B, then the two counted turns go to A and back to B. Three legs of 0.2
    // s fit well within the 2 s, so a fourth would show up here, as would a "complete".
    EXPECT_EQ(journal, (std::vector<std::string>{"started", "B", "A", "B"}));
    // The state names A although the scale rests at the value of B, so it can't be used to tell
    // where a finished loop stopped.
    EXPECT_EQ(scaler.CurrentState(), ABState::AState);
    EXPECT_EQ(scene.Find("Island")->Transform().LocalScale(), engine::Vec3(2));
}

TEST_F(Tweeners, TheCurveRotatorSaysWhereItCameFromWhileItTurns) {
    engine::Scene& scene = Load(R"({"name": "Sign", "components": [{"type": "ABCurveRotatorZ", "target": "Sign",
                                                                     "duration": 1}]})");
    auto& rotator = Get<foundation::ABCurveRotatorZ>(scene, "Sign");
    Watch(rotator);
    rotator.DoB();
    Seconds(0.5f);
    // Halfway through, the state is still the end it left, at 17.5 of the 35 degrees it turns by
    // default.
    EXPECT_EQ(rotator.CurrentState(), ABState::AState);
    EXPECT_NEAR(scene.Find("Sign")->Transform().EulerAngles().z, 17.5f, 1.0f);
    Seconds(0.6f);
    EXPECT_NEAR(scene.Find("Sign")->Transform().EulerAngles().z, 35, 1e-3f);
    EXPECT_EQ(rotator.CurrentState(), ABState::BState);
    // No "started" comes from this tweener, unlike the fader, the movers and the scaler above.
    EXPECT_EQ(journal, (std::vector<std::string>{"B", "complete"}));
}

TEST_F(Tweeners, ColoursAndSpriteAlphasFollowTheirClocks) {
    engine::Scene& scene = Load(R"({"name": "Label", "components": [{"type": "Image", "color": "#000000ff"},
        {"type": "ABColorTweener", "graphicToTween": "Label", "aColor": "#000000ff", "bColor": "#ffffffff"}]},
        {"name": "Glow", "components": [{"type": "SpriteRenderer", "sprite": ""},
        {"type": "ABAlphaSpriteTweener", "sprites": ["Glow"], "durationToA": 0.5, "durationToB": 0.5}]},
        {"name": "Fade", "components": [{"type": "SpriteRenderer", "sprite": ""},
        {"type": "ABAlphaSpriteTweener", "sprites": ["Fade"], "tweenType": "Lerp", "durationToA": 0.5}]})");
    auto& colour = Get<foundation::ABColorTweener>(scene, "Label");
    auto& image = Get<engine::Image>(scene, "Label");
    colour.DoB();
    Seconds(0.5f);
    EXPECT_NEAR(image.Color().r, 0.5f, 0.05f);
    // Together with the 25 frames before, these 27 make 1.04 s, just past the end of the leg.
    Seconds(0.54f);
    EXPECT_NEAR(image.Color().r, 1, 1e-5f);
    EXPECT_EQ(colour.CurrentState(), ABState::BState);

    Get<foundation::ABAlphaSpriteTweener>(scene, "Glow").DoA();
    Get<foundation::ABAlphaSpriteTweener>(scene, "Fade").DoA();
    // Rounds to 13 frames, or 0.26 s of the 0.5 s leg, which the tolerance of 0.05 on the fading
    // alpha allows for.
    Seconds(0.25f);
    EXPECT_EQ(Get<engine::SpriteRenderer>(scene, "Glow").GetColor().a, 1) << "the default curve holds 1";
    EXPECT_NEAR(Get<engine::SpriteRenderer>(scene, "Fade").GetColor().a, 0.5f, 0.05f);
}

TEST_F(Tweeners, AnUnsupportedTypeIsDroppedOnItsFirstStepAndStaysPut) {
    engine::Scene& scene = Load(R"({"name": "Label", "components": [{"type": "Image"},
        {"type": "ABColorTweener", "graphicToTween": "Label", "tweenType": "InOutBack", "bColor": "#ff0000ff"}]},
        {"name": "Watcher", "components": [{"type": "TweenWhileTweening", "eventsTweener": "Label"}]})");
    auto& colour = Get<foundation::ABColorTweener>(scene, "Label");
    // The step for this type fails inside the frame loop, and RunFrame must not let that out, or
    // the test would end in Seconds. The image keeps its default white, while any move towards red
    // would lower green and blue.
    colour.DoB();
    Seconds(0.2f);
    EXPECT_EQ(Get<engine::Image>(scene, "Label").Color(), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
