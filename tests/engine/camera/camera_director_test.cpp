/*
 * Checks how a CameraDirector picks the live shot among the enabled ones, blends or cuts to it,
 * and tells its activation handlers. Shots register with the director they are built with, and
 * Update makes the choice and writes the resulting view. The last tests destroy a shot or the
 * director first, since each side refers to the other and must let go in either order.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_director.h"

#include <vector>

namespace {

// Keeps copies of the names and not pointers to the shots; an empty name stands for no shot.
struct Activation {
    std::string incoming;
    std::string outgoing;
    bool blending;
};

struct Rig {
    // Declared ahead of the shots, which need it in their construction and are destroyed before
    // it.
    engine::CameraDirector brain;
    engine::CameraView output;
    engine::CameraShot player{brain, "player"};
    engine::CameraShot guard{brain, "guard"};
    std::vector<Activation> activations;

    Rig() {
        player.State().position = {0.0f, 0.0f, 0.0f};
        player.State().farClip = 500.0f;
        guard.State().position = {10.0f, 0.0f, 0.0f};
        guard.State().farClip = 80.0f;
        // The handler captures this, so a Rig has to stay where it was built. It reads IsBlending
        // during the call, which records whether the change began as a blend or a cut.
        brain.AddActivationHandler([this](engine::CameraShot* in, engine::CameraShot* out) {
            activations.push_back({in ? in->Name() : "", out ? out->Name() : "", brain.IsBlending()});
        });
    }
};

TEST(CameraDirector, LastEnabledOfEqualPriorityWinsAndBlendsIn) {
    Rig rig;
    rig.player.SetEnabled(true);
    rig.brain.Update(0.0f, rig.output);
    ASSERT_EQ(rig.activations.size(), 1u);
    EXPECT_EQ(rig.activations[0].incoming, "player");
    EXPECT_FALSE(rig.activations[0].blending);  // The first camera cuts in.
    EXPECT_EQ(rig.output.FarClip(), 500.0f);

    rig.brain.SetDefaultBlend({1.0f, false});
    rig.guard.SetEnabled(true);
    // Half of the 1 s blend passes in the very update that starts it, so x is midway between 0 and
    // 10.
    rig.brain.Update(0.5f, rig.output);
    ASSERT_EQ(rig.activations.size(), 2u);
    EXPECT_EQ(rig.activations[1].incoming, "guard");
    EXPECT_EQ(rig.activations[1].outgoing, "player");
    EXPECT_TRUE(rig.activations[1].blending);
    EXPECT_NEAR(rig.output.Position().x, 5.0f, 1e-4f);
    EXPECT_TRUE(rig.brain.IsBlending());
    // 1.1 s in total, past the end of the blend: the view now equals the guard's exactly, hence
    // the plain comparison of positions.
    rig.brain.Update(0.6f, rig.output);
    EXPECT_FALSE(rig.brain.IsBlending());
    EXPECT_EQ(rig.output.Position().x, 10.0f);
    EXPECT_EQ(rig.output.FarClip(), 80.0f);

    // Enabling the player again puts it in front; disabling it hands back to the guard.
    rig.player.SetEnabled(false);
    rig.player.SetEnabled(true);
    rig.brain.Update(0.0f, rig.output);
    EXPECT_EQ(rig.brain.LiveCamera(), &rig.player);
    rig.player.SetEnabled(false);
    rig.brain.Update(0.0f, rig.output);
    EXPECT_EQ(rig.brain.LiveCamera(), &rig.guard);
}

TEST(CameraDirector, HigherPriorityWinsOverLaterEnabled) {
    Rig rig;
    rig.player.SetPriority(20);
    rig.player.SetEnabled(true);
    rig.guard.SetEnabled(true);
    rig.brain.Update(0.0f, rig.output);
    // The guard was enabled later and would win between equals; priority is compared first.
    EXPECT_EQ(rig.brain.LiveCamera(), &rig.player);
}

TEST(CameraDirector, ClearingTheBlendFromTheActivationHandlerCuts) {
    Rig rig;
    rig.player.SetEnabled(true);
    rig.brain.Update(0.0f, rig.output);
    rig.brain.AddActivationHandler([&](engine::CameraShot* in, engine::CameraShot*) {
        // Handlers run inside Update after the blend has been set up but before the view is
        // written. Clearing it here therefore turns the change into a cut within the same update,
        // and x is already 10.
        if (rig.brain.IsBlending() && in == &rig.guard) rig.brain.ClearBlend();
    });
    rig.guard.SetEnabled(true);
    rig.brain.Update(0.1f, rig.output);
    EXPECT_FALSE(rig.brain.IsBlending());
    EXPECT_EQ(rig.output.Position().x, 10.0f);
}

TEST(CameraDirector, DestroyedLiveCameraLeavesNoDanglingPointer) {
    engine::CameraDirector brain;
    engine::CameraView output;
    auto temporary = std::make_unique<engine::CameraShot>(brain, "temporary");
    temporary->SetEnabled(true);
    brain.Update(0.0f, output);
    temporary.reset();
    // The shot has withdrawn in its destructor, so there is no live camera even before the next
    // update, which then has to run with no shots.
    EXPECT_EQ(brain.LiveCamera(), nullptr);
    brain.Update(0.0f, output);
}

}  // namespace

namespace {

TEST(CameraDirector, ShotsOutlivingTheirDirectorForgetItEnabledOrNot) {
    auto brain = std::make_unique<engine::CameraDirector>();
    engine::CameraShot enabled(*brain, "enabled");
    engine::CameraShot disabled(*brain, "disabled");
    enabled.SetEnabled(true);
    disabled.SetEnabled(true);
    // Enabled and then disabled, so this shot is no longer a candidate but still knows its
    // director. Both kinds must be told when the director goes.
    disabled.SetEnabled(false);
    brain.reset();
    // There is nothing to compare afterwards; the test passes if this call does not reach for the
    // destroyed director.
    disabled.SetEnabled(true);  // nothing to tell any more
}

}  // namespace
