/*
 * Plays a Final component on a small hand-built scene, stepped frame by frame at 60 frames a
 * second, and checks positions, turn and visibility at chosen times. The order of calls matters:
 * the first frame after adding Final sets the bike's colour and opens the loading gate, about 3.8
 * s later the gate is Completed, and only then do the tests press on to the roll-in, the drive and
 * the buttons. The chosen colour and the fields reset on leaving live in the GameManager
 * singleton, so the fixture destroys it before and after each test.
 */
#include "selection/showcase.h"

#include <gtest/gtest.h>

#include "ads/mob_ads_network.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/settings.h"
#include "shell/game_manager.h"
#include "shell/vorn_button.h"
#include "support/game_state.h"
#include "support/test_support.h"

namespace game {
namespace {

// Height at which the bike is placed; the roll-in test expects the same value half-way, so the
// movement must change x and leave y alone.
constexpr float kRoadY = -0.9497737f;

class FinalTest : public mg::EngineFixture {
protected:
    FinalTest() {
        engine.setApp(&app);
        GameManager::destroyForTests();
        bike = &engine.createObject("Bike");
        bike->localPosition = {-8, kRoadY, 0};
        bike->addSprite().collection = "bikes";
        bike->sprite()->setSprite("SceneBike");
        for (const char* name : {"Tyre1", "Tyre2"}) {
            mg::SceneObject& t = engine.createObject(name, bike);
            // Index 4 is the digit: "Tyre1" goes to -1.05 and "Tyre2" to 1.05. Both are children
            // of the bike, so these are offsets from it and the wheels travel with it.
            t.localPosition = {name[4] == '1' ? -1.05f : 1.05f, -0.55f, 0};
        }
        home = &box("HomeBtn", 16.5f, 0.638176f);
        home->add<VornButton>();
        replay = &box("ReplayBtn", 16.5f, -0.68f);
        replay->add<VornButton>();
        icon = &engine.createObject("IconAd");
        // Starts hidden because the tests read its activation as the sign that the drive is over
        // and the buttons are coming.
        icon->setActive(false);
        panel = &engine.createObject("LoadingPanel");
        panel->localPosition = {0, 0, -1};
        bar = &engine.createObject("Bar", panel);
        bar->addSprite();
        gateNext = &engine.createObject("GateNextBtn", panel);
        gateNext->setActive(false);
    }
    ~FinalTest() override { GameManager::destroyForTests(); }

    // The references are filled in before the next frame runs, so Final already has them when it
    // starts. Callers must step at least one frame before they check what starting did.
    Final& addFinal() {
        Final& f = engine.createObject("Final").add<Final>();
        f.Obj = panel;
        f.bar = bar;
        f.nextBtn = gateNext;
        f.iconad = icon;
        return f;
    }
    // Scene start and the full gate.
    Final& openAndFill() {
        Final& f = addFinal();
        // 227 frames are about 3.78 s, enough for the bar to fill; the expectation after it
        // catches a gate that has become slower.
        frames(227);
        EXPECT_EQ(f.gate().state(), LoadingGate::State::Completed);
        return f;
    }
    // Degrees about z, negative when clockwise. The local rotation is read, so moving the bike
    // does not affect it.
    float tyreTurn() const { return engine.find("Tyre1")->localRotation.z; }

    mg::LogCapture quiet;
    mg::AppServices app;
    mg::SceneObject* bike = nullptr;
    mg::SceneObject* home = nullptr;
    mg::SceneObject* replay = nullptr;
    mg::SceneObject* icon = nullptr;
    mg::SceneObject* panel = nullptr;
    mg::SceneObject* bar = nullptr;
    mg::SceneObject* gateNext = nullptr;
};

TEST_F(FinalTest, TheBikeShowsTheChosenColourAndAnyOtherNumberLeavesTheScenesSprite) {
    struct Row {
        int bikeClr;
        const char* sprite;
    };
    for (Row row : {Row{1, "BlueBike"}, Row{2, "GreenBike"}, Row{3, "PinkBike"}, Row{4, "RedBike"},
                    Row{5, "SceneBike"}, Row{0, "SceneBike"}, Row{-1, "SceneBike"}}) {
        SCOPED_TRACE(row.bikeClr);
        // Put back for each row: otherwise row 5 would still find "RedBike" from row 4 and could
        // not show that an unknown number leaves the sprite alone.
        bike->sprite()->setSprite("SceneBike");
        GameManager::Instance().BikeClr = row.bikeClr;
        Final& f = addFinal();
        frames(1);
        EXPECT_EQ(bike->sprite()->name, row.sprite);
        EXPECT_EQ(bike->sprite()->collection, "bikes");
        // The old Final goes, with a frame to complete the removal, before the next row adds its
        // own, so two of them never set the same bike's sprite.
        engine.destroy(f.object());
        frames(1);
    }
}

TEST_F(FinalTest, StartSwitchesMultiTouchOffAndOpensTheGate) {
    engine.setMultiTouch(true);
    Final& f = addFinal();
    frames(1);
    EXPECT_FALSE(engine.multiTouch());
    EXPECT_TRUE(f.isOk);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(FinalTest, TheShowcaseRollsInDrivesWithTheCameraThenTheButtonsFlyIn) {
    Final& f = openAndFill();
    mg::SceneObject* cam = engine.find("VornCamera");
    f.nextbtn();
    EXPECT_FALSE(panel->activeSelf());

    frames(90); // 1.5 s: half-way in, wheels turning
    EXPECT_NEAR(bike->position().x, -4.0f, 0.05f);
    EXPECT_FLOAT_EQ(bike->position().y, kRoadY);
    float turning = tyreTurn();
    EXPECT_LT(turning, -100.0f); // clockwise at 200 degrees a second
    EXPECT_NEAR(cam->position().x, 0.0f, 1e-5f);

    frames(90); // 3 s: in; the drive with the camera begins
    EXPECT_NEAR(bike->position().x, 0.0f, 0.05f);
    // The drive runs from 3 s to 7 s, so 5 s is its middle and 9.39 / 2 = 4.695 is the expected
    // place. The wide 0.25 allows for late starts of the chained steps, while bike and camera must
    // agree to a thousandth.
    frames(120); // 5 s: both about half-way to 9.39, together
    EXPECT_NEAR(bike->position().x, 9.39f / 2, 0.25f);
    EXPECT_NEAR(cam->position().x, bike->position().x, 1e-3f);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(mg::near(home->position(), {16.5f, 0.638176f, 0}));

    // 7 s, give or take the frame each chained step starts on: the drive is
    // over, the buttons are on their way and the wheels stop where they are.
    frames(114);
    float late = tyreTurn();
    frames(1);
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_NE(tyreTurn(), late); // still turning, past the first 1080-degree loop
    int extra = 0;
    // Waits for the icon instead of a fixed frame, as each chained step may add one. The limit of
    // 15 ends the loop if the icon never shows, and the assertion below then fails.
    while (!icon->activeSelf() && extra < 15) {
        frames(1);
        ++extra;
    }
    ASSERT_TRUE(icon->activeSelf());
    EXPECT_NEAR(bike->position().x, 9.39f, 1e-4f);
    EXPECT_NEAR(cam->position().x, 9.39f, 1e-4f);
    float stopped = tyreTurn();
    frames(30);
    EXPECT_FLOAT_EQ(tyreTurn(), stopped);
    EXPECT_FALSE(engine.tweens().running(*engine.find("Tyre2"), mg::TweenKind::Rotate));

    frames(90);
    EXPECT_TRUE(mg::near(home->position(), {13.25f, 0.638176f, 0}, 1e-3f));
    EXPECT_TRUE(mg::near(replay->position(), {13.25f, -0.68f, 0}, 1e-3f));
}

TEST_F(FinalTest, ReplayStartsMovingATenthOfASecondAfterHome) {
    Final& f = openAndFill();
    f.BtnsM();
    // The two samples, at 0.15 s and 0.25 s, lie on either side of the moment replay leaves.
    frames(9); // 0.15 s: home has left, replay has not
    EXPECT_LT(home->position().x, 16.5f);
    EXPECT_FLOAT_EQ(replay->position().x, 16.5f);
    frames(6);
    EXPECT_LT(replay->position().x, 16.5f);
    float lowest = 100;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Keeps the smallest x over a whole second, because the overshoot past 13.25 is brief and
        // a single sample could miss it.
        lowest = std::min(lowest, home->position().x);
    }
    EXPECT_LT(lowest, 13.25f); // elastic: overshoots, then settles
}

TEST_F(FinalTest, ASecondPressOfTheGateButtonDoesNotRestartTheRollIn) {
    Final& f = openAndFill();
    f.nextbtn();
    frames(120); // 2 s into the 3 s roll-in
    float x = bike->position().x;
    f.nextbtn();
    frames(1);
    EXPECT_GT(bike->position().x, x);
    // 120 + 1 + 59 = 180 frames, the full 3 s from the first press. A restart would have put the
    // arrival at about 5 s.
    frames(59);
    EXPECT_NEAR(bike->position().x, 0.0f, 0.05f); // still arrives at 3 s
}

// Here the banner goes as soon as the bar is full; the gate's button leaves it
// alone, and home hides it again whatever it is showing.
TEST_F(FinalTest, TheBannerGoesWhenTheBarIsFullAndHomeHidesItAgain) {
    mg::Settings settings;
    mg::AdSdkStandIn sdk;
    engine.setSettings(&settings);
    engine.setAds(&sdk);
    MobAdsNetwork& ads = engine.createObject("Ads").add<MobAdsNetwork>();
    ads.PackageName = "com.motogarage.kids";
    ads.InitializeAds();
    frames(90);
    // Hidden first, so that the banner seen one frame after Final is added can only have been
    // brought up since then.
    ads.HideBanner();
    Final& f = addFinal();
    frames(1);
    EXPECT_TRUE(ads.bannerShown());
    frames(226);
    ASSERT_EQ(f.gate().state(), LoadingGate::State::Completed);
    EXPECT_FALSE(ads.bannerShown());
    ads.showBanner();
    f.nextbtn();
    EXPECT_TRUE(ads.bannerShown());
    f.Home();
    EXPECT_FALSE(ads.bannerShown());
}

TEST_F(FinalTest, HomeAndReplayResetEveryFieldAndLoadTheirScene) {
    struct Row {
        const char* action;
        int scene;
    };
    // Both started first: the scene a send asks for would load on the next frame.
    Final& home = addFinal();
    Final& replay = addFinal();
    frames(1);
    for (Row row : {Row{"Home", 0}, Row{"Replay", 1}}) {
        SCOPED_TRACE(row.action);
        GameManager& g = GameManager::Instance();
        // Moves the fields away from their initial values before each action, so the reset has
        // something to undo; the second row would otherwise pass on what the first left.
        test::changeEveryField(g);
        engine.send(row.scene == 0 ? home.object() : replay.object(), row.action);
        EXPECT_EQ(engine.pendingScene(), row.scene);
        test::expectInitial(g);
    }
}

} // namespace
} // namespace game
