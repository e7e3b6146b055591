/*
 * Runs the guard scene as a chain of hub events. The director counts a pause after the loading
 * screen and starts the camera swing; the end of the swing plays the guard's intro, and leaving
 * the intro asks for payment. SigmaGuardOpenLocation then plays the smile, which switches the
 * coins on and off; leaving the approve state opens the gates, and leaving their open state asks
 * for the lobby. Much of the chain moves on state exits, so an animator state that is never left
 * holds it up.
 */
#include "levels/guard/sigma_level_controller.h"

#include "data/hub.h"

namespace levels {

using data::Hub;

namespace {

/// The animator's own state reports when the list names none.
void Collect(std::vector<engine::Ref<foundation::StateEvents>>& events, engine::Animator& animator) {
    // Events named in the content win and the animator's own component is only a fallback; with
    // neither, the list stays empty and no state is heard.
    if (!events.empty()) return;
    if (auto* own = animator.Owner().GetComponent<foundation::StateEvents>()) events.emplace_back(own);
}

}  // namespace

// ---- Director ----

void SigmaLevelController::Describe(engine::Fields& fields) {
    cameras.Describe(fields);
    fields.Optional("introSceneDelay", introSceneDelay);
}

void SigmaLevelController::OnCreate() {
    Hub::SkipSigmaGuardIntro.Add(this, &SigmaLevelController::Skip);
    Hub::SigmaGuardGatesOpened.Add(this, &SigmaLevelController::OnGatesOpened);
    Hub::SigmaGuardSceneActivated.Raise();
    Hub::SwitchPlayerHands.Raise(false);
    Hub::LevelGenerationCompleted.Add(this, &SigmaLevelController::OnLevelGenerationCompleted);
    Hub::LoadingScreenDisappeared.Add(this, &SigmaLevelController::OnLoadingScreenDisappeared);
    Hub::SigmaGuardCameraBlendCompleted.Add(this, &SigmaLevelController::OnCameraBlendCompleted);

    // Makes the game scene's controller save the player's view, take these poses and turn the
    // guard camera on.
    Hub::SigmaGuardSceneSetCamera.Raise(cameras.Capture());
    foundation::StartUpdate(*this);
}

void SigmaLevelController::OnDestroy() {
    Hub::SkipSigmaGuardIntro.RemoveAll(this);
    Hub::SigmaGuardGatesOpened.RemoveAll(this);
    Hub::LevelGenerationCompleted.RemoveAll(this);
    Hub::LoadingScreenDisappeared.RemoveAll(this);
    Hub::SigmaGuardCameraBlendCompleted.RemoveAll(this);
    // The counterpart of SigmaGuardSceneActivated: the game scene restores the player's view on
    // it, also when the guard scene is left early.
    Hub::SigmaGuardSceneDeactivated.Raise();
    foundation::StopUpdate(*this);
}

void SigmaLevelController::OnSystemUpdate(float deltaTime) {
    if (!countIntroDelay) return;
    delayPassed += deltaTime;
    // With the default 0.5 s and updates of 0.2 s the total runs 0.2, 0.4, 0.6, so the intro
    // starts on the third update.
    if (delayPassed < introSceneDelay) return;
    countIntroDelay = false;
    delayPassed = 0;
    Hub::SigmaGuardIntroStarted.Raise();
}

void SigmaLevelController::OnLevelGenerationCompleted(data::LevelMetaData /*meta*/) {
    Hub::ToggleLobby.Raise(false);
}

void SigmaLevelController::OnLoadingScreenDisappeared() {
    // The pause counts from here; until then each update returns at once.
    delayPassed = 0;
    countIntroDelay = true;
}

void SigmaLevelController::OnCameraBlendCompleted() {
    Hub::SigmaGuardIntroAnimationStart.Raise();
}

// Ending the blend also raises SigmaGuardCameraBlendCompleted, so OnCameraBlendCompleted still
// asks for the intro; the guard settles that with its skipped flag.
void SigmaLevelController::Skip() {
    Hub::SigmaGuardEndCameraBlend.Raise();
    Hub::ShowPayupPopup.Raise();
}

void SigmaLevelController::OnGatesOpened() {
    Hub::RequestLobbyTransition.Raise();
}

// ---- Guard ----

void SigmaGuardController::Describe(engine::Fields& fields) {
    fields.Required("anim", anim);
    fields.Required("introState", introState);
    fields.Required("smileState", smileState);
    fields.Required("approveState", approveState);
    fields.Required("idleState", idleState);
    fields.Optional("animStateEvents", animStateEvents);
}

void SigmaGuardController::OnCreate() {
    // The states are initialised before the handlers that compare their hashes are added.
    for (data::AnimationState* state : {&introState, &smileState, &approveState, &idleState}) state->Init();
    Collect(animStateEvents, *anim);
    for (engine::Ref<foundation::StateEvents>& events : animStateEvents) {
        events->OnStateEnterEvent.Add(this, &SigmaGuardController::OnStateEnter);
        events->OnStateExitEvent.Add(this, &SigmaGuardController::OnStateExit);
    }
    Hub::SigmaGuardIntroAnimationStart.Add(this, &SigmaGuardController::PlayIntro);
    Hub::SkipSigmaGuardIntro.Add(this, &SigmaGuardController::PlayIdle);
    Hub::SigmaGuardOpenLocation.Add(this, &SigmaGuardController::PlaySmile);
}

void SigmaGuardController::OnDestroy() {
    Hub::SigmaGuardIntroAnimationStart.RemoveAll(this);
    Hub::SkipSigmaGuardIntro.RemoveAll(this);
    Hub::SigmaGuardOpenLocation.RemoveAll(this);
}

void SigmaGuardController::PlayIntro() {
    // After a skip the guard stands idle, whichever of the two requests of that frame comes last, and an intro
    // cut short by the skip does not ask for the price a second time.
    if (!skipped) anim->Play(introState.stateHash);
}

void SigmaGuardController::PlayIdle() {
    // Set before Play, so that an intro left because of this call already finds the flag up. It
    // stays up for the life of the component.
    skipped = true;
    anim->Play(idleState.stateHash);
}

void SigmaGuardController::OnStateEnter(int32_t hash) {
    if (hash == smileState.stateHash) Hub::SigmaGuardSpawnCoins.Raise();
}

void SigmaGuardController::OnStateExit(int32_t hash) {
    // approveState is only listened for, not played from here: the animator has to reach it
    // through its own transitions.
    if (hash == approveState.stateHash)
        Hub::SigmaGuardGatesOpen.Raise();
    else if (hash == introState.stateHash && !skipped)
        Hub::ShowPayupPopup.Raise();
    else if (hash == smileState.stateHash)
        Hub::SigmaGuardDespawnCoins.Raise();
}

// ---- Gates ----

void SigmaGuardGatesController::Describe(engine::Fields& fields) {
    fields.Required("anim", anim);
    fields.Required("gatesClosed", gatesClosed);
    fields.Required("gatesOpen", gatesOpen);
    fields.Optional("animStateEvents", animStateEvents);
}

void SigmaGuardGatesController::OnCreate() {
    gatesClosed.Init();
    gatesOpen.Init();
    Collect(animStateEvents, *anim);
    for (engine::Ref<foundation::StateEvents>& events : animStateEvents)
        events->OnStateExitEvent.Add(this, &SigmaGuardGatesController::OnStateExit);
    Hub::SigmaGuardGatesOpen.Add(this, &SigmaGuardGatesController::Open);
}

void SigmaGuardGatesController::OnDestroy() {
    Hub::SigmaGuardGatesOpen.RemoveAll(this);
}

void SigmaGuardGatesController::OnStateExit(int32_t hash) {
    // Waits for the exit of the open state, not its start, so the lobby is not asked for while
    // that state still plays.
    if (hash == gatesOpen.stateHash) Hub::SigmaGuardGatesOpened.Raise();
}

// ---- Coins ----

void SigmaGuardCoinsPayup::Describe(engine::Fields& fields) {
    fields.Required("target", target);
    fields.Required("coinsL", coinsL);
    fields.Required("coinsR", coinsR);
}

void SigmaGuardCoinsPayup::OnCreate() {
    cachedTr = &Owner().Transform();
    Hub::SigmaGuardSpawnCoins.Add(this, &SigmaGuardCoinsPayup::OnSpawn);
    Hub::SigmaGuardDespawnCoins.Add(this, &SigmaGuardCoinsPayup::OnDespawn);
}

void SigmaGuardCoinsPayup::OnDestroy() {
    Hub::SigmaGuardSpawnCoins.RemoveAll(this);
    Hub::SigmaGuardDespawnCoins.RemoveAll(this);
    foundation::StopUpdate(*this);
}

void SigmaGuardCoinsPayup::OnSpawn() {
    // The last OnDespawn may have switched the object off, so it is woken before the streams are
    // played.
    if (!Owner().ActiveSelf()) Owner().SetActive(true);
    coinsL->PlayInstance();
    coinsR->PlayInstance();
    foundation::StartUpdate(*this);
}

void SigmaGuardCoinsPayup::OnDespawn() {
    coinsL->StopInstance();
    coinsR->StopInstance();
    foundation::StopUpdate(*this);
    if (Owner().ActiveSelf()) Owner().SetActive(false);
}

void SigmaGuardCoinsPayup::OnSystemUpdate(float /*deltaTime*/) {
    const engine::SceneObject* followed = target.TryGet();
    // Without a target the coins stay where they last were.
    if (!followed) return;
    cachedTr->SetPosition(followed->Transform().Position());
    cachedTr->SetRotation(followed->Transform().Rotation());
}

}  // namespace levels
