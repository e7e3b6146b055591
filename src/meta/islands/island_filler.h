#pragma once

#include "enemies/objects/scene_effects.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_view.h"
#include "foundation/update_system.h"
#include "meta/islands/island_config.h"

#include <vector>

namespace meta {

class IslandController;

/// Turns a press and a release on its rectangle into two events. Others may raise them to forward a press.
class PointerBtn final : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
public:
    template <class T>
    void AddPointerDown(T* owner, void (T::*method)(engine::PointerEvent)) {
        onPointerDownCallback.Add(owner, method);
    }
    template <class T>
    void AddPointerUp(T* owner, void (T::*method)(engine::PointerEvent)) {
        onPointerUpCallback.Add(owner, method);
    }
    template <class T>
    void RemovePointerDown(T* owner, void (T::*method)(engine::PointerEvent)) {
        onPointerDownCallback.Remove(owner, method);
    }
    template <class T>
    void RemovePointerUp(T* owner, void (T::*method)(engine::PointerEvent)) {
        onPointerUpCallback.Remove(owner, method);
    }

    void OnPointerDown(engine::PointerEvent& event) override { onPointerDownCallback.Raise(event); }
    void OnPointerUp(engine::PointerEvent& event) override { onPointerUpCallback.Raise(event); }

    engine::Event<engine::PointerEvent> onPointerDownCallback;
    engine::Event<engine::PointerEvent> onPointerUpCallback;
};

/// Turns the time the build button is held into spending steps of the active island's fill speed, announced with
/// Hub::BuildIslandInput. The hold ends on release, when the island completes and when the meta currency runs out.
class IslandFiller final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;
    void ResetPointer() { OnPointerUp({}); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEvent event);
    void OnPointerUp(engine::PointerEvent event);
    void OnIslandCompleted(engine::Ref<data::Rewards> rewards);
    void OnMetaCurrencyChanged(int64_t balance);

    engine::Ref<PointerBtn> pointerBtn;
    float fillEventInterval = 0.1f;  ///< Seconds between steps; at most the smallest float: one step a frame.
    engine::Ref<IslandsConfig> islandsConfig;
    float timePassed = 0;
    bool isHolding = false;
    float fillInterval = 0;
};

/// A stream of sparkles that flies from the build button to the building being built while the player holds the
/// button with meta currency to spend. The stream lives in a small world of its own that `view` draws over the
/// islands screen; its start and its target are moved to where the button and the building appear. Without a
/// stream or a view nothing is shown.
class IslandFillFXController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    bool IsPlaying() const { return flyingParticlesFx && flyingParticlesFx->IsPlaying(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Play();
    void Stop();
    void Retarget();
    void OnBuildingCompleted(int32_t building);
    void OnIslandCompleted(engine::Ref<data::Rewards> /*rewards*/) { Stop(); }
    void OnMetaCurrencyChanged(int64_t balance);

    engine::Ref<enemies::FlyingToTargetParticlesFX> flyingParticlesFx;
    std::vector<engine::Ref<IslandController>> islands;
    engine::Ref<engine::SceneView> view;
    engine::Ref<engine::RectTransform> startOver;  ///< The build button.
    engine::Ref<engine::SceneObject> target;       ///< The stage's point the sparkles fly to.
};

}  // namespace meta
