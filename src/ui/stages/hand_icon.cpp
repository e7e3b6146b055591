/*
 * Puts a hand's icon on an image, keeping the current sprite if any check fails.
 */
#include "ui/stages/hand_icon.h"

#include "engine/content/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"

#include <filesystem>

namespace ui {

void ShowHandIcon(engine::Image* image, const std::string& spritePath) {
    if (!image || spritePath.empty()) return;
    // The path carries no extension: "a/b" is looked up as "a/b.svg".
    if (!std::filesystem::exists(engine::Resources::Root() / (spritePath + ".svg"))) return;
    if (auto* sprite = engine::Resources::TryLoad<engine::Sprite>(spritePath)) image->SetSprite(sprite);
}

}  // namespace ui
