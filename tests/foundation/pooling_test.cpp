/*
 * Checks the life of pooled objects: taken from a pool, returned by hand, by a sweep or by force,
 * and made in advance by the pre-warmers. The fixture puts a generic pooler and an automatic one
 * on one scene object and collects logged warnings. Tests reach the pools through PoolingExt and
 * look them up by template, so repeated loads of a template must lead to the same pool. Frames are
 * run where a result depends on deferred destruction, elapsed time or per-frame work.
 */
#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/content/builder.h"
#include "engine/content/resources.h"
#include "engine/content/types.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "foundation/pooling.h"
#include "support/content_folder.h"

#include <string>
#include <vector>

namespace {

using foundation::PoolingExt;

/// A pooled element that says when it may go back, and can refuse to go.
struct Spark final : foundation::PooledObject {
    bool IsAvailable() const override { return finished; }
    // When stubborn is set, the base class is never told, so the element stays commissioned even
    // though the pool asked for it back.
    void Decommission() override {
        if (!stubborn) PooledObject::Decommission();
    }
    bool finished = false;
    bool stubborn = false;
};

class Pooling : public ::testing::Test {
protected:
    Pooling() {
        engine::ComponentTypes::Add<Spark>("Spark");
        engine::ComponentTypes::Add<foundation::PoolingPreWarmer>("PoolingPreWarmer");
        engine::ComponentTypes::Add<foundation::PoolingPreWarmPerFrame>("PoolingPreWarmPerFrame");
        content.Write("templates/spark.json", R"({"name": "Spark", "components": [{"type": "Spark"}]})");
        content.Write("templates/plain.json", R"({"name": "Plain"})");
        engine::SceneObject& poolers = engine::SceneObject::Create("Poolers", scene);
        generic = &poolers.AddComponent<foundation::GenericPooler>();
        automatic = &poolers.AddComponent<foundation::AutoPooler>();
        // Console output and sinks are global to the log, so the destructor has to undo both
        // changes made here.
        engine::Log::SetConsole(false);
        engine::Log::AddSink(this, &Pooling::Capture);
    }
    ~Pooling() override {
        // The sink is removed in the destructor's body, before the members go. Anything logged
        // while the app shuts down would otherwise be appended to a warnings vector that is
        // already destroyed.
        engine::Log::RemoveSink(this, &Pooling::Capture);
        engine::Log::SetConsole(true);
    }
    const engine::Template& SparkTemplate() { return engine::Resources::Load<engine::Template>("templates/spark"); }
    // The sink is a plain function with a user pointer, so it is static and gets its fixture back
    // through the cast. Messages below Warning are dropped.
    static void Capture(void* user, engine::LogLevel level, std::string_view text) {
        if (level >= engine::LogLevel::Warning) static_cast<Pooling*>(user)->warnings.emplace_back(text);
    }

    // The app is declared first so that it exists before the scene is created and is destroyed
    // last.
    engine::App app;
    testing_support::ContentFolder content;
    engine::Scene& scene = engine::Scenes::Create("Game");
    foundation::GenericPooler* generic;
    foundation::AutoPooler* automatic;
    std::vector<std::string> warnings;
};

TEST_F(Pooling, AReturnedElementIsHandedOutAgain) {
    Spark& first = PoolingExt::Pool<Spark>(SparkTemplate());
    EXPECT_TRUE(first.IsCommissioned());
    EXPECT_TRUE(first.Owner().ActiveInHierarchy());
    EXPECT_EQ(generic->GetTotalObjectCount(SparkTemplate()), 1);
    first.Decommission();
    EXPECT_FALSE(first.Owner().ActiveSelf());
    // A returned element is switched off and put back under the pool's parent object.
    EXPECT_EQ(first.Owner().Parent(), generic->FindPool(SparkTemplate())->Parent());
    // Getting the same address with an unchanged total of 1 proves that the element was reused and
    // no second one was made.
    EXPECT_EQ(&PoolingExt::Pool<Spark>(SparkTemplate()), &first);
    EXPECT_EQ(generic->GetTotalObjectCount(SparkTemplate()), 1);
    EXPECT_THROW(PoolingExt::Pool<Spark>(engine::Resources::Load<engine::Template>("templates/plain")),
                 std::runtime_error)
        << "a template without an element cannot be pooled";
}

TEST_F(Pooling, SustainKeepsExactlySoManyAvailableAndNeverTrimsOnesInUse) {
    const engine::Template& spark = SparkTemplate();
    engine::Vec3 far(2000, 2000, 2000);
    PoolingExt::SustainPool(spark, 5, far);
    foundation::GenericPool& pool = *generic->FindPool(spark);
    EXPECT_EQ(pool.AvailableElementsCount(), 5);
    Spark& taken = PoolingExt::Pool<Spark>(spark);
    // Taking one of the five leaves four available, and asking for two trims the surplus. Only
    // waiting elements count, so the later request for six makes six besides the one in use.
    PoolingExt::SustainPool(spark, 2, far);
    EXPECT_EQ(pool.AvailableElementsCount(), 2);
    PoolingExt::SustainPool(spark, 6, far);
    EXPECT_EQ(pool.AvailableElementsCount(), 6);
    PoolingExt::SustainPool(spark, 0, far);
    // The trimmed elements are destroyed during a frame. Afterwards the total of 1 is the taken
    // element alone, which trimming to zero must not touch.
    app.RunFrame(0.016f);
    EXPECT_EQ(pool.AvailableElementsCount(), 0);
    EXPECT_EQ(pool.GetTotalObjectCount(), 1);
    EXPECT_TRUE(taken.IsCommissioned());
}

TEST_F(Pooling, TheAutoPoolerTakesBackFinishedElementsOnItsSweeps) {
    Spark& done = PoolingExt::AutoPool<Spark>(SparkTemplate());
    Spark& busy = PoolingExt::AutoPool<Spark>(SparkTemplate());
    EXPECT_TRUE(done.UsesAutoPool());
    done.finished = true;
    engine::Time::SetScale(0);
    // These 400 frames would be 8 seconds at normal speed, more than one sweep needs, yet scaled
    // time does not advance.
    for (int i = 0; i < 400; ++i) app.RunFrame(0.02f);
    EXPECT_TRUE(done.IsCommissioned()) << "no sweep while time stands still";
    engine::Time::SetScale(1);
    // Allows at most 251 frames, 5.02 seconds, and ends as soon as the element is returned. The
    // busy element goes through the same sweep and stays, because it does not report itself
    // available.
    for (int i = 0; i < 251 && done.IsCommissioned(); ++i) app.RunFrame(0.02f);
    EXPECT_FALSE(done.IsCommissioned());
    EXPECT_TRUE(busy.IsCommissioned());
    EXPECT_EQ(done.Owner().Parent(), automatic->FindPool(SparkTemplate())->Parent()) << "back with the auto pooler";
}

TEST_F(Pooling, AForcedReturnForgetsElementsThatWouldNotGo) {
    Spark& stubborn = PoolingExt::Pool<Spark>(SparkTemplate());
    stubborn.stubborn = true;
    // The element ignores the request to go back, but the pool must still drop it from its list of
    // those in use.
    PoolingExt::ForceDecommissionAll();
    EXPECT_FALSE(generic->FindPool(SparkTemplate())->HasInUseElements());
}

TEST_F(Pooling, ElementsOutliveTheirPoolerQuietly) {
    Spark& spark = PoolingExt::Pool<Spark>(SparkTemplate());
    // Without a parent the spark cannot be destroyed along with the pooler's object, which leaves
    // an element whose pooler is gone.
    spark.Owner().Transform().SetParent(nullptr);
    engine::Destroy(&generic->Owner());
    app.RunFrame(0.016f);
    EXPECT_EQ(PoolingExt::GenericPoolerInstance(), nullptr);
    // Without a pooler, removing and trying to return pass without an error, while the strict
    // ReturnToPool throws. Destroying the spark afterwards must also work with no pool to report
    // to.
    PoolingExt::RemoveFromPool(spark);
    PoolingExt::TryReturnToPool(spark);
    EXPECT_THROW(PoolingExt::ReturnToPool(spark), std::runtime_error);
    engine::Destroy(&spark.Owner());
    app.RunFrame(0.016f);
}

TEST_F(Pooling, APreWarmListUsesTheFirstEntryOfATemplate) {
    // The same template is listed with 3 and then 7 objects. The first entry wins, so three are
    // made, and the second yields the one warning expected below.
    content.Write("scenes/warm.json", R"({"objects": [{"name": "Warmer", "components": [{"type": "PoolingPreWarmer",
        "cookObjects": [{"Prefab": "templates/spark", "NumberOfObjects": 3},
                        {"Prefab": "templates/spark", "NumberOfObjects": 7}]}]}]})");
    content.Write("config/build.json", R"({"scenes": ["warm"]})");
    engine::ContentSceneSource source;
    engine::Scenes::SetSource(&source);
    // The additive load keeps the scene with the poolers, which the pre-warmer needs.
    engine::Scenes::LoadNow("warm", engine::LoadMode::Additive);
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("PoolerPreWarmer:: Duplicate of prefab 'templates/spark'", 0), 0u) << warnings[0];
    app.RunFrame(0.016f);
    EXPECT_EQ(generic->FindPool(SparkTemplate())->AvailableElementsCount(), 3);
    // The source is local and the fixture's destructor does not reset it, so the test must do so
    // before returning.
    engine::Scenes::SetSource(nullptr);
}

TEST_F(Pooling, ThePerFramePreWarmerWaitsThenFillsAFewAFrameOnlyWhileAskedTo) {
    content.Write("scenes/warm.json",
                  R"({"objects": [{"name": "Warmer", "components": [{"type": "PoolingPreWarmPerFrame",
        "skipFirstFrames": 3, "objectsPerFrame": 4,
        "cookObjects": [{"Prefab": "templates/spark", "NumberOfObjects": 10}]}]}]})");
    content.Write("config/build.json", R"({"scenes": ["warm"]})");
    engine::ContentSceneSource source;
    engine::Scenes::SetSource(&source);
    auto* warmer =
        engine::Scenes::LoadNow("warm", engine::LoadMode::Additive).FindComponent<foundation::PoolingPreWarmPerFrame>();
    ASSERT_NE(warmer, nullptr);
    auto total = [&] { return generic->GetTotalObjectCount(SparkTemplate()); };
    // Eight frames go well past the three to be skipped, so a count of 0 is due to the missing
    // request and not to the waiting time.
    for (int frame = 0; frame < 8; ++frame) app.RunFrame(0.016f);
    EXPECT_EQ(total(), 0) << "nothing is made until asked to";

    warmer->ShouldPreloadOverTime = true;
    std::vector<int> totals;
    // Ten objects at no more than four a frame need at least three frames, for instance 4, 8 and
    // 10; six frames leave room to spare.
    for (int frame = 0; frame < 6; ++frame) {
        app.RunFrame(0.016f);
        totals.push_back(total());
    }
    EXPECT_EQ(totals.back(), 10) << "the pool reaches its wanted total";
    // Compares neighbouring frames, so a jump of more than four objects between two of them fails
    // with its frame number.
    for (size_t i = 1; i < totals.size(); ++i) EXPECT_LE(totals[i] - totals[i - 1], 4) << "frame " << i;
    EXPECT_EQ(generic->FindPool(SparkTemplate())->AvailableElementsCount(), 10) << "made inactive and available";
    engine::Scenes::SetSource(nullptr);
}

}  // namespace
