#include "shell/loading_gate.h"

#include <gtest/gtest.h>

#include "ads/mob_ads_network.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/settings.h"
#include "support/test_support.h"

namespace game {
namespace {

// A controller that runs the gate the way the stages do; its options are taken
// from `nextOptions` when it is made.
class GateUser : public mg::Behaviour {
    MG_CLASS(GateUser)
public:
    // Static because the gate member reads it while the controller is being constructed, before a
    // test has an instance to configure.
    static inline LoadingGate::Options nextOptions;
    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;
    int stageSteps = 0;
    // Sums what progress() returns, so a total of 1 proves that completion was reported in a
    // single frame, however many frames follow.
    int completions = 0;

    void start() override { gate.open(); }
    void update() override { completions += gate.progress(); }
    void nextbtn() {
        gate.close([this] { ++stageSteps; });
    }

    // Stands after the members it is given, since members initialise in declaration order. The
    // scene references are still empty at this point and are assigned later, so the gate has to
    // see the controller's own members, not their values at construction.
    LoadingGate gate{*this, isOk, Obj, bar, loadingad, loading, nextBtn, nextOptions};
};
MG_BEHAVIOUR(GateUser) { LoadingGate::describe<GateUser>(info); }

// Lets a test choose the connection the gate sees. The default is a local network, so a test that
// sets nothing gets the advert caption and not the offline one.
class ReachableApp : public mg::AppServices {
public:
    mg::Reachability reach = mg::Reachability::ViaLocalNetwork;
    mg::Reachability reachability() const override { return reach; }
};

// Builds the smallest scene the gate works on. The panel and its captions and button start
// inactive, so whatever is active later was switched on during the test. The button is a child of
// the panel and therefore disappears with it.
class LoadingGateTest : public mg::EngineFixture {
protected:
    LoadingGateTest() {
        engine.setApp(&app);
        engine.setSettings(&settings);
        panel = &engine.createObject("Panel");
        panel->localPosition = {0, 0, -1};
        panel->setActive(false);
        barObj = &engine.createObject("Bar", panel);
        barObj->addSprite();
        ad = &engine.createObject("LoadingAd", panel);
        ad->setActive(false);
        offline = &engine.createObject("Loading", panel);
        offline->setActive(false);
        next = &engine.createObject("GateNextBtn", panel);
        next->setActive(false);
    }
    // The options are static and outlive the fixture. Without this reset, a later test that adds a
    // controller directly, not through addUser, would inherit them.
    ~LoadingGateTest() override { GateUser::nextOptions = {}; }

    // Stores the options first, because add constructs the gate from them. The references are
    // filled in after add, which works because the gate opens in start, on the next frame.
    GateUser& addUser(LoadingGate::Options options = {}) {
        GateUser::nextOptions = options;
        GateUser& u = engine.createObject("Stage").add<GateUser>();
        u.Obj = panel;
        u.bar = barObj;
        u.loadingad = ad;
        u.loading = offline;
        u.nextBtn = next;
        return u;
    }
    float barWidth() const { return barObj->sprite()->width; }

    mg::LogCapture quiet; // the gate logs every frame
    ReachableApp app;
    mg::Settings settings;
    mg::SceneObject* panel = nullptr;
    mg::SceneObject* barObj = nullptr;
    mg::SceneObject* ad = nullptr;
    mg::SceneObject* offline = nullptr;
    mg::SceneObject* next = nullptr;
};

TEST_F(LoadingGateTest, AtSixtyFramesASecondCompletesOnFrame227WithTheBarJustAboveFull) {
    mg::LogCapture& log = quiet;
    uint64_t elseFrame = 0;
    // Notes the engine frame in which the gate takes its completing branch, recognised by the
    // exact text it logs.
    int id = mg::Log::addSink([&](mg::LogLevel, std::string_view t) {
        if (t == "in else") elseFrame = engine.frame();
    });
    GateUser& u = addUser();
    // The controller's first frame is the next one, so elseFrame - first + 1 counts from 1: with
    // first = 1 and elseFrame = 227 the result is 227.
    uint64_t first = engine.frame() + 1;
    // Runs 226 frames. After 225 the width is 225/60 = 3.75, still below 3.76; the 226th growth
    // gives about 3.767, but the gate looks at the width before growing and so is still filling.
    for (int i = 1; i < 227; ++i) {
        frames(1);
        ASSERT_TRUE(u.isOk) << "frame " << i;
        ASSERT_FALSE(next->activeSelf()) << "frame " << i;
    }
    EXPECT_TRUE(panel->activeSelf());
    frames(1);
    mg::Log::removeSink(id);
    EXPECT_EQ(elseFrame - first + 1, 227u);
    EXPECT_FALSE(u.isOk);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(u.gate.state(), LoadingGate::State::Completed);
    EXPECT_GT(barWidth(), 3.76f);
    // The overshoot can be no more than one frame's growth, because the width was not above 3.76
    // before the last one.
    EXPECT_LE(barWidth(), 3.76f + kDt);
    EXPECT_FLOAT_EQ(barObj->sprite()->height, 0.25f);

    frames(100); // the bar keeps its width; nothing is logged any more
    // The message is logged in the 226 growing frames and also in the completing one, hence 227.
    EXPECT_EQ(log.count("progress bar working.."), 227);
    EXPECT_EQ(log.count("in else"), 1);
    EXPECT_EQ(u.completions, 1);
    EXPECT_GT(barWidth(), 3.76f);
    EXPECT_TRUE(panel->activeSelf()); // until the next button is pressed
}

TEST_F(LoadingGateTest, OpeningShowsThePanelAndResetsTheBarWhateverTheSceneHad) {
    // Gives the bar a size that opening has to replace: a leftover width of 2 would complete the
    // gate far too early.
    barObj->sprite()->setDrawSize(2.0f, 1.0f);
    GateUser& u = addUser();
    u.isOk = false;
    frames(1);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(u.isOk);
    EXPECT_FLOAT_EQ(barWidth(), kDt); // 0 at opening, then the first frame's growth
    EXPECT_FLOAT_EQ(barObj->sprite()->height, 0.25f);
}

TEST_F(LoadingGateTest, ALongFrameJumpsTheBarAndTheGateCompletesOnTheFrameAfter) {
    // Each row runs some short frames and then one long one. The second starts from 225/60 = 3.75
    // and jumps to 5.75; the third grows from 0 to exactly 3.76, which tests that the limit itself
    // is not yet full.
    struct Row {
        const char* name;
        int shortFramesFirst;
        float longDt;
    };
    for (Row row : {Row{"first frame long", 0, 5.0f}, Row{"long frame near the end", 225, 2.0f},
                    Row{"lands exactly on full", 0, 3.76f}}) {
        SCOPED_TRACE(row.name);
        mg::SceneObject& b = engine.createObject(std::string("Bar ") + row.name);
        b.addSprite();
        mg::SceneObject& n = engine.createObject(std::string("Next ") + row.name);
        n.setActive(false);
        mg::SceneObject& holder = engine.createObject(std::string("Stage ") + row.name);
        // Panel and captions are left unset here, so this also runs the gate with nothing but a
        // bar and a button.
        GateUser& u = holder.add<GateUser>();
        u.bar = &b;
        u.nextBtn = &n;
        for (int i = 0; i < row.shortFramesFirst; ++i) engine.step(kDt);
        float before = b.sprite()->width;
        engine.step(row.longDt);
        // The whole frame time goes into the width, without a cap at full.
        EXPECT_FLOAT_EQ(b.sprite()->width, before + row.longDt);
        EXPECT_TRUE(u.isOk);
        EXPECT_FALSE(n.activeSelf());
        engine.step(kDt);
        if (before + row.longDt > 3.76f) {
            EXPECT_FALSE(u.isOk);
            EXPECT_TRUE(n.activeSelf());
            EXPECT_FLOAT_EQ(b.sprite()->width, before + row.longDt); // no growth in the completing frame
        } else { // exactly 3.76 is not yet full: one more growth first
            EXPECT_TRUE(u.isOk);
            // The step before this one grew the bar past 3.76; this one finds it full and
            // completes.
            engine.step(kDt);
            EXPECT_FALSE(u.isOk);
        }
        EXPECT_EQ(u.completions, 1);
        engine.destroy(holder);
        frames(1);
    }
}

TEST_F(LoadingGateTest, TheCaptionFollowsTheConnectionAndTheOtherIsLeftAsTheSceneHasIt) {
    struct Row {
        const char* name;
        mg::Reachability reach;
        bool adShown;
    };
    for (Row row : {Row{"no connection", mg::Reachability::NotReachable, false},
                    Row{"carrier data", mg::Reachability::ViaCarrierData, true},
                    Row{"local network", mg::Reachability::ViaLocalNetwork, true}}) {
        SCOPED_TRACE(row.name);
        app.reach = row.reach;
        // Hidden again for every row, so a caption that is active afterwards was shown by this
        // row's gate and not left over from the last.
        ad->setActive(false);
        offline->setActive(false);
        mg::SceneObject& holder = engine.createObject(std::string("Stage ") + row.name);
        GateUser& u = holder.add<GateUser>();
        u.loadingad = ad;
        u.loading = offline;
        frames(1);
        EXPECT_EQ(ad->activeSelf(), row.adShown);
        EXPECT_EQ(offline->activeSelf(), !row.adShown);
        engine.destroy(holder);
        frames(1);
    }
}

TEST_F(LoadingGateTest, TheNextButtonClosesTheGateOnceAndOnlyAfterCompletion) {
    GateUser& u = addUser();
    frames(10);
    u.nextbtn(); // not yet complete: the button is hidden, and a stray call does nothing
    EXPECT_EQ(u.stageSteps, 0);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(u.gate.state(), LoadingGate::State::Filling);

    // With the 10 frames above this makes 250, well past the 227 the gate needs.
    frames(240);
    ASSERT_EQ(u.gate.state(), LoadingGate::State::Completed);
    u.nextbtn();
    EXPECT_EQ(u.stageSteps, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(next->activeInHierarchy()); // hidden with its panel
    EXPECT_EQ(u.gate.state(), LoadingGate::State::Closed);

    // A second press on a closed gate must not run the stage's step again, and the frames after it
    // must not reopen the panel.
    u.nextbtn();
    frames(10);
    EXPECT_EQ(u.stageSteps, 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(u.isOk);
}

TEST_F(LoadingGateTest, MultiTouchIsSwitchedOffBeforeOpeningOnlyWhenAsked) {
    for (bool off : {false, true}) {
        SCOPED_TRACE(off ? "asked" : "not asked");
        // Switched on again for each pass, so that finding it off can only be the work of this
        // pass's gate.
        engine.setMultiTouch(true);
        GateUser& u = addUser({.multiTouchOff = off});
        frames(1);
        EXPECT_EQ(engine.multiTouch(), !off);
        engine.destroy(u.object());
        frames(1);
    }
}

// The advert requests, against the ad stand-in through the real facade.
class LoadingGateAdsTest : public LoadingGateTest {
protected:
    LoadingGateAdsTest() {
        engine.setAds(&sdk);
        facade = &engine.createObject("Ads").add<MobAdsNetwork>();
        facade->PackageName = "com.motogarage.kids";
        for (const char* unit : mg::AdSdkStandIn::kInterstitialUnits) facade->InterstitialIds.push_back(unit);
        facade->InitializeAds();
        frames(90); // initialised, banner and interstitial loaded
    }
    // The list grows over the whole test, so callers compare it with a count taken earlier.
    int interstitialsShown() const { return static_cast<int>(sdk.shownUnits(mg::AdFormat::Interstitial).size()); }

    mg::AdSdkStandIn sdk;
    MobAdsNetwork* facade = nullptr;
};

TEST_F(LoadingGateAdsTest, BannerDuringTheGateAndOneInterstitialAtCompletion) {
    struct Row {
        const char* name;
        LoadingGate::Options options;
        bool bannerAfterFull;
        bool bannerAfterClose;
    };
    for (Row row : {Row{"selection, engine, truck", {}, true, false},
                    Row{"final showcase", {.multiTouchOff = true, .hideBannerWhenFull = true, .hideBannerOnClose = false},
                        false, false}}) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(facade->interstitialLoaded());
        // Starts from a hidden banner, so the one seen after the first frame was asked for by the
        // opening gate.
        facade->HideBanner();
        int before = interstitialsShown();
        panel->setActive(false);
        next->setActive(false);
        GateUser& u = addUser(row.options);
        frames(1);
        EXPECT_TRUE(facade->bannerShown());
        // Together with the frame above this is 226, the last one before completion; the
        // interstitial has to come in the 227th and not sooner.
        frames(225);
        EXPECT_EQ(interstitialsShown(), before);
        frames(1);
        EXPECT_EQ(interstitialsShown(), before + 1);
        EXPECT_EQ(facade->bannerShown(), row.bannerAfterFull);
        facade->showBanner(); // whatever happened, closing decides on its own
        u.nextbtn();
        EXPECT_EQ(facade->bannerShown(), !row.options.hideBannerOnClose);
        engine.destroy(u.object());
        frames(120); // the interstitial closes and the next one loads
    }
}

TEST_F(LoadingGateAdsTest, WithNoInterstitialLoadedTheNextButtonIsShownAllTheSame) {
    sdk.setFill(mg::AdFill::NoFill);
    // The fixture has already loaded an interstitial. Asking again while nothing fills leaves the
    // facade without one, which the assert below confirms before the gate is tried.
    facade->LoadInterstitial(1);
    frames(60);
    ASSERT_FALSE(facade->interstitialLoaded());
    GateUser& u = addUser();
    frames(227);
    EXPECT_EQ(u.gate.state(), LoadingGate::State::Completed);
    EXPECT_TRUE(next->activeSelf());
    EXPECT_TRUE(sdk.shownUnits(mg::AdFormat::Interstitial).empty());
}

// The advert the full bar asks for closes by itself after its showing time of
// game time, whatever the frame rate, and the caption that announced it goes in
// the frame it closes; with no advert to show the caption goes at once.
TEST_F(LoadingGateAdsTest, TheCaptionAnnouncingTheAdvertGoesOnceTheAdvertHasClosedItself) {
    struct Row {
        const char* name;
        mg::AdFill fill;
        float dt;
    };
    const double showFor = sdk.timing().showFor;
    for (Row row : {Row{"shown, 60 frames a second", mg::AdFill::Fill, 1.0f / 60}, Row{"shown, 24 frames a second", mg::AdFill::Fill, 1.0f / 24},
                    Row{"none loaded", mg::AdFill::NoFill, 1.0f / 60}}) {
        SCOPED_TRACE(row.name);
        sdk.setFill(row.fill);
        facade->LoadInterstitial(0);
        frames(60);
        ASSERT_EQ(facade->interstitialLoaded(), row.fill == mg::AdFill::Fill);
        ad->setActive(false);
        panel->setActive(false);
        GateUser& u = addUser();
        // Steps until completion, with a limit so that a gate that never fills fails the assert
        // instead of hanging. At 24 frames a second it takes 92 steps: 91 growths reach about
        // 3.79, and the next step completes.
        for (int i = 0; i < 1000 && u.gate.state() != LoadingGate::State::Completed; ++i) engine.step(row.dt, row.dt);
        ASSERT_EQ(u.gate.state(), LoadingGate::State::Completed);
        EXPECT_TRUE(ad->activeSelf()); // the completing frame: the advert is on its way
        const double asked = engine.time();
        engine.step(row.dt, row.dt);
        if (row.fill == mg::AdFill::NoFill) {
            EXPECT_FALSE(sdk.showing());
            EXPECT_FALSE(ad->activeSelf());
        } else {
            // The 10 second limit ends the loop if the advert never closes; the time check after
            // it then fails.
            while (sdk.showing() && engine.time() - asked < 10) {
                EXPECT_TRUE(ad->activeSelf()) << engine.time() - asked;
                engine.step(row.dt, row.dt);
            }
            // The closing is seen only at whole frames, so the measured time may be off by one
            // frame; the extra hundredth absorbs rounding.
            EXPECT_NEAR(engine.time() - asked, showFor, row.dt * 1.01);
            EXPECT_FALSE(ad->activeSelf());
        }
        frames(30);
        EXPECT_FALSE(ad->activeSelf());
        EXPECT_TRUE(next->activeSelf()); // the rest of the gate is as it was
        EXPECT_TRUE(panel->activeSelf());
        engine.destroy(u.object());
        frames(1);
    }
}

} // namespace
} // namespace game
