#pragma once

#include "engine/core/math.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

/// What a scripted player asks of the UI: objects by the end of their path, where a tap on one lands, the buttons a
/// tap would reach and the texts that show. Everything goes through the same hit test as a finger.
class UiQuery final {
public:
    /// Shown UI objects whose path ends with `name` (whole names: "Shop" or "Lobby/Shop"), in drawing order.
    static std::vector<SceneObject*> FindByPathEnd(std::string_view name);

    struct Tap {
        SceneObject* target = nullptr;
        Vec2 point{0};      ///< where to press, in screen pixels
        std::string error;  ///< empty when the tap reaches the target
    };
    /// Where to tap `name` so that the real hit test reaches it, or why it cannot be reached (covered by another
    /// object, off screen, not shown, no such object). Of several matches, the topmost that can be reached.
    static Tap FindTap(std::string_view name);

    /// The buttons (anything that takes a press or a click and is interactable) that a tap at their centre reaches
    /// now, by the shortest end of their path that names only them, in drawing order.
    static std::vector<std::string> ReachableButtons();
    /// The texts shown now, without their tags, in drawing order: not faded out, not cut away by masks, not under
    /// an opaque image drawn after them.
    static std::vector<std::string> VisibleTexts();
    /// Reachable buttons smaller than `minimum` canvas units along either side, by the same names.
    static std::vector<std::string> SmallButtons(float minimum);
};

}  // namespace engine
