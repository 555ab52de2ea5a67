// The ad SDK stand-in: delays, outcomes by fill mode, showing and closing, and
// delivery only from pump().
#include "platform/headless/ad_sdk_standin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mg {
namespace {

// Every event of one advert, as "<event>[:<message>]".
struct Recorder {
    std::vector<std::string> events;
    // Subscribes one handler per event kind. The handlers hold this, so the recorder must stay
    // where it is and live until the last pump that can deliver to it.
    void watch(AdSdk& sdk, AdHandle ad) {
        for (AdEvent e : {AdEvent::Loaded, AdEvent::FailedToLoad, AdEvent::Opening, AdEvent::Closed,
                          AdEvent::LeftApplication, AdEvent::FailedToShow, AdEvent::EarnedReward}) {
            sdk.subscribe(ad, e, [this, e](const AdEventInfo& info) {
                events.push_back(std::string(adEventName(e)) + (info.message.empty() ? "" : ":" + info.message));
            });
        }
    }
};

using Events = std::vector<std::string>;

TEST(AdSdkStandIn, FillModeNamesMatchTheDriverOptions) {
    EXPECT_EQ(adFillFromName("fill"), AdFill::Fill);
    EXPECT_EQ(adFillFromName("nofill"), AdFill::NoFill);
    EXPECT_EQ(adFillFromName("fail"), AdFill::Fail);
    EXPECT_EQ(adFillFromName("Fill"), std::nullopt);
}

// The number given to pump() is the current game time, not a step: 0.05 is too early for the
// start-up delay and 0.1 is enough. The last pump shows that the callback is not repeated.
TEST(AdSdkStandIn, InitialisationCompletesFromALaterPump) {
    AdSdkStandIn sdk;
    int done = 0;
    sdk.initialize([&] { ++done; });
    EXPECT_EQ(done, 0) << "never from inside initialize";
    sdk.pump(0.05);
    EXPECT_EQ(done, 0);
    sdk.pump(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(sdk.initialised());
    sdk.pump(5);
    EXPECT_EQ(done, 1);
}

struct LoadRow {
    // Also becomes the test's name through the generator below, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    AdFill fill;
    Events events;
    bool loaded;
};

class StandInLoad : public ::testing::TestWithParam<LoadRow> {};

TEST_P(StandInLoad, OutcomeArrivesAfterTheLoadDelay) {
    const LoadRow& row = GetParam();
    AdSdkStandIn sdk(row.fill);
    sdk.pump(2.0);
    AdHandle ad = sdk.createInterstitial("test-interstitial-1");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.load(ad, {{"game"}, {{"npa", "1"}}});
    sdk.pump(2.49);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(sdk.isLoaded(ad));
    sdk.pump(2.5);
    EXPECT_EQ(rec.events, row.events);
    EXPECT_EQ(sdk.isLoaded(ad), row.loaded);

    // The request is kept with its unit, keywords, extras and the time of the last pump before it,
    // whatever the outcome of the load.
    ASSERT_EQ(sdk.requests().size(), 1u);
    const auto& r = sdk.requests()[0];
    EXPECT_EQ(r.unitId, "test-interstitial-1");
    EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
    EXPECT_EQ(r.request.extras.at("npa"), "1");
    EXPECT_DOUBLE_EQ(r.time, 2.0);
}

INSTANTIATE_TEST_SUITE_P(Modes, StandInLoad,
                         ::testing::Values(LoadRow{"fill", AdFill::Fill, {"loaded"}, true},
                                           LoadRow{"nofill", AdFill::NoFill, {"failed to load:No fill"}, false},
                                           LoadRow{"fail", AdFill::Fail, {"failed to load:Network error"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A long session keeps the latest requests and showings only.
TEST(AdSdkStandIn, HistoryKeepsTheLatest) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createInterstitial("test-interstitial-1");
    // Ten more than the history holds. Rounds are stamped 0, 1, 2 and so on, so dropping the
    // oldest ten leaves 10 at the front and n - 1 at the back.
    const size_t n = AdSdkStandIn::kHistory + 10;
    for (size_t i = 0; i < n; ++i) {
        sdk.pump(static_cast<double>(i));
        sdk.load(ad, {});
        sdk.show(ad);
    }
    ASSERT_EQ(sdk.requests().size(), AdSdkStandIn::kHistory);
    ASSERT_EQ(sdk.shows().size(), AdSdkStandIn::kHistory);
    EXPECT_DOUBLE_EQ(sdk.requests().front().time, 10.0);
    EXPECT_DOUBLE_EQ(sdk.shows().back().time, static_cast<double>(n - 1));
}

// The first load would be due at 0.5, the second, asked for at 0.3, at 0.8. The pump at 0.6 lies
// between them, so an outcome seen there could only come from the first.
TEST(AdSdkStandIn, ReloadSupersedesALoadUnderWay) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createRewarded("test-rewarded");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.load(ad, {});
    sdk.pump(0.3);
    sdk.load(ad, {});
    sdk.pump(0.6);
    EXPECT_TRUE(rec.events.empty()) << "the first load's outcome was dropped";
    sdk.pump(0.8);
    EXPECT_EQ(rec.events, Events{"loaded"});
}

TEST(AdSdkStandIn, InterstitialOpensClosesItselfAndIsUsedUp) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createInterstitial("test-interstitial-2");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.show(ad); // not loaded: ignored
    sdk.pump(0.1);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(sdk.showing());

    sdk.load(ad, {});
    sdk.pump(0.6);
    sdk.show(ad);
    // The advert is spent as soon as show() is called, before the opening event has been
    // delivered.
    EXPECT_FALSE(sdk.isLoaded(ad));
    // The time is unchanged, but the opening event needs a pump after show() to be delivered.
    sdk.pump(0.6);
    EXPECT_EQ(rec.events, (Events{"loaded", "opening"}));
    ASSERT_TRUE(sdk.showing());
    EXPECT_EQ(*sdk.showing(), ad);
    // Shown at 0.6 for the default 1.0 s, the advert closes at 1.6, with no call from the game.
    sdk.pump(1.59);
    EXPECT_EQ(rec.events.size(), 2u);
    sdk.pump(1.6);
    EXPECT_EQ(rec.events, (Events{"loaded", "opening", "closed"}));
    EXPECT_FALSE(sdk.showing());
    // Two entries for one advert seen: the show() that was ignored before loading is recorded as
    // well.
    EXPECT_EQ(sdk.shownUnits(AdFormat::Interstitial), (std::vector<std::string>{"test-interstitial-2", "test-interstitial-2"}));
}

struct RewardRow {
    const char* name;
    RewardedShow mode;
    bool tapAtHalfTime;
    Events events; // after the load
};

class StandInRewarded : public ::testing::TestWithParam<RewardRow> {};

// The advert is shown at 0.5 and runs until 1.5. A tap at 1.0 closes it before the reward is
// earned, so that row ends like the one closed early. In the row that fails to show there is
// neither an opening nor a close.
TEST_P(StandInRewarded, ShowEndsAsThePlayerDoes) {
    const RewardRow& row = GetParam();
    AdSdkStandIn sdk;
    sdk.setRewardedShow(row.mode);
    AdHandle ad = sdk.createRewarded("test-rewarded");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.load(ad, {});
    sdk.pump(0.5);
    // Drops the "loaded" event, so that the rows list only what the showing brings.
    rec.events.clear();
    sdk.show(ad);
    sdk.pump(1.0);
    if (row.tapAtHalfTime) sdk.closeShowing();
    sdk.pump(1.5);
    // Long after the end, to catch a second close or a late reward.
    sdk.pump(10);
    EXPECT_EQ(rec.events, row.events);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, StandInRewarded,
    ::testing::Values(RewardRow{"watched", RewardedShow::WatchToEnd, false, {"opening", "earned reward", "closed"}},
                      RewardRow{"closedEarly", RewardedShow::CloseEarly, false, {"opening", "closed"}},
                      RewardRow{"tappedBeforeTheEnd", RewardedShow::WatchToEnd, true, {"opening", "closed"}},
                      RewardRow{"failsToShow", RewardedShow::FailToShow, false, {"failed to show:Internal error"}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the window's countdown shows: the showing time still to run, counted in
// the pumps' game time; nothing left once a tap has the close under way.
TEST(AdSdkStandIn, TheShowingAdvertsCountdownRunsWithGameTime) {
    for (bool tapped : {false, true}) {
        SCOPED_TRACE(tapped ? "tapped" : "left alone");
        AdSdkStandIn sdk;
        AdHandle ad = sdk.createInterstitial("test-interstitial-1");
        EXPECT_FALSE(sdk.closesIn());
        sdk.load(ad, {});
        sdk.pump(0.5);
        sdk.show(ad);
        ASSERT_TRUE(sdk.closesIn());
        // The whole showing time is left, since no game time has passed since show(). After the
        // pump at 0.75 a quarter of a second has gone; these times are exact in binary, so the
        // doubles can be compared closely.
        EXPECT_DOUBLE_EQ(*sdk.closesIn(), sdk.timing().showFor);
        sdk.pump(0.75);
        ASSERT_TRUE(sdk.closesIn());
        EXPECT_DOUBLE_EQ(*sdk.closesIn(), sdk.timing().showFor - 0.25);
        if (tapped) {
            sdk.closeShowing();
            // Zero, not empty: the advert still counts as showing until the next pump delivers the
            // close. That pump may carry the same time as the last one.
            EXPECT_EQ(sdk.closesIn(), 0.0);
            sdk.pump(0.75);
        } else {
            sdk.pump(0.5 + sdk.timing().showFor);
        }
        EXPECT_FALSE(sdk.showing());
        EXPECT_FALSE(sdk.closesIn());
    }
}

// Unlike an interstitial, which ignores an early show() without an event, a rewarded advert
// reports the failure. It comes by 0.2, before the load could finish at 0.5, so it stands alone in
// the list.
TEST(AdSdkStandIn, RewardedShownBeforeItLoadedFailsToShow) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createRewarded("test-rewarded");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.load(ad, {});
    sdk.show(ad);
    sdk.pump(0.2);
    EXPECT_EQ(rec.events, Events{"failed to show:Ad is not ready"});
}

TEST(AdSdkStandIn, DestroyDropsEventsAndSubscriptions) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createInterstitial("test-interstitial-1");
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.load(ad, {});
    // The load is still under way here, and destroying the advert must take its queued outcome
    // along.
    sdk.destroy(ad);
    sdk.pump(5);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(sdk.exists(ad));
    EXPECT_EQ(sdk.pendingEvents(), 0u);
    // Every operation on the stale handle is harmless.
    sdk.load(ad, {});
    sdk.show(ad);
    EXPECT_FALSE(sdk.isLoaded(ad));
    // Subscribing to a destroyed advert gives 0 in place of a subscription.
    EXPECT_EQ(sdk.subscribe(ad, AdEvent::Loaded, [](const AdEventInfo&) {}), 0u);
    // alive() counts the adverts that exist now, created() those made so far, so destroying one
    // lowers only the first.
    EXPECT_EQ(sdk.alive(AdFormat::Interstitial), 0);
    EXPECT_EQ(sdk.created(AdFormat::Interstitial), 1);
}

// A handler that destroys its advert and starts another: the remaining handlers of
// the destroyed advert never run, and the new advert's events wait for a later pump.
TEST(AdSdkStandIn, HandlersMayDestroyAndCreateDuringDelivery) {
    // With no load delay both adverts are due at time 0, so what holds the second one back is the
    // pump it was raised in, not the clock.
    AdSdkStandIn sdk(AdFill::Fill, {.initialise = 0.1, .load = 0.0, .showFor = 1.0});
    AdHandle first = sdk.createInterstitial("test-interstitial-1");
    AdHandle second;
    int lateHandler = 0, secondLoaded = 0;
    sdk.subscribe(first, AdEvent::Loaded, [&](const AdEventInfo&) {
        sdk.destroy(first);
        second = sdk.createInterstitial("test-interstitial-2");
        sdk.subscribe(second, AdEvent::Loaded, [&](const AdEventInfo&) { ++secondLoaded; });
        sdk.load(second, {}); // due at once, but raised during this pump
    });
    // Subscribed after the handler that destroys the advert, so its turn would come second in the
    // same delivery.
    sdk.subscribe(first, AdEvent::Loaded, [&](const AdEventInfo&) { ++lateHandler; });
    sdk.load(first, {});
    sdk.pump(0.0);
    EXPECT_EQ(lateHandler, 0);
    EXPECT_EQ(secondLoaded, 0);
    // Same time as before; a new pump is all the second advert's event was waiting for.
    sdk.pump(0.0);
    EXPECT_EQ(secondLoaded, 1);
}

TEST(AdSdkStandIn, UnsubscribedHandlerIsNotCalled) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createBanner("test-banner", BannerSize::SmartBanner, BannerPosition::Top);
    int calls = 0;
    AdSubscription s = sdk.subscribe(ad, AdEvent::Loaded, [&](const AdEventInfo&) { ++calls; });
    sdk.load(ad, {});
    // The load is already under way, yet the handler must not run: unsubscribing counts up to the
    // moment of delivery.
    sdk.unsubscribe(s);
    sdk.pump(1);
    EXPECT_EQ(calls, 0);
}

// A banner needs no show() to appear: loading it is enough. Later hide() and show() calls take
// effect at once, without a pump.
TEST(AdSdkStandIn, BannerShowsOnceLoadedUntilHidden) {
    AdSdkStandIn sdk;
    AdHandle ad = sdk.createBanner("test-banner", BannerSize::SmartBanner, BannerPosition::Top);
    EXPECT_EQ(sdk.bannerPosition(ad), BannerPosition::Top);
    sdk.load(ad, {});
    EXPECT_FALSE(sdk.isVisible(ad)) << "nothing to show before the advert arrives";
    sdk.pump(0.5);
    EXPECT_TRUE(sdk.isVisible(ad));
    sdk.hide(ad);
    EXPECT_FALSE(sdk.isVisible(ad));
    sdk.show(ad);
    EXPECT_TRUE(sdk.isVisible(ad));

    // Attached after the load, so "loaded" is not in the list. One pump then delivers the three
    // events of leaving the application, in order.
    Recorder rec;
    rec.watch(sdk, ad);
    sdk.leaveApplication(ad);
    sdk.pump(0.6);
    EXPECT_EQ(rec.events, (Events{"opening", "left application", "closed"}));
}

} // namespace
} // namespace mg
