/*
 * Turns a held button into timed spending events and runs the particle stream that accompanies
 * them. Pressing starts per-frame updates that raise Hub::BuildIslandInput at intervals; release,
 * island completion or an empty balance ends them through OnPointerUp. The effect does not call
 * the filler: it starts, stops and retargets on hub events.
 */
#include "meta/islands/island_filler.h"

#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/core/math.h"
#include "meta/islands/island_controller.h"
#include "meta/islands/stage_overlay.h"

#include <algorithm>
#include <limits>

namespace meta {

using data::Hub;
using data::PlayerProfile;

void IslandFiller::Describe(engine::Fields& fields) {
    fields.Required("pointerBtn", pointerBtn);
    fields.Optional("fillEventInterval", fillEventInterval);
    fields.Required("islandsConfig", islandsConfig);
}

void IslandFiller::OnCreate() {
    pointerBtn->AddPointerDown(this, &IslandFiller::OnPointerDown);
    pointerBtn->AddPointerUp(this, &IslandFiller::OnPointerUp);
    Hub::OnIslandCompleted.Add(this, &IslandFiller::OnIslandCompleted);
    Hub::Profile::MetaCurrencyChanged.Add(this, &IslandFiller::OnMetaCurrencyChanged);
}

void IslandFiller::OnDestroy() {
    Hub::OnIslandCompleted.RemoveAll(this);
    Hub::Profile::MetaCurrencyChanged.RemoveAll(this);
    foundation::StopUpdate(*this);
}

void IslandFiller::OnPointerDown(engine::PointerEvent /*event*/) {
    // A press during a hold is dropped, so BuildIslandInputStarted is raised once per hold and the
    // timer is not restarted.
    if (isHolding) return;
    timePassed = 0;
    isHolding = true;
    foundation::StartUpdate(*this);
    Hub::BuildIslandInputStarted.Raise();
}

void IslandFiller::OnPointerUp(engine::PointerEvent /*event*/) {
    // Completion or an empty balance may have ended the hold already; the real release that
    // follows then raises no second BuildIslandFinished.
    if (!isHolding) return;
    foundation::StopUpdate(*this);
    isHolding = false;
    Hub::BuildIslandFinished.Raise();
}

void IslandFiller::OnIslandCompleted(engine::Ref<data::Rewards> /*rewards*/) {
    OnPointerUp({});
}

void IslandFiller::OnMetaCurrencyChanged(int64_t balance) {
    if (balance == 0) OnPointerUp({});
}

void IslandFiller::OnSystemUpdate(float deltaTime) {
    if (!isHolding) return;
    timePassed += deltaTime;
    if (timePassed < fillEventInterval) return;
    // The step is sized by the configured interval, not by the time that really passed: 0.1 s at a
    // fill speed of 50 announces 5. An interval of 0 gets past the test above on each update and
    // uses the frame time, so 0.02 s announces 1.
    fillInterval = fillEventInterval > std::numeric_limits<float>::min() ? fillEventInterval : deltaTime;
    const float speed = static_cast<float>(islandsConfig->At(PlayerProfile::ActiveIslandIndex()).FillSpeed());
    const int32_t amount = engine::RoundToInt32(static_cast<double>(fillInterval * speed));
    Hub::BuildIslandInput.Raise(amount);
    timePassed = 0;
}

// ---- Fill effect ----

void IslandFillFXController::Describe(engine::Fields& fields) {
    fields.Optional("flyingParticlesFx", flyingParticlesFx);
    fields.Required("islands", islands);
    fields.Optional("view", view);
    fields.Required("startOver", startOver);
    fields.Optional("target", target);
}

void IslandFillFXController::OnCreate() {
    Hub::BuildIslandInputStarted.Add(this, &IslandFillFXController::Play);
    Hub::BuildIslandFinished.Add(this, &IslandFillFXController::Stop);
    Hub::BuildingCompleted.Add(this, &IslandFillFXController::OnBuildingCompleted);
    Hub::OnIslandCompleted.Add(this, &IslandFillFXController::OnIslandCompleted);
    Hub::Profile::MetaCurrencyChanged.Add(this, &IslandFillFXController::OnMetaCurrencyChanged);
}

void IslandFillFXController::OnDestroy() {
    data::HubEventBase::RemoveAllOf(this);
}

void IslandFillFXController::Retarget() {
    if (islands.empty() || !flyingParticlesFx || !view || !target) return;
    const int32_t index = std::clamp(PlayerProfile::ActiveIslandIndex(), 0, static_cast<int32_t>(islands.size()) - 1);
    engine::SceneObject* building = islands[static_cast<size_t>(index)]->GetActiveBuilding();
    // Without a RectTransform on the building, the target stays where it was and the stream still
    // aims at it.
    if (const auto* rect = building ? building->GetComponent<engine::RectTransform>() : nullptr)
        PlaceOver(*target, *view, *rect);
    flyingParticlesFx->SetTarget(target.TryGet());
}

void IslandFillFXController::Play() {
    if (PlayerProfile::MetaCurrency() == 0 || !flyingParticlesFx || !view) return;
    // Retargeting comes before the playing check, so a stream already in flight is redirected,
    // while its start is placed only ahead of a fresh Play.
    Retarget();
    if (flyingParticlesFx->IsPlaying()) return;
    PlaceOver(flyingParticlesFx->Owner(), *view, *startOver);
    flyingParticlesFx->Play();
}

void IslandFillFXController::Stop() {
    if (flyingParticlesFx && flyingParticlesFx->IsPlaying()) flyingParticlesFx->Stop();
}

void IslandFillFXController::OnBuildingCompleted(int32_t /*building*/) {
    // Retargeting here relies on the controller having advanced its index before raising the
    // event; otherwise the stream would keep aiming at the finished building.
    if (PlayerProfile::MetaCurrency() == 0)
        Stop();
    else
        Retarget();
}

void IslandFillFXController::OnMetaCurrencyChanged(int64_t balance) {
    if (balance == 0) Stop();
}

}  // namespace meta
