/*
 * Counts how many corners of a UI rectangle lie on a canvas's screen area, walks the map marker
 * between two local positions, and points an edge arrow at its target while no corner of that
 * target is on screen. A walk registers for system updates when it starts and unregisters when its
 * time is up, whereas the arrow is updated for as long as its component is enabled. The corner
 * count decides on each of those updates whether the arrow shows. When the marker picks its icon,
 * it also hands one to the arrow.
 */
#include "meta/map/map_player.h"

#include "data/player_profile.h"
#include "engine/content/resources.h"

#include <algorithm>
#include <cmath>

namespace meta {

// ---- Visibility ----

int32_t RendererExtensions::CountCornersVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam) {
    const engine::Rect& screen = cam.ScreenArea();
    int32_t visible = 0;
    for (const engine::Vec2& corner : rect.ScreenCorners()) {
        const engine::Vec2 p = corner - screen.min;
        // The lower bounds are inclusive and the upper ones exclusive: on a screen 1080 wide, x =
        // 0 counts and x = 1080 does not.
        if (p.x >= 0 && p.x < screen.size.x && p.y >= 0 && p.y < screen.size.y) ++visible;
    }
    return visible;
}

bool RendererExtensions::IsFullyVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam) {
    return CountCornersVisibleFrom(rect, cam) == 4;
}

bool RendererExtensions::IsVisibleFrom(const engine::RectTransform& rect, const engine::Canvas& cam) {
    // One corner is enough, and only corners are tested, not the area between them.
    return CountCornersVisibleFrom(rect, cam) > 0;
}

// ---- Marker ----

void MapPlayer::Describe(engine::Fields& fields) {
    fields.Required("charIcon", charIcon);
    fields.Required("rectTr", rectTr);
    fields.Optional("characters", characters);
    fields.Optional("mapPlayerTracker", mapPlayerTracker);
    fields.Optional("moveDuration", moveDuration);
    fields.Optional("moveCurve", moveCurve);
}

void MapPlayer::SetCharIcon() {
    const std::string& selected = data::PlayerProfile::SelectedCharacterId();
    for (const engine::Ref<data::CharacterConfig>& character : characters) {
        const data::CharacterConfig* config = character.TryGet();
        // Unset entries are skipped and the first matching id wins; without a match both icons
        // stay as they are.
        if (!config || config->Id() != selected) continue;
        // A picture that fails to load leaves the marker's current icon in place.
        if (auto* icon = engine::Resources::TryLoad<engine::Sprite>(config->Icon())) charIcon->SetSprite(icon);
        if (MapPlayerTracker* tracker = mapPlayerTracker.TryGet())
            tracker->SetCharIcon(engine::Resources::TryLoad<engine::Sprite>(config->MarkerIcon()));
        return;
    }
}

void MapPlayer::MoveAnimatedToPosition(engine::Vec3 newPos, std::function<void()> onComplete) {
    // A request during a walk is dropped together with its callback, which is then never called.
    if (isMoving) return;
    // The start is the current local position, so newPos has to be given in the space of the
    // marker's parent.
    startPos = Owner().Transform().LocalPosition();
    endPos = newPos;
    isMoving = true;
    durationPassed = 0;
    AnimatedMoveCompleted = std::move(onComplete);
    foundation::StartUpdate(*this);
}

void MapPlayer::OnSystemUpdate(float deltaTime) {
    if (!isMoving) return;
    durationPassed += deltaTime;
    // A duration of zero or less gives t = 1, and the walk ends on its first update. With a
    // duration of 2 and 0.5 passed, t is 0.25.
    const float t = moveDuration > 0 ? durationPassed / moveDuration : 1.0f;
    // The clamp keeps the marker between start and end even if the curve overshoots. The last
    // position also comes from the curve, so the curve must end at 1 for the marker to arrive at
    // endPos.
    const float k = std::clamp(moveCurve.Evaluate(t), 0.0f, 1.0f);
    Owner().Transform().SetLocalPosition(startPos + k * (endPos - startPos));
    if (durationPassed < moveDuration) return;
    // Updates, flag and callback are all cleared before the callback runs. It may therefore start
    // the next walk at once, without that walk being refused, unregistered or robbed of its own
    // callback.
    foundation::StopUpdate(*this);
    isMoving = false;
    if (AnimatedMoveCompleted) {
        auto completed = std::move(AnimatedMoveCompleted);
        AnimatedMoveCompleted = nullptr;
        completed();
    }
}

// ---- Edge indicator ----

void MapPlayerTracker::Describe(engine::Fields& fields) {
    fields.Optional("playerTarget", playerTarget);
    fields.Required("handRect", handRect);
    fields.Required("indicator", indicator);
    fields.Optional("charIcon", charIcon);
    fields.Required("visual", visual);
    fields.Optional("cam", cam);
    fields.Optional("rightPosition", rightPosition);
    fields.Optional("rightAnchorsMin", rightAnchorsMin);
    fields.Optional("rightAnchorsMax", rightAnchorsMax);
    fields.Optional("leftPosition", leftPosition);
    fields.Optional("leftAnchorsMin", leftAnchorsMin);
    fields.Optional("leftAnchorsMax", leftAnchorsMax);
    fields.Optional("bottomPosition", bottomPosition);
    fields.Optional("bottomAnchorsMin", bottomAnchorsMin);
    fields.Optional("bottomAnchorsMax", bottomAnchorsMax);
    fields.Optional("topPosition", topPosition);
    fields.Optional("topAnchorsMin", topAnchorsMin);
    fields.Optional("topAnchorsMax", topAnchorsMax);
}

void MapPlayerTracker::SetCharIcon(engine::Sprite* sprite) {
    engine::Image* icon = charIcon.TryGet();
    // A null sprite is accepted and ignored, so the marker can pass on a failed load unchecked.
    if (!icon || !sprite) return;
    icon->SetSprite(sprite);
    if (auto* rect = icon->Owner().GetComponent<engine::RectTransform>()) rect->SetSizeDelta(sprite->Size());
}

void MapPlayerTracker::OnSystemUpdate(float /*deltaTime*/) {
    engine::RectTransform* target = playerTarget.TryGet();
    if (!target) {
        visual->SetActive(false);
        return;
    }
    // The canvas found above is kept; until one is found, the search repeats on each update and
    // the arrow stays as it was.
    if (!cam) cam = Owner().GetComponentInParent<engine::Canvas>();
    if (!cam) return;
    const engine::Canvas& canvas = *cam;
    if (RendererExtensions::IsVisibleFrom(*target, canvas)) {
        if (visual->ActiveSelf()) visual->SetActive(false);
        return;
    }
    if (!visual->ActiveSelf()) visual->SetActive(true);
    const engine::Rect& screen = canvas.ScreenArea();
    const engine::Vec2 p = target->ScreenBounds().Center() - screen.min;
    const float w = screen.size.x, h = screen.size.y;
    // The direction from the screen's centre to the target, with 0 to the right and 90 at the top.
    // Negative results are shifted, so -90 becomes 270 and the side tests below can compare in
    // rising order.
    float angle = glm::degrees(std::atan2(p.y - h / 2, p.x - w / 2));
    if (angle < 0) angle += 360;
    // The angle of the upper right corner seen from the centre, which splits the circle into four
    // sides. At 1080 by 1920 it is about 60.6, so top runs to 119.4, left to 240.6 and bottom to
    // 299.4.
    const float corner = glm::degrees(std::atan2(h - h / 2, w - w / 2));

    // The right side is the starting value because it spans angle 0: it serves both the first
    // branch and angles past the last one.
    engine::Vec2 position = rightPosition, anchorsMin = rightAnchorsMin, anchorsMax = rightAnchorsMax;
    if (angle < corner) {
    } else if (angle < 180 - corner) {
        position = topPosition, anchorsMin = topAnchorsMin, anchorsMax = topAnchorsMax;
    } else if (angle < 180 + corner) {
        position = leftPosition, anchorsMin = leftAnchorsMin, anchorsMax = leftAnchorsMax;
    } else if (angle < 360 - corner) {
        position = bottomPosition, anchorsMin = bottomAnchorsMin, anchorsMax = bottomAnchorsMax;
    }
    // A target straight below gives 270 + 90 = 360, which is no turn, so the indicator's picture
    // has to point down when unrotated.
    indicator->Owner().Transform().SetLocalEulerAngles(engine::Vec3(0, 0, angle + 90));
    // Position and anchors belong together as one set per side: the default right set is -80 from
    // an anchor at the right edge, halfway up.
    handRect->SetAnchors(anchorsMin, anchorsMax);
    handRect->SetAnchoredPosition(position);
}

}  // namespace meta
