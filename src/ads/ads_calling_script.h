#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace game {

// Test panel: buttons that drive the ad facade and count rewarded outcomes.
// The engine has no text component yet, so the two labels are the strings
// `successCount` and `failCOunt` that a label would display.
class AdsCallingScript : public mg::Behaviour {
    MG_CLASS(AdsCallingScript)
public:
    int success = 0;
    int fails = 0;
    std::string successCount;
    std::string failCOunt;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

} // namespace game
