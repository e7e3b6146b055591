/*
 * Checks that a tap slot turns clicks on the screen into camera rays for its hand, and does so
 * only while it has control. A click travels from a touch area through the merged full-screen
 * input to the slot, which hands a ray to RecordingTapHand, where the test reads it back.
 */
#include "hands/aimed/tap_hand.h"
#include "engine/camera/camera.h"
#include "engine/content/types.h"
#include "engine/ui/ui_fixture.h"
#include "hands/aimed/hand_input.h"

#include <string>
#include <vector>

namespace {

/// Notes the rays its taps bring.
struct RecordingTapHand final : hands::TapHand {
    // The slot reports this as its HandId, which ties the controller to the hand found on the same
    // object.
    const std::string& Id() const override { return id; }
    void Tap(const engine::Ray& ray) override { rays.push_back(ray); }
    std::string id = "TestTapHand";
    std::vector<engine::Ray> rays;
};

// Two touch areas side by side merged into one input, a camera, and a tap slot over them.
constexpr const char* kTapRig = R"({"name": "Rig", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
  "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
  {"name": "Left", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
    "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "HandInput"},
    {"type": "RirirHandInputSender", "handInput": "Left"}]},
  {"name": "Right", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [1, 1],
    "sizeDelta": [0, 0]}, {"type": "Image", "color": [1, 1, 1, 0]}, {"type": "HandInput"},
    {"type": "RirirHandInputSender", "handInput": "Right"}]},
  {"name": "Input", "components": [{"type": "FullScreenInput", "inputs": ["Left", "Right"]}]},
  {"name": "Eye", "components": [{"type": "Camera"}]},
  {"name": "Slot", "components": [{"type": "TapHandController", "hand": "Slot", "input": "Input", "camera": "Eye"},
    {"type": "RecordingTapHand"}]}]})";

class TapSlot : public ui_testing::UiFixture {
protected:
    TapSlot() {
        // The type must be known before Load reads the rig that names it. The static makes the
        // registration happen once per process, though the fixture is built anew for each test.
        static const bool registered = [] {
            engine::ComponentTypes::Add<RecordingTapHand>("RecordingTapHand");
            return true;
        }();
        (void)registered;
        engine::SceneObject& rig = Load(kTapRig);
        slot = rig.FindChild("Slot")->GetComponent<hands::TapHandController>();
        hand = rig.FindChild("Slot")->GetComponent<RecordingTapHand>();
        input = rig.FindChild("Input")->GetComponent<hands::FullScreenInput>();
        // One frame lets the new objects start before the first touch.
        Frame();
    }
    void Tap(int finger, engine::Vec2 point) {
        // Down and up come with no frame between them, so no game time passes and the press stays
        // within the click window.
        Down(finger, point);
        Up(finger);
        Frame();
    }
    hands::TapHandController* slot = nullptr;
    RecordingTapHand* hand = nullptr;
    hands::FullScreenInput* input = nullptr;
};

TEST_F(TapSlot, EachClickReachesTheHandOnceWhileItHasControl) {
    EXPECT_EQ(slot->HandId(), "TestTapHand");
    // The point lies in the left half of the canvas, so the click comes from the "Left" area.
    Tap(0, {200, 900});
    EXPECT_TRUE(hand->rays.empty()) << "no control yet";
    slot->ToggleControl(true);
    // If the second call added another handler, one tap would bring two rays and the size check
    // below would fail.
    slot->ToggleControl(true);
    Tap(0, {200, 900});
    ASSERT_EQ(hand->rays.size(), 1u) << "a real tap on a listed area; switching on twice adds the handler once";
    // A second click, on the other side of the screen, as the input would pass it on.
    input->Click.Raise(engine::Vec2(800, 900));
    ASSERT_EQ(hand->rays.size(), 2u);
    // The camera is not turned, so a point further right on the screen gives a ray with a larger
    // x: 200 against 800.
    EXPECT_LT(hand->rays[0].direction.x, hand->rays[1].direction.x) << "rays through the tapped points";
    // One call must undo both calls above. Raising Click directly then shows whether a handler is
    // still attached, whatever the touch areas do.
    slot->ToggleControl(false);
    input->Click.Raise(engine::Vec2(800, 900));
    EXPECT_EQ(hand->rays.size(), 2u);
}

}  // namespace
