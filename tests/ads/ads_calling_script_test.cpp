// The ad test panel: its buttons reach the facade and its labels count the
// rewarded outcomes.
#include "ads/ads_calling_script.h"

#include <gtest/gtest.h>

#include "ads/ads_fixture.h"

namespace game {
namespace {

using mg::AdFormat;

class AdsCallingScriptTest : public AdsFixture {
protected:
    AdsCallingScriptTest() {
        panelObject = &engine.createObject("AdsPanel");
        panel = &panelObject->add<AdsCallingScript>();
    }
    void press(const char* message) { engine.send(*panelObject, message); }

    mg::SceneObject* panelObject = nullptr;
    AdsCallingScript* panel = nullptr;
};

TEST_F(AdsCallingScriptTest, ButtonsDriveTheFacade) {
    press("InitializeAds");
    EXPECT_EQ(panel->successCount, "0");
    EXPECT_EQ(panel->failCOunt, "0");
    seconds(0.7);
    EXPECT_TRUE(ads->initialized);

    press("HideBanner");
    EXPECT_FALSE(ads->bannerShown());
    press("ShowBanner");
    EXPECT_TRUE(ads->bannerShown());
    press("ShowIntersitial");
    seconds(0.1);
    EXPECT_EQ(sdk.shownUnits(AdFormat::Interstitial), Units{"A"});
}

TEST_F(AdsCallingScriptTest, LabelsCountRewardedOutcomes) {
    press("ShowRewardedAd"); // no rewarded advert yet
    EXPECT_EQ(panel->fails, 1);
    EXPECT_EQ(panel->failCOunt, "1");

    press("InitializeAds");
    EXPECT_EQ(panel->failCOunt, "0");
    seconds(0.7);
    press("ShowRewardedAd");
    seconds(1.1);
    press("ShowRewardedAd"); // the next one is still loading
    EXPECT_EQ(panel->success, 1);
    EXPECT_EQ(panel->successCount, "1");
    EXPECT_EQ(panel->fails, 2) << "InitializeAds reset the labels, not the counters";
    EXPECT_EQ(panel->failCOunt, "2");
    seconds(1);
    press("ShowRewardedAd");
    seconds(1.1);
    EXPECT_EQ(panel->success, 2);
    EXPECT_EQ(panel->successCount, "2");
}

// The facade keeps the panel's callbacks; a reward that arrives after the panel is
// gone reaches nothing, not even a new panel that took over the old object's slot.
TEST_F(AdsCallingScriptTest, RewardAfterThePanelIsGoneIsDropped) {
    press("InitializeAds");
    seconds(0.7);
    press("ShowRewardedAd");
    engine.destroy(*panelObject);
    frames(1);
    AdsCallingScript& successor = engine.createObject("AdsPanel").add<AdsCallingScript>();
    seconds(1.6);
    EXPECT_EQ(successor.success, 0);
    EXPECT_EQ(successor.fails, 0);
    EXPECT_TRUE(ads->rewardedLoaded()) << "the close still reloaded";
}

} // namespace
} // namespace game
