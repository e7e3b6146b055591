#pragma once

#include <string>

namespace engine {
class Image;
}

namespace ui {

/// Shows a hand's icon on an image; a hand whose icon is not in the content yet leaves the image as authored.
void ShowHandIcon(engine::Image* image, const std::string& spritePath);

}  // namespace ui
