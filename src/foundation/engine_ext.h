#pragma once

#include "engine/animation/animator.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace foundation {

/// Small helpers on engine types.
struct EngineExt {
    static constexpr int SortHashMult = 100;

    /// The component exists, is not being destroyed, and is active and enabled.
    static bool IsActive(const engine::Component* component);
    /// The object exists, is not being destroyed, and is active in the hierarchy.
    static bool IsActive(const engine::SceneObject* object);
    /// "Type:: (object name) ", the prefix of a component's messages.
    static std::string ComponentName(const engine::Component& component);
    /// "Type:: (asset path) ", the same for a configuration asset.
    static std::string AssetName(const engine::Asset& asset);
    /// Logs that a field the component needs was left empty in content.
    static void ComponentNotAssigned(const engine::Component& component);

    template <class T>
    static T& AddComponent(engine::Transform& transform) {
        return transform.Owner().AddComponent<T>();
    }
    template <class T>
    static T& GetAddComponent(engine::SceneObject& object) {
        if (T* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }
    /// With `includeInactive`, inactive objects count too; otherwise only active ones.
    template <class T>
    static T* GetComponentInParent(const engine::Component& component, bool includeInactive) {
        for (const engine::SceneObject* object = &component.Owner(); object; object = object->Parent())
            if (includeInactive || object->ActiveInHierarchy())
                if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }
    /// A value of an enumeration with names, drawn uniformly.
    template <class E>
    static E RandomEnumValue() {
        return static_cast<E>(engine::Random::Range(0, static_cast<int32_t>(std::size(engine::EnumNames<E>::kNames))));
    }
    /// Local pose back to identity.
    static void Clear(engine::Transform& transform);
    /// Limits the angle about X to minX..maxX degrees, the other axes kept as the quaternion divided by w has them.
    static engine::Quat ClampXAxis(engine::Quat rotation, float minX, float maxX);
    static bool Contains(engine::LayerMask mask, int layer);
    /// The layer of a one-layer mask: the base-2 logarithm of its value.
    static int MaskToLayer(engine::LayerMask mask);
    /// "RRGGBB" to a colour; throws std::invalid_argument for anything else.
    static engine::Color HexToColor(std::string_view text);
    /// Each channel moved toward the desired one by at most `speed`.
    static engine::Color MoveTowards(const engine::Color& current, const engine::Color& desired, float speed);
    static void Stop(engine::RoutineHandle& routine) { routine.Stop(); }
    /// The object's name, "_" and a random identifier in the usual hyphenated form.
    static std::string GenerateUniqueId(const engine::SceneObject& object);
    /// The object's name, "_" and its id plus a random whole number, wrapping at 32 bits.
    static std::string GenerateUniqueIdByName(const engine::SceneObject& object);
    /// Edge offsets of a UI rectangle: left and bottom as given, right and top negated.
    static void SetLeft(engine::RectTransform& rect, float value);
    static void SetRight(engine::RectTransform& rect, float value);
    static void SetTop(engine::RectTransform& rect, float value);
    static void SetBottom(engine::RectTransform& rect, float value);
    /// The height times SortHashMult, truncated.
    static int32_t ToSortHash(const engine::Vec3& position);
    /// In 2D: the point of the ray nearest to `point`; a direction shorter than 0.00001 counts as zero.
    static engine::Vec2 FindNearestPointOnRay(const engine::Vec2& origin, engine::Vec2 direction,
                                              const engine::Vec2& point);
};

/// Queries of an animator's one layer.
struct AnimatorExt {
    static int GetCurrentLayer(const engine::Animator& animator);
    static bool IsPlayingState(const engine::Animator& animator, int32_t stateHash);
    static bool IsTransitioning(const engine::Animator& animator);
};

struct PhysicsExt {
    /// A ray from `pointA` toward `pointB` over their distance, into the caller's buffer; returns the hit count.
    static int LinecastNonAlloc(const engine::Vec3& pointA, const engine::Vec3& pointB,
                                std::span<engine::RaycastHit> hits, engine::LayerMask layerMask);
};

/// Waits for a component to start with Component::Start.
struct CoroutineUtils {
    using Callback = engine::InlineFunction<void(), 32>;
    using Step = engine::InlineFunction<void(float), 32>;
    /// `seconds` of scaled time, then `done`.
    static engine::Routine StartWaiting(float seconds, Callback done);
    /// Waits in steps of `increment` seconds, reporting the time passed (`countUp`) or left after each, then
    /// `done`. A time of 0 or less calls `done` at once; `increment` must be above 0.
    static engine::Routine StartWaiting(float seconds, Callback done, float increment, Step onIncrement, bool countUp);
};

/// The waits that routines share.
struct Wait {
    static engine::WaitAwaiter PointOneSecond() { return engine::Seconds(0.1); }
    static engine::WaitAwaiter QuarterOfSecond() { return engine::Seconds(0.25); }
    static engine::WaitAwaiter HalfSecond() { return engine::Seconds(0.5); }
    static engine::WaitAwaiter OneSecond() { return engine::Seconds(1.0); }
    static engine::WaitAwaiter ForFixedUpdate() { return engine::NextFixedStep(); }
    static engine::WaitAwaiter ForEndOfFrame() { return engine::EndOfFrame(); }
};

/// Log lines at each level.
struct C {
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
};

/// Deactivates its own object when created.
class DisableOnAwake final : public engine::Component {
    void OnCreate() override { Owner().SetActive(false); }
};

/// Logs "Disabled object NAME" when disabled.
class DebugDisabled final : public engine::Component {
    void OnDisable() override;
};

/// Logs "Object NAME enabled" when enabled.
class DebugEnabled final : public engine::Component {
    void OnEnable() override;
};

/// Logs each direct child of its object when created.
class DebugOutputChildren final : public engine::Component {
    void OnCreate() override;
};

}  // namespace foundation
