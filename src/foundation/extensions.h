#pragma once

#include "engine/content/fields.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_animation.h"
#include "foundation/singleton.h"
#include "foundation/update_system.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace foundation {

/// Showing and hiding objects by their own active flag, which changes only when it differs from the wanted state.
/// An object shown under an inactive parent stays unseen until the parent is active.
struct Extensions {
    static void Show(engine::SceneObject& object) { SwitchGO(object, true); }
    static void Show(engine::Component& component) { SwitchGO(component.Owner(), true); }
    static void Hide(engine::SceneObject& object) { SwitchGO(object, false); }
    static void Hide(engine::Component& component) { SwitchGO(component.Owner(), false); }
    static void SwitchGO(engine::SceneObject& object, bool state) {
        if (object.ActiveSelf() != state) object.SetActive(state);
    }
    static void SwitchGO(engine::Component& component, bool state) { SwitchGO(component.Owner(), state); }
    /// The graphic's colour with its red, green and blue and the given alpha.
    static void SetAlphaValue(engine::TweenColorTarget& graphic, float alpha);
    template <class Set>
    static auto ToListExt(const Set& set) {
        return std::vector<typename Set::value_type>(set.begin(), set.end());
    }
};

struct Utils {
    /// The index of the highest set bit of a mask; 0 for 0, 1 or a negative mask.
    static int32_t GetLayerFromMask(int32_t mask);
    /// Whether bit `layer` (modulo 32) of the mask is set.
    static bool Contains(int32_t mask, int32_t layer) { return (static_cast<uint32_t>(mask) >> (layer & 31)) & 1u; }
};

struct RandomIdGenerator {
    /// `length` characters from A-Z and 0-9, drawn by the game's generator; empty for 0 or less.
    static std::string Generate(int32_t length);
};

/// Moves transforms under new parents one frame later. The only caller is the hands' rope anchor.
class ParentChangerUtility final : public Singleton<ParentChangerUtility> {
public:
    using Callback = std::function<void()>;
    /// Returns at once; a frame later `transform` goes under `parent` (keeping its world pose with `savePos`),
    /// then `onComplete` runs. Nothing happens, and nothing is called, when either is destroyed meanwhile.
    engine::RoutineHandle ChangeParent(engine::Transform& transform, engine::Transform& parent, bool savePos,
                                       Callback onComplete = nullptr);
    void ForceStopParentChange(engine::RoutineHandle& change) { change.Stop(); }

private:
    engine::Routine Change(engine::Ref<engine::SceneObject> moved, engine::Ref<engine::SceneObject> parent,
                           bool savePos, Callback onComplete);
};

/// Follows another object's world position and rotation every frame.
class CopyTransform final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    engine::Ref<engine::SceneObject> target;
    bool changePosition = true;
    bool changeRotation = true;
};

/// Fades a graphic's alpha after a delay, then hides its own object; enabling starts over from the colour the
/// graphic had when the component was created. Seconds.
class FadeAfter final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnSystemUpdate(float deltaTime) override;

    float delayBeforeFade = 0;
    float duration = 1;
    engine::Ref<engine::TweenColorTarget> graphicElem;
    engine::Color fadeToColor{1, 1, 1, 0};
    float timePassed = 0;
    float delayPassed = 0;
    engine::Color startColor;
};

/// Sets its own object active `delay` seconds after it is enabled, and on every frame after that until it is
/// disabled: it never hides anything.
class HideAfter final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override { fields.Required("delay", delay); }

private:
    void OnEnable() override;
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    float delay = 0;
    float delayCounter = 0;
};

/// Loads a scene in place of all open ones once it has been enabled for `delayBeforeLoad` seconds in all.
class SceneLoader final : public engine::Component, public IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

private:
    void OnEnable() override { StartUpdate(*this); }
    void OnDisable() override { StopUpdate(*this); }
    void OnSystemUpdate(float deltaTime) override;

    int32_t sceneIndexToLoad = 0;
    float delayBeforeLoad = 0;
    float delayPassed = 0;
    bool _requested = false;
};

/// Makes sure the UI takes pointers: starts the UI's event routing when nothing has started it yet.
class EventSystemCreator final : public engine::Component {
    void OnCreate() override;
};

}  // namespace foundation
