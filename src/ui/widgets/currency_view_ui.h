#pragma once

#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace ui {

/// A currency amount with its icon.
class CurrencyViewUI : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    /// With the plus sign: "+250", "0", "-3"; otherwise the plain number.
    void SetValue(int64_t amount);
    void SetCurrencyIcon(engine::Sprite* sprite);

protected:
    engine::Ref<engine::Text> _valueText;
    bool showPlusSign = false;
    engine::Ref<engine::Image> currencyIcon;
};

}  // namespace ui
