/*
 * Simulates an ad network and a bidder in memory, and holds the installed instance of each, built
 * on first use. A unit goes from Idle to Loading when a load is asked for and to Ready when the
 * frame handler ends it; a full-screen ad then goes to Showing and back to Idle on close. The
 * frame handler works in a fixed order: queued events, ended loads, banner refreshes, then the
 * countdown of the full-screen ad. Calls such as show, close and click only queue their events, so
 * a caller hears of the result in a later frame, after its call has returned.
 */
#include "platform/placeholder_ads.h"

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/reset.h"
#include "engine/core/time.h"
#include "platform/main_thread.h"
#include "platform/settings.h"

namespace platform {
namespace {

struct Installed {
    std::unique_ptr<AdNetwork> network;
    std::unique_ptr<AdBidder> bidder;
};

Installed& TheInstalled() {
    static Installed installed;
    return installed;
}

// An app reset destroys both instances and the next Current() builds new ones, so a reference from
// Current() must not be kept across a reset or an Install.
const bool registered = engine::OnAppReset([] { TheInstalled() = Installed{}; });

}  // namespace

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "Banner";
        case AdFormat::Interstitial: return "Interstitial";
        case AdFormat::Rewarded: return "Rewarded";
    }
    return "?";
}

const char* AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::Unspecified: return "Unspecified";
        case AdErrorCode::NoFill: return "NoFill";
        case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
        case AdErrorCode::NotReady: return "NotReady";
        case AdErrorCode::DisplayFailed: return "DisplayFailed";
    }
    return "?";
}

AdNetwork& AdNetwork::Current() {
    (void)registered;
    Installed& installed = TheInstalled();
    // An empty slot, also after Install(nullptr), is filled with the placeholder here.
    if (!installed.network) installed.network = std::make_unique<PlaceholderAdNetwork>();
    return *installed.network;
}

void AdNetwork::Install(std::unique_ptr<AdNetwork> network) {
    TheInstalled().network = std::move(network);
}

AdBidder& AdBidder::Current() {
    (void)registered;
    Installed& installed = TheInstalled();
    if (!installed.bidder) installed.bidder = std::make_unique<PlaceholderBidder>();
    return *installed.bidder;
}

void AdBidder::Install(std::unique_ptr<AdBidder> bidder) {
    TheInstalled().bidder = std::move(bidder);
}

PlaceholderAdNetwork::PlaceholderAdNetwork() {
    std::string mode = Settings::Get("ads");
    // Any text but "none" and "fail" means Fill, an unknown one included.
    _mode = mode == "none" ? Mode::None : mode == "fail" ? Mode::Fail : Mode::Fill;
    // Both lists get the room, since the swap in OnFrame trades their buffers each frame.
    _later.reserve(16);
    _due.reserve(16);
    engine::Frame::Input.Add(this, &PlaceholderAdNetwork::OnFrame);
}

PlaceholderAdNetwork::~PlaceholderAdNetwork() {
    // The frame event holds a pointer to this object, so the subscription has to end with it.
    engine::Frame::Input.RemoveAll(this);
}

double PlaceholderAdNetwork::Now() {
    return engine::Time::UnscaledNow();
}

// IsInitialized stays false until the queued callback runs. Loads do not check it and work before
// that.
void PlaceholderAdNetwork::Initialize() {
    Later([this] {
        _initialized = true;
        Initialized.Raise();
    });
}

void PlaceholderAdNetwork::ShowMediationDebugger() {
    for (const auto& [id, unit] : _units)
        engine::Log::Info("Placeholder ads: unit '{}' ({}): {}", id, AdFormatName(unit.format),
                          unit.state == UnitState::Ready     ? "ready"
                          : unit.state == UnitState::Loading ? "loading"
                          : unit.state == UnitState::Showing ? "showing"
                                                             : "not loaded");
}

// Creates the unit as Idle on first use. The format of the latest call wins, so an id belongs to
// one format at a time and IsReady is false for another.
PlaceholderAdNetwork::Unit& PlaceholderAdNetwork::UnitOf(const std::string& id, AdFormat format) {
    Unit& unit = _units[id];
    unit.format = format;
    return unit;
}

AdWaterfall PlaceholderAdNetwork::Waterfall(const std::string& error) const {
    return {"placeholder", "none", 0, {{kNetworkName, error.empty() ? "loaded" : "failed", 0, error}}};
}

double PlaceholderAdNetwork::RevenueOf(const std::string& unit, AdFormat format) const {
    // A revenue set for the unit wins over the format's default, even when it is 0.
    if (auto found = _revenue.find(unit); found != _revenue.end()) return found->second;
    switch (format) {
        case AdFormat::Banner: return 0.0005;
        case AdFormat::Interstitial: return 0.01;
        case AdFormat::Rewarded: return 0.02;
    }
    return 0;
}

void PlaceholderAdNetwork::Load(const std::string& id, AdFormat format) {
    Unit& unit = UnitOf(id, format);
    // A unit that is loading, loaded or on screen ignores the call and raises no event for it.
    if (unit.state != UnitState::Idle) return;
    unit.state = UnitState::Loading;
    unit.requestFrame = engine::Time::FrameCount();
    // A load asked for at 10.0 s ends in the first later frame whose time is 10.5 s or more.
    unit.loadDue = Now() + kLoadSeconds;
    _loading.push_back(id);
}

bool PlaceholderAdNetwork::IsReady(const std::string& id, AdFormat format) const {
    auto found = _units.find(id);
    return found != _units.end() && found->second.format == format && found->second.state == UnitState::Ready;
}

void PlaceholderAdNetwork::FinishLoad(const std::string& id, Unit& unit) {
    auto noFill = _noFill.find(id);
    // The mode and the no-fill flag count as they are when the load ends, not when it was asked
    // for.
    if (_mode == Mode::None || (noFill != _noFill.end() && noFill->second)) {
        // The state changes before the event, so a LoadFailed handler can ask for the next load
        // right away.
        unit.state = UnitState::Idle;
        LoadFailed.Raise(id, AdError{AdErrorCode::NoFill, "No fill", Waterfall("no fill")});
        return;
    }
    unit.state = UnitState::Ready;
    unit.ad = AdInfo{id, unit.format, kNetworkName, unit.placement, RevenueOf(id, unit.format), Waterfall()};
    Loaded.Raise(unit.ad);
    // A Loaded handler may have called ShowBanner just now. The banner is then shown here, and the
    // callback that ShowBanner queued finds it visible and does nothing, so only one impression is
    // paid.
    if (unit.format == AdFormat::Banner && unit.wanted && !unit.visible) ShowBannerImpression(unit);
}

void PlaceholderAdNetwork::Show(const std::string& id, AdFormat format, const std::string& placement) {
    Unit& unit = UnitOf(id, format);
    // Without a loaded ad the failure still needs an AdInfo to report, so one with no revenue is
    // made up from the arguments.
    AdInfo info = unit.state == UnitState::Ready ? unit.ad : AdInfo{id, format, kNetworkName, placement, 0, {}};
    info.placement = placement;
    auto fail = [&](AdErrorCode code, std::string message) {
        Later([this, info, error = AdError{code, std::move(message), info.waterfall}] {
            DisplayFailed.Raise(error, info);
        });
    };
    // This check comes first: while an ad is up, a unit that is not loaded also reports
    // AlreadyShowing.
    if (_screen.showing) return fail(AdErrorCode::AlreadyShowing, "Another ad is showing");
    if (unit.state != UnitState::Ready) return fail(AdErrorCode::NotReady, "The ad is not ready");
    if (_mode == Mode::Fail || _displayFailure) {
        // The failed show uses up the ad; the unit needs a new load.
        unit.state = UnitState::Idle;
        return fail(AdErrorCode::DisplayFailed, "The ad could not be shown");
    }
    unit.state = UnitState::Showing;
    _shownAd = info;
    _shownSince = Now();
    bool rewarded = format == AdFormat::Rewarded;
    // The second to last value is canClose: a rewarded ad can be closed from the start, an
    // interstitial only once OnFrame has run its countdown down.
    _screen = {true, format, id, placement, rewarded ? kRewardedSeconds : kInterstitialSeconds, rewarded, false};
    Later([this, info] {
        Displayed.Raise(info);
        RevenuePaid.Raise(info);
    });
}

bool PlaceholderAdNetwork::Close() {
    if (!_screen.showing || !_screen.canClose) return false;
    AdInfo info = _shownAd;
    // Read before the screen is cleared below. Closing a rewarded ad after 1 of its 3 seconds
    // gives false here, so only Hidden is raised.
    bool reward = _screen.format == AdFormat::Rewarded && _screen.rewardEarned;
    if (auto found = _units.find(_screen.unitId); found != _units.end()) found->second.state = UnitState::Idle;
    // The screen is free at once, so another ad can be shown right after Close; the queue keeps
    // Hidden of this ad ahead of Displayed of the next.
    _screen = AdScreen{};
    Later([this, info, reward] {
        if (reward) RewardReceived.Raise(AdReward{"coins", 1}, info);
        Hidden.Raise(info);
    });
    return true;
}

// The full-screen ad takes the tap before a banner does. Among banners it goes to the first
// visible one in id order, the same one VisibleBanner returns.
void PlaceholderAdNetwork::Click() {
    if (_screen.showing) {
        Later([this, info = _shownAd] { Clicked.Raise(info); });
        return;
    }
    for (const auto& [id, unit] : _units)
        if (unit.format == AdFormat::Banner && unit.visible) {
            Later([this, info = unit.ad] { Clicked.Raise(info); });
            return;
        }
}

void PlaceholderAdNetwork::SetExtraParameter(const std::string& unit, const std::string& key,
                                             const std::string& value) {
    // Goes past UnitOf because no format is known here; an existing unit keeps its own.
    _units[unit].extras[key] = value;
}

void PlaceholderAdNetwork::SetLocalExtraParameter(const std::string& unit, const std::string& key,
                                                  const std::string& value) {
    _units[unit].localExtras[key] = value;
}

std::string PlaceholderAdNetwork::ExtraParameter(const std::string& unit, const std::string& key) const {
    auto found = _units.find(unit);
    if (found == _units.end()) return {};
    auto value = found->second.extras.find(key);
    return value == found->second.extras.end() ? std::string() : value->second;
}

std::string PlaceholderAdNetwork::LocalExtraParameter(const std::string& unit, const std::string& key) const {
    auto found = _units.find(unit);
    if (found == _units.end()) return {};
    auto value = found->second.localExtras.find(key);
    return value == found->second.localExtras.end() ? std::string() : value->second;
}

void PlaceholderAdNetwork::CreateBanner(const std::string& id, const std::string& placement) {
    // Set before the load ends, because FinishLoad copies the placement into the ad.
    UnitOf(id, AdFormat::Banner).placement = placement;
    Load(id, AdFormat::Banner);
}

void PlaceholderAdNetwork::SetBannerBackgroundColor(const std::string& id, engine::Vec4 color) {
    UnitOf(id, AdFormat::Banner).background = color;
}

void PlaceholderAdNetwork::ShowBanner(const std::string& id) {
    Unit& unit = UnitOf(id, AdFormat::Banner);
    // For a banner still loading this flag is all that is needed: FinishLoad shows it.
    unit.wanted = true;
    // A unit keeps its place in the map, and two pointers fit in the callback without an allocation.
    if (unit.state == UnitState::Ready && !unit.visible)
        Later([this, later = &unit] {
            // Checked again because HideBanner may have been called, or the banner shown, since
            // the callback was queued.
            if (later->wanted && !later->visible && later->state == UnitState::Ready) ShowBannerImpression(*later);
        });
}

void PlaceholderAdNetwork::HideBanner(const std::string& id) {
    Unit& unit = UnitOf(id, AdFormat::Banner);
    unit.wanted = false;
    // The loaded ad is kept, so a later ShowBanner needs no load but pays another impression.
    unit.visible = false;
}

void PlaceholderAdNetwork::ShowBannerImpression(Unit& unit) {
    // A refresh that cannot be shown waits for the next one like any other.
    unit.nextRefresh = Now() + kBannerRefreshSeconds;
    if (_mode == Mode::Fail) return;
    unit.visible = true;
    RevenuePaid.Raise(unit.ad);
}

std::optional<BannerView> PlaceholderAdNetwork::VisibleBanner() const {
    for (const auto& [id, unit] : _units)
        if (unit.format == AdFormat::Banner && unit.visible) return BannerView{id, unit.placement, unit.background};
    return std::nullopt;
}

// The pointer leads into the unit itself, so a later SetBannerBackgroundColor changes the colour
// it shows.
const engine::Vec4* PlaceholderAdNetwork::VisibleBannerBackground() const {
    for (const auto& [id, unit] : _units)
        if (unit.format == AdFormat::Banner && unit.visible) return &unit.background;
    return nullptr;
}

void PlaceholderAdNetwork::OnFrame() {
    // Both lists are members, so that a quiet frame allocates nothing; what a callback asks for waits a frame.
    _due.swap(_later);
    for (auto& raise : _due) raise();
    _due.clear();

    int64_t frame = engine::Time::FrameCount();
    double now = Now();
    _finished.clear();
    std::erase_if(_loading, [&](std::string& id) {
        const Unit& unit = _units[id];
        if (unit.requestFrame >= frame || unit.loadDue > now) return false;
        _finished.push_back(std::move(id));
        return true;
    });
    // Runs after the list is trimmed, since a handler may call Load, which adds to _loading.
    for (const std::string& id : _finished) FinishLoad(id, _units[id]);
    for (auto& [id, unit] : _units) {
        if (unit.format == AdFormat::Banner && unit.visible && now >= unit.nextRefresh) {
            // Taken anew at each refresh, so a revenue set meanwhile counts from this impression
            // on.
            unit.ad.revenue = RevenueOf(id, AdFormat::Banner);
            Loaded.Raise(unit.ad);
            ShowBannerImpression(unit);
        }
    }

    if (!_screen.showing) return;
    _screen.secondsLeft = std::max(0.0f, _screen.secondsLeft - engine::Time::UnscaledDelta());
    if (_screen.secondsLeft > 0) return;
    _screen.canClose = true;
    if (_screen.format == AdFormat::Rewarded) _screen.rewardEarned = true;
    float countdown = _screen.format == AdFormat::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // An interstitial shown at 10 s can be closed at about 12 s and closes itself at about 15 s; a
    // rewarded ad takes 3 + 3 seconds.
    if (now - _shownSince >= countdown + kAutoCloseSeconds) Close();
}

void PlaceholderBidder::RequestBid(const std::string& slotId, AdFormat format, int width, int height,
                                   std::function<void(const BidResult&)> done) {
    // A 320 by 50 banner for slot "home" gives "placeholder-bid:home:Banner:320x50".
    std::string response = fmt::format("placeholder-bid:{}:{}:{}x{}", slotId, AdFormatName(format), width, height);
    MainThread::Post([done = std::move(done), response] {
        if (done) done(BidResult{true, response, {}});
    });
}

}  // namespace platform
