/*
 * Runs controller state machines once per frame and poses the objects under each animator. Enabled
 * animators sit in one shared list that AdvanceAll walks; Advance moves the current state's time,
 * raises the clip events passed, then either looks for a transition or carries on a running fade,
 * and finally writes the pose. `_current` is the state being played and `_next` the one fading in,
 * with index -1 when no fade runs. Setup is lazy: Begin runs at the first Advance, parameter
 * write, Play or CrossFade after a controller is set. Event handlers may call back into the
 * animator, so the order of assignments and events matters.
 */
#include "engine/animation/animator.h"

#include "engine/content/fields.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// The animators that play, advanced in the frame's animation phase in the order they were enabled.
struct Animators {
    std::vector<Ref<Animator>> list;
    bool hooked = false;
    bool dirty = false;
};

Animators& State() {
    static Animators state;
    return state;
}

void AdvanceAll(float deltaTime) {
    Animators& state = State();
    // The count is taken first and the list is indexed, as handlers raised by Advance may enable
    // animators and so grow the list; newcomers wait for the next frame.
    size_t count = state.list.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = state.list[i].TryGet();
        if (!animator || !animator->IsActiveAndEnabled()) {
            state.dirty = true;
            continue;
        }
        animator->Advance(deltaTime);
    }
    if (state.dirty) {
        std::erase_if(state.list, [](const Ref<Animator>& a) { return !a || !a->IsActiveAndEnabled(); });
        state.dirty = false;
    }
}

// Clearing `hooked` along with the list makes the next OnEnable add AdvanceAll to Frame::Animate
// again.
const bool registered = OnAppReset([] { State() = Animators{}; });

}  // namespace

void Animator::Describe(Fields& fields) {
    fields.Optional("controller", _controller);
    fields.Optional("speed", _speed);
    fields.Optional("overrides", _overrides);
}

void Animator::OnEnable() {
    Animators& state = State();
    if (!state.hooked) {
        Frame::Animate.Add(&AdvanceAll);
        state.hooked = true;
    }
    // An animator disabled and enabled again before the sweep is still listed; a second entry
    // would advance it twice a frame.
    for (const Ref<Animator>& listed : state.list)
        if (listed.TryGet() == this) return;
    state.list.push_back(this);
}

void Animator::OnDisable() {
    // Only marks the list, as erasing here would shift entries under AdvanceAll if a handler
    // disables an animator during its walk.
    State().dirty = true;
}

void Animator::SetController(Ref<AnimatorController> controller) {
    _controller = controller;
    _begun = false;
    // The cache is keyed by clip address and was filled for the old controller; Begin fills it
    // again. Overrides stay.
    _bindingCache.clear();
}

void Animator::SetOverride(std::string_view state, Ref<AnimationClip> clip) {
    if (clip)
        _overrides[std::string(state)] = clip;
    else
        _overrides.erase(std::string(state));
}

void Animator::Begin() {
    // Set first, as Enter below raises StateEntered, and a handler that sets a parameter would
    // otherwise start Begin again.
    _begun = true;
    _values.clear();
    const AnimatorController& controller = *_controller;
    for (const AnimatorParameter& parameter : controller.Parameters()) _values.push_back(parameter.defaultValue);
    _next = {};
    _current = {};
    // Room for every state's binding now, so that changing state never allocates in the middle of play; each is
    // looked up when its clip first plays, as the objects it names may come later.
    size_t most = 0;
    for (int i = 0; i < int(controller.States().size()); ++i) {
        const AnimationClip* clip = ClipOf(i);
        if (!clip || std::any_of(_bindingCache.begin(), _bindingCache.end(),
                                 [&](const Cached& cached) { return cached.clip == clip; }))
            continue;
        _bindingCache.push_back({clip, std::vector<Ref<SceneObject>>(clip->Curves().size()), false});
        most = std::max(most, clip->Curves().size());
    }
    _bindings.reserve(most);
    Enter(controller.DefaultState(), 0);
}

void Animator::SetBool(int32_t hash, bool value) {
    if (!_controller) return;
    if (!_begun) Begin();
    int index = _controller->FindParameter(hash);
    if (index < 0) {
        Log::Warning("Animator on '{}' has no parameter with hash {}", Owner().Path(), hash);
        return;
    }
    // Bools and triggers share the float array with floats: 0 is false and any other value true.
    _values[static_cast<size_t>(index)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int32_t hash) const {
    if (!_controller || !_begun) return false;
    int index = _controller->FindParameter(hash);
    return index >= 0 && _values[static_cast<size_t>(index)] != 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (!_controller) return;
    if (!_begun) Begin();
    int index = _controller->FindParameter(AnimatorHash(name));
    if (index >= 0) _values[static_cast<size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    if (!_controller || !_begun) return 0;
    int index = _controller->FindParameter(AnimatorHash(name));
    return index >= 0 ? _values[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetTrigger(int32_t hash) {
    SetBool(hash, true);
}

void Animator::ResetTrigger(int32_t hash) {
    SetBool(hash, false);
}

float Animator::StateLength(int index) const {
    const AnimationClip* clip = ClipOf(index);
    float length = clip ? clip->Length() : _controller->States()[static_cast<size_t>(index)].length;
    // The floor keeps this usable as a divisor, and keeps the pass loop in FireClipEvents moving
    // forward when a clip has length 0.
    return std::max(length, 1e-4f);
}

const AnimationClip* Animator::ClipOf(int index) const {
    const AnimatorState& state = _controller->States()[static_cast<size_t>(index)];
    if (auto found = _overrides.find(state.name); found != _overrides.end() && found->second)
        return found->second.TryGet();
    return state.clip.TryGet();
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    if (!_controller || playing.index < 0) return {};
    const AnimatorState& state = _controller->States()[static_cast<size_t>(playing.index)];
    float length = StateLength(playing.index);
    return {AnimatorHash(state.name), playing.index, playing.time / length, length};
}

void Animator::Enter(int index, float time) {
    _current = {index, time};
    StateEntered.Raise(Info(_current));
}

void Animator::Play(int32_t stateHash, float normalizedTime) {
    if (!_controller) return;
    if (!_begun) Begin();
    int index = _controller->FindState(stateHash);
    if (index < 0) {
        Log::Warning("Animator on '{}' has no state with hash {}", Owner().Path(), stateHash);
        return;
    }
    // A jump ends a running fade, even when it leads to the current state, which is then only
    // moved in time, without exit or entry events.
    if (IsInTransition()) _next = {};
    float time = normalizedTime * StateLength(index);
    if (index == _current.index) {
        _current.time = time;
        return;
    }
    StateExited.Raise(Info(_current));
    Enter(index, time);
}

void Animator::CrossFade(std::string_view stateName, float seconds, float normalizedTime) {
    if (!_controller) return;
    if (!_begun) Begin();
    int index = _controller->FindState(AnimatorHash(stateName));
    if (index < 0) {
        Log::Warning("Animator on '{}' has no state '{}'", Owner().Path(), stateName);
        return;
    }
    // A fade of no length becomes a jump, which also keeps `_fade` above zero for the division in
    // Advance.
    if (seconds <= 0) {
        Play(AnimatorHash(stateName), normalizedTime);
        return;
    }
    // Replaces a fade already running. `_current` stays the old state until Advance completes the
    // fade, yet entry is reported here, at its start.
    _next = {index, normalizedTime * StateLength(index)};
    _fade = seconds;
    _fadeElapsed = 0;
    StateEntered.Raise(Info(_next));
}

// All conditions must hold, so a transition without conditions passes and depends on its exit time
// alone. Greater and Less are strict: a value equal to the threshold meets neither.
bool Animator::ConditionsHold(size_t transition) const {
    const AnimatorTransition& t = _controller->Transitions()[transition];
    for (size_t c = 0; c < t.conditions.size(); ++c) {
        float value = _values[static_cast<size_t>(_controller->ConditionParameter(transition, c))];
        switch (t.conditions[c].test) {
            case AnimatorCondition::Test::True:
                if (value == 0.0f) return false;
                break;
            case AnimatorCondition::Test::False:
                if (value != 0.0f) return false;
                break;
            case AnimatorCondition::Test::Greater:
                if (!(value > t.conditions[c].threshold)) return false;
                break;
            case AnimatorCondition::Test::Less:
                if (!(value < t.conditions[c].threshold)) return false;
                break;
        }
    }
    return true;
}

// Called once a transition is chosen, so a trigger no transition has used yet stays set for later
// steps. Bools keep their value.
void Animator::ConsumeTriggers(size_t transition) {
    const AnimatorTransition& t = _controller->Transitions()[transition];
    for (size_t c = 0; c < t.conditions.size(); ++c) {
        int parameter = _controller->ConditionParameter(transition, c);
        if (_controller->Parameters()[static_cast<size_t>(parameter)].kind == AnimatorParameter::Kind::Trigger)
            _values[static_cast<size_t>(parameter)] = 0.0f;
    }
}

const std::vector<Ref<SceneObject>>& Animator::Bind(const AnimationClip& clip) {
    const auto find = [&](const ClipCurve& curve) -> Ref<SceneObject> {
        return curve.path.empty() ? &Owner() : Owner().FindChild(curve.path);
    };
    for (Cached& cached : _bindingCache) {
        if (cached.clip != &clip) continue;
        // The outcome of the first lookup is kept, so an object added later under the same path is
        // not picked up until SetController clears the cache.
        if (!cached.found) {
            for (size_t i = 0; i < clip.Curves().size(); ++i) cached.objects[i] = find(clip.Curves()[i]);
            cached.found = true;
        }
        return cached.objects;
    }
    // Reached by clips that were not in use at Begin, such as an override set later.
    Cached cached{&clip, {}, true};
    for (const ClipCurve& curve : clip.Curves()) cached.objects.push_back(find(curve));
    _bindingCache.push_back(std::move(cached));
    return _bindingCache.back().objects;
}

void Animator::ApplyPose(const Playing& playing, float weight) {
    const AnimationClip* clip = ClipOf(playing.index);
    if (!clip || clip->Curves().empty()) return;
    const std::vector<Ref<SceneObject>>& objects = Bind(*clip);
    _bindings.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        SceneObject* object = objects[i].TryGet();
        _bindings[i] = object ? &object->Transform() : nullptr;
    }
    float length = StateLength(playing.index);
    bool loop = _controller->States()[static_cast<size_t>(playing.index)].loop;
    // The state's `loop` decides, not the clip's. With a length of 2 seconds, a time of 5 becomes
    // 1 when looping and 2 when not.
    float local = loop ? std::fmod(playing.time, length) : std::min(playing.time, length);
    clip->Apply(local, _bindings, weight);
}

void Animator::FireClipEvents(const Playing& playing, float before, float after) {
    const AnimationClip* clip = ClipOf(playing.index);
    if (!clip || clip->Events().empty() || after <= before) return;
    float length = StateLength(playing.index);
    bool loop = _controller->States()[static_cast<size_t>(playing.index)].loop;
    for (const engine::ClipEvent& event : clip->Events()) {
        // Each pass of a looping state crosses the event once.
        float first = loop ? std::floor((before - event.time) / length) + 1 : 0;
        // A step covers the times after `before` up to and including `after`, so adjoining steps
        // do not report an event twice. With length 2, an event at 0.5 and a step from 2.4 to 2.6,
        // `first` is floor(0.95) + 1 = 1 and `at` is 2.5, so the event is raised; pass 2 at 4.5
        // ends the loop.
        for (float pass = first;; ++pass) {
            float at = event.time + pass * length;
            if (at > after || (!loop && pass > 0)) break;
            if (at > before) ClipEvent.Raise(event.name);
        }
    }
}

void Animator::Advance(float deltaTime) {
    if (!_controller) return;
    if (!_begun) Begin();
    const AnimatorController& controller = *_controller;
    float step = deltaTime * _speed;

    float before = _current.time;
    _current.time += step * controller.States()[static_cast<size_t>(_current.index)].speed;
    FireClipEvents(_current, before, _current.time);

    if (!IsInTransition()) {
        float normalized = _current.time / StateLength(_current.index);
        // The first transition that passes wins, so authored order is priority, and one step takes
        // at most one.
        for (size_t t = 0; t < controller.Transitions().size(); ++t) {
            int from = controller.TransitionFrom(t);
            int to = controller.TransitionTo(t);
            if (from >= 0 && from != _current.index) continue;
            // An "Any" transition does not restart the state it leads to; one that names its
            // source may.
            if (from < 0 && to == _current.index) continue;
            const AnimatorTransition& transition = controller.Transitions()[t];
            // Time keeps growing over the passes, so an exit time once reached stays reached: 0.75
            // of a 2 second state holds from 1.5 seconds on.
            if (transition.hasExitTime && normalized < transition.exitTime) continue;
            if (!transition.hasExitTime && transition.conditions.empty()) continue;
            if (!ConditionsHold(t)) continue;
            // Done before the events below, so that a trigger set again by one of their handlers
            // is not lost.
            ConsumeTriggers(t);
            if (transition.duration <= 0) {
                StateExited.Raise(Info(_current));
                Enter(to, 0);
            } else {
                _next = {to, 0};
                _fade = transition.duration;
                _fadeElapsed = 0;
                StateEntered.Raise(Info(_next));
            }
            break;
        }
    } else {
        float nextBefore = _next.time;
        _next.time += step * controller.States()[static_cast<size_t>(_next.index)].speed;
        FireClipEvents(_next, nextBefore, _next.time);
        // Fades follow the animator's speed but not the state's. With a fade of 0.15 and steps of
        // 0.06 the weights run 0, 0.4, 0.8, and the next step makes `_next` the current state.
        _fadeElapsed += step;
        if (_fadeElapsed >= _fade) {
            StateExited.Raise(Info(_current));
            // `_next` brings its time along, so its motion goes on without a jump; its entry was
            // reported when the fade began.
            _current = _next;
            _next = {};
        }
    }

    // The current pose has to be written first, as the next one is blended over what the
    // transforms then hold.
    ApplyPose(_current, 1.0f);
    if (IsInTransition()) ApplyPose(_next, Clamp01(_fadeElapsed / _fade));
    StateUpdated.Raise(Info(_current));
}

}  // namespace engine
