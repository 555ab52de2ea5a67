// The ad facade against the SDK stand-in: initialisation, consent in requests,
// the interstitial rotation, the rewarded callbacks, retries and the single
// kept instance.
#include "ads/mob_ads_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "ads/ads_fixture.h"
#include "platform/backend/app_services.h"

namespace game {
namespace {

using mg::AdFill;
using mg::AdFormat;

class MobAdsNetworkTest : public AdsFixture {};

// --- consent ---

struct ConsentRow {
    const char* name;
    // Empty leaves the key unwritten, which is a different case from a stored 0 although both must
    // give the same requests.
    std::optional<int> consentSet;
    bool personalised;
};

class ConsentInRequests : public AdsFixture, public ::testing::WithParamInterface<ConsentRow> {};

// Stores the answer first, because initialisation reads it for the mediation flag and the first
// three loads carry it in their extras.
TEST_P(ConsentInRequests, EveryRequestCarriesTheAnswer) {
    const ConsentRow& row = GetParam();
    if (row.consentSet) settings.setInt("ConsentSet", *row.consentSet);
    initialise();
    EXPECT_EQ(sdk.mediationConsent(), row.personalised);
    ASSERT_EQ(sdk.requests().size(), 3u) << "interstitial, banner and rewarded";
    for (const auto& r : sdk.requests()) {
        SCOPED_TRACE(r.unitId);
        EXPECT_EQ(r.request.keywords, std::vector<std::string>{"game"});
        auto expected = row.personalised ? std::map<std::string, std::string>{}
                                         : std::map<std::string, std::string>{{"npa", "1"}};
        EXPECT_EQ(r.request.extras, expected);
    }
}

// Only a stored 1 counts as agreement. Declined, never answered and an unknown value such as 2 all
// fall back to non-personalised requests.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentInRequests,
                         ::testing::Values(ConsentRow{"agreed", 1, true}, ConsentRow{"declined", 0, false},
                                           ConsentRow{"missing", std::nullopt, false},
                                           ConsentRow{"otherValue", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The mediation flag is taken once; a changed answer reaches the next request.
TEST_F(MobAdsNetworkTest, ChangedConsentTakesEffectWithTheNextLoad) {
    settings.setInt("ConsentSet", 0);
    initialise();
    settings.setInt("ConsentSet", 1);
    showAndClose();
    // Three first loads plus the interstitial reloaded after the close make four, so the last
    // request is the only one made after the answer changed. It has lost npa, while the mediation
    // flag still holds the 0 read at initialisation.
    ASSERT_EQ(sdk.requests().size(), 4u);
    EXPECT_TRUE(sdk.requests().back().request.extras.empty());
    EXPECT_EQ(sdk.mediationConsent(), false);
}

// --- initialisation ---

TEST_F(MobAdsNetworkTest, CompletionLoadsTheUsedFormatsAndResetsTheCounter) {
    // The counter stays at -1 until the SDK reports completion, which sets it to 0, the index of
    // the first unit.
    EXPECT_EQ(ads->interstitialCounter, -1);
    ads->InitializeAds();
    EXPECT_FALSE(ads->initialized) << "only the SDK's completion sets it";
    // Completion comes about 0.1 s after the call and a load is answered half a second later, so
    // at 0.15 s the requests are recorded but none is answered yet.
    seconds(0.15);
    EXPECT_TRUE(ads->initialized);
    EXPECT_EQ(ads->interstitialCounter, 0);
    EXPECT_EQ(sdk.iosPauseInBackground(), true);
    EXPECT_EQ(interstitialUnits(), Units{"A"});
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Banner), Units{"test-banner"});
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Rewarded), Units{"test-rewarded"});
    EXPECT_EQ(sdk.bannerPosition(ads->bannerView), mg::BannerPosition::Top);

    ads->InitializeAds();
    seconds(1);
    EXPECT_EQ(sdk.initializeCalls(), 1) << "initialised once";
}

// Both switches are set before initialisation, whose completion starts the first loads. The
// counter still goes from -1 to 0 with interstitials off, so its reset does not depend on a load.
TEST_F(MobAdsNetworkTest, FormatsSwitchedOffAreNotLoaded) {
    ads->bannerUsed = false;
    ads->intersitialUsed = false;
    initialise();
    EXPECT_TRUE(sdk.requestedUnits(AdFormat::Banner).empty());
    EXPECT_TRUE(interstitialUnits().empty());
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Rewarded).size(), 1u);
    EXPECT_EQ(ads->interstitialCounter, 0);
}

// --- banner ---

TEST_F(MobAdsNetworkTest, BannerShowAndHideNeedABannerView) {
    ads->showBanner();
    ads->HideBanner();
    EXPECT_TRUE(sdk.shows().empty());
    EXPECT_FALSE(ads->bannerShown());

    initialise();
    EXPECT_TRUE(ads->bannerShown()) << "a loaded banner shows until hidden";
    ads->HideBanner();
    EXPECT_FALSE(ads->bannerShown());
    EXPECT_FALSE(sdk.isVisible(ads->bannerView));
    ads->showBanner();
    EXPECT_TRUE(sdk.isVisible(ads->bannerView));
    EXPECT_TRUE(ads->bannerShown());
}

// The interstitial and rewarded loads are retried after a failure but the banner is not: two
// minutes hold several retry waits, and still one banner request is recorded. Showing the failed
// banner afterwards leaves it not shown.
TEST_F(MobAdsNetworkTest, FailedBannerIsOnlyLogged) {
    sdk.setFill(AdFill::Fail);
    mg::LogCapture log;
    initialise();
    seconds(120);
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Banner).size(), 1u);
    EXPECT_EQ(log.count("HandleFailedToReceiveAd event received with message: Network error"), 1);
    ads->showBanner();
    EXPECT_FALSE(ads->bannerShown());
}

// --- interstitial rotation ---

TEST_F(MobAdsNetworkTest, OutOfRangeIdMovesTheCounterOnInstead) {
    struct Row {
        int counter;
        int nextCounter;
        const char* unit;
    };
    // Id 5 lies outside 0 to 2, so the load ignores it, advances the counter and takes the unit
    // there. From 2 the next index is 3, which wraps to 0 and loads A.
    for (Row row : {Row{0, 1, "B"}, Row{1, 2, "C"}, Row{2, 0, "A"}}) {
        SCOPED_TRACE(row.counter);
        ads->interstitialCounter = row.counter;
        ads->LoadInterstitial(5);
        EXPECT_EQ(ads->interstitialCounter, row.nextCounter);
        EXPECT_EQ(sdk.unitOf(ads->interstitial), row.unit);
    }
    EXPECT_EQ(sdk.alive(AdFormat::Interstitial), 1) << "each load replaces the previous interstitial";
}

// A check against the list's upper end alone would let -1 through as an index. From counter 0 it
// must step to 1 and load B, just as an id past the end does.
TEST_F(MobAdsNetworkTest, NegativeIdIsTreatedAsOutOfRange) {
    ads->interstitialCounter = 0;
    ads->LoadInterstitial(-1);
    EXPECT_EQ(ads->interstitialCounter, 1);
    EXPECT_EQ(sdk.unitOf(ads->interstitial), "B");
}

TEST_F(MobAdsNetworkTest, SingleUnitAlwaysReloadsItself) {
    ads->InterstitialIds = {"Only"};
    initialise();
    for (int i = 0; i < 3; ++i) showAndClose();
    EXPECT_EQ(interstitialUnits(), (Units{"Only", "Only", "Only", "Only"}));
    EXPECT_EQ(ads->interstitialCounter, 0);
}

struct RotationRow {
    const char* name;
    AdFill fill;
};

class Rotation : public AdsFixture, public ::testing::WithParamInterface<RotationRow> {};

// Shown and closed, or failed: either way the next unit, wrapping after the last.
TEST_P(Rotation, UnitsLoadInListOrder) {
    sdk.setFill(GetParam().fill);
    initialise();
    // A filled advert has to be shown and closed before the next load, while a failed one is
    // retried by itself after a growing wait. When failing, the requests fall near 0.1, 1.6, 4.1,
    // 8.6 and 17.1 s, so the else branch just lets time pass.
    while (interstitialUnits().size() < 5) {
        if (GetParam().fill == AdFill::Fill) {
            ASSERT_TRUE(ads->interstitialLoaded());
            showAndClose();
        } else {
            seconds(1);
        }
        // Ends the test if the rotation stalls, which would otherwise keep the loop running for
        // ever.
        ASSERT_LT(engine.time(), 100.0);
    }
    EXPECT_EQ(interstitialUnits(), (Units{"A", "B", "C", "A", "B"}));
    if (GetParam().fill == AdFill::Fill) {
        EXPECT_EQ(sdk.shownUnits(AdFormat::Interstitial), (Units{"A", "B", "C", "A"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Rotation,
                         ::testing::Values(RotationRow{"shownAndClosed", AdFill::Fill},
                                           RotationRow{"failed", AdFill::Fail},
                                           RotationRow{"noFill", AdFill::NoFill}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tries both states without a loaded advert: none created, and created but unanswered, since 0.3 s
// falls between the request at about 0.1 s and its answer at 0.6 s. The two seconds after it would
// reveal a show that was remembered and carried out once the load finished.
TEST_F(MobAdsNetworkTest, ShowingAnInterstitialThatIsNotLoadedDoesNothing) {
    ads->ShowInterstitial(); // none yet
    ads->InitializeAds();
    seconds(0.3); // created, still loading
    ads->ShowInterstitial();
    seconds(2);
    EXPECT_TRUE(sdk.shownUnits(AdFormat::Interstitial).empty());
    EXPECT_EQ(interstitialUnits().size(), 1u) << "no load is started by a show";
}

// An empty list has no valid index, so loads with and without an id and repeated shows must all
// stop before creating anything. The message appears once across initialisation, two loads and
// three shows.
TEST_F(MobAdsNetworkTest, EmptyRotationLoadsNothingAndSaysSoOnce) {
    ads->InterstitialIds.clear();
    mg::LogCapture log;
    initialise();
    ads->LoadInterstitial();
    ads->LoadInterstitial(3);
    for (int i = 0; i < 3; ++i) ads->ShowInterstitial();
    seconds(5);
    EXPECT_TRUE(interstitialUnits().empty());
    EXPECT_EQ(sdk.created(AdFormat::Interstitial), 0);
    EXPECT_EQ(log.count("InterstitialIds is empty: no interstitial ad unit to load, interstitials are off"), 1);
    EXPECT_FALSE(ads->interstitialLoaded());
    EXPECT_TRUE(ads->bannerShown()) << "the other formats still work";
    EXPECT_TRUE(ads->rewardedLoaded());
}

// --- retries ---

// With every load failing, attempts are spaced 1, 2, 4 ... 60 s apart (plus the
// load's own half second) instead of following each other at once.
TEST_F(MobAdsNetworkTest, FailedLoadsAreRetriedWithGrowingWaits) {
    sdk.setFill(AdFill::Fail);
    initialise();
    seconds(400);
    // Eleven waits mean twelve attempts. They add up to 363 s, and eleven load times of 0.5 s
    // bring the last attempt to about 368.6 s. The next would come near 429 s, beyond the 400.7 s
    // run here, so the count is exact.
    const double expectedWaits[] = {1, 2, 4, 8, 16, 32, 60, 60, 60, 60, 60};
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
        SCOPED_TRACE(mg::adFormatName(format));
        std::vector<double> times;
        for (const auto& r : sdk.requests())
            if (r.ad.format == format) times.push_back(r.time);
        ASSERT_EQ(times.size(), std::size(expectedWaits) + 1);
        for (size_t i = 0; i + 1 < times.size(); ++i) {
            double gap = times[i + 1] - times[i];
            // An attempt is answered after 0.5 s and only then does the wait begin, so the first
            // gap is 1.5 s. The tolerance covers both delays ending on frame boundaries.
            double expected = expectedWaits[i] + 0.5;
            EXPECT_NEAR(gap, expected, 2.5 * kDt) << "between attempts " << i << " and " << i + 1;
        }
    }
    // The rewarded retry asks for the same unit; the interstitial moves along the list.
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Rewarded).front(), "test-rewarded");
    Units units = interstitialUnits();
    EXPECT_EQ(Units(units.begin(), units.begin() + 4), (Units{"A", "B", "C", "A"}));
    EXPECT_EQ(sdk.alive(AdFormat::Rewarded), 1);
    EXPECT_EQ(sdk.alive(AdFormat::Interstitial), 1);
}

TEST_F(MobAdsNetworkTest, SuccessfulLoadResetsTheRetryWait) {
    sdk.setFill(AdFill::Fail);
    initialise();
    seconds(10); // failures at 0.6, 2.1, 4.6 and 9.1 after waits of 1, 2 and 4 s; 8 s pending, 16 s next
    // The delay read here is the one for the failure after the pending retry: the fourth failure
    // used 8 s and doubled it to 16 s.
    EXPECT_EQ(ads->interstitialRetryDelay(), 16);
    sdk.setFill(AdFill::Fill);
    seconds(20);
    ASSERT_TRUE(ads->interstitialLoaded());
    ASSERT_TRUE(ads->rewardedLoaded());
    EXPECT_EQ(ads->interstitialRetryDelay(), MobAdsNetwork::kFirstRetry);
    EXPECT_EQ(ads->rewardedRetryDelay(), MobAdsNetwork::kFirstRetry);

    sdk.setFill(AdFill::Fail);
    size_t before = sdk.requests().size();
    showAndClose(); // the close loads the next unit at once; it fails
    seconds(2);
    // One request comes from the close and one from its retry. The first is answered with a
    // failure after 0.5 s and retried after the reset wait of 1 s, hence the 1.5 s gap; an unreset
    // wait would leave no second request in this time.
    ASSERT_EQ(sdk.requests().size(), before + 2);
    const auto& r = sdk.requests();
    EXPECT_NEAR(r[before + 1].time - r[before].time, 1.5, 2.5 * kDt);
}

// --- rewarded ---

TEST_F(MobAdsNetworkTest, RewardedShowWithoutAnAdvertCallsFail) {
    struct Row {
        const char* name;
        double after; // seconds after InitializeAds; < 0: never initialised
        int notReadyLines;
    };
    // Both rows run on the same facade, so the uninitialised one has to come first. The line about
    // not being ready is logged only when an advert exists and is still loading.
    for (Row row : {Row{"noAdvertYet", -1, 0}, Row{"stillLoading", 0.3, 1}}) {
        SCOPED_TRACE(row.name);
        if (row.after >= 0) {
            ads->InitializeAds();
            seconds(row.after);
        }
        mg::LogCapture log;
        int success = 0, fail = 0;
        ads->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
        seconds(3);
        EXPECT_EQ(success, 0);
        EXPECT_EQ(fail, 1);
        EXPECT_EQ(log.count("Rewarded ad is not ready yet"), row.notReadyLines);
        EXPECT_TRUE(sdk.shownUnits(AdFormat::Rewarded).empty());
    }
}

struct RewardRow {
    const char* name;
    mg::RewardedShow show;
    int successes;
    int fails;
    const char* line;
};

class RewardedOutcome : public AdsFixture, public ::testing::WithParamInterface<RewardRow> {};

TEST_P(RewardedOutcome, CallbacksAndReload) {
    const RewardRow& row = GetParam();
    sdk.setRewardedShow(row.show);
    initialise();
    ASSERT_TRUE(ads->rewardedLoaded());
    mg::LogCapture log;
    int success = 0, fail = 0;
    ads->ShowRewardedAd([&] { ++success; }, [&] { ++fail; });
    // Covers the advert ending after about a second and the half second its successor needs to
    // load.
    seconds(2);
    EXPECT_EQ(success, row.successes);
    EXPECT_EQ(fail, row.fails);
    EXPECT_EQ(log.count(row.line), 1);
    // Whatever the ending, a fresh advert replaces the old one, which is destroyed first.
    EXPECT_EQ(sdk.requestedUnits(AdFormat::Rewarded).size(), 2u);
    EXPECT_EQ(sdk.created(AdFormat::Rewarded), 2);
    EXPECT_EQ(sdk.alive(AdFormat::Rewarded), 1);
    EXPECT_TRUE(ads->rewardedLoaded());
}

// Closing early calls neither callback, so a caller that waits for one of them hears nothing in
// that case. Only a watched advert earns success, and only a failed show calls fail.
INSTANTIATE_TEST_SUITE_P(
    Endings, RewardedOutcome,
    ::testing::Values(RewardRow{"watched", mg::RewardedShow::WatchToEnd, 1, 0, "RewardedAdClosed event received"},
                      RewardRow{"closedEarly", mg::RewardedShow::CloseEarly, 0, 0, "RewardedAdClosed event received"},
                      RewardRow{"failedToShow", mg::RewardedShow::FailToShow, 0, 1,
                                "RewardedAdFailedToShow event received with message: Internal error"}),
    [](const auto& info) { return std::string(info.param.name); });

// The four calls follow each other within one frame, while their loads are pending. With the first
// advert that makes five created, and each call must release the one before, or adverts would pile
// up in the SDK.
TEST_F(MobAdsNetworkTest, ReplacedRewardedAdvertIsDestroyedFirst) {
    initialise();
    for (int i = 0; i < 4; ++i) ads->CreateAndLoadRewardedAd();
    EXPECT_EQ(sdk.created(AdFormat::Rewarded), 5);
    EXPECT_EQ(sdk.alive(AdFormat::Rewarded), 1);
    seconds(1);
    EXPECT_TRUE(ads->rewardedLoaded());
}

// --- log lines ---

TEST_F(MobAdsNetworkTest, EventLines) {
    mg::LogCapture log;
    initialise();
    sdk.leaveApplication(ads->bannerView);
    ads->ShowInterstitial();
    seconds(0.1);
    // The interstitial must still be open for this event, so it comes 0.1 s after the show and
    // before the advert closes by itself.
    sdk.leaveApplication(ads->interstitial);
    seconds(1);
    ads->ShowRewardedAd({}, {});
    seconds(1.1);
    sdk.setFill(AdFill::NoFill);
    ads->CreateAndLoadRewardedAd();
    ads->LoadInterstitial();
    seconds(0.6);
    for (const char* line : {"HandleAdLoaded event received", "HandleAdOpened event received",
                             "HandleAdLeftApplication event received", "HandleAdClosed event received",
                             "HandleInterstitialLoaded event received", "HandleInterstitialOpened event received",
                             "HandleInterstitialLeftApplication event received",
                             "HandleInterstitialClosed event received",
                             "HandleInterstitialFailedToLoad event received with message: No fill",
                             "RewardedAdLoaded event received", "RewardedAdOpening event received",
                             "RewardedAdClosed event received",
                             "RewardedAdFailedToLoad event received with message: No fill"}) {
        EXPECT_GE(log.count(line), 1) << line;
    }
    EXPECT_EQ(log.errors(), 0);
}

struct StartRow {
    const char* name;
    const char* packageName;
    const char* line;
    bool error;
};

class StartLines : public AdsFixture, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartLines, PackageLineAtTheFirstFrame) {
    const StartRow& row = GetParam();
    ads->PackageName = row.packageName;
    mg::LogCapture log;
    frames(3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, row.line);
    EXPECT_EQ(log.lines[0].level == mg::LogLevel::Error, row.error);
}

// The line names the platform's identifier, not the field's.
INSTANTIATE_TEST_SUITE_P(
    Package, StartLines,
    ::testing::Values(StartRow{"set", "some.other.name", "Package Name IS :com.motogarage.kids", false},
                      StartRow{"empty", "", "Enter a valid package name in inspector view!", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the single kept instance ---

TEST_F(MobAdsNetworkTest, LaterCopyDestroysOnlyItsOwnObject) {
    // Lets the kept facade log its start line before the capture begins, so a line found later
    // would come from the copy.
    frames(1);
    mg::SceneObject& menu = engine.createObject("MenuObj");
    mg::SceneObject& copyObject = engine.createObject("Ads");
    MobAdsNetwork& copy = copyObject.add<MobAdsNetwork>();
    mg::LogCapture log;
    copy.InitializeAds(); // never reaches the kept facade's state
    // Two frames give the copy time to remove its own object, after which the name Ads leads back
    // to the kept one and MenuObj is untouched.
    frames(2);
    EXPECT_EQ(MobAdsNetwork::instance, ads);
    EXPECT_EQ(engine.find("Ads"), adsObject);
    EXPECT_EQ(engine.find("MenuObj"), &menu);
    EXPECT_TRUE(log.lines.empty()) << "the copy logs no start lines";
    EXPECT_FALSE(ads->initialized);
    ASSERT_EQ(engine.keptRoots().size(), 1u);
    EXPECT_EQ(engine.keptRoots()[0], adsObject);
}

TEST_F(MobAdsNetworkTest, KeptAcrossSceneLoads) {
    engine.setSceneBuilder([](mg::Engine& e, int) { e.createLoading("StageObj"); });
    initialise();
    engine.loadSceneNow(3);
    frames(1);
    EXPECT_EQ(MobAdsNetwork::instance, ads);
    EXPECT_EQ(engine.find("Ads"), adsObject);
    showAndClose();
    EXPECT_EQ(interstitialUnits(), (Units{"A", "B"}));
}

// The SDK may hold handlers and callbacks past the facade's life; they end quietly.
TEST_F(MobAdsNetworkTest, EventsAfterTheFacadeIsGoneAreHarmless) {
    ads->InitializeAds();
    // One frame is far shorter than the 0.1 s the SDK needs, so the facade is destroyed with its
    // initialisation still pending.
    frames(1);
    engine.destroy(*adsObject);
    frames(1);
    EXPECT_EQ(MobAdsNetwork::instance, nullptr);
    sdk.pump(10);
    EXPECT_TRUE(sdk.requests().empty());
}

// --- store page ---

struct RateRow {
    const char* name;
    const char* package;
    const char* opened; // nullptr: nothing opened
};

class RateUs : public AdsFixture, public ::testing::WithParamInterface<RateRow> {};

TEST_P(RateUs, OpensTheStoreDetailsOfTheRunningApp) {
    // Supplies the identifier of the running app, which is what the store address is built from;
    // PackageName on the facade plays no part.
    struct App : mg::AppServices {
        std::string id;
        std::string packageIdentifier() const override { return id; }
    } app;
    app.id = GetParam().package;
    engine.setApp(&app);
    mg::LogCapture log;
    ads->RateUs();
    if (GetParam().opened) {
        EXPECT_EQ(app.opened, std::vector<std::string>{GetParam().opened});
        EXPECT_EQ(log.errors(), 0);
    } else {
        EXPECT_TRUE(app.opened.empty());
        EXPECT_EQ(log.errors(), 1);
    }
}

// Letters, digits, dots and underscores go into the address unchanged. An ampersand would start
// another query parameter, and a quote, a space or a slash would not stay part of the id, so those
// identifiers are refused along with the empty one.
INSTANTIATE_TEST_SUITE_P(
    Packages, RateUs,
    ::testing::Values(RateRow{"plain", "com.motogarage.kids", "market://details?id=com.motogarage.kids"},
                      RateRow{"underscoreAndDigits", "com.moto_garage2.kids", "market://details?id=com.moto_garage2.kids"},
                      RateRow{"empty", "", nullptr}, RateRow{"extraQuery", "com.x&referrer=y", nullptr},
                      RateRow{"otherScheme", "x\"><a href=javascript:1", nullptr}, RateRow{"slash", "com/x", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
