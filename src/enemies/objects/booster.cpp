/*
 * Offers a pair of booster hands at the start of a level and announces the pair when the player
 * takes it. OnLevelStarted chooses a pair into boosterFeature, LoadContent shows the two matching
 * models and Show reveals the object. Activate raises the pickup event, which this booster also
 * listens to. The player profile carries the rotation index and the shown flag from one level
 * start to the next.
 */
#include "enemies/objects/booster.h"

#include "data/debug_options.h"
#include "data/features_manager.h"
#include "data/hands.h"
#include "data/hub.h"
#include "data/player_profile.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "hands/booster/booster_hand.h"

#include <algorithm>
#include <string>

namespace enemies {

using data::Hub;
using data::PlayerProfile;

void Booster::Describe(engine::Fields& fields) {
    InteractableObject::Describe(fields);
    fields.Optional("lhands", lhands);
    fields.Optional("rhands", rhands);
    fields.Required("allHandsPairs", allHandsPairs);
    fields.Optional("showVfx", showVfx);
    fields.Optional("duration", duration);
    fields.Optional("useBoosterByIndex", useBoosterByIndex);
    fields.Optional("boosterIndex", boosterIndex);
}

// Subscribes here and not in OnEnable, because Hide deactivates the object and it must still hear
// the level start. OnDestroyEvent removes both handlers.
void Booster::OnAwake() {
    Hub::LevelStarted.Add(this, &Booster::OnLevelStarted);
    Hub::BoosterPickup.Add(this, &Booster::OnBoosterPickup);
    Hide();
}

void Booster::OnDestroyEvent() {
    Hub::LevelStarted.Remove(this, &Booster::OnLevelStarted);
    Hub::BoosterPickup.Remove(this, &Booster::OnBoosterPickup);
}

// A booster that was already used returns to its initial state when shown again.
void Booster::OnEnable() {
    if (!IsActivated()) return;
    ResetToInitialState();
}

// Tries three sources in order: a fixed index, the next locked feature, then a pair from the hands
// already unlocked.
void Booster::OnLevelStarted() {
    const std::vector<data::Feature>& all = allHandsPairs->AllFeatures();
    if (useBoosterByIndex) {
        // The negative test comes first because the cast would turn -1 into a huge number. With
        // five pairs, 0 to 4 are accepted; otherwise the booster stays as it was.
        if (boosterIndex < 0 || static_cast<size_t>(boosterIndex) >= all.size()) {
            engine::Log::Warning("{}: booster index {} is outside the {} hand pairs", Owner().Name(), boosterIndex,
                                 all.size());
            return;
        }
        boosterFeature = all[static_cast<size_t>(boosterIndex)];
        LoadContent();
        Show();
        return;
    }
    data::FeaturesManager* features = data::FeaturesManager::Instance();
    if (features && features->GetNextLockedFeature(boosterFeature)) {
        // When one locked feature is left and its offer was already picked up, the booster stays
        // away instead of offering it again. OnBoosterPickup sets this flag.
        if (features->LockedfeaturesCount() == 1 && PlayerProfile::BoosterAlreadyShown()) {
            Hide();
            return;
        }
        LoadContent();
        PlayerProfile::SetBoosterAlreadyShown(false);
    } else if (!ChooseUnlockedPair()) {
        Hide();
        return;
    }
    Show();
}

// Chooses the next pair from unlocked hands the player is not using, and returns false if there is
// none.
bool Booster::ChooseUnlockedPair() {
    std::vector<std::string> candidates = PlayerProfile::UnlockedHandIds().Values();
    const std::string left = PlayerProfile::SelectedLeftHandId();
    const std::string right = PlayerProfile::SelectedRightHandId();
    auto drop = [&candidates](std::string_view id) { std::erase(candidates, std::string(id)); };
    drop(left);
    drop(right);
    // The selected hands' counterparts are dropped too, looked up in both directions, so the
    // player is not offered another form of a hand in use.
    for (const std::string& id : {left, right})
        if (auto rope = data::Constants::RIRIR_TO_STRETCH_HAND_MAP(id)) drop(*rope);
    for (const std::string& id : {left, right})
        if (auto aimed = data::Constants::STRETCH_TO_RIRIR_HAND_MAP(id)) drop(*aimed);
    auto isCandidate = [&candidates](const engine::Ref<data::HandConfig>& hand) {
        return hand && std::find(candidates.begin(), candidates.end(), hand->Id()) != candidates.end();
    };
    std::vector<const data::Feature*> pairs;
    // One free hand is enough for a pair to qualify, so the other may be a hand in use.
    for (const data::Feature& feature : allHandsPairs->AllFeatures())
        if (isCandidate(feature.FirstHand) || isCandidate(feature.SecondHand)) pairs.push_back(&feature);
    // Nothing to rotate through: the booster stays hidden and the rotation keeps its place.
    if (pairs.empty()) return false;
    const int32_t count = static_cast<int32_t>(pairs.size());
    // The remainder wraps the rotation and keeps it in range when the list has shrunk: with three
    // pairs, a saved 2 gives 0 and a saved 7 gives 2.
    const int32_t index = (PlayerProfile::BoosterHandsIndex() + 1) % count;
    PlayerProfile::SetBoosterHandsIndex(index);
    boosterFeature = *pairs[static_cast<size_t>(index)];
    // Changes the booster's own copy; the entry in allHandsPairs keeps its value.
    boosterFeature.LevelsToUnlock = 0;
    LoadContent();
    return true;
}

// Hides all models first, so the previous pair cannot stay visible. Both hands are looked up
// before either is shown: if one is missing, a warning is logged and no half pair appears.
void Booster::LoadContent() {
    for (const auto* side : {&lhands, &rhands})
        for (const engine::Ref<hands::BoosterHand>& model : *side)
            if (hands::BoosterHand* each = model.TryGet()) each->HideGO();
    auto find = [](const std::vector<engine::Ref<hands::BoosterHand>>& models,
                   const engine::Ref<data::HandConfig>& hand) -> hands::BoosterHand* {
        if (!hand) return nullptr;
        for (const engine::Ref<hands::BoosterHand>& model : models)
            if (hands::BoosterHand* each = model.TryGet(); each && each->Id() == hand->Id()) return each;
        return nullptr;
    };
    hands::BoosterHand* first = find(lhands, boosterFeature.FirstHand);
    if (!first) {
        engine::Log::Warning("Missing first/left booster hands id: {}",
                             boosterFeature.FirstHand ? boosterFeature.FirstHand->Id() : std::string());
        return;
    }
    hands::BoosterHand* second = find(rhands, boosterFeature.SecondHand);
    if (!second) {
        engine::Log::Warning("Missing second/right booster hands id: {}",
                             boosterFeature.SecondHand ? boosterFeature.SecondHand->Id() : std::string());
        return;
    }
    first->ShowGO();
    second->ShowGO();
}

void Booster::Show() {
    Owner().SetActive(true);
    PlayAppearance();
}

void Booster::Hide() {
    Owner().SetActive(false);
}

void Booster::PlayAppearance() {
    engine::SceneObject* vfx = showVfx.TryGet();
    if (!vfx) return;
    // The tween ends later, when the effect object may be gone, so the callback holds a reference
    // it can test and not a bare pointer.
    engine::Ref<engine::SceneObject> effect(vfx);
    // Scaled to zero before activation, so the effect does not flash at its old size.
    vfx->Transform().SetLocalScale(engine::Vec3(0.0f));
    vfx->SetActive(true);
    engine::Tweens::Scale(vfx->Transform(), 1.0f, duration).OnComplete([effect] {
        if (engine::SceneObject* done = effect.TryGet()) done->SetActive(false);
    });
}

void Booster::Activate() {
    // Handlers of the pickup, this booster's own among them, choose their next offer into the field.
    const data::Feature picked = boosterFeature;
    Hub::BoosterPickup.Raise(picked);
    Hide();
}

// In a creative scene a booster hides only when its own pair was picked, so the others stay
// available. Elsewhere a pickup hides every booster that hears it.
void Booster::OnBoosterPickup(data::Feature feature) {
    if (data::DebugOptions::Current().CreativeScene) {
        if (feature.CompareFeature(boosterFeature)) Hide();
        return;
    }
    data::FeaturesManager* features = data::FeaturesManager::Instance();
    // GetNextLockedFeature comes before the count, so the flag is set only while a locked feature
    // remains. OnLevelStarted reads it at the next level.
    if (features && features->GetNextLockedFeature(boosterFeature) && features->LockedfeaturesCount() == 1 &&
        !PlayerProfile::BoosterAlreadyShown())
        PlayerProfile::SetBoosterAlreadyShown(true);
    Hide();
}

}  // namespace enemies
