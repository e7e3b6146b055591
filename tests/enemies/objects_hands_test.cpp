/*
 * Lets a rope hand reach for real objects placed in front of it: a box it can hold and a blade it
 * can only set off. Touches are simulated with Press and Release, and the tests step the
 * simulation until the expected contact happens or a limit of 100 steps runs out. A press stays
 * down until Release, so each test ends its own.
 */
#include "../hands/rope/rope_hand_fixture.h"
#include "data/hub.h"
#include "enemies/objects/guillotine.h"
#include "enemies/objects/obstacle.h"

#include <functional>
#include <string>

namespace hands_testing {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kThumb{270, 600};  // Canvas units, inside the left touch area.

class HandAndObjects : public RopeHandFixture {
protected:
    engine::SceneObject& Place(const std::string& name, Vec3 position) {
        return engine::Instantiate(engine::Resources::Load<engine::Template>("templates/enemies/objects/" + name),
                                   position, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    /// Presses until the hand holds something, at most two seconds.
    bool GrabAhead() {
        // The press is not released here, whether or not something was caught; callers do that
        // once they have checked the hold.
        Press(kThumb);
        for (int i = 0; i < 100 && !hand->HasStick(); ++i) Steps(1);
        return hand->HasStick();
    }
};

TEST_F(HandAndObjects, ABoxDroppedByAHandsResetCanBeGrabbedAgain) {
    // A lambda cannot capture a member by name, so the pointer is copied to a local first.
    hands::BasicHandController* held = slot;
    const std::pair<const char*, std::function<void()>> resets[] = {
        {"revive", [] { data::Hub::Revive.Raise(); }},
        {"booster", [held] { held->ResetRopeGrab(); }},
    };
    for (const auto& [what, reset] : resets) {
        const Vec3 home = HomeWorld();
        enemies::Box& box = *Place("box", {home.x, home.y, home.z + 5.0f}).GetComponent<enemies::Box>();
        // Without gravity the box stays level with the hand, five units ahead, until the rope gets
        // there.
        box.Owner().GetComponent<engine::RigidBody>()->SetUseGravity(false);
        Steps(2);
        ASSERT_TRUE(GrabAhead()) << what;
        ASSERT_TRUE(hand->HasObstacle()) << what;
        EXPECT_TRUE(box.isPicked()) << what;
        // The reset comes while the touch is still down, and the box must be free at once, before
        // another step runs.
        reset();
        EXPECT_FALSE(box.isPicked()) << what;
        EXPECT_FALSE(hand->HasObstacle()) << what;
        Release();
        Steps(80);
        box.Owner().Transform().SetPosition({home.x, home.y, home.z + 5.0f});
        // The pull may have left the box moving, so its speed is cleared along with its position;
        // otherwise it could drift off before the second grab.
        box.Owner().GetComponent<engine::RigidBody>()->SetVelocity(Vec3(0.0f));
        Steps(2);
        EXPECT_TRUE(GrabAhead()) << what << ": the same box is taken again";
        EXPECT_TRUE(box.isPicked()) << what;
        // Lets go and removes the box so that the next kind of reset starts with an empty hand and
        // a clear lane.
        slot->ResetRopeGrab();
        Release();
        engine::Destroy(&box.Owner());
        Steps(80);
    }
}

TEST_F(HandAndObjects, AHandThatTouchesARestingBladeSetsItOff) {
    const Vec3 home = HomeWorld();
    engine::SceneObject& root = Place("guillotine", {home.x, home.y - 3.45f, home.z + 5.0f});
    enemies::Guillotine& blade = *root.GetComponentInChildren<enemies::Guillotine>();
    Steps(2);
    Press(kThumb);
    // Waits on the blade rather than on the hand, because the hand holds nothing here and
    // GrabAhead would use up all its steps.
    for (int i = 0; i < 100 && !blade.IsActivated(); ++i) Steps(1);
    EXPECT_TRUE(blade.IsActivated());
    EXPECT_FALSE(hand->HasStick()) << "a blade is set off, never held";
    Release();
}

}  // namespace
}  // namespace hands_testing
