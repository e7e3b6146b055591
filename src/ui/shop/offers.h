#pragma once

#include "data/craft.h"
#include "data/hands.h"
#include "data/service_types.h"
#include "engine/content/fields.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

/// How an offer sells its item now.
enum class UIHandOfferState : int32_t { Undefined = 0, Locked = 1, Ad = 2, SoftCurrency = 3 };
using UIHeroOfferState = UIHandOfferState;

/// The state for a balance and a price: the price paid in coins when it is covered; a video when the shortfall is
/// at most `percentForAd` percent of the price; locked otherwise. The shortfall is taken in single precision.
UIHandOfferState OfferStateFor(int64_t coins, int64_t price, int64_t percentForAd);

/// What a hand offer and a hero offer share: three looks that follow the coin balance while the offer is shown,
/// buying for coins and unlocking for a video. The item itself is granted by the kind of offer.
class Offer : public engine::Component, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    UIHandOfferState State() const { return _state; }
    int64_t Price() const { return _softCurrencyPrice; }
    virtual const std::string& Id() const = 0;

    void SetPrice();
    void UpdateState();
    void SetState(UIHandOfferState state);
    virtual void GiveReward() = 0;
    void OnSoftCurrencyButtonClicked();
    void OnAdButtonClicked();
    void OnSoftCurrencyChanged(int64_t /*balance*/) { UpdateState(); }
    /// Shows the configured icon at the sprite's own size.
    void Setup();

    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override { VideoEnded(); }
    void RewardedVideoAdShowFailedEvent() override { VideoEnded(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual int64_t ConfiguredPrice() const = 0;
    virtual const std::string& IconPath() const = 0;
    virtual bool IsOwned() const = 0;

private:
    void VideoEnded();
    void SetIconAlpha(float alpha);

    engine::Ref<engine::SceneObject> softCurrencyStateObject;
    engine::Ref<engine::SceneObject> adStateObject;
    engine::Ref<engine::SceneObject> lockedStateObject;
    engine::Ref<engine::Button> softCurrencyButton;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Text> softCurrencyPriceText;
    engine::Ref<engine::Text> lockedSoftCurrencyPriceText;
    engine::Ref<engine::Image> icon;
    float lockedIconAlpha = 0.45f;
    float iconAlpha = 1;
    UIHandOfferState _state = UIHandOfferState::Undefined;
    int64_t _softCurrencyPrice = 0;
    bool _waitingForVideo = false;
};

/// A hand the shop sells.
class HandOffer final : public Offer {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const override { return handConfig->Id(); }
    void GiveReward() override;
    data::RVShowReason ShowReason() const override { return data::RVShowReason::HandOffer; }

    engine::Event<> UnlockHand;

private:
    void OnDestroy() override { UnlockHand.Clear(); }
    int64_t ConfiguredPrice() const override { return handConfig->SoftCurrencyCostToUnlock(); }
    const std::string& IconPath() const override { return handConfig->Icon(); }
    bool IsOwned() const override;

    engine::Ref<data::HandConfig> handConfig;
};

/// A hero (character) the shop sells.
class HeroOffer final : public Offer {
public:
    void Describe(engine::Fields& fields) override;

    const std::string& Id() const override { return characterConfig->Id(); }
    bool HasHandConfig() const { return static_cast<bool>(characterConfig->HandConfig()); }
    std::string HandId() const;
    void GiveReward() override;
    data::RVShowReason ShowReason() const override { return data::RVShowReason::CharacterOffer; }

    engine::Event<> UnlockHero;

private:
    void OnDestroy() override { UnlockHero.Clear(); }
    int64_t ConfiguredPrice() const override { return characterConfig->SoftCurrencyCostToUnlock(); }
    const std::string& IconPath() const override { return characterConfig->Icon(); }
    bool IsOwned() const override;

    engine::Ref<data::CharacterConfig> characterConfig;
};

/// The shop's list of hands still for sale. Hands that only a craft recipe makes are never sold.
class HandsOfferController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    void CheckAvailableHands();
    void Refresh() { CheckAvailableHands(); }
    void ToggleNoUnlockedItems(bool state);
    void OnUnlockHand() { CheckAvailableHands(); }

private:
    std::vector<engine::Ref<HandOffer>> handOffers;
    engine::Ref<data::HandsCraftConfig> craftHandsConfig;
    engine::Ref<engine::SceneObject> noUnlockedItemsPanel;
};

/// The shop's list of heroes still for sale. A hero tied to a crafted hand is sold only once that hand has been
/// crafted and applied.
class HeroesOfferController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void Hide();
    void CheckAvailableHeroes();
    void Refresh() { CheckAvailableHeroes(); }
    void ToggleNoUnlockedItems(bool state);
    void OnUnlockHero() { CheckAvailableHeroes(); }

private:
    std::vector<engine::Ref<HeroOffer>> heroOffers;
    engine::Ref<data::HandsCraftConfig> craftHandsConfig;
    engine::Ref<engine::SceneObject> noUnlockedItemsPanel;
};

}  // namespace ui

LONGARM_ENUM(ui::UIHandOfferState, "Undefined", "Locked", "Ad", "SoftCurrency");
