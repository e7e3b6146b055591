#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "hands/hand_controller.h"

#include <array>

namespace engine {
class SceneObject;
}  // namespace engine

namespace data {
struct LevelMetaData;
class LevelData;
}  // namespace data

namespace hands {

/// Two objects of one input that are always switched together.
class InputComponents {
public:
    void Describe(engine::Fields& fields);
    /// Both are active.
    bool Active() const;
    void SetActive(bool active);
    void Activate() { SetActive(true); }
    void Deactivate() { SetActive(false); }

private:
    engine::Ref<engine::SceneObject> sideInput;
    engine::Ref<engine::SceneObject> sideInputProxy;
};

/// The inputs of one side of the screen: taps for an aimed hand, a joystick for a rope hand.
class InputSideComponents {
public:
    void Describe(engine::Fields& fields);
    void ActivateJoystick();
    void ActivateTap();
    void DeactivateAll();
    void Set(EInputType type);
    void SaveState();
    void RestoreState();
    const InputComponents& TapInput() const { return tapInput; }
    const InputComponents& JoystickInput() const { return joystickInput; }

private:
    InputComponents tapInput;
    InputComponents joystickInput;
    std::array<bool, 2> _saved{false, false};
};

/// Gives each side joystick input when the hand chosen for it is a rope hand, tap input otherwise, and switches all
/// hand input off while a menu screen is open and after a win or a loss.
class InputActivator final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// The input a hand id gets: a joystick when it names a rope, in any capitals.
    static EInputType InputFor(const std::string& handId);
    void CheckInput();
    void RestoreStates();
    /// Checks both sides, whatever level is starting.
    void OnLevelGenerationStarted(engine::Ref<data::LevelData> levelData);
    bool IsLabActive() const { return isLabActive; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void CheckLeft();
    void CheckRight();
    void AllOff();
    void OnMenu(bool open);
    void OnLeftHandChanged(const std::string& id);
    void OnRightHandChanged(const std::string& id);
    void OnLevelGenerationCompleted(data::LevelMetaData meta);
    void OnTutorialLevelStarted();
    void OnTutorialGrab();
    void OnTutorialReachedStart();
    void OnTutorialComplete();
    void OnForceTutorialComplete();

    InputSideComponents leftSideInput;
    InputSideComponents rightSideInput;
    bool isLabActive = false;
};

}  // namespace hands
