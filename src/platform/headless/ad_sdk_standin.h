#pragma once
// The advertising SDK stand-in used headless, in tests and in the window build.
// It simulates a network: initialisation and loads complete after a delay with
// the outcome its fill mode picks; a full-screen advert opens, closes itself
// after its showing time (sooner when the window's placeholder is tapped), in
// every build alike, and, for a rewarded
// advert watched to the end, earns its reward just before the close. Everything
// the game asked for is recorded so tests and the state dump can read it: the
// latest kHistory requests and showings, so that a long session holds no more.
// Any unit identifier is accepted; the game's defaults are the placeholders below.
//
// Events queue with a due time in game seconds and are delivered by pump(). A
// call made between pumps counts from the time of the last pump.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_sdk.h"

namespace mg {

enum class AdFill : uint8_t {
    Fill,   // every load succeeds
    NoFill, // every load fails with "No fill"
    Fail,   // every load fails with a network error
};
// "fill", "nofill", "fail" (the driver's --ads values).
std::optional<AdFill> adFillFromName(std::string_view name);

// What the player does with a rewarded advert that opens.
enum class RewardedShow : uint8_t { WatchToEnd, CloseEarly, FailToShow };

class AdSdkStandIn : public AdSdk {
public:
    struct Timing {
        double initialise = 0.1;
        double load = 0.5;
        double showFor = 1.0; // a full-screen advert's time on screen
    };
    // Placeholders of our own; no real network's identifiers.
    static constexpr const char* kBannerUnit = "test-banner";
    static constexpr const char* kInterstitialUnits[] = {"test-interstitial-1", "test-interstitial-2",
                                                         "test-interstitial-3"};
    static constexpr const char* kRewardedUnit = "test-rewarded";

    explicit AdSdkStandIn(AdFill fill = AdFill::Fill) : AdSdkStandIn(fill, Timing{}) {}
    AdSdkStandIn(AdFill fill, Timing timing) : fill_(fill), timing_(timing) {}

    void setFill(AdFill fill) { fill_ = fill; }
    AdFill fill() const { return fill_; }
    // Without a connection no advert loads: every load fails after its delay with
    // a network error, whatever the fill mode. Initialisation still completes.
    void setOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }
    void setRewardedShow(RewardedShow s) { rewardedShow_ = s; }
    const Timing& timing() const { return timing_; }

    // --- AdSdk ---
    void initialize(std::function<void()> onComplete) override;
    void setMediationConsent(bool consent) override { mediationConsent_ = consent; }
    void setIosPauseInBackground(bool pause) override { iosPause_ = pause; }
    AdHandle createBanner(const std::string& unitId, BannerSize size, BannerPosition position) override;
    AdHandle createInterstitial(const std::string& unitId) override { return create(AdFormat::Interstitial, unitId); }
    AdHandle createRewarded(const std::string& unitId) override { return create(AdFormat::Rewarded, unitId); }
    void load(AdHandle ad, const AdRequest& request) override;
    bool isLoaded(AdHandle ad) const override;
    void show(AdHandle ad) override;
    void hide(AdHandle ad) override;
    void destroy(AdHandle ad) override;
    AdSubscription subscribe(AdHandle ad, AdEvent event, AdHandler handler) override;
    void unsubscribe(AdSubscription subscription) override;
    void pump(double now) override;

    // --- the player ---
    // The full-screen advert on screen, if any (the window build draws its placeholder).
    std::optional<AdHandle> showing() const;
    // Game seconds until the advert on screen closes (its countdown): 0 once a
    // tap has its close under way; none when nothing shows.
    std::optional<double> closesIn() const;
    // A tap on the placeholder: the advert closes now, without a reward not yet earned.
    void closeShowing();
    // The player follows the advert's link (banner or interstitial); a banner
    // reports opening, leaving and closing.
    void leaveApplication(AdHandle ad);

    // --- what was asked for ---
    struct RequestRecord {
        AdHandle ad;
        std::string unitId;
        AdRequest request;
        double time;
    };
    struct ShowRecord {
        AdHandle ad;
        std::string unitId;
        double time;
    };
    static constexpr size_t kHistory = 256;
    const std::deque<RequestRecord>& requests() const { return requests_; }
    const std::deque<ShowRecord>& shows() const { return shows_; }
    std::vector<std::string> requestedUnits(AdFormat format) const;
    std::vector<std::string> shownUnits(AdFormat format) const;
    int initializeCalls() const { return initializeCalls_; }
    bool initialised() const { return initialised_; }
    std::optional<bool> mediationConsent() const { return mediationConsent_; }
    std::optional<bool> iosPauseInBackground() const { return iosPause_; }
    bool exists(AdHandle ad) const { return findAd(ad) != nullptr; }
    // A banner is on screen: loaded and not hidden.
    bool isVisible(AdHandle ad) const;
    int created(AdFormat format) const { return created_[static_cast<int>(format)]; }
    int alive(AdFormat format) const;
    size_t pendingEvents() const { return queue_.size(); }
    std::string unitOf(AdHandle ad) const;
    std::optional<BannerPosition> bannerPosition(AdHandle ad) const;

private:
    struct Ad {
        AdHandle handle;
        std::string unitId;
        bool loaded = false;
        bool hidden = false; // banner
        bool onScreen = false;
        BannerSize size = BannerSize::SmartBanner;
        BannerPosition position = BannerPosition::Top;
    };
    struct Pending {
        double due;
        uint64_t seq;
        AdHandle ad; // none: the initialisation callback
        AdEvent event;
        AdEventInfo info;
        std::function<void()> onInitialised;
    };
    struct Sub {
        AdSubscription id;
        uint32_t ad;
        AdEvent event;
        AdHandler handler;
    };

    AdHandle create(AdFormat format, const std::string& unitId);
    Ad* findAd(AdHandle ad);
    const Ad* findAd(AdHandle ad) const;
    void queue(AdHandle ad, AdEvent event, double delay, AdEventInfo info = {});
    void cancel(AdHandle ad, AdEvent event);
    void deliver(Pending& p);

    AdFill fill_;
    bool offline_ = false;
    Timing timing_;
    RewardedShow rewardedShow_ = RewardedShow::WatchToEnd;
    double now_ = 0;
    uint64_t seq_ = 0;
    uint32_t nextAd_ = 1;
    AdSubscription nextSub_ = 1;
    std::vector<Ad> ads_;
    std::vector<Pending> queue_;
    std::vector<Sub> subs_;
    std::deque<RequestRecord> requests_;
    std::deque<ShowRecord> shows_;
    int initializeCalls_ = 0;
    int created_[3] = {0, 0, 0};
    bool initialised_ = false;
    std::optional<bool> mediationConsent_;
    std::optional<bool> iosPause_;
};

} // namespace mg
