/*
 * Collects typed text and applies it to the text field that has focus. An SDL event watch appends
 * text to a shared queue; ApplyQueued later hands the queue and the editing keys to the focused
 * InputField. Type and Backspace build a new value and pass it through SetValue, which refreshes
 * the display before telling listeners. Focus lives in UiEvents rather than in the field, and Show
 * derives the caret and placeholder from it.
 */
#include "engine/ui/input_field.h"

#include "engine/content/types.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

#include <SDL.h>

#include <cmath>

namespace engine {
namespace {

constexpr int kBackspace = SDL_SCANCODE_BACKSPACE;
constexpr int kReturn = SDL_SCANCODE_RETURN;
constexpr int kEnter = SDL_SCANCODE_KP_ENTER;
constexpr int kEscape = SDL_SCANCODE_ESCAPE;
constexpr double kBlinkSeconds = 0.53;

struct EntryState {
    std::string queued;
    bool watching = false;
};

EntryState& State() {
    static EntryState state;
    return state;
}

// Registers the reset during static initialisation. State() builds its object on first use, so it
// does not depend on initialisation order between source files.
const bool kRegistered = OnAppReset(&TextEntry::Reset);

int Watch(void*, SDL_Event* event) {
    if (event->type == SDL_TEXTINPUT) TextEntry::QueueText(event->text.text);
    // SDL ignores a watch's return value; the event still reaches the normal queue.
    return 0;
}

void WatchDevice() {
    // The flag outlives Reset, which clears only the text, so the watch is not added again and
    // characters are not queued twice.
    if (State().watching) return;
    State().watching = true;
    SDL_AddEventWatch(&Watch, nullptr);
}

size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
    return count;
}

}  // namespace

void TextEntry::QueueText(std::string_view utf8) {
    State().queued.append(utf8);
}

void TextEntry::ApplyQueued() {
    EntryState& state = State();
    SceneObject* focused = UiEvents::Focused();
    InputField* field = focused ? focused->GetComponent<InputField>() : nullptr;
    if (!field || !field->IsActiveAndEnabled()) {
        // Text typed while no usable field has focus is dropped, or it would appear in the next
        // field to gain focus.
        state.queued.clear();
        return;
    }
    // Text goes in before the keys are handled, so characters that arrive in the same frame as
    // return are part of what is submitted.
    if (!state.queued.empty()) {
        field->Type(state.queued);
        state.queued.clear();
    }
    if (Input::KeyPressedThisFrame(kBackspace)) field->Backspace();
    if (Input::KeyPressedThisFrame(kReturn) || Input::KeyPressedThisFrame(kEnter)) field->Submit();
    // Escape only gives up focus: the edited value stays and Submitted is not raised.
    if (Input::KeyPressedThisFrame(kEscape)) UiEvents::SetFocused(nullptr);
}

void TextEntry::Reset() {
    State().queued.clear();
}

void InputField::Describe(Fields& fields) {
    Selectable::Describe(fields);
    fields.Required("textComponent", _textComponent);
    fields.Optional("placeholder", _placeholder);
    fields.Optional("text", _value);
    fields.Optional("characterLimit", _characterLimit);
    fields.Optional("digitsOnly", _digitsOnly);
    fields.Optional("onSubmit", _onSubmit);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    WatchDevice();
    Show();
}

bool InputField::IsEditing() const {
    return UiEvents::Focused() == &Owner();
}

void InputField::SetValue(std::string_view value) {
    // An unchanged value raises nothing, so a listener may set the same value again without
    // looping. The character limit and digit filter belong to Type and are not applied here.
    if (value == _value) return;
    _value.assign(value);
    Show();
    ValueChanged.Raise(_value);
}

void InputField::Type(std::string_view utf8) {
    // Edits a copy so that a whole batch raises ValueChanged once. With a limit of 5, typing "def"
    // into "abc" gives "abcde" and a single event.
    std::string value = _value;
    size_t count = CodePoints(value);
    for (size_t at = 0; at < utf8.size();) {
        size_t start = at;
        char32_t character = NextCodePoint(utf8, at);
        // Dropping control characters, line breaks and tabs among them, keeps the field to one
        // line.
        if (character < 0x20 || character == 0x7f) continue;
        if (_digitsOnly && (character < U'0' || character > U'9')) continue;
        if (_characterLimit > 0 && count >= static_cast<size_t>(_characterLimit)) break;
        value.append(utf8.substr(start, at - start));
        ++count;
    }
    SetValue(value);
}

void InputField::Backspace() {
    if (_value.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to the start of the last code point. For
    // "aé", three bytes long, end moves from 2 to 1 and "a" remains. A combining accent is a code
    // point of its own and goes before its letter.
    size_t end = _value.size() - 1;
    while (end > 0 && (static_cast<uint8_t>(_value[end]) & 0xc0) == 0x80) --end;
    SetValue(std::string_view(_value).substr(0, end));
}

void InputField::Submit() {
    // The copy keeps the submitted text fixed even if a Submitted listener changes the field.
    // Focus is released first, so a listener can focus another object without this call undoing
    // it.
    std::string value = _value;
    UiEvents::SetFocused(nullptr);
    Submitted.Raise(value);
    if (_onSubmit.IsSet()) {
        // An operation configured without an argument receives the typed text; otherwise its
        // configured argument is used.
        if (std::holds_alternative<std::monostate>(_onSubmit.argument))
            Operations::Invoke(_onSubmit.name, value);
        else
            _onSubmit.Invoke();
    }
}

void InputField::OnPointerClick(PointerEvent&) {
    if (IsActiveAndEnabled() && IsInteractable()) UiEvents::SetFocused(&Owner());
}

void InputField::OnFocus(bool focused) {
    // Without SDL video there is no text input to switch, but focus and text queued by other
    // sources still work.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (focused)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    Show();
}

void InputField::OnUpdate(float deltaTime) {
    Selectable::OnUpdate(deltaTime);
    // The caret shows for the first half of each 1.06 second period: at 1.3 s the remainder is
    // 0.24, so it is visible. Unscaled time keeps it independent of the game's time scale.
    bool caret = IsEditing() && std::fmod(Time::UnscaledNow(), 2 * kBlinkSeconds) < kBlinkSeconds;
    // The text is set again only when the caret flips, not on every frame.
    if (caret != _caretShown) Show();
}

void InputField::Show() {
    _caretShown = IsEditing() && std::fmod(Time::UnscaledNow(), 2 * kBlinkSeconds) < kBlinkSeconds;
    if (Text* text = _textComponent.TryGet()) {
        _shown = _value;
        if (_caretShown) _shown += '|';
        // Markup typed by the user must appear as plain characters.
        text->SetRichText(false);
        text->SetContent(_shown);
    }
    // The placeholder also hides while an empty field is being edited, leaving just the caret.
    if (SceneObject* placeholder = _placeholder.TryGet()) placeholder->SetActive(_value.empty() && !IsEditing());
}

}  // namespace engine
