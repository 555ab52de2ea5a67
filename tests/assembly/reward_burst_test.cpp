#include "assembly/reward_burst.h"

#include <string>

#include "../support/test_support.h"

namespace game {
namespace {

class RewardBurstTest : public ::testing::Test {
protected:
    static constexpr uint64_t kSeed = 99;
    RewardBurstTest() : engine(mg::Engine::Config{.seed = kSeed}) {
        for (int i = 1; i <= 13; ++i) engine.createObject("TaskP" + std::to_string(i)).addParticles();
        for (int i = 1; i <= 7; ++i) engine.createObject("Front" + std::to_string(i)).addAudio();
        for (int i = 1; i <= 5; ++i) engine.createObject("Task" + std::to_string(i)).addAudio();
    }
    int particlePlays(int i) const { return engine.find("TaskP" + std::to_string(i))->particles()->plays; }
    int audioPlays(const char* prefix, int i) const {
        return engine.find(prefix + std::to_string(i))->audio()->playCount();
    }

    mg::Engine engine;
};

// Each burst is three draws from the engine's generator, particles then the two
// clips; every numbered object can come up and nothing else plays.
TEST_F(RewardBurstTest, PicksEachOfTheThreeFromTheSeededGenerator) {
    int particles[14] = {}, front[8] = {}, task[6] = {};
    mg::Random same(kSeed);
    for (int burst = 0; burst < 200; ++burst) {
        RewardBurst::play(engine);
        ++particles[same.rangeInt(1, 14)];
        ++front[same.rangeInt(1, 8)];
        ++task[same.rangeInt(1, 6)];
    }
    for (int i = 1; i <= 13; ++i) {
        EXPECT_EQ(particlePlays(i), particles[i]) << "TaskP" << i;
        EXPECT_GT(particles[i], 0) << "TaskP" << i << " never came up";
    }
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(audioPlays("Front", i), front[i]) << "Front" << i;
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(audioPlays("Task", i), task[i]) << "Task" << i;
}

// A scene without the clips is reported, still plays the particles, and draws as
// many numbers as ever.
TEST_F(RewardBurstTest, MissingObjectIsReportedAndSkipped) {
    mg::LogCapture log;
    for (int i = 1; i <= 7; ++i) engine.find("Front" + std::to_string(i))->setName("Elsewhere");
    mg::Random same(kSeed);
    RewardBurst::play(engine);
    int p = same.rangeInt(1, 14);
    same.rangeInt(1, 8);
    int t = same.rangeInt(1, 6);
    EXPECT_EQ(particlePlays(p), 1);
    EXPECT_EQ(audioPlays("Task", t), 1);
    EXPECT_EQ(log.errors(), 1);
}

} // namespace
} // namespace game
