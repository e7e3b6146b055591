#pragma once

#include "data/craft.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "foundation/extensions.h"
#include "ui/lab/lab_types.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

/// The rules that the laboratory's hand lists and its character list share: how an item is listed for its
/// subject's standing, refreshing and pausing a whole list, and sliding a list to one of its items.
namespace item_list {

/// A hand that a craft recipe makes and the player has not unlocked yet.
bool IsLockedAndCraft(const data::HandsCraftConfig& craft, const std::string& handId);
/// A hand that a craft recipe makes, unlocked but not yet applied in the craft laboratory.
bool IsUnlockedCraftedNotApplied(const data::HandsCraftConfig& craft, const std::string& handId);

/// Hides the item while its subject waits for the craft laboratory, otherwise shows it in the look of its standing.
template <class Item>
void Place(Item& item, bool selected, bool waitsForCraft, bool unlocked) {
    if (!selected && waitsForCraft) {
        foundation::Extensions::Hide(item);
        return;
    }
    item.SetState(selected ? UIItemState::Selected : unlocked ? UIItemState::Unlocked : UIItemState::Locked);
    foundation::Extensions::Show(item);
}

/// Places every item with `place`, shakes the locked ones and returns the selected one (null when none is).
template <class Item, class PlaceFn>
Item* Refresh(const std::vector<engine::Ref<Item>>& items, PlaceFn&& place) {
    Item* selected = nullptr;
    for (const engine::Ref<Item>& held : items) {
        Item* item = held.TryGet();
        if (!item) continue;
        place(*item);
        if (item->State() == UIItemState::Locked) item->PlayShakeAnim();
        if (item->State() == UIItemState::Selected) selected = item;
    }
    return selected;
}

/// Stops the shakes and the balance subscriptions of every item, for a list that is put away.
template <class Item>
void Pause(const std::vector<engine::Ref<Item>>& items) {
    for (const engine::Ref<Item>& held : items)
        if (Item* item = held.TryGet()) {
            item->PauseShakeAnim();
            item->RemoveSoftCurrencyCallback();
        }
}

/// The first item whose subject has `id`, or null.
template <class Item, class IdFn>
Item* Find(const std::vector<engine::Ref<Item>>& items, const std::string& id, IdFn&& idOf) {
    for (const engine::Ref<Item>& held : items)
        if (Item* item = held.TryGet(); item && idOf(*item) == id) return item;
    return nullptr;
}

/// Slides `content` in `duration` unscaled seconds so that `item` ends on `centre` (world space), with the
/// player's scrolling off meanwhile. `pending` is the list's slot for the callback: it is run and cleared at
/// the end, unless `owner` is gone by then.
void SlideTo(engine::Component& owner, engine::ScrollRect& scroll, engine::RectTransform& content,
             const engine::Transform& item, engine::Vec3 centre, float duration, std::function<void()>& pending);

}  // namespace item_list
}  // namespace ui
