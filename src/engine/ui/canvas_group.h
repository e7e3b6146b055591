#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween_animation.h"

namespace engine {

/// Fades, disables or lets touches through a whole subtree of the UI. Groups nest: alphas multiply, and any group
/// that is not interactable or does not block raycasts switches that off below it, unless a group below ignores
/// its parents.
class CanvasGroup final : public Component, public TweenColorTarget {
public:
    void Describe(Fields& fields) override;

    /// 0 to 1.
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    /// False lets touches pass through every graphic below to whatever is under it.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }

    Color TweenColor() const override { return {1, 1, 1, _alpha}; }
    void SetTweenColor(const Color& color) override { SetAlpha(color.a); }

    /// What the groups at and above `object` allow, combined.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect Of(const SceneObject& object);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace engine
