#pragma once

#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

#include <string>
#include <string_view>

namespace engine {

class Text;

/// Text typed on the keyboard, for the field being edited. The UI listens for the device's text events itself;
/// tests and other sources queue text here. Applied at the start of each frame.
class TextEntry final {
public:
    static void QueueText(std::string_view utf8);
    /// Hands queued text and the editing keys (backspace, return, escape) to the focused field.
    static void ApplyQueued();
    static void Reset();
};

/// A one-line text field: a click gives it the keyboard; typing edits `text`, shown in `textComponent` with a
/// blinking caret; return submits and escape or a press elsewhere ends editing. `placeholder` shows while empty.
class InputField final : public Selectable, public PointerClickHandler, public FocusHandler {
public:
    void Describe(Fields& fields) override;

    const std::string& Value() const { return _value; }
    /// Raises ValueChanged when it changes.
    void SetValue(std::string_view value);
    bool IsEditing() const;

    Event<std::string> ValueChanged;
    Event<std::string> Submitted;

    /// What the keyboard does to the field being edited.
    void Type(std::string_view utf8);
    void Backspace();
    void Submit();

    void OnPointerClick(PointerEvent& event) override;
    void OnFocus(bool focused) override;

private:
    void OnEnable() override;
    void OnUpdate(float deltaTime) override;
    void Show();

    Ref<Text> _textComponent;
    Ref<SceneObject> _placeholder;
    std::string _value;
    int _characterLimit = 0;  ///< 0: no limit; counted in code points
    bool _digitsOnly = false;
    OperationCall _onSubmit;
    bool _caretShown = false;
    std::string _shown;
};

}  // namespace engine
