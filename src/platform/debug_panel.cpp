/*
 * Draws an ImGui panel of options over the game and decides which input belongs to it. Input calls
 * record state between frames: pointer and wheel in pending fields, keys and typed text in ImGui's
 * own input. Draw turns that into one ImGui frame, in which entries are read through `get` and
 * changed through `set`. It also stores the rectangles and the keyboard wish that input calls test
 * until the next Draw. ImGui works on one current context at a time, so this panel's context is
 * selected before ImGui is touched.
 */
#include "platform/debug_panel.h"

#include "engine/core/log.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace platform {
namespace {

constexpr std::size_t kTextCapacity = 256;

ImGuiContext* Context(void* context) {
    return static_cast<ImGuiContext*>(context);
}

// The left and top edges count as inside, the right and bottom ones do not. A rectangle of zero
// size therefore holds no point, which is how the panel refuses pointers before its first Draw.
bool Inside(const glm::vec4& rect, engine::Vec2 point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.z && point.y < rect.y + rect.w;
}

// Text that does not begin with a number gives 0, and whatever follows the number is ignored:
// "12px" gives 12.
double ParseNumber(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Fractions are written as float, not double, to get the shortest text that reads back the same:
// 0.1f becomes "0.1" rather than "0.10000000149011612".
std::string NumberText(double value, bool whole) {
    char buffer[64];
    auto written = whole ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value))
                         : std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, written.ptr);
}

// Maps ImGui's named keys to SDL scancodes, because Key() uses the scancode itself as the index
// into KeysDown.
void MapKeys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
}

}  // namespace

DebugPanel::DebugPanel(std::vector<DebugEntry> entries, const std::string& fontFile)
    : _entries(std::move(entries)), _textBuffers(_entries.size()) {
    _context = ImGui::CreateContext();
    // CreateContext selects the new context only when none is current, so it is selected
    // explicitly.
    ImGui::SetCurrentContext(Context(_context));
    ImGuiIO& io = ImGui::GetIO();
    // Without file names ImGui writes neither window layout nor log to the working directory.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    MapKeys(io);
    // An empty path and a failed load both end with the built-in font; only the failed load is
    // logged.
    if (fontFile.empty() || !io.Fonts->AddFontFromFileTTF(fontFile.c_str(), 28.0f)) {
        if (!fontFile.empty()) engine::Log::Warning("DebugPanel: cannot read the font {}", fontFile);
        ImFontConfig font;
        font.SizePixels = 26.0f;
        io.Fonts->AddFontDefault(&font);
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.ScaleAllSizes(2.0f);
    style.Colors[ImGuiCol_WindowBg].w = 0.92f;
    bool ready = ImGui_ImplOpenGL3_Init("#version 300 es");
    if (!ready) {
        // The destructor does not run when a constructor throws, so the context is destroyed here.
        ImGui::DestroyContext(Context(_context));
        throw std::runtime_error("DebugPanel: the panel's drawing could not be set up on this GPU");
    }
}

DebugPanel::~DebugPanel() {
    ImGui::SetCurrentContext(Context(_context));
    // The back end shuts down while its ImGui context still exists, and needs the GPU context to
    // delete its GL objects.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(Context(_context));
}

bool DebugPanel::Over(engine::Vec2 point) const {
    // `_windowRect` keeps its last value after the panel closes, so it counts only while `_open`
    // is set.
    return Inside(_buttonRect, point) || (_open && Inside(_windowRect, point));
}

// Positions arrive from the bottom left and ImGui counts from the top left: in an image 800 high,
// y = 100 becomes 700. While one pointer is held, a second one is refused and stays with the game.
bool DebugPanel::PointerPressed(int pointer, engine::Vec2 position) {
    engine::Vec2 topLeft(position.x, static_cast<float>(_imageSize.y) - position.y);
    if (_pointer >= 0 || !Over(topLeft)) return false;
    _pointer = pointer;
    _pointerPosition = topLeft;
    _pressPending = true;
    return true;
}

bool DebugPanel::PointerMoved(int pointer, engine::Vec2 position) {
    if (pointer != _pointer) return false;
    _pointerPosition = engine::Vec2(position.x, static_cast<float>(_imageSize.y) - position.y);
    return true;
}

// Keeps `_pointerPosition`, so that the next frame sees the release where the pointer last was and
// a button under it gets its click.
bool DebugPanel::PointerReleased(int pointer) {
    if (pointer != _pointer) return false;
    _pointer = -1;
    _releasePending = true;
    return true;
}

bool DebugPanel::Wheel(float lines, engine::Vec2 position) {
    engine::Vec2 topLeft(position.x, static_cast<float>(_imageSize.y) - position.y);
    if (!_open || !Inside(_windowRect, topLeft)) return false;
    // Turns add up until Draw takes them: two of one line before a frame scroll by two.
    _wheel += lines;
    _wheelPosition = topLeft;
    return true;
}

bool DebugPanel::Key(int scancode, bool down) {
    if (scancode == SDL_SCANCODE_F1) {
        // F1 toggles on the press alone, but its release is taken as well, so the game sees
        // neither.
        if (down) _open = !_open;
        return true;
    }
    ImGui::SetCurrentContext(Context(_context));
    ImGuiIO& io = ImGui::GetIO();
    if (scancode < 0 || scancode >= static_cast<int>(IM_ARRAYSIZE(io.KeysDown))) return false;
    // A release is recorded even when the panel is closed or no longer edits text; otherwise the
    // key would stay down in ImGui. It is taken only if the panel held the press, so the game gets
    // the releases of its own keys.
    if (!down) {
        bool held = io.KeysDown[scancode];
        io.KeysDown[scancode] = false;
        return held;
    }
    if (!_open || !_wantsKeyboard) return false;
    io.KeysDown[scancode] = true;
    return true;
}

bool DebugPanel::Text(const char* text) {
    // `_wantsKeyboard` is the answer of the last drawn frame, so typing reaches the panel from the
    // frame after a text field becomes active.
    if (!_open || !_wantsKeyboard) return false;
    ImGui::SetCurrentContext(Context(_context));
    ImGui::GetIO().AddInputCharactersUTF8(text);
    return true;
}

// Shows one entry as the widget for its kind. The value is read anew from `get` each frame and the
// result of `set` is not looked at, so after a refusal the widget shows whatever the option then
// holds. `entry` must be an element of `_entries`, since the text case finds its index from the
// address.
void DebugPanel::DrawEntry(DebugEntry& entry) {
    using Kind = DebugEntry::Kind;
    const char* label = entry.label.c_str();
    switch (entry.kind) {
        case Kind::Action:
            if (ImGui::Button(label)) entry.set("");
            return;
        case Kind::Bool: {
            bool value = entry.get() == "true";
            if (ImGui::Checkbox(label, &value)) entry.set(value ? "true" : "false");
            return;
        }
        case Kind::Int:
        case Kind::UInt: {
            long long value = static_cast<long long>(ParseNumber(entry.get()));
            bool changed = false;
            // A slider needs both bounds; with only one, the entry gets a plain number field with
            // steps of 1.
            if (entry.min && entry.max) {
                long long low = static_cast<long long>(*entry.min), high = static_cast<long long>(*entry.max);
                changed = ImGui::SliderScalar(label, ImGuiDataType_S64, &value, &low, &high);
            } else {
                long long step = 1;
                changed = ImGui::InputScalar(label, ImGuiDataType_S64, &value, &step);
            }
            if (changed) entry.set(NumberText(static_cast<double>(value), true));
            return;
        }
        case Kind::Float: {
            // Without both bounds, dragging changes the value by 0.01 a pixel, so 50 pixels make
            // 0.5.
            float value = static_cast<float>(ParseNumber(entry.get()));
            bool changed = entry.min && entry.max ? ImGui::SliderFloat(label, &value, static_cast<float>(*entry.min),
                                                                       static_cast<float>(*entry.max))
                                                  : ImGui::DragFloat(label, &value, 0.01f);
            if (changed) entry.set(NumberText(value, false));
            return;
        }
        case Kind::Text: {
            int index = static_cast<int>(&entry - _entries.data());
            std::string& buffer = _textBuffers[static_cast<std::size_t>(index)];
            // While this field is being typed into, the buffer is left alone; reading the option
            // again would wipe out the unfinished text.
            if (_editingText != index) buffer = entry.get();
            // ImGui edits in place within a fixed size, so the buffer is widened first; one byte
            // goes to the terminator, leaving 255 for typed text.
            buffer.resize(kTextCapacity);
            bool entered = ImGui::InputText(label, buffer.data(), buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue);
            // Enter commits, and so does leaving the field after a change. `c_str()` ends the text
            // at the terminator, so the padding is not passed on.
            if (entered || ImGui::IsItemDeactivatedAfterEdit()) entry.set(buffer.c_str());
            // Asks about the item drawn last, so no other widget may come between this and
            // InputText. The index is cleared only by the entry that set it.
            if (ImGui::IsItemActive())
                _editingText = index;
            else if (_editingText == index)
                _editingText = -1;
            // Cuts the padding off again, so the buffer's size matches its text.
            buffer.resize(std::char_traits<char>::length(buffer.c_str()));
            return;
        }
    }
}

void DebugPanel::ScrollByDragging() {
    // A finger has no wheel: a mostly vertical drag over the list scrolls it, and the widget it began on lets go
    // without a click. Drags on the scroll bar, and sideways drags on sliders, keep their own meaning.
    const ImGuiIO& io = ImGui::GetIO();
    constexpr float kThreshold = 12.0f;  // pixels before a press becomes a drag
    // The distance from where the press began; zero until the pointer has moved past the
    // threshold.
    ImVec2 drag = ImGui::GetMouseDragDelta(ImGuiMouseButton_Left, kThreshold);
    const ImGuiStyle& style = ImGui::GetStyle();
    float contentRight = ImGui::GetWindowPos().x + ImGui::GetWindowSize().x - style.ScrollbarSize;
    bool startedInList =
        ImGui::IsMouseHoveringRect(ImGui::GetWindowPos(),
                                   ImVec2(contentRight, ImGui::GetWindowPos().y + ImGui::GetWindowSize().y), false) &&
        io.MouseClickedPos[0].x < contentRight;
    if (!startedInList || !ImGui::IsMouseDragging(ImGuiMouseButton_Left, kThreshold)) return;
    // The direction decides only how a drag begins: 30 across and 5 down is left to the slider,
    // but once scrolling has started, sideways movement no longer stops it.
    if (std::abs(drag.y) < std::abs(drag.x) && !_dragScrolling) return;
    _dragScrolling = true;
    if (ImGui::IsAnyItemActive()) ImGui::ClearActiveID();
    // Content follows the finger: moving 15 pixels down takes the scroll position from 100 to 85.
    ImGui::SetScrollY(ImGui::GetScrollY() - io.MouseDelta.y);
}

void DebugPanel::Draw(glm::ivec2 imageSize, float seconds) {
    ImGui::SetCurrentContext(Context(_context));
    _imageSize = imageSize;
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(imageSize.x), static_cast<float>(imageSize.y));
    // ImGui requires a time step above zero, so 0 seconds becomes 0.0001.
    io.DeltaTime = std::max(seconds, 1.0e-4f);
    // A press and its release reach the panel on separate frames, and the release where the pointer left it.
    bool pointing = _pointer >= 0 || _pressPending || _releasePending;
    // With no pointer to report, the position is ImGui's mark for no mouse, so nothing stays
    // highlighted after a finger lifts.
    io.MousePos = pointing ? ImVec2(_pointerPosition.x, _pointerPosition.y) : ImVec2(-FLT_MAX, -FLT_MAX);
    if (!pointing && _wheel != 0) io.MousePos = ImVec2(_wheelPosition.x, _wheelPosition.y);
    io.MouseWheel = _wheel;
    _wheel = 0;
    // For a tap that starts and ends between two frames, the first frame has the button down and
    // keeps the release pending, the second has it up, and the third has no pointer.
    io.MouseDown[0] = _pressPending || (_pointer >= 0 && !_releasePending);
    if (!io.MouseDown[0]) _dragScrolling = false;
    // Must come before `_pressPending` is cleared, or the release of such a tap would be lost.
    if (!_pressPending) _releasePending = false;
    _pressPending = false;
    SDL_Keymod modifiers = SDL_GetModState();
    io.KeyShift = (modifiers & KMOD_SHIFT) != 0;
    io.KeyCtrl = (modifiers & KMOD_CTRL) != 0;
    io.KeyAlt = (modifiers & KMOD_ALT) != 0;

    // The back end goes first, as it creates its shaders and font texture when they do not exist
    // yet.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    const float margin = 8.0f;
    // Sized here rather than fitted, so that it shows on the first frame too.
    const ImGuiStyle& style = ImGui::GetStyle();
    ImVec2 buttonSize(ImGui::CalcTextSize("DEBUG").x + 2 * style.FramePadding.x, ImGui::GetFrameHeight());
    // Top, between the game's currency panels and its settings button.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.72f, margin), ImGuiCond_Always, ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSize(
        ImVec2(buttonSize.x + 2 * style.WindowPadding.x, buttonSize.y + 2 * style.WindowPadding.y));
    ImGui::SetNextWindowBgAlpha(0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##DebugButton", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus);
    if (ImGui::Button("DEBUG", buttonSize)) _open = !_open;
    // Covers the window with its padding, so a press just beside the button is also kept from the
    // game.
    _buttonRect =
        glm::vec4(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowSize().x, ImGui::GetWindowSize().y);
    ImGui::End();
    ImGui::PopStyleVar();

    if (_open) {
        float top = _buttonRect.y + _buttonRect.w + margin;
        // Placed and sized only on appearing, so the user can move and resize the window while it
        // stays open.
        ImGui::SetNextWindowPos(ImVec2(margin, top), ImGuiCond_Appearing);
        ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 2 * margin, (io.DisplaySize.y - top) * 0.7f),
                                 ImGuiCond_Appearing);
        if (ImGui::Begin("Debug", &_open, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
            ScrollByDragging();
            ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.45f);
            // Categories keep the order of their first entry: A, B, A gives A, B. The views point
            // into `_entries`, which does not change during the loop.
            std::vector<std::string_view> categories;
            for (const DebugEntry& entry : _entries)
                if (std::find(categories.begin(), categories.end(), entry.category) == categories.end())
                    categories.push_back(entry.category);
            for (std::string_view category : categories) {
                ImGuiTreeNodeFlags flags = category == categories.front() ? ImGuiTreeNodeFlags_DefaultOpen : 0;
                // Entries without a category are shown under a header of their own.
                std::string header = category.empty() ? std::string("Other") : std::string(category);
                if (!ImGui::CollapsingHeader(header.c_str(), flags)) continue;
                for (std::size_t i = 0; i < _entries.size(); ++i) {
                    if (_entries[i].category != category) continue;
                    // The index keeps widgets apart when two entries share a label, which ImGui
                    // would otherwise treat as one.
                    ImGui::PushID(static_cast<int>(i));
                    DrawEntry(_entries[i]);
                    ImGui::PopID();
                }
            }
            ImGui::PopItemWidth();
        }
        // Read outside the `if` but before End, while the window is still the current one. End is
        // due even when Begin returns false.
        _windowRect = glm::vec4(ImGui::GetWindowPos().x, ImGui::GetWindowPos().y, ImGui::GetWindowSize().x,
                                ImGui::GetWindowSize().y);
        ImGui::End();
    }

    ImGui::Render();
    glViewport(0, 0, imageSize.x, imageSize.y);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    _wantsKeyboard = io.WantTextInput;
    // The back end is written for desktop GL too; what a GLES context refuses of it must not reach the renderer.
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace platform
