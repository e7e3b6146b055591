#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"

#include <array>
#include <vector>

namespace {

class TransformCache : public ::testing::Test {
protected:
    engine::App app;
    engine::Scene& scene = engine::Scenes::Create("Test");
};

/// The world matrix worked out from scratch, from the locals up to the top.
engine::Mat4 FromScratch(const engine::Transform& transform) {
    engine::Mat4 world(1.0f);
    for (const engine::Transform* walk = &transform; walk; walk = walk->Parent())
        world = engine::Compose(walk->LocalPosition(), walk->LocalRotation(), walk->LocalScale()) * world;
    return world;
}

// Writes and reads interleaved at random over a small tree: every read sees the pose that the locals give, and a
// transform's revision changes between two reads exactly when something at or above it was written.
TEST_F(TransformCache, ReadsFollowEveryWriteAboveAndRevisionsTellWhenOneCame) {
    // 0 -> 1 -> 2 -> 3, and 1 -> 4 -> 5: a chain and a branch.
    constexpr std::array<int, 6> kParent{-1, 0, 1, 2, 1, 4};
    std::vector<engine::SceneObject*> objects;
    for (size_t i = 0; i < kParent.size(); ++i)
        objects.push_back(kParent[i] < 0 ? &engine::SceneObject::Create("Node", scene)
                                         : &engine::SceneObject::Create("Node", *objects[size_t(kParent[i])]));
    auto above = [&](size_t writer, size_t reader) {
        for (int walk = int(reader); walk >= 0; walk = kParent[size_t(walk)])
            if (walk == int(writer)) return true;
        return false;
    };

    std::vector<uint64_t> seen(objects.size());
    std::vector<bool> written(objects.size(), false);  // since the reader's last look
    for (size_t i = 0; i < objects.size(); ++i) seen[i] = objects[i]->Transform().Revision();

    engine::RandomGenerator random(7);
    for (int step = 0; step < 2000; ++step) {
        const size_t at = size_t(random.Range(0, int32_t(objects.size())));
        engine::Transform& transform = objects[at]->Transform();
        switch (random.Range(0, 4)) {
            case 0: transform.SetLocalPosition(random.InsideUnitSphere() * 3.0f); break;
            case 1: transform.SetLocalEulerAngles(random.InsideUnitSphere() * 180.0f); break;
            case 2: transform.SetLocalScale(engine::Vec3(random.Range(0.5f, 2.0f))); break;
            default: {
                const engine::Mat4 expected = FromScratch(transform);
                const engine::Mat4& world = transform.LocalToWorld();
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        ASSERT_NEAR(world[c][r], expected[c][r], 1e-4f) << "node " << at << " at step " << step;
                const uint64_t revision = transform.Revision();
                EXPECT_EQ(revision != seen[at], bool(written[at])) << "node " << at << " at step " << step;
                seen[at] = revision;
                written[at] = false;
                continue;
            }
        }
        for (size_t reader = 0; reader < objects.size(); ++reader)
            if (above(at, reader)) written[reader] = true;
    }
}

}  // namespace
