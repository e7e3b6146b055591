/*
 * Reads the first location's progress from the profile and puts sprites on images for the
 * laboratory's widgets.
 */
#include "ui/lab/lab_types.h"

#include "data/player_profile.h"
#include "engine/content/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

namespace ui {

int32_t PassedLevelsOfFirstLocation() {
    const auto& passed = data::PlayerProfile::PassedLevels();
    // Key 0 is the first location; find, unlike operator[], inserts nothing.
    auto found = passed.find(0);
    return found == passed.end() ? 0 : found->second;
}

void SetSpriteByPath(engine::Image& image, const std::string& path) {
    if (path.empty()) return;
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(path)) image.SetSprite(sprite);
}

}  // namespace ui
