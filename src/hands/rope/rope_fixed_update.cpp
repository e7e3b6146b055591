/*
 * Sets how finely rope physics is stepped and decides when a hand's rope solver takes part in it.
 * The singleton passes one of its two substep counts to the shared updater from
 * engine::Physics::Ropes(), starting with the game count at creation. The subscriber counts
 * physics steps after being enabled, adds its solver to that same updater, and removes it again on
 * disable.
 */
#include "hands/rope/rope_fixed_update.h"

#include "engine/physics/physics.h"
#include "engine/rope/rope_system.h"

namespace hands {

// Substeps ------------------------------------------------------------------------------------------------------------

void RopeFixedUpdaterInstance::Describe(engine::Fields& fields) {
    fields.Optional("finishSubsteps", finishSubsteps);
    fields.Optional("gameSubsteps", gameSubsteps);
}

void RopeFixedUpdaterInstance::OnCreate() {
    SetGameSubsteps();
}

engine::RopeUpdater& RopeFixedUpdaterInstance::Updater() const {
    return engine::Physics::Ropes();
}

void RopeFixedUpdaterInstance::SetFinishSubsteps() {
    Updater().SetSubsteps(finishSubsteps);
}

void RopeFixedUpdaterInstance::SetGameSubsteps() {
    Updater().SetSubsteps(gameSubsteps);
}

// Subscriber ----------------------------------------------------------------------------------------------------------

void RopeFixedUpdateSubscriber::Describe(engine::Fields& fields) {
    fields.Optional("solver", solver);
    fields.Optional("framesBeforeSubscribe", framesBeforeSubscribe);
}

void RopeFixedUpdateSubscriber::OnEnable() {
    if (!solver) solver = GetComponent<engine::RopeSystem>();
    framesSkipped = 0;
    foundation::StartFixedUpdate(*this);
}

void RopeFixedUpdateSubscriber::OnSystemFixedUpdate(float /*deltaTime*/) {
    // The count is raised before the comparison: with 30, the first 29 calls return and the 30th
    // goes on. The test is for equality, so the setting must be at least 1.
    if (++framesSkipped != framesBeforeSubscribe) return;
    foundation::StopFixedUpdate(*this);
    engine::RopeSystem* system = solver.TryGet();
    if (system && system->Solver() && RopeFixedUpdaterInstance::Instance() &&
        !engine::Physics::Ropes().Contains(*system->Solver()))
        RopeFixedUpdaterInstance::Instance()->Updater().Add(*system->Solver());
}

void RopeFixedUpdateSubscriber::OnDisable() {
    framesSkipped = 0;
    engine::RopeSystem* system = solver.TryGet();
    if (system && system->Solver() && RopeFixedUpdaterInstance::ObjectExists())
        engine::Physics::Ropes().Remove(*system->Solver());
    // Needed when the disable comes before the count is reached, as a later step would otherwise
    // still add the solver.
    foundation::StopFixedUpdate(*this);
}

void RopeFixedUpdateSubscriber::OnDestroy() {
    foundation::StopFixedUpdate(*this);
}

bool RopeFixedUpdateSubscriber::IsJoined() const {
    const engine::RopeSystem* system = solver.TryGet();
    return system && system->Solver() && engine::Physics::Ropes().Contains(*system->Solver());
}

}  // namespace hands
