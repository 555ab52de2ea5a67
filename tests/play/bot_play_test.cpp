// The bot's plays run a frame at a time: frames happen only where a play waits for
// them, a play nested in another hands back when it ends, a long run of steps that
// end at once keeps the stack flat, and what escapes a play reaches its runner.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"

namespace mg {
namespace {

class BotPlayTest : public ::testing::Test {
protected:
    Engine engine{Engine::Config{.seed = 1}};
    ScriptedInput input;
    Bot bot{engine, input, 1.0f / 60};
    std::vector<uint64_t> seen; // the engine's frame at each mark

    Task<> mark() {
        seen.push_back(engine.frame());
        co_return;
    }
    Task<bool> inner() {
        co_await mark();
        co_await bot.frames(2);
        co_await mark();
        co_return true;
    }
    Task<bool> outer() {
        co_await bot.frames(0); // no frame at all
        co_await mark();
        co_await bot.frames(3);
        bool ok = co_await inner();
        co_await mark();
        co_await bot.frames(1);
        co_return ok;
    }
    Task<bool> endsAtOnce() { co_return true; }
    Task<bool> manyQuickSteps(int n) {
        int done = 0;
        for (int i = 0; i < n; ++i) done += co_await endsAtOnce() ? 1 : 0;
        co_await bot.frames(1);
        co_return done == n;
    }
    Task<bool> throwsAfterAFrame() {
        co_await bot.frames(1);
        throw std::runtime_error("lost the finger");
    }
    Task<bool> awaitsAThrow() { co_return co_await throwsAfterAFrame(); }
};

TEST_F(BotPlayTest, FramesRunOnlyWhereThePlayWaitsForThem) {
    const uint64_t start = engine.frame();
    Play play(bot, outer());
    int frames = 0;
    while (play.frame()) {
        ++frames;
        EXPECT_EQ(engine.frame(), start + static_cast<uint64_t>(frames)); // one frame a call, no more
    }
    EXPECT_EQ(frames, 6);
    EXPECT_TRUE(play.ended());
    EXPECT_TRUE(play.result());
    EXPECT_EQ(seen, (std::vector<uint64_t>{start, start + 3, start + 5, start + 5}));
    EXPECT_FALSE(play.frame()) << "an ended play runs no frame";
    EXPECT_EQ(engine.frame(), start + 6);
}

TEST_F(BotPlayTest, AMillionStepsThatEndAtOnceKeepTheStackFlat) {
    // Resumed one inside another, these would need a million stack frames.
    Play play(bot, manyQuickSteps(1'000'000));
    EXPECT_TRUE(play.frame());
    EXPECT_FALSE(play.frame());
    EXPECT_TRUE(play.result());
}

TEST_F(BotPlayTest, WhatEscapesANestedPlayReachesItsRunner) {
    EXPECT_THROW(bot.finish(awaitsAThrow()), std::runtime_error);
    EXPECT_EQ(engine.frame(), 1u);
}

TEST_F(BotPlayTest, APlayDestroyedWhileItWaitsLeavesNothingBehind) {
    // Under the address sanitiser: every coroutine frame of the play is freed.
    {
        Play play(bot, outer());
        while (seen.size() < 2) ASSERT_TRUE(play.frame());
        EXPECT_TRUE(play.frame()); // waiting inside the nested play
        EXPECT_FALSE(play.ended());
    }
    EXPECT_EQ(seen.size(), 2u);
}

} // namespace
} // namespace mg
