/*
 * Small scene components: a trigger that kills what enters, one that takes enemies and boxes under
 * its own transform, and a switch that mutes ambient sources. The triggers act from collision
 * callbacks, whereas the audio switch listens to a hub event between its creation and destruction.
 */
#include "enemies/objects/scene_helpers.h"

#include "data/hub.h"
#include "enemies/damage_contracts.h"
#include "enemies/enemy.h"
#include "enemies/enemy_bone.h"
#include "enemies/objects/obstacle.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "foundation/singleton.h"

#include <algorithm>

namespace enemies {

using foundation::ReferencingUtility;

void DeathTrigger::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    IDamagable* target = ReferencingUtility::GetPhysRef<IDamagable>(other);
    if (!target || !target->CanDie()) return;
    target->Kill();
    if (hideKilledGO) other.Owner().SetActive(false);
}

void ParentToTrigger::OnTriggerEnter(engine::Collider& /*own*/, engine::Collider& other) {
    engine::Transform* self = &Transform();
    if (EnemyBone* bone = ReferencingUtility::GetPhysRef<EnemyBone>(other)) {
        Enemy* enemy = bone->enemy();
        // Several bones of one enemy can enter one after another; once the first has moved the
        // enemy, the others find it already parented.
        if (enemy && enemy->CPParent() != self &&
            std::find(parentedEnemies.begin(), parentedEnemies.end(), enemy) == parentedEnemies.end()) {
            enemy->Transform().SetParent(self, true);
            enemy->SetCPParent(self);
            parentedEnemies.emplace_back(enemy);
        }
        return;
    }
    if (Box* box = ReferencingUtility::GetPhysRef<Box>(other); box && box->CPParent() != self) {
        box->Transform().SetParent(self, true);
        box->SetCPParent(self);
    }
}

void ParentToTrigger::OnTriggerExit(engine::Collider& /*own*/, engine::Collider& other) {
    EnemyBone* bone = ReferencingUtility::GetPhysRef<EnemyBone>(other);
    // Leaving takes the enemy off the list but keeps its parent, so coming back in changes nothing
    // unless something else has taken it over meanwhile.
    if (Enemy* enemy = bone ? bone->enemy() : nullptr) std::erase(parentedEnemies, engine::Ref<Enemy>(enemy));
}

void EnvAudio::OnCreate() {
    data::Hub::ToggleCraftLab.Add(this, &EnvAudio::OnToggleCraftLab);
}

void EnvAudio::OnDestroy() {
    data::Hub::ToggleCraftLab.Remove(this, &EnvAudio::OnToggleCraftLab);
}

void EnvAudio::OnToggleCraftLab(bool open) {
    // A repeated open has to stop here: it would read the volume 0 set by the first and later
    // restore silence.
    if (open == _muted) return;
    _muted = open;
    // Slots match audioSources by index; a source that is gone keeps the 1 as a filler.
    if (open) _volumes.assign(audioSources.size(), 1.0f);
    for (size_t i = 0; i < audioSources.size(); ++i) {
        engine::AudioSource* source = audioSources[i].TryGet();
        if (!source) continue;
        if (open) {
            _volumes[i] = source->Volume();
            source->SetVolume(0.0f);
        } else if (i < _volumes.size()) {
            source->SetVolume(_volumes[i]);
        }
    }
}

}  // namespace enemies
