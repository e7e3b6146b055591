#pragma once

#include "data/elements.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "foundation/update_system.h"

#include <vector>

namespace engine {
class Template;
class SceneObject;
}  // namespace engine

namespace enemies {
class Enemy;
}

namespace levels {
class ControlPoint;
}

namespace hands {

class BeamFX;

/// Pooled beams drawn link to link along a list of objects: beam i joins link i to link i + 1.
class BeamsChain {
public:
    explicit BeamsChain(engine::Ref<engine::Template> beamPrefab) : _beamPrefab(std::move(beamPrefab)) {}

    /// Appends a link unless it is there already.
    void AddLink(engine::SceneObject& link);
    void RemoveLink(const engine::SceneObject& link);
    /// The beams follow at the next update.
    void RemoveAllLinks() { _links.clear(); }
    /// Takes or returns beams so that one joins each pair of neighbouring links, and moves them there.
    void UpdateBeams();
    void CreateNewBeam();

    const std::vector<engine::Ref<engine::SceneObject>>& Links() const { return _links; }
    const std::vector<engine::Ref<BeamFX>>& Beams() const { return _beams; }

private:
    engine::Ref<engine::Template> _beamPrefab;
    std::vector<engine::Ref<engine::SceneObject>> _links;
    std::vector<engine::Ref<BeamFX>> _beams;
};

/// Spreads a cause element along the enemies of the current platform that carry a condition element: when a
/// carrier receives the cause, it becomes a link of the chain and the cause's condition reaches every other
/// carrier, which passes it on in turn. Beams join the links in the order they joined.
class BeamsChainController final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override;

    const BeamsChain& Chain() const { return *_beamsChain; }
    const std::vector<engine::Ref<enemies::Enemy>>& Targets() const { return _conditionalTargets; }

    void OnSystemUpdate(float deltaTime) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnConditionAdded(data::ConditonMessage message);
    void OnConditionRemoved(data::ConditonMessage message);
    void OnControlPointChanged(engine::Ref<levels::ControlPoint> point);
    void OnCleanup();
    bool IsOnCurrentPoint(const enemies::Enemy& enemy) const;

    engine::Ref<data::Symbol> _conditionElement;
    engine::Ref<data::Symbol> _causeElement;
    engine::Ref<engine::Template> _beamPrefab;
    std::unique_ptr<BeamsChain> _beamsChain;
    std::vector<engine::Ref<enemies::Enemy>> _conditionalTargets;
    bool _hasControlPoint = false;
    engine::Ref<levels::ControlPoint> _currentControlPoint;
};

}  // namespace hands
