#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
}

namespace ui {

/// How a hand, additional-hand or character item of the laboratory shows its subject.
enum class UIItemState : int32_t { Selected = 0, Unlocked = 1, Locked = 2 };

/// The side that a hand menu and its list serve.
enum class HandType : int32_t { Left = 0, Right = 1 };

/// The side of the screen on which the character list stands; it only lays the items out.
enum class CharacterType : int32_t { Left = 0, Right = 1 };

/// A part of the laboratory that the laboratory sets up once, when it is created, in the order of its list.
class ScreenElementUI : public engine::Component {
public:
    virtual void Initialize() = 0;
};

/// Levels passed in the first location; a profile without that entry has passed none. Never adds the entry.
int32_t PassedLevelsOfFirstLocation();

/// Loads a sprite by content path and puts it on the image; an empty or unknown path leaves the image as it is.
void SetSpriteByPath(engine::Image& image, const std::string& path);

}  // namespace ui

LONGARM_ENUM(ui::UIItemState, "Selected", "Unlocked", "Locked");
LONGARM_ENUM(ui::HandType, "Left", "Right");
LONGARM_ENUM(ui::CharacterType, "Left", "Right");
