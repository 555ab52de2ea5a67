/*
 * Passes a panel's ad requests on to the shared MobAdsNetwork and tallies how rewarded ads end, as
 * numbers and as text. A request made while there is no network instance is dropped. Rewarded ads
 * answer later through callbacks, which look the panel up again before they touch its tallies.
 */
#include "ads/ads_calling_script.h"

#include "ads/mob_ads_network.h"
#include "platform/core/object_ref.h"
#include "platform/core/scene_object.h"

namespace game {

// The strings are the registered names, so their spelling must stay in step with whatever refers
// to them.
MG_BEHAVIOUR(AdsCallingScript) {
    info.field<&AdsCallingScript::success>("success")
        .field<&AdsCallingScript::fails>("fails")
        .field<&AdsCallingScript::successCount>("successCount")
        .field<&AdsCallingScript::failCOunt>("failCOunt")
        .message<&AdsCallingScript::InitializeAds>("InitializeAds")
        .message<&AdsCallingScript::ShowIntersitial>("ShowIntersitial")
        .message<&AdsCallingScript::ShowBanner>("ShowBanner")
        .message<&AdsCallingScript::HideBanner>("HideBanner")
        .message<&AdsCallingScript::ShowRewardedAd>("ShowRewardedAd")
        .message<&AdsCallingScript::RewardSuccessfull>("RewardSuccessfull")
        .message<&AdsCallingScript::RewardFailed>("RewardFailed");
}

void AdsCallingScript::InitializeAds() {
    // The texts below are set even when there is no network.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->InitializeAds();
    successCount = "0";
    failCOunt = "0";
}

void AdsCallingScript::ShowIntersitial() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->ShowInterstitial();
}

void AdsCallingScript::ShowBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
}

void AdsCallingScript::HideBanner() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
}

void AdsCallingScript::ShowRewardedAd() {
    MobAdsNetwork* ads = MobAdsNetwork::instance;
    if (!ads) return;
    // The facade keeps the callbacks past this panel's scene; they find the panel
    // through its object's handle and end quietly once it is gone.
    mg::ObjectRef self(&object());
    // Captures the handle, not this, and looks the component up on each call, so a removed object
    // or component yields null.
    auto panel = [self]() -> AdsCallingScript* {
        mg::SceneObject* o = self.get();
        return o ? o->get<AdsCallingScript>() : nullptr;
    };
    ads->ShowRewardedAd(
        [panel] {
            // Without this test a late callback would write to a panel that is gone.
            if (AdsCallingScript* p = panel()) p->RewardSuccessfull();
        },
        [panel] {
            if (AdsCallingScript* p = panel()) p->RewardFailed();
        });
}

void AdsCallingScript::RewardSuccessfull() {
    ++success;
    // The text is rebuilt from the number: a third success makes it "3".
    successCount = std::to_string(success);
}

void AdsCallingScript::RewardFailed() {
    ++fails;
    failCOunt = std::to_string(fails);
}

} // namespace game
