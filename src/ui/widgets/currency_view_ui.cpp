/*
 * Writes an amount into a text and a sprite into an icon, skipping a reference that is not set.
 */
#include "ui/widgets/currency_view_ui.h"

#include "foundation/text.h"

#include <fmt/format.h>

namespace ui {

void CurrencyViewUI::Describe(engine::Fields& fields) {
    fields.Required("valueText", _valueText);
    fields.Optional("showPlusSign", showPlusSign);
    fields.Optional("currencyIcon", currencyIcon);
}

void CurrencyViewUI::SetValue(int64_t amount) {
    engine::Text* text = _valueText.TryGet();
    if (!text) return;
    // fmt already writes the minus of a negative amount, so only a strictly positive one gets a
    // sign here.
    if (showPlusSign)
        text->SetContent(amount > 0 ? fmt::format("+{}", amount) : fmt::format("{}", amount));
    else
        text->SetContent(foundation::StringCache::CachedString(amount));
}

void CurrencyViewUI::SetCurrencyIcon(engine::Sprite* sprite) {
    if (auto* icon = currencyIcon.TryGet()) icon->SetSprite(sprite);
}

}  // namespace ui
