#pragma once
#include "platform/core/behaviour.h"

namespace game {

// The game's one door to the advertising SDK (being built out).
class MobAdsNetwork : public mg::Behaviour {
    MG_CLASS(MobAdsNetwork)
public:
    static inline MobAdsNetwork* instance = nullptr;
    ~MobAdsNetwork() override;
    void awake() override;
    void showBanner() {}
    void HideBanner() {}
    void ShowInterstitial() {}
    void InitializeAds() {}

    int interstitialCounter = -1;
    bool initialized = false;
    bool bannerShown() const { return false; }
    bool interstitialLoaded() const { return false; }
    bool rewardedLoaded() const { return false; }
};

} // namespace game
