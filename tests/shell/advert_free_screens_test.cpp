// No banner over a screen meant for a grown-up, nor over the logo: one that is
// asked for meanwhile (the menu's delayed start, a load that finishes) waits
// until the screen has gone. Watched frame by frame in the advert SDK itself.
#include "shell/advert_free_screens.h"

#include <functional>
#include <string>

#include "shell/home_fixture.h"
#include "shell/scene_registry.h"

namespace game::test {
namespace {

class AdvertFreeScreensTest : public HomeFixture {
protected:
    bool bannerVisible() const {
        MobAdsNetwork* ads = MobAdsNetwork::instance;
        return ads && ads->bannerView && sdk.isVisible(ads->bannerView);
    }
    // Runs `s` seconds and fails at the first frame a banner shows.
    void noBannerFor(double s, const std::string& while_) {
        const double until = engine.time() + s;
        while (engine.time() + 1e-9 < until) {
            frames(1);
            if (bannerVisible()) {
                ADD_FAILURE() << "a banner over " << while_ << " at " << engine.time() << " s";
                return;
            }
        }
    }
    void answered() { settings.setInts({{"Concent", 1}, {"ConsentSet", 0}}); }
};

class EachScreen;

struct ScreenRow {
    const char* name;
    // Brings the screen up, from a freshly made fixture.
    std::function<void(EachScreen&)> open;
    // Takes it down again.
    std::function<void(EachScreen&)> close;
    double watch = 4.0; // the banner's delayed start and its load fall in here
};

class EachScreen : public AdvertFreeScreensTest, public ::testing::WithParamInterface<ScreenRow> {
public:
    using AdvertFreeScreensTest::kMenuReady;
    using AdvertFreeScreensTest::answered;
    using AdvertFreeScreensTest::launch;
    using AdvertFreeScreensTest::back;
    using AdvertFreeScreensTest::launchToMenu;
    using AdvertFreeScreensTest::passGate;
    using AdvertFreeScreensTest::seconds;
    using AdvertFreeScreensTest::tap;
    void toStage() {
        engine.loadScene(SceneRegistry::Selection);
        frames(2);
        engine.loadScene(SceneRegistry::Home); // a stage's home action
        frames(1);
    }
};

TEST_P(EachScreen, HasNoBannerOverItAndTheBannerComesBackWhenItCloses) {
    GetParam().open(*this);
    noBannerFor(GetParam().watch, GetParam().name);
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    EXPECT_TRUE(sdk.initialised());
    GetParam().close(*this);
    seconds(1.5);
    EXPECT_TRUE(bannerVisible()) << "the banner that waited";
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EachScreen,
    ::testing::Values(
        ScreenRow{"GateAfterNo",
                  [](EachScreen& t) {
                      t.launchToMenu();
                      t.tap("NoBtn");
                      t.tap("CornerBtn"); // at once: the banner's second has not run
                  },
                  [](EachScreen& t) { t.tap("GateClose"); }},
        ScreenRow{"GateAfterOk",
                  [](EachScreen& t) {
                      t.launchToMenu();
                      t.tap("OkBtn");
                      t.passGate();
                      t.tap("CornerBtn");
                  },
                  [](EachScreen& t) { t.tap("GateClose"); }},
        ScreenRow{"GateOnComingHome",
                  [](EachScreen& t) {
                      t.answered();
                      t.launchToMenu();
                      t.toStage();
                      t.seconds(0.5);
                      t.tap("webBtn"); // within the second before the banner's start
                  },
                  [](EachScreen& t) { t.back(); }},
        ScreenRow{"ParentsCorner",
                  [](EachScreen& t) {
                      t.answered();
                      t.launchToMenu();
                      t.tap("CornerBtn");
                      t.passGate();
                  },
                  [](EachScreen& t) { t.tap("CornerDone"); }},
        ScreenRow{"ExitDialog",
                  [](EachScreen& t) {
                      t.answered();
                      t.launchToMenu();
                      t.back();
                  },
                  [](EachScreen& t) { t.tap("NoExit"); }},
        ScreenRow{"PrivacyPanel",
                  [](EachScreen& t) {
                      t.launchToMenu();
                      t.tap("NoBtn");
                      t.tap("privacybtn");
                      t.tap("PrivacyInfo");
                  },
                  [](EachScreen& t) {
                      t.tap("PrivacyOk");
                      t.tap("NoBtn");
                  }},
        ScreenRow{"Garage",
                  [](EachScreen& t) {
                      t.answered();
                      t.launchToMenu();
                      t.tap("GarageBtn");
                  },
                  [](EachScreen& t) { t.tap("GarageClose"); }},
        // The logo lasts 3.5 s from launch; the menu's banner is due after 1 s.
        ScreenRow{"Logo",
                  [](EachScreen& t) {
                      t.answered();
                      t.launch();
                  },
                  [](EachScreen& t) { t.seconds(EachScreen::kMenuReady); }, 3.3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertFreeScreensTest, TheScreensAreTheGateThePanelsTheDialogAndTheLogo) {
    answered();
    launch();
    frames(1);
    EXPECT_TRUE(AdvertFreeScreens::up(engine)) << "the logo";
    seconds(kMenuReady);
    EXPECT_FALSE(AdvertFreeScreens::up(engine)) << "the menu";
    back();
    EXPECT_TRUE(AdvertFreeScreens::up(engine)) << "the exit dialog";
    tap("NoExit");
    EXPECT_FALSE(AdvertFreeScreens::up(engine));
}

} // namespace
} // namespace game::test
