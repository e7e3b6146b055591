#pragma once

#include "engine/content/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace engine {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial };

/// A sprite stretched over its object's rectangle, or a plain rectangle of its colour without one.
///
/// Sliced: the sprite's nine-slice borders keep their size (times `borderScale`) and the middle stretches; borders
/// shrink evenly when the rectangle is smaller than they are. Filled: only `fillAmount` (0 to 1) of the picture
/// shows, from the left, the bottom, or round clockwise from the top (`fillReversed`: from the right, the top, or
/// counter-clockwise). `preserveAspect` fits a simple or filled sprite inside the rectangle, centred.
class Image final : public Graphic {
public:
    void Describe(Fields& fields) override;

    Sprite* GetSprite() const { return _sprite.TryGet(); }
    void SetSprite(Sprite* sprite) { _sprite = sprite; }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    float FillAmount() const { return _fillAmount; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method) { _fillMethod = method; }

    void Build(UiMesh& mesh, const engine::Color& color) override;
    float PreferredSize(int axis, float width) const override;

private:
    Rect Drawn(const Rect& rect) const;
    void BuildSliced(UiMesh& mesh, const Rect& rect, const AtlasPlace& place, uint32_t color) const;
    void BuildFilled(UiMesh& mesh, const Rect& rect, const AtlasPlace& place, uint32_t color) const;

    Ref<Sprite> _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1;
    bool _fillReversed = false;  ///< from the right, from the top, or counter-clockwise
    bool _fillCenter = true;
    bool _preserveAspect = false;
    float _borderScale = 1;
};

}  // namespace engine

LONGARM_ENUM(engine::ImageType, "Simple", "Sliced", "Filled");
LONGARM_ENUM(engine::FillMethod, "Horizontal", "Vertical", "Radial");
