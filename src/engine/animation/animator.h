#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where an animator stands in one state.
struct AnimatorStateInfo {
    int32_t hash = 0;
    int index = -1;
    /// Passes through the state: grows past 1 while a looping state goes round.
    float normalizedTime = 0;
    /// Seconds of one pass.
    float length = 0;
    bool IsName(std::string_view name) const { return hash == AnimatorHash(name); }
};

/// Plays a controller's state machine on its object and the objects below it. Bools, floats and triggers steer
/// its transitions; states report entry, each update and exit. Runs in the animation phase of the frame.
class Animator final : public Component {
public:
    void Describe(Fields& fields) override;

    Event<const AnimatorStateInfo&> StateEntered;
    Event<const AnimatorStateInfo&> StateUpdated;
    Event<const AnimatorStateInfo&> StateExited;
    /// A clip's named moment, as the playing state passes it.
    Event<const std::string&> ClipEvent;

    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    void SetBool(int32_t hash, bool value);
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    bool GetBool(int32_t hash) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
    void ResetTrigger(int32_t hash);

    /// Jumps to a state at once, `normalizedTime` into it; an unknown state logs a warning.
    void Play(std::string_view state, float normalizedTime = 0) { Play(AnimatorHash(state), normalizedTime); }
    void Play(int32_t stateHash, float normalizedTime = 0);
    /// Blends into a state over `seconds`.
    void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorStateInfo CurrentState() const { return Info(_current); }
    AnimatorStateInfo NextState() const { return Info(_next); }
    bool IsInTransition() const { return _next.index >= 0; }

    Ref<AnimatorController> Controller() const { return _controller; }
    /// Another controller: the machine starts again in its default state.
    void SetController(Ref<AnimatorController> controller);
    /// Plays `clip` in place of a state's own clip, until cleared with an empty clip.
    void SetOverride(std::string_view state, Ref<AnimationClip> clip);

    /// Advances by `deltaTime` seconds of game time and poses the hierarchy. Called by the frame.
    void Advance(float deltaTime);

private:
    struct Playing {
        int index = -1;
        float time = 0;  ///< seconds into the state, growing
    };

    void OnEnable() override;
    void OnDisable() override;
    void Begin();
    AnimatorStateInfo Info(const Playing& playing) const;
    float StateLength(int index) const;
    const AnimationClip* ClipOf(int index) const;
    bool ConditionsHold(size_t transition) const;
    void ConsumeTriggers(size_t transition);
    void Enter(int index, float time);
    void ApplyPose(const Playing& playing, float weight);
    void FireClipEvents(const Playing& playing, float before, float after);
    /// The objects a clip's curves move, found once per clip.
    const std::vector<Ref<SceneObject>>& Bind(const AnimationClip& clip);

    Ref<AnimatorController> _controller;
    float _speed = 1;
    std::map<std::string, Ref<AnimationClip>> _overrides;
    std::vector<float> _values;  ///< one per controller parameter
    Playing _current, _next;
    float _fade = 0, _fadeElapsed = 0;
    bool _begun = false;
    std::vector<engine::Transform*> _bindings;
    struct Cached {
        const AnimationClip* clip;
        std::vector<Ref<SceneObject>> objects;
        bool found;  // False until the clip first plays.
    };
    std::vector<Cached> _bindingCache;
};

}  // namespace engine
