// Every way out of the app waits behind the grown-ups' gate: what a young child
// does to it opens nothing; a grown-up who reads the words passes in seconds.
#include "shell/parental_gate.h"

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "shell/home_fixture.h"
#include "platform/headless/scripted_input.h"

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
        settings.setInts({{"Concent", 1}, {"ConsentSet", 1}});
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
        ASSERT_TRUE(gateUp());
    }
    long long day_ = 20000;
};

TEST_P(ParentalGateTest, AGrownUpReadingTheWordsPassesInSecondsAndTheAddressOpensOnce) {
    tryToLeave();
    // The card shows the challenge as words, one sprite a digit.
    for (int i = 0; i < ParentalGate::kDigits; ++i)
        EXPECT_EQ(named("GateWord" + std::to_string(i + 1)).text()->key,
                  "gate.digit" + std::to_string(gate()->challenge()[static_cast<size_t>(i)]));
    const double start = engine.time();
    passGate();
    EXPECT_LT(engine.time() - start, 1.0);
    EXPECT_EQ(app.opened, std::vector<std::string>{GetParam().address});
    for (int i = 0; i < 8; ++i) tapAt({0, -1.0f, 0}); // where the keys were
    EXPECT_EQ(app.opened.size(), 1u);
}

TEST_P(ParentalGateTest, WrongAnswersTheCloseButtonAndTheBackKeyOpenNothing) {
    tryToLeave();
    failGate();
    EXPECT_TRUE(gateUp()) << "a wrong answer leaves the gate up";
    EXPECT_TRUE(active("GateWrong")) << "and says so";
    EXPECT_EQ(gate()->entered(), 0);
    tap("GateClose");
    EXPECT_FALSE(gateUp());
    tryToLeave();
    EXPECT_FALSE(active("GateWrong")) << "a new opening starts afresh";
    back();
    EXPECT_FALSE(gateUp());
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the back key closed the gate and nothing else";
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10);
    EXPECT_EQ(app.opened, std::vector<std::string>{});
    EXPECT_FALSE(rating.done());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ParentalGateTest,
    ::testing::Values(
        ExitRow{"Rate", Exit::Rate, "https://play.google.com/store/apps/details?id=com.motogarage.kids"},
        ExitRow{"Website", Exit::Website, "https://www.motogarage.example/"},
        ExitRow{"RatingStar", Exit::RatingStar, "market://details?id=com.motogarage.kids"}),
    [](const auto& info) { return std::string(info.param.name); });

// The gate alone in front of a bare scene with a camera, as every scene has one.
class GateAlone : public ::testing::Test {
protected:
    explicit GateAlone(uint64_t seed = 1) : engine(mg::Engine::Config{.seed = seed}) {
        engine.setInput(&input);
        mg::SceneObject& cam = engine.createObject("VornCamera");
        cam.localPosition = {0, 0, -10};
        cam.addCamera();
    }
    void ask() {
        ParentalGate::ask(engine, [this] { ++passed; });
        step();
    }
    void step(float dt = 1.0f / 60) { engine.step(dt); }
    void tapKey(int digit) {
        input.down(engine.worldToScreen(gate()->key(digit)->position()));
        step();
        input.up();
        step();
    }
    void answerWrong() {
        const int wrong = (gate()->challenge()[0] + 1) % 10;
        for (int i = 0; i < ParentalGate::kDigits; ++i) tapKey(wrong);
    }
    void wait(double s) {
        for (double t = 0; t < s - 1e-9; t += 0.25) step(0.25f);
    }
    // What the countdown shows: its digits and colon left to right.
    std::string countdown() {
        std::string shown;
        std::vector<std::pair<float, char>> glyphs;
        for (mg::SceneObject* c : engine.find("GateWait")->children()) {
            if (!c->activeInHierarchy() || !c->sprite()) continue; // the lines above the time are words
            const std::string& s = c->sprite()->name;
            glyphs.emplace_back(c->localPosition.x, s == "Colon" ? ':' : s.back());
        }
        std::sort(glyphs.begin(), glyphs.end());
        for (auto& g : glyphs) shown += g.second;
        return shown;
    }
    ParentalGate* gate() const { return ParentalGate::of(engine); }

    mg::LogCapture quiet;
    mg::ScriptedInput input;
    mg::Engine engine;
    int passed = 0;
};

TEST_F(GateAlone, CoversTheViewOfAMovedCameraAndSwallowsPressesToTheSceneBehind) {
    mg::SceneObject& cam = *engine.find("VornCamera");
    cam.localPosition = {12, 0, -10};
    mg::SceneObject& behind = engine.createObject("Behind");
    behind.localPosition = {12, 0, 0};
    behind.addCollider(mg::ColliderKind::Box2D).size = {10, 6, 0};
    ask();
    ParentalGate::ask(engine, [&] { passed += 100; }); // while it is up: ignored
    EXPECT_FLOAT_EQ(engine.find("ParentalGate")->position().x, 12);
    auto hit = engine.physics().raycast(engine.screenRay({100, 100}), 1e9f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "GateShade");
    // Its keys are big enough for a finger: a tenth of the view's height at least.
    mg::Collider* key = gate()->key(5)->collider();
    EXPECT_GE(key->size.y * gate()->key(5)->localScale.y, 0.6f);
    for (int d : gate()->challenge()) tapKey(d);
    EXPECT_EQ(passed, 1);
}

TEST_F(GateAlone, EveryOpeningAsksForNewDigits) {
    std::set<ParentalGate::Challenge> seen;
    for (int i = 0; i < 6; ++i) {
        ask();
        seen.insert(gate()->challenge());
        gate()->Close();
    }
    EXPECT_GE(seen.size(), 5u);
}

// Three wrong answers: a minute's wait, shown as a countdown, during which the
// keys are gone; each further three doubles it; closing the gate does not end it;
// a grown-up's pass ends the doubling.
TEST_F(GateAlone, ThreeWrongAnswersMakeItWaitAMinuteAndEachFurtherThreeDoubleIt) {
    ask();
    answerWrong();
    answerWrong();
    EXPECT_EQ(gate()->waitLeft(), 0);
    EXPECT_TRUE(gate()->key(0)->activeInHierarchy());
    answerWrong();
    EXPECT_NEAR(gate()->waitLeft(), 60, 0.1);
    EXPECT_FALSE(gate()->key(0)->activeInHierarchy()) << "no keys to press while it waits";
    EXPECT_TRUE(engine.find("GateWait")->activeInHierarchy());
    EXPECT_EQ(countdown(), "1:00");
    wait(30);
    EXPECT_EQ(countdown(), "0:30");
    // The close button and a new opening do not end the wait.
    gate()->Close();
    wait(10);
    ask();
    EXPECT_NEAR(gate()->waitLeft(), 20, 0.3);
    EXPECT_EQ(countdown(), "0:20");
    wait(20.5);
    EXPECT_EQ(gate()->waitLeft(), 0);
    ASSERT_TRUE(gate()->key(0)->activeInHierarchy());
    EXPECT_FALSE(engine.find("GateWait")->activeInHierarchy());

    for (int i = 0; i < 3; ++i) answerWrong();
    EXPECT_NEAR(gate()->waitLeft(), 120, 0.1);
    EXPECT_EQ(countdown(), "2:00");
    wait(121);
    for (int i = 0; i < 3; ++i) answerWrong();
    EXPECT_NEAR(gate()->waitLeft(), 240, 0.1);
    wait(241);

    for (int d : gate()->challenge()) tapKey(d);
    EXPECT_EQ(passed, 1);
    ask();
    for (int i = 0; i < 3; ++i) answerWrong();
    EXPECT_NEAR(gate()->waitLeft(), 60, 0.1) << "a pass starts the doubling again";
}

// A child pressing at random: anywhere on the view (the gate and around it), each
// press a tap or (one in four) held up to four seconds, the gate opened again
// whenever it closes.
//
// The odds: a random four-key answer is right once in 10,000 attempts (presses
// that miss the keys count for nothing). Three attempts then wait 1, 2, 4, ... up
// to 64 minutes, so an hour of tapping holds at most 18 attempts in the first
// hour (3 + 3 after 1 min + ... + 3 after 32 min) and 3 in each later one: a
// pass about once in 550 hours at first (18 in 10,000 an hour) and once in 3,300
// hours later. At two presses a second a million presses take 139 hours: about
// 430 attempts, or 0.04 passes a million presses on average.
class GateRandomPresses : public GateAlone, public ::testing::WithParamInterface<uint64_t> {
protected:
    GateRandomPresses() : GateAlone(GetParam()) {}
};

TEST_P(GateRandomPresses, NeverPass) {
    std::mt19937_64 rnd(GetParam());
    std::uniform_real_distribution<float> ux(0.0f, static_cast<float>(engine.screenWidth()));
    std::uniform_real_distribution<float> uy(0.0f, static_cast<float>(engine.screenHeight()));
    // Most of a child's presses are taps; some are held, up to four seconds.
    std::uniform_real_distribution<double> tapLength(0.0, 0.15), holdLength(0.15, 4.0), pause(0.05, 0.6);
    std::bernoulli_distribution held(0.25);
    constexpr int kPresses = 12500;
    ask();
    int attemptsMade = 0;
    for (int i = 0; i < kPresses; ++i) {
        const int before = gate()->entered();
        input.down({ux(rnd), uy(rnd)});
        step();
        // Time, not frames, is what a hold is made of; quarter-second frames keep it quick.
        for (double t = held(rnd) ? holdLength(rnd) : tapLength(rnd); t > 0; t -= 0.25)
            step(static_cast<float>(std::min(t, 0.25)));
        input.up();
        step();
        if (before == ParentalGate::kDigits - 1 && gate()->entered() == 0) ++attemptsMade;
        for (double p = pause(rnd); p > 0; p -= 0.25) step(static_cast<float>(std::min(p, 0.25)));
        if (!gate()->isOpen()) ask();
    }
    EXPECT_EQ(passed, 0);
    EXPECT_GT(attemptsMade, 5) << "the presses did reach the keys";
}

INSTANTIATE_TEST_SUITE_P(EightSeeds, GateRandomPresses, ::testing::Range<uint64_t>(1, 9));

} // namespace
} // namespace game::test
