// The two blink routines, BlinkEffect (random phases) and ReadyEffect (steady).
#include "effects/blink_effect.h"

#include <vector>

#include "../support/test_support.h"
#include "effects/ready_effect.h"

namespace game {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kSentinel = 0.6f; // an alpha no routine writes

struct Phase {
    float alpha;
    double seconds; // from the frame that set it to the frame that changed it
};

class BlinkTest : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 20240611;
    BlinkTest() : engine(mg::Engine::Config{.seed = kSeed}), lamp(engine.createObject("Lamp")) {
        lamp.addSprite().setAlpha(kSentinel);
    }
    // Runs `seconds` of frames; each run of equal alpha, from the first frame.
    std::vector<Phase> phases(double seconds) {
        std::vector<Phase> out;
        double since = 0;
        while (engine.time() < seconds) {
            engine.step(kDt);
            float a = lamp.sprite()->colour.a;
            if (out.empty() || out.back().alpha != a) {
                if (!out.empty()) out.back().seconds = engine.time() - since;
                out.push_back({a, 0});
                since = engine.time();
            }
        }
        out.pop_back(); // still running
        return out;
    }

    mg::Engine engine;
    mg::SceneObject& lamp;
};

// Each phase lasts its draw, rounded up to the next frame.
TEST_F(BlinkTest, BlinkPhasesLastTheIntervalsDrawnFromTheEngine) {
    lamp.add<BlinkEffect>();
    std::vector<Phase> seen = phases(8);
    ASSERT_GE(seen.size(), 6u);
    mg::Random same(kSeed);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        double drawn = same.rangeFloat(0, 1);
        EXPECT_EQ(seen[i].alpha, i % 2 == 0 ? 0.0f : 1.0f); // hidden first
        EXPECT_GE(seen[i].seconds, drawn - 1e-6);
        EXPECT_LT(seen[i].seconds, drawn + kDt + 1e-6);
    }
}

TEST_F(BlinkTest, ReadyKeepsItsAlphaForTheFirstPhaseThenBlinksEveryFifthOfASecond) {
    lamp.add<ReadyEffect>();
    std::vector<Phase> seen = phases(3);
    ASSERT_GE(seen.size(), 10u);
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].alpha, i == 0 ? kSentinel : i % 2 == 1 ? 1.0f : 0.0f);
        EXPECT_GE(seen[i].seconds, 0.2 - 1e-6);
        EXPECT_LT(seen[i].seconds, 0.2 + kDt + 1e-6);
    }
}

TEST_F(BlinkTest, RoutinesEndWithTheirBehaviour) {
    for (auto add : {+[](mg::SceneObject& o) -> mg::Behaviour& { return o.add<BlinkEffect>(); },
                     +[](mg::SceneObject& o) -> mg::Behaviour& { return o.add<ReadyEffect>(); }}) {
        mg::Behaviour& effect = add(lamp);
        phases(engine.time() + 1);
        lamp.removeBehaviour(&effect);
        engine.step(kDt);
        lamp.sprite()->setAlpha(kSentinel);
        phases(engine.time() + 3);
        EXPECT_EQ(lamp.sprite()->colour.a, kSentinel);
        EXPECT_EQ(engine.scheduler().pending(), 0u);
    }
}

} // namespace
} // namespace game
