/*
 * Drives a stage list: Complete() raises the callbacks, the owner's handler calls Advance(), and
 * that toggles the next stage.
 */
#include "ui/stages/screen_stage.h"

namespace ui {

void ScreenStage::Complete() {
    if (_isCompleted) return;
    // Set before the raise, so a nested Complete() returns early.
    _isCompleted = true;
    _completed.Raise();
}

ScreenStage* StageList::Current() const {
    if (_current < 0 || _current >= static_cast<int32_t>(_stages.size())) return nullptr;
    return _stages[static_cast<size_t>(_current)].TryGet();
}

void StageList::ShowFirst(bool prepare) {
    _current = 0;
    for (size_t i = 0; i < _stages.size(); ++i) {
        ScreenStage* stage = _stages[i].TryGet();
        if (!stage) continue;
        if (prepare) stage->PrepareStage();
        stage->Toggle(static_cast<int32_t>(i) == _current);
    }
}

bool StageList::Advance() {
    if (_current >= static_cast<int32_t>(_stages.size()) - 1) return true;
    if (ScreenStage* stage = Current()) stage->Toggle(false);
    // Moved before Toggle(true), because that stage may complete inside it and re-enter Advance().
    ++_current;
    if (ScreenStage* stage = Current()) stage->Toggle(true);
    return false;
}

}  // namespace ui
