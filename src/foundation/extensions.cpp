/*
 * Gathers object, mask, id and parenting helpers with small components driven by the update loop.
 * CopyTransform, FadeAfter, HideAfter and SceneLoader register with StartUpdate when enabled and
 * leave with StopUpdate when disabled, so their OnSystemUpdate does its work in between. The timed
 * ones add up frame times in their own fields and act once the total reaches the configured delay.
 */
#include "foundation/extensions.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_system.h"

#include <algorithm>

namespace foundation {

void Extensions::SetAlphaValue(engine::TweenColorTarget& graphic, float alpha) {
    engine::Color color = graphic.TweenColor();
    color.a = alpha;
    graphic.SetTweenColor(color);
}

int32_t Utils::GetLayerFromMask(int32_t mask) {
    int32_t layer = 0;
    // Each halving drops the lowest bit: 40 goes 20, 10, 5, 2, 1, five steps, so the result is 5.
    while (mask > 1) {
        mask /= 2;
        ++layer;
    }
    return layer;
}

std::string RandomIdGenerator::Generate(int32_t length) {
    static constexpr char kSymbols[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string id;
    // 36 counts the letters and digits without the array's closing zero; it has to change along
    // with kSymbols.
    for (int32_t i = 0; i < length; ++i) id += kSymbols[engine::Random::Range(0, 36)];
    return id;
}

engine::RoutineHandle ParentChangerUtility::ChangeParent(engine::Transform& transform, engine::Transform& parent,
                                                         bool savePos, Callback onComplete) {
    return Start(Change(&transform.Owner(), &parent.Owner(), savePos, std::move(onComplete)));
}

// Holds Refs, not references, because either object may be destroyed during the frame it waits;
// both are tested only after the wait.
engine::Routine ParentChangerUtility::Change(engine::Ref<engine::SceneObject> moved,
                                             engine::Ref<engine::SceneObject> parent, bool savePos,
                                             Callback onComplete) {
    co_await engine::NextFrame();
    if (!moved || !parent || moved->IsDestroying() || parent->IsDestroying()) co_return;
    moved->Transform().SetParent(&parent->Transform(), savePos);
    // Calling an empty std::function would throw, and the callback is optional.
    if (onComplete) onComplete();
}

void CopyTransform::Describe(engine::Fields& fields) {
    fields.Required("target", target);
    fields.Optional("changePosition", changePosition);
    fields.Optional("changeRotation", changeRotation);
}

void CopyTransform::OnSystemUpdate(float) {
    if (!target) return;
    if (changePosition) Transform().SetPosition(target->Transform().Position());
    if (changeRotation) Transform().SetRotation(target->Transform().Rotation());
}

void FadeAfter::Describe(engine::Fields& fields) {
    fields.Optional("delayBeforeFade", delayBeforeFade);
    fields.Required("duration", duration);
    fields.Required("graphicElem", graphicElem);
    fields.Optional("fadeToColor", fadeToColor);
}

void FadeAfter::OnCreate() {
    // Taken once, before any fade has touched the graphic, so OnDisable can put the same colour
    // back after each run.
    if (graphicElem) startColor = graphicElem->TweenColor();
}

void FadeAfter::OnEnable() {
    timePassed = 0;
    delayPassed = 0;
    StartUpdate(*this);
}

void FadeAfter::OnDisable() {
    StopUpdate(*this);
    if (graphicElem) graphicElem->SetTweenColor(startColor);
}

// The frame that completes the delay already counts toward the fade. With a delay of 1, a duration
// of 2 and frames of 0.5, the second frame brings the share to 0.25 and the fifth to 1, which
// hides the object. Only the alpha of fadeToColor is used.
void FadeAfter::OnSystemUpdate(float deltaTime) {
    delayPassed += deltaTime;
    if (delayPassed < delayBeforeFade || !graphicElem) return;
    timePassed += deltaTime;
    // A duration of 0 skips the division and jumps to the final alpha; the object is then hidden
    // in the same frame.
    float share = duration > 0 ? std::clamp(timePassed / duration, 0.0f, 1.0f) : 1.0f;
    Extensions::SetAlphaValue(*graphicElem, startColor.a + (fadeToColor.a - startColor.a) * share);
    if (timePassed >= duration) Owner().SetActive(false);
}

void HideAfter::OnEnable() {
    delayCounter = 0;
    StartUpdate(*this);
}

void HideAfter::OnSystemUpdate(float deltaTime) {
    delayCounter += deltaTime;
    // Despite its name it shows its object, which is already shown while it runs, and stays registered.
    if (delay <= delayCounter) Owner().SetActive(true);
}

void SceneLoader::Describe(engine::Fields& fields) {
    fields.Required("sceneIndexToLoad", sceneIndexToLoad);
    fields.Optional("delayBeforeLoad", delayBeforeLoad);
}

void SceneLoader::OnSystemUpdate(float) {
    // Enabling does not reset the sum, so spells of 1 and 2 seconds together satisfy a delay of 3.
    delayPassed += engine::Time::Delta();
    if (delayBeforeLoad > delayPassed || _requested) return;
    // One request is enough: the load replaces every open scene, this one included.
    _requested = true;
    engine::Scenes::LoadAsync(sceneIndexToLoad);
}

void EventSystemCreator::OnCreate() {
    if (!engine::Ui::Started()) engine::Ui::Start();
}

}  // namespace foundation
