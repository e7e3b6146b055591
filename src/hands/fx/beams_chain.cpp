/*
 * Turns condition events on enemies into a chain of pooled beams. The controller keeps the
 * carriers of the condition element, while the chain keeps the links that the cause has reached.
 * Event handlers leave the beams alone; these are taken, moved and returned in UpdateBeams on each
 * system update. Events about enemies off the current control point are ignored, and a change of
 * point or a cleanup empties both lists.
 */
#include "hands/fx/beams_chain.h"

#include "data/hub.h"
#include "enemies/enemy.h"
#include "enemies/enemy_body.h"
#include "enemies/enemy_bone.h"
#include "engine/content/fields.h"
#include "engine/scene/scene_object.h"
#include "foundation/pooling.h"
#include "hands/fx/beam_fx.h"
#include "levels/control_point.h"

#include <algorithm>

namespace hands {

// ---- Chain ----

void BeamsChain::AddLink(engine::SceneObject& link) {
    // A repeated cause leaves an enemy at its first place in the order, so its beams do not jump
    // to the end of the chain.
    for (const auto& existing : _links)
        if (existing.TryGet() == &link) return;
    _links.emplace_back(&link);
}

void BeamsChain::RemoveLink(const engine::SceneObject& link) {
    std::erase_if(_links, [&](const engine::Ref<engine::SceneObject>& existing) { return existing.TryGet() == &link; });
}

void BeamsChain::CreateNewBeam() {
    // Only takes a beam from the pool; UpdateBeams activates and places it.
    _beams.emplace_back(&foundation::PoolingExt::Pool<BeamFX>(*_beamPrefab));
}

void BeamsChain::UpdateBeams() {
    // A link whose enemy is gone drops out of the chain.
    std::erase_if(_links, [](const engine::Ref<engine::SceneObject>& link) { return !link; });
    int links = static_cast<int>(_links.size());
    while (static_cast<int>(_beams.size()) < links - 1) CreateNewBeam();
    // Beams belong to positions, not to pairs of enemies. If the second of four links drops out,
    // beam 0 now joins the first to the third, beam 1 the third to the fourth, and the last beam
    // goes back to the pool.
    for (int i = 0; i + 1 < links; ++i) {
        BeamFX* beam = _beams[i].TryGet();
        if (!beam) continue;
        beam->Owner().SetActive(true);
        beam->SetStart(_links[i]->Transform().Position());
        beam->SetEnd(_links[i + 1]->Transform().Position());
    }
    // With no links the count would be -1, which as an unsigned size is huge and would keep every
    // beam; the clamp to 0 returns them all.
    std::size_t keep = static_cast<std::size_t>(std::max(links - 1, 0));
    while (_beams.size() > keep) {
        if (BeamFX* beam = _beams.back().TryGet()) beam->Decommission();
        _beams.pop_back();
    }
}

// ---- Controller ----

void BeamsChainController::Describe(engine::Fields& fields) {
    fields.Required("conditionElement", _conditionElement);
    fields.Required("causeElement", _causeElement);
    fields.Required("beamPrefab", _beamPrefab);
}

void BeamsChainController::OnCreate() {
    data::Hub::EnemyConditionAdded.Add(this, &BeamsChainController::OnConditionAdded);
    data::Hub::EnemyConditionRemoved.Add(this, &BeamsChainController::OnConditionRemoved);
    data::Hub::ControlPointChanged.Add(this, &BeamsChainController::OnControlPointChanged);
    data::Hub::Cleanup.Add(this, &BeamsChainController::OnCleanup);
    // Must exist before updates start, as OnSystemUpdate uses it unchecked.
    _beamsChain = std::make_unique<BeamsChain>(_beamPrefab);
    foundation::StartUpdate(*this);
}

void BeamsChainController::OnDestroy() {
    foundation::StopUpdate(*this);
    data::Hub::EnemyConditionAdded.Remove(this, &BeamsChainController::OnConditionAdded);
    data::Hub::EnemyConditionRemoved.Remove(this, &BeamsChainController::OnConditionRemoved);
    data::Hub::ControlPointChanged.Remove(this, &BeamsChainController::OnControlPointChanged);
    data::Hub::Cleanup.Remove(this, &BeamsChainController::OnCleanup);
}

void BeamsChainController::OnSystemUpdate(float /*deltaTime*/) {
    _beamsChain->UpdateBeams();
}

bool BeamsChainController::IsOnCurrentPoint(const enemies::Enemy& enemy) const {
    const levels::ControlPoint* point = _currentControlPoint.TryGet();
    // The flag is needed beside the reference: OnCleanup clears only the flag, so events stay
    // ignored until the next control point arrives, even if the old one still exists.
    return _hasControlPoint && point && point->ContainsEnemy(&enemy);
}

// The cause reaching a carrier makes it a link and hands the same condition to every carrier. The walk goes over
// the carriers as they were when it began, since each handing-on can add or drop carriers through nested events.
void BeamsChainController::OnConditionAdded(data::ConditonMessage message) {
    enemies::Enemy* enemy = message.Target.TryGet();
    if (!enemy || !IsOnCurrentPoint(*enemy)) return;
    if (data::SameElement(message.Condition.Element, _conditionElement)) {
        _conditionalTargets.push_back(message.Target);
        return;
    }
    if (!data::SameElement(message.Condition.Element, _causeElement) || !enemy->HasEffect(_conditionElement)) return;
    // Links are matched by address, so OnConditionRemoved has to look up this same middle spine
    // object.
    _beamsChain->AddLink(enemy->Body().MiddleSpine().Owner());
    std::vector<engine::Ref<enemies::Enemy>> targets = _conditionalTargets;
    for (const auto& target : targets)
        if (enemies::Enemy* found = target.TryGet()) found->ApplyCondition(message.Condition);
}

void BeamsChainController::OnConditionRemoved(data::ConditonMessage message) {
    enemies::Enemy* enemy = message.Target.TryGet();
    if (!enemy || !IsOnCurrentPoint(*enemy)) return;
    if (data::SameElement(message.Condition.Element, _conditionElement)) {
        auto found = std::find_if(_conditionalTargets.begin(), _conditionalTargets.end(),
                                  [&](const engine::Ref<enemies::Enemy>& target) { return target.TryGet() == enemy; });
        // Takes out one entry, as each addition puts in one.
        if (found != _conditionalTargets.end()) _conditionalTargets.erase(found);
    } else if (data::SameElement(message.Condition.Element, _causeElement)) {
        _beamsChain->RemoveLink(enemy->Body().MiddleSpine().Owner());
    }
}

void BeamsChainController::OnControlPointChanged(engine::Ref<levels::ControlPoint> point) {
    _currentControlPoint = point;
    _hasControlPoint = static_cast<bool>(point);
    _beamsChain->RemoveAllLinks();
    _conditionalTargets.clear();
}

void BeamsChainController::OnCleanup() {
    _hasControlPoint = false;
    // The beams still on show are returned by the next UpdateBeams, so updates have to keep
    // running after a cleanup.
    _beamsChain->RemoveAllLinks();
    _conditionalTargets.clear();
}

}  // namespace hands
