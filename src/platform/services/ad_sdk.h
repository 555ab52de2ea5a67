#pragma once
// The advertising SDK as the game sees it: banner, interstitial and rewarded
// adverts made from ad unit identifiers, requests with a keyword and string
// extras, and events delivered to subscribed handlers.
//
// Threading contract: whatever thread a real network calls back on, an AdSdk
// delivers events and the initialisation callback only from pump(), which the
// game calls on its main thread once per frame. Handlers may call back into the
// SDK (destroy, create, load); events raised meanwhile wait for the next pump.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace mg {

enum class AdFormat : uint8_t { Banner, Interstitial, Rewarded };

// One advert object. Identifiers are never reused, so a handle to a destroyed
// advert stays harmless: every operation on it does nothing.
struct AdHandle {
    uint32_t id = 0; // 0: no advert
    AdFormat format = AdFormat::Banner;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const AdHandle&, const AdHandle&) = default;
};

struct AdRequest {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> extras;
};

enum class AdEvent : uint8_t {
    Loaded,
    FailedToLoad,    // message: the network's reason
    Opening,
    Closed,
    LeftApplication, // banner and interstitial
    FailedToShow,    // rewarded; message: the reason
    EarnedReward,    // rewarded
};

struct AdEventInfo {
    std::string message;
    std::string rewardType;
    double rewardAmount = 0;
};

using AdHandler = std::function<void(const AdEventInfo&)>;
using AdSubscription = uint32_t; // 0: none

enum class BannerSize : uint8_t { SmartBanner };
enum class BannerPosition : uint8_t { Top, Bottom };

// Names for logs and test output.
const char* adFormatName(AdFormat format);
const char* adEventName(AdEvent event);

class AdSdk {
public:
    virtual ~AdSdk() = default;

    // The callback runs from a later pump() once the SDK is ready.
    virtual void initialize(std::function<void()> onComplete) = 0;
    // GDPR consent flag of the mediation adapter for the second ad network.
    virtual void setMediationConsent(bool consent) = 0;
    // iOS only: pause the app while a full-screen advert is up in the background.
    virtual void setIosPauseInBackground(bool pause) = 0;

    // A banner view shows itself once its advert has loaded, unless hidden.
    virtual AdHandle createBanner(const std::string& unitId, BannerSize size, BannerPosition position) = 0;
    virtual AdHandle createInterstitial(const std::string& unitId) = 0;
    virtual AdHandle createRewarded(const std::string& unitId) = 0;

    virtual void load(AdHandle ad, const AdRequest& request) = 0;
    // Interstitial and rewarded: an advert is loaded from its Loaded event until
    // it is shown or reloaded.
    virtual bool isLoaded(AdHandle ad) const = 0;
    virtual void show(AdHandle ad) = 0;
    virtual void hide(AdHandle ad) = 0; // banner
    // Drops the advert with its subscriptions and its undelivered events.
    virtual void destroy(AdHandle ad) = 0;

    virtual AdSubscription subscribe(AdHandle ad, AdEvent event, AdHandler handler) = 0;
    virtual void unsubscribe(AdSubscription subscription) = 0;

    // Delivers the events that are due at `now` (game seconds), on the calling thread.
    virtual void pump(double now) = 0;
};

} // namespace mg
