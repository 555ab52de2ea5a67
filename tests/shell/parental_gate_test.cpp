// Every way out of the app waits behind the grown-ups' gate: what a young child
// does to it opens nothing; the grown-up's task opens the address once.
#include "shell/parental_gate.h"

#include <random>
#include <string>

#include "shell/home_fixture.h"

namespace game::test {
namespace {

enum class Exit { Rate, Website, RatingStar };

struct ExitRow {
    const char* name;
    Exit exit;
    const char* address;
};

class ParentalGateTest : public HomeFixture, public ::testing::WithParamInterface<ExitRow> {
protected:
    ParentalGateTest() {
        settings.setInt("Concent", 1);
        settings.setInt("ConsentSet", 1);
        rating.setRateAction([this] { app.openUrl("market://details?id=" + app.packageIdentifier()); });
        rating.countEvent();
        rating.countEvent();
        launchToMenu();
    }
    void tryToLeave() {
        seconds(0.5); // the button's own pause after its last click
        switch (GetParam().exit) {
        case Exit::Rate: tap("rate"); break;
        case Exit::Website: tap("webBtn"); break;
        case Exit::RatingStar:
            day_ += 10; // the prompt's own spacing between showings
            ASSERT_TRUE(rating.requestPrompt(day_));
            rating.answer(mg::RatingPrompt::Answer::Rate); // what a tap on a star does
            frames(2);
            break;
        }
    }
    ParentalGate* gate() const { return ParentalGate::of(engine); }
    mg::SceneObject* wrongKey() const {
        for (int i = 1; i <= ParentalGate::kKeys; ++i)
            if (gate()->digitOn(i) != gate()->answer()) return engine.find("GateKey" + std::to_string(i));
        return nullptr;
    }
    long long day_ = 20000;
};

TEST_P(ParentalGateTest, AChildsTapsAndShortHoldsOpenNothing) {
    std::mt19937 rnd(7);
    std::uniform_real_distribution<float> ux(-5.2f, 5.2f), uy(-2.9f, 2.9f);
    struct Child {
        const char* what;
        std::function<void()> act;
    };
    const Child children[] = {
        // (taps after a wrong number has closed the gate would be on the menu)
        {"random taps", [&] {
             for (int i = 0; i < 40 && gate()->isOpen(); ++i) tapAt({ux(rnd), uy(rnd), 0});
         }},
        {"a short hold on the right number", [&] { holdAt(gate()->answerKey()->position(), 1.0); }},
        {"a hold just too short", [&] { holdAt(gate()->answerKey()->position(), 2.8); }},
        {"a tap on a wrong number", [&] { tapAt(wrongKey()->position()); }},
        {"a long hold on a wrong number", [&] { holdAt(wrongKey()->position(), 4.0); }},
        {"a hold that slides off the number", [&] {
             input.down(screenOf(gate()->answerKey()->position()));
             seconds(2.0);
             input.move(screenOf({0, 2.2f, 0}));
             seconds(2.0);
             input.up();
             frames(1);
         }},
        {"the close button", [&] { tap("GateClose"); }},
    };
    for (const Child& c : children) {
        SCOPED_TRACE(c.what);
        tryToLeave();
        ASSERT_NE(gate(), nullptr);
        ASSERT_TRUE(gate()->isOpen());
        c.act();
        if (gate()->isOpen()) tap("GateClose");
        EXPECT_EQ(app.opened, std::vector<std::string>{});
        EXPECT_FALSE(rating.done());
    }
}

TEST_P(ParentalGateTest, HoldingTheNumberWrittenInWordsOpensTheAddressOnce) {
    tryToLeave();
    ASSERT_TRUE(gate()->isOpen());
    // The word on the card names the digit on the key to hold.
    EXPECT_EQ(named("GateWord").sprite()->name, "Word" + std::to_string(gate()->answer()));
    EXPECT_EQ(gate()->answerKey()->sprite()->name, "Key" + std::to_string(gate()->answer()));
    hold(gate()->answerKey()->name(), ParentalGate::kHoldSeconds + 0.1);
    EXPECT_FALSE(gate()->isOpen());
    EXPECT_EQ(app.opened, std::vector<std::string>{GetParam().address});
    for (int i = 0; i < 5; ++i) tapAt({0, -0.55f, 0}); // where the keys were
    EXPECT_EQ(app.opened.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ParentalGateTest,
    ::testing::Values(
        ExitRow{"Rate", Exit::Rate, "https://play.google.com/store/apps/details?id=com.motogarage.kids"},
        ExitRow{"Website", Exit::Website, "https://www.motogarage.example/"},
        ExitRow{"RatingStar", Exit::RatingStar, "market://details?id=com.motogarage.kids"}),
    [](const auto& info) { return std::string(info.param.name); });

using ParentalGateBannerTest = HomeFixture;

// The banner lies above every scene and leads out of the app too.
TEST_F(ParentalGateBannerTest, TheBannerAndTheBackKeyGiveWayWhileTheGateIsUp) {
    settings.setInt("Concent", 1);
    settings.setInt("ConsentSet", 1);
    launchToMenu();
    ASSERT_NE(MobAdsNetwork::instance, nullptr);
    ASSERT_TRUE(MobAdsNetwork::instance->bannerShown());
    tap("rate");
    ASSERT_TRUE(ParentalGate::of(engine)->isOpen());
    EXPECT_FALSE(MobAdsNetwork::instance->bannerShown());
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the back key waits while the gate is up";
    tap("GateClose");
    EXPECT_TRUE(MobAdsNetwork::instance->bannerShown());
}

TEST(ParentalGateAlone, CoversTheViewOfAMovedCameraAndSwallowsPressesToTheSceneBehind) {
    mg::LogCapture quiet;
    mg::Engine engine;
    mg::ScriptedInput input;
    engine.setInput(&input);
    mg::SceneObject& cam = engine.createObject("VornCamera");
    cam.localPosition = {12, 0, -10};
    cam.addCamera();
    mg::SceneObject& behind = engine.createObject("Behind");
    behind.localPosition = {12, 0, 0};
    behind.addCollider(mg::ColliderKind::Box2D).size = {10, 6, 0};
    int passed = 0;
    ParentalGate::ask(engine, [&] { ++passed; });
    ParentalGate::ask(engine, [&] { passed += 100; }); // while it is up: ignored
    engine.step(1.0f / 60);
    ParentalGate* gate = ParentalGate::of(engine);
    ASSERT_NE(gate, nullptr);
    EXPECT_FLOAT_EQ(engine.find("ParentalGate")->position().x, 12);
    auto hit = engine.physics().raycast(engine.screenRay({100, 100}), 1e9f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "GateShade");
    input.down(engine.worldToScreen(gate->answerKey()->position()));
    for (int i = 0; i < 200; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(passed, 1);
}

} // namespace
} // namespace game::test
