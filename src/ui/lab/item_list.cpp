/*
 * Answers craft questions about a hand from the profile and the craft config, and slides a list
 * until a given item reaches a given point.
 */
#include "ui/lab/item_list.h"

#include "data/player_profile.h"
#include "engine/tween/tween.h"

namespace ui::item_list {

using data::PlayerProfile;

bool IsLockedAndCraft(const data::HandsCraftConfig& craft, const std::string& handId) {
    return !PlayerProfile::UnlockedHandIds().Contains(handId) && craft.HasCraftedHand(handId);
}

bool IsUnlockedCraftedNotApplied(const data::HandsCraftConfig& craft, const std::string& handId) {
    return PlayerProfile::UnlockedHandIds().Contains(handId) && craft.HasCraftedHand(handId) &&
           !PlayerProfile::AppliedMergedHands().Contains(handId);
}

void SlideTo(engine::Component& owner, engine::ScrollRect& scroll, engine::RectTransform& content,
             const engine::Transform& item, engine::Vec3 centre, float duration, std::function<void()>& pending) {
    scroll.SetEnabled(false);
    engine::Transform& moved = content.Transform();
    // The item moves along with the content: with content at 0, item at 300 and centre at 100, the
    // target is -200, which brings the item to 100.
    engine::Vec3 target = moved.Position() + centre - item.Position();
    engine::Ref<engine::Component> self = &owner;
    engine::Ref<engine::ScrollRect> scrollRef = &scroll;
    std::function<void()>* slot = &pending;
    engine::Tweens::Move(moved, target, duration).SetUnscaled().OnComplete([self, scrollRef, slot] {
        // The slot belongs to the owner, so the owner is checked first. Emptying the slot before
        // the call lets the callback store a new one.
        if (!self.TryGet()) return;
        std::function<void()> callback = std::move(*slot);
        *slot = nullptr;
        if (engine::ScrollRect* scroller = scrollRef.TryGet()) scroller->SetEnabled(true);
        if (callback) callback();
    });
}

}  // namespace ui::item_list
