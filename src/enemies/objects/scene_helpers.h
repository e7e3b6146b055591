#pragma once

#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class AudioSource;
}

namespace enemies {

class Enemy;

/// Kills whatever may die that enters it and, with `hideKilledGO`, hides the collider's object.
class DeathTrigger final : public engine::Component, public engine::CollisionListener {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("hideKilledGO", hideKilledGO); }
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;

private:
    bool hideKilledGO = true;
};

/// On a control point's content root: takes the enemies and boxes that enter the area under the content, so that
/// they ride with it.
class ParentToTrigger final : public engine::Component, public engine::CollisionListener {
public:
    void OnTriggerEnter(engine::Collider& own, engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& own, engine::Collider& other) override;

private:
    std::vector<engine::Ref<Enemy>> parentedEnemies;
};

/// Silences the listed ambient sounds while the craft laboratory is open.
class EnvAudio final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Optional("audioSources", audioSources); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnToggleCraftLab(bool open);

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    /// A muted source keeps its volume here and plays on silently.
    std::vector<float> _volumes;
    bool _muted = false;
};

/// Something of a scripted scene that acts on request.
class CreativeInteractable : public engine::Component {
public:
    virtual void Interact() = 0;
};

/// Each time it is enabled, makes its interactable act `delay` seconds later, once.
class ActivatorWithDelay final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;
    void OnSystemUpdate(float deltaTime) override;

private:
    void OnEnable() override;
    void OnDisable() override;

    float delay = 1.0f;  ///< Seconds.
    engine::Ref<CreativeInteractable> iObject;
    float delayPassed = 0;
};

}  // namespace enemies
