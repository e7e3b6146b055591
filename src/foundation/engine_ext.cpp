/*
 * Small helpers on engine types: active checks, message prefixes, maths on angles, masks and
 * colours, random ids, a line query and timed waits. They keep no state of their own; results come
 * back by value, go into the object passed in or, for the line query, into the caller's buffer.
 * The random ids draw on the engine's generator. The two waits are coroutines that suspend and
 * then call back, and the components at the end log from their life-cycle callbacks.
 */
#include "foundation/engine_ext.h"

#include "engine/core/log.h"
#include "engine/physics/physics.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

namespace foundation {

bool EngineExt::IsActive(const engine::Component* component) {
    return component && component->IsActiveAndEnabled();
}

bool EngineExt::IsActive(const engine::SceneObject* object) {
    return object && !object->IsDestroying() && object->ActiveInHierarchy();
}

std::string EngineExt::ComponentName(const engine::Component& component) {
    return component.TypeName() + ":: (" + component.Name() + ") ";
}

std::string EngineExt::AssetName(const engine::Asset& asset) {
    int status = 0;
    // The demangler's buffer comes from malloc, so its text is copied into `type` before free
    // releases it. On failure the raw type name stands in, and free accepts the null pointer.
    char* readable = abi::__cxa_demangle(typeid(asset).name(), nullptr, nullptr, &status);
    std::string type = status == 0 && readable ? readable : typeid(asset).name();
    std::free(readable);
    // Keeps what follows the last "::", so "game::Door" becomes "Door".
    if (size_t colon = type.rfind("::"); colon != std::string::npos) type = type.substr(colon + 2);
    return type + ":: (" + asset.Path() + ") ";
}

void EngineExt::ComponentNotAssigned(const engine::Component& component) {
    engine::Log::Error("{}Component not assigned in the inspector", ComponentName(component));
}

void EngineExt::Clear(engine::Transform& transform) {
    transform.SetLocalPosition(engine::Vec3(0.0f));
    transform.SetLocalRotation(engine::Quat(1, 0, 0, 0));
    transform.SetLocalScale(engine::Vec3(1.0f));
}

// Dividing by w leaves x as the tangent of half the X angle, which atan turns back into degrees
// for the clamp. For 90 degrees about X, x / w is 1, atan gives 45 degrees and doubling gives 90;
// with maxX 60, x becomes tan(30 degrees), about 0.577. The result has w = 1 and is not of unit
// length.
engine::Quat EngineExt::ClampXAxis(engine::Quat q, float minX, float maxX) {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    float angle = 2.0f * engine::kRadToDeg * std::atan(q.x);
    angle = std::clamp(angle, minX, maxX);
    q.x = std::tan(0.5f * engine::kDegToRad * angle);
    return q;
}

bool EngineExt::Contains(engine::LayerMask mask, int layer) {
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

int EngineExt::MaskToLayer(engine::LayerMask mask) {
    // With several bits set the cast drops the fraction and leaves the highest: 40 (bits 3 and 5)
    // has a logarithm of about 5.32 and gives 5. Zero has no logarithm, so it gives 0, as a mask
    // of 1 does.
    return mask == 0 ? 0 : static_cast<int>(std::log2(static_cast<double>(mask)));
}

engine::Color EngineExt::HexToColor(std::string_view text) {
    auto digit = [&](size_t at) {
        char c = text[at];
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("'" + std::string(text) + "' is not a colour of six hexadecimal digits");
    };
    // Must precede the reads below, since text[at] checks no bounds.
    if (text.size() < 6) throw std::invalid_argument("'" + std::string(text) + "' is shorter than six digits");
    // Two digits make one byte: "FF8000" gives 255, 128 and 0, so red 1, green about 0.502 and
    // blue 0. A leading "#" is not a digit and throws.
    auto channel = [&](size_t at) { return static_cast<float>(digit(at) * 16 + digit(at + 1)) / 255.0f; };
    return {channel(0), channel(2), channel(4), 1.0f};
}

engine::Color EngineExt::MoveTowards(const engine::Color& current, const engine::Color& desired, float speed) {
    return {engine::MoveTowards(current.r, desired.r, speed), engine::MoveTowards(current.g, desired.g, speed),
            engine::MoveTowards(current.b, desired.b, speed), engine::MoveTowards(current.a, desired.a, speed)};
}

std::string EngineExt::GenerateUniqueId(const engine::SceneObject& object) {
    uint32_t parts[4];
    for (uint32_t& part : parts) part = engine::Random::Generator().NextUInt();
    // These bits open the third group, which therefore starts with 4; the next line fixes the top
    // two bits of the fourth, which starts with 8, 9, a or b.
    parts[1] = (parts[1] & 0xffff0fffu) | 0x00004000u;  // version 4
    parts[2] = (parts[2] & 0x3fffffffu) | 0x80000000u;  // variant
    return fmt::format("{}_{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", object.Name(), parts[0], parts[1] >> 16,
                       parts[1] & 0xffff, parts[2] >> 16, parts[2] & 0xffff, parts[3]);
}

std::string EngineExt::GenerateUniqueIdByName(const engine::SceneObject& object) {
    // Added unsigned so that overflow wraps; the signed cast can then print a minus: slot 5 plus
    // 2147483646 gives -2147483645.
    uint32_t sum = object.Id().slot + static_cast<uint32_t>(engine::Random::Range(0, 2147483647));
    return object.Name() + "_" + std::to_string(static_cast<int32_t>(sum));
}

void EngineExt::SetLeft(engine::RectTransform& rect, float value) {
    rect.SetOffsetMin({value, rect.OffsetMin().y});
}
void EngineExt::SetRight(engine::RectTransform& rect, float value) {
    rect.SetOffsetMax({-value, rect.OffsetMax().y});
}
void EngineExt::SetTop(engine::RectTransform& rect, float value) {
    rect.SetOffsetMax({rect.OffsetMax().x, -value});
}
void EngineExt::SetBottom(engine::RectTransform& rect, float value) {
    rect.SetOffsetMin({rect.OffsetMin().x, value});
}

int32_t EngineExt::ToSortHash(const engine::Vec3& position) {
    // Truncation is toward zero, so heights of 0.004 and -0.004 both give 0.
    return engine::SaturateToInt32(std::trunc(static_cast<double>(position.y * SortHashMult)));
}

engine::Vec2 EngineExt::FindNearestPointOnRay(const engine::Vec2& origin, engine::Vec2 direction,
                                              const engine::Vec2& point) {
    float length = glm::length(direction);
    // A zero direction makes the result the origin instead of dividing by zero. Otherwise the unit
    // direction makes the dot product a distance: from (0, 0) along (2, 0), the point (3, 4) gives
    // (3, 0).
    direction = length < 0.00001f ? engine::Vec2(0.0f) : direction / length;
    return origin + direction * glm::dot(point - origin, direction);
}

int AnimatorExt::GetCurrentLayer(const engine::Animator&) {
    return 0;  // animators here have one layer
}

bool AnimatorExt::IsPlayingState(const engine::Animator& animator, int32_t stateHash) {
    return animator.CurrentState().hash == stateHash;
}

bool AnimatorExt::IsTransitioning(const engine::Animator& animator) {
    return animator.IsInTransition();
}

int PhysicsExt::LinecastNonAlloc(const engine::Vec3& pointA, const engine::Vec3& pointB,
                                 std::span<engine::RaycastHit> hits, engine::LayerMask layerMask) {
    engine::Vec3 offset = pointB - pointA;
    float distance = glm::length(offset);
    engine::Vec3 direction = distance < 0.00001f ? engine::Vec3(0.0f) : offset / distance;
    engine::QueryFilter filter;
    filter.layers = layerMask;
    return engine::Physics::World().RaycastAll(pointA, direction, distance, hits, filter);
}

// `done` is taken by value, so the coroutine's frame keeps it alive through the wait.
engine::Routine CoroutineUtils::StartWaiting(float seconds, Callback done) {
    co_await engine::Seconds(seconds);
    done();
}

engine::Routine CoroutineUtils::StartWaiting(float seconds, Callback done, float increment, Step onIncrement,
                                             bool countUp) {
    float elapsed = 0, remaining = seconds;
    // Steps are not shortened to fit: 1 second in steps of 0.4 takes three, about 1.2 seconds, and
    // the last report is about 1.2 counting up or -0.2 counting down.
    while (remaining > 0) {
        co_await engine::Seconds(increment);
        elapsed += increment;
        remaining -= increment;
        onIncrement(countUp ? elapsed : remaining);
    }
    done();
}

void C::Log(std::string_view message) {
    // The message is an argument, not the format, so braces in it are printed as they are.
    engine::Log::Info("{}", message);
}
void C::LogWarning(std::string_view message) {
    engine::Log::Warning("{}", message);
}
void C::LogError(std::string_view message) {
    engine::Log::Error("{}", message);
}

void DebugDisabled::OnDisable() {
    engine::Log::Info("Disabled object {}", Name());
}

void DebugEnabled::OnEnable() {
    engine::Log::Info("Object {} enabled", Name());
}

void DebugOutputChildren::OnCreate() {
    for (const auto& child : Owner().Children()) engine::Log::Info("{}", child->Path());
}

}  // namespace foundation
