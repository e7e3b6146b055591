#pragma once

#include "engine/core/math.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One line of the debug panel: an option edited by its kind, or an action shown as a button.
struct DebugEntry {
    enum class Kind { Bool, Int, UInt, Float, Text, Action };
    std::string category;
    std::string label;
    Kind kind = Kind::Bool;
    std::optional<double> min, max;
    /// The value as text ("true", "3", "0.5" or the text); unused by actions.
    std::function<std::string()> get;
    /// Sets the value from text; returns false for a value it refuses. An action runs with an empty text.
    std::function<bool(std::string_view)> set;
};

/// A window of testers' options drawn over the game, grouped by category, with a "DEBUG" button in the top-right
/// corner and F1 to open and close it. Pointers it is over go to it, the rest to the game. Needs the GPU context.
class DebugPanel final {
public:
    /// `fontFile` is a TrueType file for the panel's text; empty for the built-in one.
    DebugPanel(std::vector<DebugEntry> entries, const std::string& fontFile = {});
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    const std::vector<DebugEntry>& Entries() const { return _entries; }
    bool IsOpen() const { return _open; }
    void SetOpen(bool open) { _open = open; }

    /// A pointer's press, move or release, in pixels of the image from the bottom left. Returns true when the
    /// panel takes it; a pointer pressed on the panel belongs to it until released.
    bool PointerPressed(int pointer, engine::Vec2 position);
    bool PointerMoved(int pointer, engine::Vec2 position);
    bool PointerReleased(int pointer);
    /// A turn of the mouse wheel, in lines (positive away from the user), with the pointer at `position` (pixels of
    /// the image from the bottom left). Returns true when the panel takes it.
    bool Wheel(float lines, engine::Vec2 position);
    /// A key by SDL scancode. Returns true when the panel takes it (F1, and keys while it edits text).
    bool Key(int scancode, bool down);
    /// Typed text, UTF-8. Returns true when the panel takes it.
    bool Text(const char* text);

    /// Draws the button and, when open, the panel into the bound framebuffer of `imageSize` pixels.
    /// `seconds` is the time since the last draw.
    void Draw(glm::ivec2 imageSize, float seconds);

private:
    bool Over(engine::Vec2 topLeftPosition) const;
    void DrawEntry(DebugEntry& entry);
    void ScrollByDragging();

    std::vector<DebugEntry> _entries;
    void* _context = nullptr;
    bool _open = false;
    int _pointer = -1;             ///< The pointer the panel holds, or -1.
    bool _pressPending = false;    ///< A press not yet seen by a frame of the panel.
    bool _releasePending = false;  ///< A release not yet seen by a frame of the panel.
    engine::Vec2 _pointerPosition{-1.0e6f};
    bool _dragScrolling = false;  ///< The held pointer is scrolling the list.
    float _wheel = 0;             ///< Lines turned since the last frame of the panel.
    engine::Vec2 _wheelPosition{-1.0e6f};
    glm::vec4 _windowRect{0};  ///< The panel's window last drawn: x, y, width, height from the top left.
    glm::vec4 _buttonRect{0};
    glm::ivec2 _imageSize{0};
    bool _wantsKeyboard = false;
    std::vector<std::string> _textBuffers;
    int _editingText = -1;  ///< The text entry being typed into, or -1.
};

}  // namespace platform
