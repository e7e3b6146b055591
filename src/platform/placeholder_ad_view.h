#pragma once

#include "engine/scene/component.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace platform {

class PlaceholderAdNetwork;

/// Draws what the placeholder ad network shows: a full-screen card over every other canvas while an interstitial or
/// a rewarded ad is up, and a strip along the bottom while a banner is visible. It follows the network every frame
/// on unscaled time, so it runs at time scale 0. Only the full-screen card takes touches: a tap on the card is a
/// click on the ad, and `close` appears once the network lets the ad be closed.
///
/// Does nothing while another network than the placeholder is installed.
class PlaceholderAdView final : public engine::Component {
public:
    static constexpr const char* kTemplate = "templates/ads/placeholder_ads";
    /// The banner's shape: 320 x 50, scaled to the canvas's width.
    static constexpr float kBannerAspect = 50.0f / 320.0f;

    /// Builds the view from its template, kept across scene loads. Throws ContentError when the template is broken.
    static PlaceholderAdView& Create();

    void Describe(engine::Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnCloseClicked();
    void OnCardClicked();
    /// The installed network when it is the placeholder, else null.
    static PlaceholderAdNetwork* Network();
    void Follow(const PlaceholderAdNetwork& network);
    void SetCountdown(int seconds, bool rewarded, bool done);

    engine::Ref<engine::SceneObject> _screen;  ///< the full-screen ad, shown while one is up
    engine::Ref<engine::Button> _card;
    engine::Ref<engine::Text> _kind;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::RectTransform> _progress;  ///< the bar's fill, as wide as the countdown has run
    engine::Ref<engine::SceneObject> _note;        ///< shown while closing would forfeit the reward
    engine::Ref<engine::SceneObject> _hint;        ///< shown in the note's place otherwise
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::RectTransform> _banner;
    engine::Ref<engine::Image> _bannerFace;  ///< takes the banner's background colour

    int _shownSeconds = -1;  ///< the whole seconds the countdown text shows, -1 before it was set
    int _shownState = -1;    ///< what the countdown text says: 0 counting, 1 done
    bool _shownRewarded = false;
};

}  // namespace platform
