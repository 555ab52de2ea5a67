/*
 * Runs three adverts through one SDK object: InitializeAds starts the SDK, and its callback
 * requests whichever adverts are switched on. Each load follows the same order: drop the old
 * advert's subscriptions, destroy it, create a new one, subscribe, then request. Events come back
 * through the handlers, where a closed interstitial or rewarded advert is replaced at once and a
 * failed load sets a due time that update polls. The banner has its own path, in which the game's
 * wish and the blocking screen together decide whether it is shown.
 */
#include "ads/mob_ads_network.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/settings.h"

namespace game {

using mg::AdEvent;
using mg::AdEventInfo;
using mg::Log;

// Members are bound by string, so a renamed member must keep its string if scene data or messages
// use it. LoadInterstitial is overloaded, and the cast picks the version without arguments.
MG_BEHAVIOUR(MobAdsNetwork) {
    info.field<&MobAdsNetwork::BannerID>("BannerID")
        .field<&MobAdsNetwork::RewardedVideoId>("RewardedVideoId")
        .field<&MobAdsNetwork::InterstitialIds>("InterstitialIds")
        .field<&MobAdsNetwork::PackageName>("PackageName")
        .field<&MobAdsNetwork::bannerUsed>("bannerUsed")
        .field<&MobAdsNetwork::intersitialUsed>("intersitialUsed")
        .field<&MobAdsNetwork::rewardedAdUsed>("rewardedAdUsed")
        .message<&MobAdsNetwork::InitializeAds>("InitializeAds")
        .message<&MobAdsNetwork::showBanner>("showBanner")
        .message<&MobAdsNetwork::HideBanner>("HideBanner")
        .message<&MobAdsNetwork::ShowInterstitial>("ShowInterstitial")
        .message<&MobAdsNetwork::loadBanner>("loadBanner")
        .message<static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::LoadInterstitial)>("LoadInterstitial")
        .message<&MobAdsNetwork::CreateAndLoadRewardedAd>("CreateAndLoadRewardedAd")
        .message<&MobAdsNetwork::RemoveRewardedEvents>("RemoveRewardedEvents")
        .message<&MobAdsNetwork::RateUs>("RateUs");
}

MobAdsNetwork::MobAdsNetwork() = default;

MobAdsNetwork::~MobAdsNetwork() {
    // A duplicate is destroyed while the first copy lives on, so only the registered object may
    // clear the pointer.
    if (instance == this) instance = nullptr;
}

void MobAdsNetwork::awake() {
    if (instance && instance != this) {
        // A duplicate leaves before touching `instance`; start and update also test for this, so
        // it stays idle until it is gone.
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(object());
}

void MobAdsNetwork::start() {
    if (instance != this || initialized) return;
    if (!PackageName.empty()) Log::info("Package Name IS :" + engine().app().packageIdentifier());
    else Log::error("Enter a valid package name in inspector view!");
}

void MobAdsNetwork::update() {
    if (instance != this) return;
    const double now = engine().time();
    // The engine pumps the SDK it was given between frames; a stand-in of our own is pumped here.
    if (ownSdk_) ownSdk_->pump(now);
    // Retries run after the pump, so a retry never races an event of this frame.
    if (interstitialRetry_.due >= 0 && now + 1e-9 >= interstitialRetry_.due) {
        // Cleared before the load because LoadInterstitial returns early on an empty rotation and
        // would leave the time due, firing again every frame.
        interstitialRetry_.due = -1;
        LoadInterstitial();
    }
    // The 1e-9 absorbs rounding in the summed game time, so a retry due exactly now is not put off
    // by a frame.
    if (rewardedRetry_.due >= 0 && now + 1e-9 >= rewardedRetry_.due) {
        rewardedRetry_.due = -1;
        CreateAndLoadRewardedAd();
    }
}

// Uses the current wait, then doubles it for the next failure: 1, 2, 4, 8, 16, 32, then 60 seconds
// from there on. A first failure at time 10 is due at 11 and leaves a delay of 2.
void MobAdsNetwork::Retry::schedule(double now) {
    due = now + delay;
    delay = std::min(delay * 2, kMaxRetry);
}

mg::AdSdk& MobAdsNetwork::sdk() {
    if (!sdk_) sdk_ = engine().ads();
    if (!sdk_) {
        // No SDK given (a bare engine in a test): a stand-in that fills every request.
        ownSdk_ = std::make_unique<mg::AdSdkStandIn>();
        sdk_ = ownSdk_.get();
    }
    return *sdk_;
}

// Wraps a member handler in a callback and files its token in the advert's own list, so one
// advert's events can be dropped without touching the others. The callback holds only a weak
// reference to `alive_`, which expires with this object and turns late events into no-ops.
void MobAdsNetwork::subscribe(mg::AdHandle ad, AdEvent event, void (MobAdsNetwork::*handler)(const AdEventInfo&),
                              std::vector<mg::AdSubscription>& into) {
    std::weak_ptr<int> alive = alive_;
    into.push_back(sdk().subscribe(ad, event, [this, alive, handler](const AdEventInfo& e) {
        if (!alive.expired()) (this->*handler)(e);
    }));
}

void MobAdsNetwork::unsubscribeAll(std::vector<mg::AdSubscription>& subs) {
    for (mg::AdSubscription s : subs) sdk().unsubscribe(s);
    // Emptied so that a token is not handed back twice when a handler unsubscribes and the
    // following load does so again.
    subs.clear();
}

// ---------------------------------------------------------------------------
// Initialisation and requests

void MobAdsNetwork::InitializeAds() {
    if (initialized) return;
    const mg::Settings& settings = engine().settings();
    // Only a stored value of 1 counts as consent; a missing key or another number means none.
    bool consent = settings.has("ConsentSet") && settings.getInt("ConsentSet") == 1;
    // Passed on before initialize, so the choice is already in place when the SDK starts up.
    sdk().setMediationConsent(consent);
    std::weak_ptr<int> alive = alive_;
    sdk().initialize([this, alive] {
        if (!alive.expired()) onInitialised();
    });
}

void MobAdsNetwork::onInitialised() {
    initialized = true;
    if (intersitialUsed) LoadInterstitial(0);
    if (bannerUsed) loadBanner();
    if (rewardedAdUsed) CreateAndLoadRewardedAd();
    // Unit 0 was requested directly, so the counter is set to match and the next rotation step
    // goes to unit 1.
    interstitialCounter = 0;
    sdk().setIosPauseInBackground(true);
}

mg::AdRequest MobAdsNetwork::CreateAdRequest() const {
    mg::AdRequest request;
    request.keywords.push_back("game");
    // Without recorded consent the request carries npa=1, which asks for non-personalised ads. A
    // missing setting reads as 0 and so gets it too.
    if (engine().settings().getInt("ConsentSet", 0) != 1) request.extras["npa"] = "1";
    return request;
}

// ---------------------------------------------------------------------------
// Banner

void MobAdsNetwork::loadBanner() {
    if (bannerView) {
        // Unsubscribed before the destroy, so nothing the old banner still sends can change the
        // flags of the new one.
        unsubscribeAll(bannerSubs_);
        sdk().destroy(bannerView);
    }
    bannerView = sdk().createBanner(BannerID, mg::BannerSize::SmartBanner, mg::BannerPosition::Top);
    bannerLoaded_ = false;
    // Must be false for a new banner: applyBannerRule compares against it and would otherwise skip
    // the hide that is needed here.
    bannerHidden_ = false;
    // A banner shows itself once loaded: over a screen it must not cover, it is
    // hidden before it can.
    bannerWanted_ = true;
    applyBannerRule();
    subscribe(bannerView, AdEvent::Loaded, &MobAdsNetwork::HandleAdLoaded, bannerSubs_);
    subscribe(bannerView, AdEvent::FailedToLoad, &MobAdsNetwork::HandleAdFailedToLoad, bannerSubs_);
    subscribe(bannerView, AdEvent::Opening, &MobAdsNetwork::HandleAdOpened, bannerSubs_);
    subscribe(bannerView, AdEvent::Closed, &MobAdsNetwork::HandleAdClosed, bannerSubs_);
    subscribe(bannerView, AdEvent::LeftApplication, &MobAdsNetwork::HandleAdLeftApplication, bannerSubs_);
    // Requested last, so the handlers are in place even if the SDK answers during the call.
    sdk().load(bannerView, CreateAdRequest());
}

void MobAdsNetwork::showBanner() {
    if (!bannerView) return;
    bannerWanted_ = true;
    applyBannerRule();
}

void MobAdsNetwork::HideBanner() {
    if (!bannerView) return;
    // Only the wish changes here; it outlasts a blocking screen, so a banner put away by the game
    // does not return when that screen closes.
    bannerWanted_ = false;
    applyBannerRule();
}

// Brings the SDK in line with the wish and the blocking screen. Nothing in update polls
// `bannerBlocked`, so this has to be called again when its answer changes.
void MobAdsNetwork::applyBannerRule() {
    if (!bannerView) return;
    // With no `bannerBlocked` function set, the wish alone decides.
    const bool show = bannerWanted_ && !(bannerBlocked && bannerBlocked(engine()));
    // Already in the right state: wanted and not hidden, or unwanted and hidden. This spares the
    // SDK repeated calls.
    if (show == !bannerHidden_) return;
    if (show) sdk().show(bannerView);
    else sdk().hide(bannerView);
    bannerHidden_ = !show;
}

void MobAdsNetwork::HandleAdLoaded(const AdEventInfo&) {
    bannerLoaded_ = true;
    Log::info("HandleAdLoaded event received");
}

void MobAdsNetwork::HandleAdFailedToLoad(const AdEventInfo& e) {
    Log::info("HandleFailedToReceiveAd event received with message: " + e.message);
}

void MobAdsNetwork::HandleAdOpened(const AdEventInfo&) { Log::info("HandleAdOpened event received"); }
void MobAdsNetwork::HandleAdClosed(const AdEventInfo&) { Log::info("HandleAdClosed event received"); }
void MobAdsNetwork::HandleAdLeftApplication(const AdEventInfo&) { Log::info("HandleAdLeftApplication event received"); }

// ---------------------------------------------------------------------------
// Interstitial rotation

bool MobAdsNetwork::rotationEmpty() {
    if (!InterstitialIds.empty()) return false;
    // Reported once per object, since further load attempts would repeat the same error.
    if (!emptyRotationReported_) {
        emptyRotationReported_ = true;
        Log::error("InterstitialIds is empty: no interstitial ad unit to load, interstitials are off");
    }
    return true;
}

void MobAdsNetwork::LoadInterstitial(int id) {
    // This test also ends the recursion: with no units, id 0 is out of range and the two overloads
    // would call each other forever.
    if (rotationEmpty()) return;
    if (id < 0 || id >= static_cast<int>(InterstitialIds.size())) {
        // An id outside the list falls back to the next unit in turn. With three units and the
        // counter at 2, id 7 ends up loading unit 0.
        LoadInterstitial();
        return;
    }
    // This load takes the place of a pending retry, which would otherwise destroy the new advert
    // when it came due.
    interstitialRetry_.due = -1;
    if (interstitial) {
        unsubscribeAll(interstitialSubs_);
        sdk().destroy(interstitial);
        interstitialUp_ = false; // a destroyed advert sends no close
    }
    interstitial = sdk().createInterstitial(InterstitialIds[static_cast<size_t>(id)]);
    subscribe(interstitial, AdEvent::Loaded, &MobAdsNetwork::HandleInterstitialLoaded, interstitialSubs_);
    subscribe(interstitial, AdEvent::FailedToLoad, &MobAdsNetwork::HandleInterstitialFailedToLoad, interstitialSubs_);
    subscribe(interstitial, AdEvent::Opening, &MobAdsNetwork::HandleInterstitialOpened, interstitialSubs_);
    subscribe(interstitial, AdEvent::Closed, &MobAdsNetwork::HandleInterstitialClosed, interstitialSubs_);
    subscribe(interstitial, AdEvent::LeftApplication, &MobAdsNetwork::HandleInterstitialLeftApplication,
              interstitialSubs_);
    sdk().load(interstitial, CreateAdRequest());
}

// Steps to the next unit and wraps at the end: with three units the counter runs 0, 1, 2, 0. From
// its initial -1 the first step gives unit 0.
void MobAdsNetwork::LoadInterstitial() {
    if (rotationEmpty()) return;
    ++interstitialCounter;
    if (interstitialCounter < static_cast<int>(InterstitialIds.size())) {
        LoadInterstitial(interstitialCounter);
    } else {
        interstitialCounter = 0;
        LoadInterstitial(0);
    }
}

void MobAdsNetwork::ShowInterstitial() {
    if (!interstitial || !sdk().isLoaded(interstitial)) return;
    // Set before the show, so that a close raised during the call still clears it.
    interstitialUp_ = true;
    sdk().show(interstitial);
}

bool MobAdsNetwork::interstitialLoaded() const { return interstitial && sdk_ && sdk_->isLoaded(interstitial); }

void MobAdsNetwork::HandleInterstitialLoaded(const AdEventInfo&) {
    interstitialRetry_.succeeded();
    Log::info("HandleInterstitialLoaded event received");
}

void MobAdsNetwork::HandleInterstitialFailedToLoad(const AdEventInfo& e) {
    Log::info("HandleInterstitialFailedToLoad event received with message: " + e.message);
    // The failed advert keeps its handle until the retry destroys it, but its events are no longer
    // heard.
    unsubscribeAll(interstitialSubs_);
    // The next unit of the rotation, after a wait that grows while loads keep failing.
    interstitialRetry_.schedule(engine().time());
}

void MobAdsNetwork::HandleInterstitialOpened(const AdEventInfo&) {
    Log::info("HandleInterstitialOpened event received");
}

void MobAdsNetwork::HandleInterstitialClosed(const AdEventInfo&) {
    Log::info("HandleInterstitialClosed event received");
    interstitialUp_ = false;
    unsubscribeAll(interstitialSubs_);
    // An advert is used up once shown, so the next unit is requested straight away, without the
    // retry wait.
    LoadInterstitial();
}

void MobAdsNetwork::HandleInterstitialLeftApplication(const AdEventInfo&) {
    Log::info("HandleInterstitialLeftApplication event received");
}

// ---------------------------------------------------------------------------
// Rewarded advert

void MobAdsNetwork::CreateAndLoadRewardedAd() {
    rewardedRetry_.due = -1;
    // The advert being replaced goes first, so only one ever exists.
    if (rewardedAd) {
        RemoveRewardedEvents();
        sdk().destroy(rewardedAd);
    }
    rewardedAd = sdk().createRewarded(RewardedVideoId);
    subscribe(rewardedAd, AdEvent::Loaded, &MobAdsNetwork::HandleRewardedAdLoaded, rewardedSubs_);
    subscribe(rewardedAd, AdEvent::FailedToLoad, &MobAdsNetwork::HandleRewardedAdFailedToLoad, rewardedSubs_);
    subscribe(rewardedAd, AdEvent::Opening, &MobAdsNetwork::HandleRewardedAdOpening, rewardedSubs_);
    subscribe(rewardedAd, AdEvent::FailedToShow, &MobAdsNetwork::HandleRewardedAdFailedToShow, rewardedSubs_);
    subscribe(rewardedAd, AdEvent::EarnedReward, &MobAdsNetwork::OnSuccess, rewardedSubs_);
    subscribe(rewardedAd, AdEvent::Closed, &MobAdsNetwork::HandleRewardedAdClosed, rewardedSubs_);
    sdk().load(rewardedAd, CreateAdRequest());
}

void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
    if (!rewardedAd) {
        // Without an advert the caller's Fail runs directly, and the callbacks stored by an
        // earlier call stay as they were.
        if (Fail) Fail();
        return;
    }
    // Stored before the show because the outcome arrives later through OnSuccess or
    // HandleRewardedAdFailedToShow. When the advert is not loaded yet, the failure runs before
    // this method returns.
    successAction = std::move(Success);
    failAction = std::move(Fail);
    if (sdk().isLoaded(rewardedAd)) {
        sdk().show(rewardedAd);
    } else {
        if (failAction) failAction();
        Log::info("Rewarded ad is not ready yet");
    }
}

void MobAdsNetwork::RemoveRewardedEvents() { unsubscribeAll(rewardedSubs_); }

bool MobAdsNetwork::rewardedLoaded() const { return rewardedAd && sdk_ && sdk_->isLoaded(rewardedAd); }

// The reward hangs on the earned-reward event, not on the advert closing.
void MobAdsNetwork::OnSuccess(const AdEventInfo&) {
    if (successAction) successAction();
}

void MobAdsNetwork::HandleRewardedAdLoaded(const AdEventInfo&) {
    rewardedRetry_.succeeded();
    Log::info("RewardedAdLoaded event received");
}

void MobAdsNetwork::HandleRewardedAdFailedToLoad(const AdEventInfo& e) {
    RemoveRewardedEvents();
    rewardedRetry_.schedule(engine().time());
    Log::info("RewardedAdFailedToLoad event received with message: " + e.message);
}

void MobAdsNetwork::HandleRewardedAdOpening(const AdEventInfo&) { Log::info("RewardedAdOpening event received"); }

void MobAdsNetwork::HandleRewardedAdFailedToShow(const AdEventInfo& e) {
    // Dropped first, so a later event of this advert cannot start a second replacement. The
    // failure callback then runs before the new advert is requested.
    RemoveRewardedEvents();
    if (failAction) failAction();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdFailedToShow event received with message: " + e.message);
}

void MobAdsNetwork::HandleRewardedAdClosed(const AdEventInfo&) {
    RemoveRewardedEvents();
    CreateAndLoadRewardedAd();
    Log::info("RewardedAdClosed event received");
}

// ---------------------------------------------------------------------------

void MobAdsNetwork::RateUs() {
    const std::string id = engine().app().packageIdentifier();
    // The identifier goes into an address: only the characters a package name may hold.
    bool safe = !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        // Explicit ASCII ranges do not depend on the locale. "com.game_1" passes, while "a&b" is
        // refused because the ampersand could add a parameter to the address.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
    });
    if (!safe) {
        Log::error("RateUs: the app's package identifier is not a valid package name; no store page opened");
        return;
    }
    // The market scheme is handled by the store app on Android.
    engine().app().openUrl("market://details?id=" + id);
}

} // namespace game
