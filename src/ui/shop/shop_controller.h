#pragma once

#include "data/service_types.h"
#include "engine/content/asset.h"
#include "engine/content/fields.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "foundation/update_system.h"
#include "ui/widgets/indication.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ui {

class HandsOfferController;
class HeroesOfferController;

/// Coins that one rewarded video in the shop grants.
class RewardedBoostData final : public engine::Asset {
public:
    void Describe(engine::Fields& fields) override {
        fields.Required("id", id);
        fields.Required("value", value);
    }
    const std::string& Id() const { return id; }
    int64_t Value() const { return value; }

private:
    std::string id;
    int64_t value = 0;
};

/// The shop's coin boost: a video for a fixed number of coins, as often as the player likes.
class RewardedBoost final : public engine::Component, public data::IRewardedVideoListener {
public:
    void Describe(engine::Fields& fields) override;

    void Show();
    void UpdateValue();
    void OnButtonClicked();
    int64_t Value() const { return _value; }

    data::RVShowReason ShowReason() const override { return data::RVShowReason::ShopCoins; }
    void RewardedVideoAdRewardedEvent() override;
    void RewardedVideoAdClosedEvent() override { VideoEnded(); }
    void RewardedVideoAdShowFailedEvent() override { VideoEnded(); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void VideoEnded();

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> valueText;
    engine::Ref<RewardedBoostData> rewardedBoostData;
    int64_t _value = 0;
    bool _waitingForVideo = false;
};

/// The shop: heroes and hands for coins or a video, and the coin boost. It opens on Hub::ToggleShop and closes
/// with its back button or the next lobby transition. It also opens the privacy-policy and terms pages.
class ShopController final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override;

    void Toggle(bool state);
    void OnBackBtnClicked();
    void OnTermsOfUseBtnClicked();
    void OnPrivacyPolicyBtnClicked();
    void OnLobbyTransition() { Toggle(false); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Show();
    void Hide();

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::RectTransform> layoutRoot;
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> termsOfUseBtn;
    engine::Ref<engine::Button> privacyPolicyBtn;
    engine::Ref<RewardedBoost> rewardedBoost;
    engine::Ref<HeroesOfferController> heroesOfferController;
    engine::Ref<HandsOfferController> handsOfferController;
    std::string privacyPolicyHost;  ///< Address of the publisher's site, without the page's path.
    std::string termsOfUseHost;     ///< Address of the store operator's site, without the page's path.
    bool _isShowing = false;
};

/// The lobby's shop button; its badge starts off.
class ShopButton final : public engine::Component {
public:
    void Describe(engine::Fields& fields) override { fields.Required("indication", indication); }
    void ReviseState() { indication->ToggleIndication(false); }

private:
    void OnStart() override { ReviseState(); }

    engine::Ref<Indication> indication;
};

class ScrollerArrow;

/// Scrolls a horizontal list while one of its arrows is held: the whole width in one second. Its arrows show only
/// while the list is wider than its view: a list with nothing to scroll to has none.
class Scroller final : public engine::Component, public foundation::IUpdatable {
public:
    void Describe(engine::Fields& fields) override { fields.Required("scrollRect", scrollRect); }

    void SetLeftArrowPointerDown(bool value) { _isLeftArrowPointerDown = value; }
    void SetRightArrowPointerDown(bool value) { _isRightArrowPointerDown = value; }
    void OnSystemUpdate(float deltaTime) override;
    /// The content is wider than the view.
    bool CanScroll() const;
    void AddArrow(ScrollerArrow& arrow);

private:
    void OnEnable() override { foundation::StartUpdate(*this); }
    void OnDisable() override { foundation::StopUpdate(*this); }

    engine::Ref<engine::ScrollRect> scrollRect;
    bool _isLeftArrowPointerDown = false;
    bool _isRightArrowPointerDown = false;
    std::vector<engine::Ref<ScrollerArrow>> arrows;
};

/// One arrow of a Scroller: holding it down scrolls its list.
class ScrollerArrow final : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler {
public:
    void Describe(engine::Fields& fields) override {
        fields.Required("scroller", scroller);
        fields.Optional("right", right);
    }
    void OnPointerDown(engine::PointerEvent& /*event*/) override { Hold(true); }
    void OnPointerUp(engine::PointerEvent& /*event*/) override { Hold(false); }

private:
    void OnCreate() override;
    void OnDisable() override { Hold(false); }
    void Hold(bool down) {
        if (auto* list = scroller.TryGet())
            right ? list->SetRightArrowPointerDown(down) : list->SetLeftArrowPointerDown(down);
    }

    engine::Ref<Scroller> scroller;
    bool right = false;
};

}  // namespace ui
