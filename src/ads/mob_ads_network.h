#pragma once
// The game's one door to the advertising SDK. It lives on its own object of the
// home scene and is kept across scene loads; a later copy destroys its own object.
// Once initialised it keeps a banner, an interstitial (rotating through
// InterstitialIds) and a rewarded advert loaded.
//
// SDK events arrive from the SDK's pump, which the engine runs between frames
// (a stand-in the facade made for itself it pumps from its update). Handlers guard themselves with a liveness token, so an SDK that
// outlives the facade never calls into a destroyed one.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/ad_sdk.h"

namespace mg {
class AdSdkStandIn;
class Engine;
} // namespace mg

namespace game {

class MobAdsNetwork : public mg::Behaviour {
    MG_CLASS(MobAdsNetwork)
public:
    static inline MobAdsNetwork* instance = nullptr;
    // Whether a screen no advert may cover is up; set by the game's shell. While it
    // says so the banner is put away, and a banner asked for meanwhile waits.
    static inline bool (*bannerBlocked)(const mg::Engine&) = nullptr;

    MobAdsNetwork();
    ~MobAdsNetwork() override;
    void awake() override;
    void start() override;
    void update() override;

    // --- editor fields ---
    std::string BannerID = "test-banner";
    std::string RewardedVideoId = "test-rewarded";
    std::vector<std::string> InterstitialIds;
    std::string PackageName;
    bool bannerUsed = true;
    bool intersitialUsed = true;
    bool rewardedAdUsed = true;

    // --- run-time state ---
    int interstitialCounter = -1;
    bool initialized = false;
    std::function<void()> successAction;
    std::function<void()> failAction;
    mg::AdHandle bannerView;
    mg::AdHandle interstitial;
    mg::AdHandle rewardedAd;

    // --- operations ---
    void InitializeAds();
    mg::AdRequest CreateAdRequest() const;
    void loadBanner();
    void showBanner();
    void HideBanner();
    // Shows the banner the game wants, or puts it away while it must not be seen.
    void applyBannerRule();
    void LoadInterstitial(int id);
    void LoadInterstitial();
    void ShowInterstitial();
    void CreateAndLoadRewardedAd();
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RemoveRewardedEvents();
    void RateUs();

    // --- SDK event handlers ---
    void HandleAdLoaded(const mg::AdEventInfo& e);
    void HandleAdFailedToLoad(const mg::AdEventInfo& e);
    void HandleAdOpened(const mg::AdEventInfo& e);
    void HandleAdClosed(const mg::AdEventInfo& e);
    void HandleAdLeftApplication(const mg::AdEventInfo& e);
    void HandleInterstitialLoaded(const mg::AdEventInfo& e);
    void HandleInterstitialFailedToLoad(const mg::AdEventInfo& e);
    void HandleInterstitialOpened(const mg::AdEventInfo& e);
    void HandleInterstitialClosed(const mg::AdEventInfo& e);
    void HandleInterstitialLeftApplication(const mg::AdEventInfo& e);
    void HandleRewardedAdLoaded(const mg::AdEventInfo& e);
    void HandleRewardedAdFailedToLoad(const mg::AdEventInfo& e);
    void HandleRewardedAdOpening(const mg::AdEventInfo& e);
    void HandleRewardedAdFailedToShow(const mg::AdEventInfo& e);
    void OnSuccess(const mg::AdEventInfo& e);
    void HandleRewardedAdClosed(const mg::AdEventInfo& e);

    // --- state for the dump ---
    bool bannerShown() const { return bannerView && bannerLoaded_ && !bannerHidden_; }
    // The game asked for the banner and has not put it away (it may still be
    // waiting for a screen above it to close).
    bool bannerWanted() const { return bannerView && bannerWanted_; }
    bool interstitialLoaded() const;
    bool rewardedLoaded() const;
    // An interstitial was put on screen and has not closed yet (the loading
    // panel's caption for it stays up until then).
    bool interstitialUp() const { return interstitialUp_; }

    // Failed loads are retried after this wait, doubling per failure in a row up
    // to the cap and back to the first wait after a successful load.
    static constexpr double kFirstRetry = 1.0;
    static constexpr double kMaxRetry = 60.0;
    double interstitialRetryDelay() const { return interstitialRetry_.delay; }
    double rewardedRetryDelay() const { return rewardedRetry_.delay; }

private:
    struct Retry {
        double delay = kFirstRetry;
        double due = -1; // game time of the pending retry; < 0: none
        void schedule(double now);
        void succeeded() { delay = kFirstRetry; }
    };

    mg::AdSdk& sdk();
    void subscribe(mg::AdHandle ad, mg::AdEvent event, void (MobAdsNetwork::*handler)(const mg::AdEventInfo&),
                   std::vector<mg::AdSubscription>& into);
    void unsubscribeAll(std::vector<mg::AdSubscription>& subs);
    void onInitialised();
    bool rotationEmpty();

    mg::AdSdk* sdk_ = nullptr;
    std::unique_ptr<mg::AdSdkStandIn> ownSdk_; // when the engine was given none
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<mg::AdSubscription> bannerSubs_, interstitialSubs_, rewardedSubs_;
    Retry interstitialRetry_, rewardedRetry_;
    bool bannerLoaded_ = false;
    bool bannerHidden_ = false; // hidden in the SDK
    bool bannerWanted_ = false;
    bool emptyRotationReported_ = false;
    bool interstitialUp_ = false;
};

} // namespace game
