#pragma once
// A bare scene with the ad facade on its own object "Ads", wired to a stand-in SDK
// and to settings of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mob_ads_network.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/services/settings.h"
#include "support/test_support.h"

namespace game {

class AdsFixture : public mg::EngineFixture {
protected:
    AdsFixture() {
        MobAdsNetwork::instance = nullptr; // a facade of an earlier test died with its engine
        engine.setAds(&sdk);
        engine.setSettings(&settings);
        adsObject = &engine.createObject("Ads");
        ads = &adsObject->add<MobAdsNetwork>();
        ads->PackageName = "com.motogarage.kids";
        ads->InterstitialIds = {"A", "B", "C"};
    }

    // Runs frames until `s` more seconds of game time have passed.
    void seconds(double s) {
        double until = engine.time() + s;
        while (engine.time() + 1e-9 < until) frames(1);
    }
    // Initialises and runs until every first load has been answered.
    void initialise() {
        ads->InitializeAds();
        seconds(0.7);
    }
    // Shows the interstitial and runs until it has closed itself and its
    // successor's load has been answered.
    void showAndClose() {
        ads->ShowInterstitial();
        seconds(1.6);
    }
    std::vector<std::string> interstitialUnits() const { return sdk.requestedUnits(mg::AdFormat::Interstitial); }

    mg::AdSdkStandIn sdk;
    mg::Settings settings;
    mg::SceneObject* adsObject = nullptr;
    MobAdsNetwork* ads = nullptr;
};

using Units = std::vector<std::string>;

} // namespace game
