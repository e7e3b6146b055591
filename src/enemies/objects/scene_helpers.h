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

}  // namespace enemies
