/*
 * Drives the engine's tween service one fixed 1/60-second frame at a time and compares transforms,
 * tween counts and recorded callbacks with hand-worked values. A request goes in through
 * `tweens().start`, `engine.step` moves it along and writes the object's transform, and on
 * completion a message sent by name reaches a `TweenProbe`, which logs it. The first step applies
 * the start value at time zero, so many tests step one frame more than the time they want to see.
 * Table-driven fixtures share the same engine and object setup and take their rows as parameters.
 * Destruction takes effect at the end of a step and tweens are dropped on the following one, which
 * is why those tests step again before counting.
 */
#include "platform/tween/tween_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "support/test_support.h"

namespace mg {
namespace {

// Records the completion callbacks it receives; `then` runs inside the callback
// and `whenDisabled` inside onDisable (which runs while its object is destroyed).
class TweenProbe : public Behaviour {
    MG_CLASS(TweenProbe)
public:
    void Done() { record("Done"); }
    void DoneWith(int n) { record("DoneWith " + std::to_string(n)); }
    // The hook is empty unless a test sets it, and calling an empty `std::function` throws, hence
    // the check. The same goes for `then` in `record`.
    void onDisable() override {
        if (whenDisabled) whenDisabled();
    }

    // One entry per delivered message, in order of arrival, so a test can check the order and the
    // absence of duplicates as well as delivery itself.
    std::vector<std::string> calls;
    std::function<void()> then;
    std::function<void()> whenDisabled;

private:
    // The call is logged before `then` runs, so a hook can look at `calls.size()` to tell the
    // first completion from a later one. The chaining test depends on this order.
    void record(std::string call) {
        calls.push_back(std::move(call));
        if (then) then();
    }
};
// These strings are what requests pass as `onComplete`. Renaming a method here without its string
// keeps the tests compiling but changes which message names reach the probe.
MG_BEHAVIOUR(TweenProbe) { info.message<&TweenProbe::Done>("Done").message<&TweenProbe::DoneWith>("DoneWith"); }

// Table rows print as their names, which also name the test cases.
template <class Row>
    requires std::is_same_v<decltype(Row::name), const char*>
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

using Calls = std::vector<std::string>;

// The transform vector a kind of tween writes (objects here are roots unless a
// test gives them a parent, so local and world agree).
Vec3& channel(SceneObject& o, TweenKind kind) {
    // The result is a live reference into the object, so tests both read through it and assign to
    // it. Rotate leaves the switch for the final return, which gives every path a return value.
    switch (kind) {
    case TweenKind::Move: return o.localPosition;
    case TweenKind::Scale: return o.localScale;
    case TweenKind::Rotate: break;
    }
    return o.localRotation;
}

// Each test gets its own engine and its own object "A", so no tween, callback or slot carries over
// from one test to the next.
class TweenServiceTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    TweenServiceTest() : a(engine.createObject("A")) {}

    TweenService& tweens() { return engine.tweens(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    // Frames worth `seconds` of game time.
    static int framesFor(float seconds) { return static_cast<int>(std::lround(seconds / kDt)); }
    // Steps until the probe has a call; the number of frames that took, or -1.
    int framesUntilCalled(const TweenProbe& probe, int limit = 1000) {
        // Steps before it looks, so the result counts frames from the call onwards and is at least
        // 1. A probe that already holds a call would give 1 at once, so callers check or know that
        // it is empty first.
        for (int i = 1; i <= limit; ++i) {
            engine.step(kDt);
            if (!probe.calls.empty()) return i;
        }
        return -1;
    }
    // A one-second linear move of `a` along x to 5, calling back DoneWith `arg`.
    TweenRequest moveA(int arg = 1) {
        // Two calls with the same `arg` build equal requests, which the duplicate tests rely on; a
        // different `arg` is enough to make a request count as new. Only x is set, leaving y and z
        // to whoever else writes them.
        return {.target = &a, .kind = TweenKind::Move, .x = 5.0f, .duration = 1.0f, .curve = EaseCurve::Linear,
                .onComplete = "DoneWith", .onCompleteArg = MessageArg::ofInt(arg)};
    }

    // Must stay declared above `a`: members are initialised in declaration order, and the
    // constructor creates `a` through this engine.
    Engine engine;
    SceneObject& a;
};

// --- timing and the first step ---

TEST_F(TweenServiceTest, FirstStepAppliesTheStartValueThenTimeRuns) {
    TweenProbe& probe = a.add<TweenProbe>();
    a.localPosition = {1, 2, 3};
    // The target repeats the object's y and z, so x alone changes and the later comparisons can
    // name whole vectors.
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .to = Vec3{5, 2, 3}, .duration = 1.0f,
                                .curve = EaseCurve::Linear, .onComplete = "Done"}));
    a.localPosition = {0, 2, 3}; // the start value is read on the first step, not at the request
    frames(1);
    EXPECT_EQ(a.localPosition, (Vec3{0, 2, 3}));
    // Thirty frames after the time-zero one make half a second: from 0 to 5, linear, that is 0 + 5
    // * 0.5 = 2.5. Had the start been read at the request, x would be 1 + 4 * 0.5 = 3.
    frames(30);
    EXPECT_TRUE(near(a.localPosition, {2.5f, 2, 3}, 1e-3f));
    EXPECT_TRUE(probe.calls.empty());
    // One t = 0 frame plus a second of frames, give or take the float sum of 1/60.
    int more = framesUntilCalled(probe);
    EXPECT_NEAR(30 + more, framesFor(1.0f), 1);
    // Compared exactly, not with `near`: the last step has to write the target itself and not a
    // rounded interpolation.
    EXPECT_EQ(a.localPosition, (Vec3{5, 2, 3}));
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenServiceTest, ElasticOvershootReachesTheObjectAndItStillLandsExactly) {
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 1.0f, .duration = 1.0f,
                                .curve = EaseCurve::OutElastic}));
    float highest = 0;
    // Sixty frames of motion, one for the time-zero step and one spare in case the sum of 1/60
    // steps falls just short of a second.
    for (int i = 0; i < framesFor(1.0f) + 2; ++i) {
        frames(1);
        highest = std::max(highest, a.localPosition.x);
    }
    EXPECT_GT(highest, 1.2f); // clamping the factor to [0, 1] would flatten the spring
    EXPECT_EQ(a.localPosition.x, 1.0f);
}

TEST_F(TweenServiceTest, DelayWaitsAndTheMoveStartsFromWhereTheObjectIsThen) {
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 4.0f, .duration = 1.0f, .delay = 0.5f,
                                .curve = EaseCurve::Linear, .onComplete = "Done"}));
    // One first frame plus 15 more puts the clock at 0.25 s, halfway through the delay, where the
    // object must still be untouched.
    frames(1 + framesFor(0.25f));
    EXPECT_EQ(a.localPosition.x, 0.0f);
    a.localPosition.x = 2.0f; // moved by someone else during the delay
    // The first 15 frames use up the rest of the delay and the next 30 are half the move. Starting
    // from 2 that gives 2 + (4 - 2) * 0.5 = 3; a start value taken at the request would give 2.
    frames(framesFor(0.25f) + framesFor(0.5f));
    EXPECT_TRUE(near(a.localPosition, {3, 0, 0}, 1e-2f));
    EXPECT_TRUE(probe.calls.empty());
    frames(framesFor(0.5f) + 1);
    EXPECT_EQ(probe.calls, Calls{"Done"});
    EXPECT_EQ(a.localPosition.x, 4.0f);
}

// --- one tween per object and kind ---

TEST_F(TweenServiceTest, NewRequestReplacesTheSameKindAndTheOldOneEndsWithoutItsCallback) {
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start(moveA(1)));
    frames(1 + framesFor(0.5f));
    // Kept because the replacement drives y alone: x has to stay exactly where the first tween
    // left it, about 2.5, instead of going on to 5 or back to 0.
    float xWhenReplaced = a.localPosition.x;
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .y = -3.0f, .duration = 0.5f,
                                .curve = EaseCurve::Linear, .onComplete = "DoneWith",
                                .onCompleteArg = MessageArg::ofInt(2)}));
    EXPECT_EQ(tweens().count(), 1u);
    // Two seconds outlast both the new half-second tween and what was left of the old one, so a
    // late "DoneWith 1" would have shown up by now.
    frames(framesFor(2.0f));
    EXPECT_EQ(probe.calls, Calls{"DoneWith 2"});
    EXPECT_EQ(a.localPosition, (Vec3{xWhenReplaced, -3, 0}));
}

// A handle reaches its own tween only: once that has ended (replaced, finished,
// its object destroyed and the slot taken by another), stopping by the handle
// leaves whatever runs now alone.
TEST_F(TweenServiceTest, AHandleOutlivesItsTweenWithoutReachingTheNextOne) {
    TweenProbe& probe = a.add<TweenProbe>();
    TweenHandle first = tweens().start(moveA(1));
    ASSERT_TRUE(first);
    // The refusal must not disturb the running tween either, so `first` is checked as alive right
    // after it.
    EXPECT_FALSE(tweens().start(moveA(1))) << "an identical request gives no handle";
    EXPECT_TRUE(tweens().alive(first));
    TweenHandle second = tweens().start(moveA(2)); // replaces the first
    EXPECT_FALSE(tweens().alive(first));
    // A stop through a stale handle. Object and kind still match the running tween, so this would
    // end `second` if the handle were resolved by those alone.
    tweens().stop(first);
    EXPECT_TRUE(tweens().alive(second));
    frames(framesFor(2.0f));
    EXPECT_EQ(probe.calls, Calls{"DoneWith 2"});
    EXPECT_FALSE(tweens().alive(second)) << "finished";

    TweenHandle running = tweens().start(moveA(3));
    tweens().stop(running);
    EXPECT_FALSE(tweens().alive(running));
    frames(framesFor(2.0f));
    // The list still holds the single earlier entry, so the third tween added nothing in two
    // seconds, twice its own length.
    EXPECT_EQ(probe.calls, Calls{"DoneWith 2"}) << "stopped by its handle, without its callback";

    SceneObject& gone = engine.createObject("Gone");
    TweenHandle onGone = tweens().start({.target = &gone, .kind = TweenKind::Scale, .x = 2.0f});
    engine.destroy(gone);
    // The destruction happens at the end of this frame, which frees the slot before the next
    // object is created.
    frames(1);
    SceneObject& reused = engine.createObject("Reused"); // may take the freed slot
    // Same kind and same values as the tween on the destroyed object, so the owner is what sets
    // the two apart.
    TweenHandle onReused = tweens().start({.target = &reused, .kind = TweenKind::Scale, .x = 2.0f});
    EXPECT_FALSE(tweens().alive(onGone));
    tweens().stop(onGone);
    EXPECT_TRUE(tweens().alive(onReused));
}

TEST_F(TweenServiceTest, IdenticalRequestIsDroppedAndTheRunningOneCarriesOn) {
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start(moveA()));
    frames(1 + framesFor(0.5f));
    // Asked again every frame, as a stage's update would: nothing restarts.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(tweens().start(moveA()));
        frames(1);
    }
    // Five more frames at 5 units per second add 5 * 5 / 60, about 0.417, to the 2.5 reached at
    // half time. A restart on any of the repeats would have held x back.
    EXPECT_TRUE(near(a.localPosition, {2.5f + 5 * 5 * kDt, 0, 0}, 1e-3f));
    int more = framesUntilCalled(probe);
    // 30 frames before the repeats, 5 during them and the rest must add up to one second. A tween
    // restarted by the last repeat would need about a full second more from there.
    EXPECT_NEAR(framesFor(0.5f) + 5 + more, framesFor(1.0f), 1);
    EXPECT_EQ(probe.calls, Calls{"DoneWith 1"});
}

struct OneChange {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; the
    // second object is passed in for the row that redirects the callback.
    void (*change)(TweenRequest&, SceneObject& other);
};

// Each row alters one field of the `moveA` request, and some alter how it is written more than
// where it leads: y = 0 is where y already stands, {5, 0, 0} is the same end point given as a
// vector, and speed 5 over the original five units is also one second. They still count as
// different, since requests are compared as given and not by their effect.
const OneChange kOneChange[] = {
    {"x", [](TweenRequest& r, SceneObject&) { r.x = 6.0f; }},
    {"extraAxis", [](TweenRequest& r, SceneObject&) { r.y = 0.0f; }},
    {"wholeVector", [](TweenRequest& r, SceneObject&) { r.to = Vec3{5, 0, 0}; }},
    {"duration", [](TweenRequest& r, SceneObject&) { r.duration = 2.0f; }},
    {"speed", [](TweenRequest& r, SceneObject&) { r.speed = 5.0f; }},
    {"delay", [](TweenRequest& r, SceneObject&) { r.delay = 0.1f; }},
    {"curve", [](TweenRequest& r, SceneObject&) { r.curve = EaseCurve::OutElastic; }},
    {"loop", [](TweenRequest& r, SceneObject&) { r.loop = LoopMode::PingPong; }},
    {"space", [](TweenRequest& r, SceneObject&) { r.space = Space::Local; }},
    {"callback", [](TweenRequest& r, SceneObject&) { r.onComplete = "Done"; }},
    {"callbackTarget", [](TweenRequest& r, SceneObject& other) { r.onCompleteTarget = &other; }},
    {"callbackArgument", [](TweenRequest& r, SceneObject&) { r.onCompleteArg = MessageArg::ofInt(2); }},
    {"noCallbackArgument", [](TweenRequest& r, SceneObject&) { r.onCompleteArg = {}; }},
};

class RequestDiffering : public TweenServiceTest, public ::testing::WithParamInterface<OneChange> {};

TEST_P(RequestDiffering, InOneValueReplacesTheRunningTween) {
    SceneObject& other = engine.createObject("B");
    ASSERT_TRUE(tweens().start(moveA()));
    frames(10);
    TweenRequest changed = moveA();
    GetParam().change(changed, other);
    EXPECT_TRUE(tweens().start(changed));
    // Asking for the changed version again has to be refused, which shows that it was stored with
    // the change and is what later requests are compared with.
    EXPECT_FALSE(tweens().start(changed)); // and that one is now the running one
    EXPECT_EQ(tweens().count(), 1u);
}

INSTANTIATE_TEST_SUITE_P(TweenService, RequestDiffering, ::testing::ValuesIn(kOneChange),
                         ::testing::PrintToStringParamName());

TEST_F(TweenServiceTest, PausedTweenDoesNotBlockAnIdenticalRequest) {
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start(moveA()));
    frames(1 + framesFor(0.5f));
    tweens().pause(a);
    frames(10);
    // Taken after ten paused frames, this is both where the paused tween stopped and where the new
    // one has to start.
    float x = a.localPosition.x;
    ASSERT_TRUE(tweens().start(moveA())); // a fresh move from here, not the paused one
    EXPECT_TRUE(tweens().running(a, TweenKind::Move));
    EXPECT_FALSE(tweens().paused(a, TweenKind::Move));
    frames(1);
    // The new tween's first frame writes its start value, so x does not move yet. If the paused
    // tween had simply resumed, x would have gone on by 5/60.
    EXPECT_EQ(a.localPosition.x, x);
    int more = framesUntilCalled(probe);
    EXPECT_NEAR(more, framesFor(1.0f), 1); // a whole second again
    // A single entry, although two equal requests were accepted: the paused tween was replaced and
    // ended without calling back.
    EXPECT_EQ(probe.calls, Calls{"DoneWith 1"});
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenServiceTest, KindsRunSideBySideEachWithItsOwnCallback) {
    TweenProbe& probe = a.add<TweenProbe>();
    // All three kinds share one target vector and differ in duration and callback argument, so
    // each logged number identifies the tween that sent it.
    auto request = [&](TweenKind kind, float duration, int arg) {
        return TweenRequest{.target = &a, .kind = kind, .to = Vec3{2, 3, 4}, .duration = duration,
                            .onComplete = "DoneWith", .onCompleteArg = MessageArg::ofInt(arg)};
    };
    ASSERT_TRUE(tweens().start(request(TweenKind::Move, 0.5f, 1)));
    ASSERT_TRUE(tweens().start(request(TweenKind::Scale, 1.0f, 2)));
    ASSERT_TRUE(tweens().start(request(TweenKind::Rotate, 0.25f, 3)));
    EXPECT_EQ(tweens().count(), 3u);
    frames(framesFor(1.5f));
    // Completion order follows the durations 0.25, 0.5 and 1.0 s, not the order of the requests,
    // which was Move, Scale, Rotate.
    EXPECT_EQ(probe.calls, (Calls{"DoneWith 3", "DoneWith 1", "DoneWith 2"}));
    EXPECT_EQ(a.localPosition, (Vec3{2, 3, 4}));
    EXPECT_EQ(a.localScale, (Vec3{2, 3, 4}));
    EXPECT_EQ(a.localRotation, (Vec3{2, 3, 4}));
}

// --- speed-based durations ---

struct SpeedCase {
    const char* name;
    TweenKind kind;
    Vec3 start;
    // A row fills either `to` or `z`. The test reads `z` without a check when `to` is empty, so a
    // row with neither would dereference an empty optional.
    std::optional<Vec3> to;
    std::optional<float> z;
    float speed;
    // The expected length, worked out by hand as distance over speed, so the test does not repeat
    // the service's own formula.
    float seconds;
};

// The diagonal is sqrt(9 + 16) = 5 units at 5 per second, so 1 s. With z alone going from 1 to 3
// the distance is 2, at speed 4 half a second, whatever x and y hold. Turning from 90 to -270 is
// 360 degrees, at 180 per second 2 s; folded into one turn it would be no distance at all.
const SpeedCase kSpeedCases[] = {
    {"moveAlongADiagonal", TweenKind::Move, {0, 0, 0}, Vec3{3, 4, 0}, {}, 5.0f, 1.0f},
    {"moveOneAxisCountsOnlyThatAxis", TweenKind::Move, {7, 9, 1}, {}, 3.0f, 4.0f, 0.5f},
    {"scale", TweenKind::Scale, {1, 1, 1}, Vec3{3, 1, 1}, {}, 1.0f, 2.0f},
    // Rotations are raw angle differences, never folded into one turn.
    {"rotateThreeTurnsBackwards", TweenKind::Rotate, {0, 0, 0}, Vec3{0, 0, -1080}, {}, 360.0f, 3.0f},
    {"rotatePastAFullTurn", TweenKind::Rotate, {0, 0, 90}, {}, -270.0f, 180.0f, 2.0f},
};

class SpeedDuration : public TweenServiceTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedDuration, IsTheDistanceOverTheSpeed) {
    const SpeedCase& c = GetParam();
    TweenProbe& probe = a.add<TweenProbe>();
    channel(a, c.kind) = c.start;
    // The duration of 100 s is a decoy: given together with a speed it has to be ignored, and if
    // it were used the halfway check below would find the object barely moved.
    ASSERT_TRUE(tweens().start({.target = &a, .kind = c.kind, .to = c.to, .z = c.z, .duration = 100.0f,
                                .speed = c.speed, .curve = EaseCurve::Linear, .onComplete = "Done"}));
    Vec3 target = c.to ? *c.to : Vec3{c.start.x, c.start.y, *c.z};
    frames(1 + framesFor(c.seconds / 2));
    // Checked at half time as well as at the end, because a tween that jumped to its target or ran
    // at the wrong rate could still finish in the right place.
    EXPECT_TRUE(near(channel(a, c.kind), c.start + (target - c.start) * 0.5f, 1e-2f));
    int more = framesUntilCalled(probe);
    EXPECT_NEAR(framesFor(c.seconds / 2) + more, framesFor(c.seconds), 1);
    EXPECT_EQ(channel(a, c.kind), target);
}

INSTANTIATE_TEST_SUITE_P(TweenService, SpeedDuration, ::testing::ValuesIn(kSpeedCases),
                         ::testing::PrintToStringParamName());

struct BadSpeed {
    const char* name;
    float speed;
};

// NaN needs its own row because each ordered comparison with it is false: a test written as `speed
// <= 0` would let it through, while `!(speed > 0)` catches it.
const BadSpeed kBadSpeeds[] = {
    {"zero", 0.0f},
    {"negative", -2.0f},
    {"notANumber", std::numeric_limits<float>::quiet_NaN()},
};

class SpeedRefused : public TweenServiceTest, public ::testing::WithParamInterface<BadSpeed> {};

TEST_P(SpeedRefused, WithAnErrorLineAndTheRunningTweenUntouched) {
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start(moveA()));
    frames(1);
    LogCapture log;
    // A valid request of this kind would replace the running move, so the refusal has to come
    // before anything is replaced. The different target, x = 0, and callback, "Done", would show
    // up below if it had taken over.
    EXPECT_FALSE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 0.0f, .speed = GetParam().speed,
                                 .onComplete = "Done"}));
    EXPECT_EQ(log.count("tween on A refused: a speed must be above zero"), 1);
    EXPECT_TRUE(tweens().running(a, TweenKind::Move));
    // One frame has already run, so these 61 cover the full second with a frame to spare.
    frames(framesFor(1.0f) + 1);
    EXPECT_EQ(probe.calls, Calls{"DoneWith 1"});
    EXPECT_EQ(a.localPosition.x, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(TweenService, SpeedRefused, ::testing::ValuesIn(kBadSpeeds),
                         ::testing::PrintToStringParamName());

// --- zero-length tweens ---

struct ZeroLength {
    const char* name;
    std::optional<float> speed;
    float duration;
    // A looping tween of no length has no pass to repeat, so the looping rows expect the same
    // single completion as the plain ones.
    LoopMode loop;
};

const ZeroLength kZeroLength[] = {
    {"zeroDuration", {}, 0.0f, LoopMode::None},
    {"zeroDistanceAtASpeed", 2.0f, 1.0f, LoopMode::None},
    {"zeroDurationLooping", {}, 0.0f, LoopMode::Loop},
    {"zeroDurationPingPong", {}, 0.0f, LoopMode::PingPong},
    {"zeroDistanceAtASpeedLooping", 2.0f, 1.0f, LoopMode::Loop},
};

class ZeroLengthTween : public TweenServiceTest, public ::testing::WithParamInterface<ZeroLength> {};

TEST_P(ZeroLengthTween, CompletesOnceOnTheNextStepAndDeliversItsCallbackThen) {
    const ZeroLength& c = GetParam();
    TweenProbe& probe = a.add<TweenProbe>();
    a.localPosition = {1, 1, 1};
    // The rows with a speed aim at the place where the object already is, which makes the
    // distance, and so the time, zero despite their duration of 1. The other rows move to a new
    // place, so the final position check shows that the value was written.
    Vec3 to = c.speed ? Vec3{1, 1, 1} : Vec3{2, 2, 2};
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .to = to, .duration = c.duration,
                                .speed = c.speed, .loop = c.loop, .onComplete = "Done"}));
    // Nothing may be delivered from inside `start`; the caller gets its handle back before any
    // callback runs.
    EXPECT_TRUE(probe.calls.empty());
    frames(1);
    EXPECT_EQ(probe.calls, Calls{"Done"});
    EXPECT_EQ(a.localPosition, to);
    EXPECT_FALSE(tweens().running(a, TweenKind::Move));
    // Ten further frames would expose a looping row that completes again on each step.
    frames(10);
    EXPECT_EQ(probe.calls, Calls{"Done"});
    EXPECT_EQ(tweens().count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TweenService, ZeroLengthTween, ::testing::ValuesIn(kZeroLength),
                         ::testing::PrintToStringParamName());

// --- loops ---

struct LoopSample {
    const char* name;
    LoopMode loop;
    float seconds;
    float x;
};

// The move goes from 0 to 1 in one second, so x equals the fraction of the current pass. At 2.75 s
// a loop is 0.75 into its third pass. Ping-pong at 1.25 s is a quarter of the way back, 1 - 0.25 =
// 0.75, and at 3.75 s it is 1 - 0.75 = 0.25. Whole seconds are avoided, since the float sum of the
// steps could fall on either side of a turn.
const LoopSample kLoopSamples[] = {
    {"loopFirstPass", LoopMode::Loop, 0.5f, 0.5f},
    {"loopRestartsFromTheStart", LoopMode::Loop, 1.25f, 0.25f},
    {"loopThirdPass", LoopMode::Loop, 2.75f, 0.75f},
    {"pingPongFirstPass", LoopMode::PingPong, 0.5f, 0.5f},
    {"pingPongOnItsWayBack", LoopMode::PingPong, 1.25f, 0.75f},
    {"pingPongForwardAgain", LoopMode::PingPong, 2.25f, 0.25f},
    {"pingPongBackAgain", LoopMode::PingPong, 3.75f, 0.25f},
};

class Looping : public TweenServiceTest, public ::testing::WithParamInterface<LoopSample> {};

TEST_P(Looping, IsWhereItsModeSaysAndNeverCompletes) {
    const LoopSample& c = GetParam();
    TweenProbe& probe = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 1.0f, .duration = 1.0f,
                                .curve = EaseCurve::Linear, .loop = c.loop, .onComplete = "Done"}));
    frames(1 + framesFor(c.seconds));
    // The tolerance is far below one frame's travel of 1/60, so a pass that gains or loses a frame
    // at its turning point fails.
    EXPECT_NEAR(a.localPosition.x, c.x, 1e-3f);
    EXPECT_TRUE(tweens().running(a, TweenKind::Move));
    EXPECT_TRUE(probe.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(TweenService, Looping, ::testing::ValuesIn(kLoopSamples),
                         ::testing::PrintToStringParamName());

// --- spaces and axes ---

struct SpaceCase {
    const char* name;
    TweenKind kind;
    Space space;
    Vec3 to;
    // For the move rows, local (3, 0, 0) is doubled by the parent's scale to (6, 0, 0), turned to
    // (0, 6, 0) and shifted to world (10, 6, 0). For the rotations, 90 + 30 = 120, and for scale 3
    // * 2 = 6.
    Vec3 local;
    Vec3 world;
};

// The parent sits at (10, 0, 0), turned 90 degrees about z and scaled by 2.
const SpaceCase kSpaceCases[] = {
    {"moveWorld", TweenKind::Move, Space::World, {10, 6, 0}, {3, 0, 0}, {10, 6, 0}},
    {"moveLocal", TweenKind::Move, Space::Local, {3, 0, 0}, {3, 0, 0}, {10, 6, 0}},
    {"rotateWorld", TweenKind::Rotate, Space::World, {0, 0, 120}, {0, 0, 30}, {0, 0, 120}},
    {"rotateLocal", TweenKind::Rotate, Space::Local, {0, 0, 30}, {0, 0, 30}, {0, 0, 120}},
    {"scaleIsAlwaysLocal", TweenKind::Scale, Space::World, {3, 3, 3}, {3, 3, 3}, {6, 6, 6}},
};

class UnderAParent : public TweenServiceTest, public ::testing::WithParamInterface<SpaceCase> {};

TEST_P(UnderAParent, EndsAtTheTargetInTheAskedSpace) {
    const SpaceCase& c = GetParam();
    SceneObject& parent = engine.createObject("P");
    parent.localPosition = {10, 0, 0};
    parent.localRotation = {0, 0, 90};
    parent.localScale = {2, 2, 2};
    SceneObject& child = engine.createObject("C", &parent);
    // Starts away from both targets, so a tween that wrote nothing could not pass the move rows.
    child.localPosition = {1, 0, 0};
    ASSERT_TRUE(tweens().start({.target = &child, .kind = c.kind, .to = c.to, .duration = 0.5f, .space = c.space}));
    frames(framesFor(0.5f) + 2);
    EXPECT_FALSE(tweens().running(child, c.kind));
    // Both views are checked: the local one shows what the tween wrote, the world one that it
    // combines with the parent as the row expects.
    EXPECT_TRUE(near(channel(child, c.kind), c.local));
    Vec3 world = c.kind == TweenKind::Move ? child.position()
                 : c.kind == TweenKind::Rotate ? child.rotation()
                                               : child.lossyScale();
    EXPECT_TRUE(near(world, c.world));
}

INSTANTIATE_TEST_SUITE_P(TweenService, UnderAParent, ::testing::ValuesIn(kSpaceCases),
                         ::testing::PrintToStringParamName());

TEST_F(TweenServiceTest, WorldMoveFollowsItsWorldPathWhileTheParentMoves) {
    SceneObject& parent = engine.createObject("P");
    SceneObject& child = engine.createObject("C", &parent);
    ASSERT_TRUE(tweens().start({.target = &child, .kind = TweenKind::Move, .to = Vec3{4, 2, 0}, .duration = 1.0f,
                                .curve = EaseCurve::Linear}));
    frames(1);
    for (int i = 0; i < framesFor(0.5f); ++i) {
        parent.localPosition.x -= 0.1f; // drags the child along until the tween writes again
        frames(1);
    }
    // The parent has moved by 30 * -0.1 = -3, yet the child is halfway along its world path at (2,
    // 1, 0). A tween that interpolated local values would have left it at x = 2 - 3 = -1.
    EXPECT_TRUE(near(child.position(), {2, 1, 0}, 1e-3f));
    frames(framesFor(0.5f) + 1);
    EXPECT_TRUE(near(child.position(), {4, 2, 0}));
}

struct AxisCase {
    const char* name;
    TweenKind kind;
    int axis;
};

const AxisCase kAxisCases[] = {
    {"moveX", TweenKind::Move, 0},
    {"moveY", TweenKind::Move, 1},
    {"scaleZ", TweenKind::Scale, 2},
    {"rotateZ", TweenKind::Rotate, 2},
    {"rotateX", TweenKind::Rotate, 0},
};

class SingleAxis : public TweenServiceTest, public ::testing::WithParamInterface<AxisCase> {};

// Another behaviour may drive the other axes meanwhile (a drag, a second effect):
// the tween must leave them as it finds them on every frame.
TEST_P(SingleAxis, WritesOnlyTheAskedAxis) {
    const AxisCase& c = GetParam();
    // No axis is set here; the next line picks one of the three optional fields through a
    // conditional that yields a reference, so the request names a single axis.
    TweenRequest r{.target = &a, .kind = c.kind, .duration = 0.5f};
    (c.axis == 0 ? r.x : c.axis == 1 ? r.y : r.z) = 9.0f;
    ASSERT_TRUE(tweens().start(r));
    for (int i = 0; i < framesFor(0.5f) + 2; ++i) {
        // The values change on each frame, from -1, -2, -3 to -2, -3, -4 and so on. With constant
        // ones, a tween that remembered the other axes from its first step and wrote them back
        // would go unnoticed.
        Vec3 sentinel{-1.0f - static_cast<float>(i), -2.0f - static_cast<float>(i), -3.0f - static_cast<float>(i)};
        Vec3& v0 = channel(a, c.kind);
        if (c.axis != 0) v0.x = sentinel.x;
        if (c.axis != 1) v0.y = sentinel.y;
        if (c.axis != 2) v0.z = sentinel.z;
        frames(1);
        Vec3 v = channel(a, c.kind);
        for (int k = 0; k < 3; ++k) {
            if (k == c.axis) continue;
            float got = k == 0 ? v.x : k == 1 ? v.y : v.z;
            float want = k == 0 ? sentinel.x : k == 1 ? sentinel.y : sentinel.z;
            // Exact comparison, since an axis that is left alone has no rounding. The fatal
            // assertion stops at the first wrong frame so that one mistake does not report itself
            // on every later one.
            ASSERT_EQ(got, want) << "axis " << k << " on frame " << i;
        }
    }
    Vec3 v = channel(a, c.kind);
    EXPECT_EQ(c.axis == 0 ? v.x : c.axis == 1 ? v.y : v.z, 9.0f);
}

INSTANTIATE_TEST_SUITE_P(TweenService, SingleAxis, ::testing::ValuesIn(kAxisCases),
                         ::testing::PrintToStringParamName());

// --- completion callbacks ---

struct CallbackCase {
    const char* name;
    const char* method;
    MessageArg arg;
    Calls expected;
};

const CallbackCase kCallbackCases[] = {
    {"withoutArgument", "Done", {}, {"Done"}},
    {"withIntArgument", "DoneWith", MessageArg::ofInt(7), {"DoneWith 7"}},
};

// Both tests below run for each row, so a message with and without an argument is tried against a
// named receiver and against the default one.
class Callback : public TweenServiceTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(Callback, ReachesEveryBehaviourOfTheNamedObjectOnly) {
    const CallbackCase& c = GetParam();
    TweenProbe& own = a.add<TweenProbe>();
    SceneObject& stage = engine.createObject("Stage");
    TweenProbe& first = stage.add<TweenProbe>();
    // A second probe on the same object shows that the message goes to each matching behaviour and
    // does not stop at the first.
    TweenProbe& second = stage.add<TweenProbe>();
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Scale, .to = Vec3{2, 2, 2}, .duration = 0.25f,
                                .onComplete = c.method, .onCompleteTarget = &stage, .onCompleteArg = c.arg}));
    frames(framesFor(0.5f));
    EXPECT_EQ(first.calls, c.expected);
    EXPECT_EQ(second.calls, c.expected);
    // Naming a receiver replaces the default one; the tweened object must not hear the message as
    // well.
    EXPECT_TRUE(own.calls.empty());
}

TEST_P(Callback, DefaultsToTheTweensOwnObject) {
    const CallbackCase& c = GetParam();
    TweenProbe& own = a.add<TweenProbe>();
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Scale, .to = Vec3{2, 2, 2}, .duration = 0.25f,
                                .onComplete = c.method, .onCompleteArg = c.arg}));
    frames(framesFor(0.5f));
    EXPECT_EQ(own.calls, c.expected);
}

INSTANTIATE_TEST_SUITE_P(TweenService, Callback, ::testing::ValuesIn(kCallbackCases),
                         ::testing::PrintToStringParamName());

TEST_F(TweenServiceTest, RequestFromInsideTheCallbackOfTheSameKindStartsNormally) {
    TweenProbe& probe = a.add<TweenProbe>();
    bool restarted = false;
    // Chains once: the same request again, which would be dropped if the finished
    // tween were still counted as running.
    probe.then = [&] {
        // Without the size check each completion would start another tween and the chain would not
        // end. The second completion finds two entries and leaves it there.
        if (probe.calls.size() == 1) restarted = static_cast<bool>(tweens().start(moveA()));
    };
    ASSERT_TRUE(tweens().start(moveA()));
    framesUntilCalled(probe);
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(tweens().running(a, TweenKind::Move));
    // The chained tween has not had its first step yet, so it will start from this 0. Left at 5 it
    // would move from 5 to 5 and the halfway check could tell nothing.
    a.localPosition.x = 0.0f;
    frames(1 + framesFor(0.5f));
    EXPECT_TRUE(near(a.localPosition, {2.5f, 0, 0}, 1e-3f));
    frames(framesFor(0.5f) + 1);
    EXPECT_EQ(probe.calls, (Calls{"DoneWith 1", "DoneWith 1"}));
}

// --- stop, pause, resume ---

TEST_F(TweenServiceTest, StopEndsEveryKindOfThatObjectOnlyWithoutCallbacks) {
    TweenProbe& probe = a.add<TweenProbe>();
    SceneObject& b = engine.createObject("B");
    TweenProbe& probeB = b.add<TweenProbe>();
    ASSERT_TRUE(tweens().start(moveA()));
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Rotate, .z = 90.0f, .onComplete = "Done"}));
    ASSERT_TRUE(tweens().start({.target = &b, .kind = TweenKind::Move, .x = 5.0f, .onComplete = "Done"}));
    frames(10);
    // Both values are taken after ten frames, in mid-flight, so the comparison below shows that
    // stopping neither completes the motion nor puts it back.
    Vec3 position = a.localPosition, rotation = a.localRotation;
    tweens().stop(a);
    EXPECT_FALSE(tweens().running(a, TweenKind::Move));
    EXPECT_FALSE(tweens().running(a, TweenKind::Rotate));
    frames(framesFor(1.5f));
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_EQ(a.localPosition, position);
    EXPECT_EQ(a.localRotation, rotation);
    // The tween on `b` runs to its end in the same frames, which shows that time did pass and that
    // the stop was limited to `a`.
    EXPECT_EQ(probeB.calls, Calls{"Done"});
}

TEST_F(TweenServiceTest, PauseFreezesThatObjectAndResumeCarriesOnFromThere) {
    TweenProbe& probe = a.add<TweenProbe>();
    SceneObject& b = engine.createObject("B");
    ASSERT_TRUE(tweens().start(moveA()));
    ASSERT_TRUE(tweens().start({.target = &b, .kind = TweenKind::Move, .x = 5.0f, .duration = 1.0f,
                                .curve = EaseCurve::Linear}));
    frames(1 + framesFor(0.25f));
    tweens().pause(a);
    EXPECT_TRUE(tweens().paused(a, TweenKind::Move));
    EXPECT_FALSE(tweens().running(a, TweenKind::Move));
    float x = a.localPosition.x;
    frames(framesFor(0.5f));
    EXPECT_EQ(a.localPosition.x, x);
    // Three quarters of a second have passed for `b`: 0.25 before the pause and 0.5 during it, so
    // 5 * 0.75 = 3.75.
    EXPECT_TRUE(near(b.localPosition, {3.75f, 0, 0}, 1e-3f));
    tweens().resume(a);
    EXPECT_TRUE(tweens().running(a, TweenKind::Move));
    int more = framesUntilCalled(probe);
    EXPECT_NEAR(framesFor(0.25f) + more, framesFor(1.0f), 1); // the paused half second does not count
    EXPECT_EQ(probe.calls, Calls{"DoneWith 1"});
}

// --- objects that go away ---

TEST_F(TweenServiceTest, TweensOfADestroyedObjectEndSilentlyEvenWhenPaused) {
    SceneObject& stage = engine.createObject("Stage");
    TweenProbe& probe = stage.add<TweenProbe>();
    SceneObject& b = engine.createObject("B");
    SceneObject& child = engine.createObject("Child", &b);
    // The callbacks go to `stage`, which survives, so a wrongly delivered message would still be
    // recorded. Sent to the tweened objects they would vanish along with the probe.
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 1.0f, .duration = 0.5f,
                                .onComplete = "Done", .onCompleteTarget = &stage}));
    ASSERT_TRUE(tweens().start({.target = &b, .kind = TweenKind::Scale, .x = 2.0f, .duration = 0.5f,
                                .onComplete = "Done", .onCompleteTarget = &stage}));
    ASSERT_TRUE(tweens().start({.target = &child, .kind = TweenKind::Rotate, .z = 5.0f, .duration = 0.5f,
                                .onComplete = "Done", .onCompleteTarget = &stage}));
    frames(5);
    // A paused tween does not advance, so it cannot be left to end by itself; the service has to
    // drop it because its object is gone.
    tweens().pause(b);
    engine.destroy(a);
    engine.destroy(b); // and its child with it
    // The objects go at the end of the first frame and their tweens are dropped in the second.
    frames(2);
    EXPECT_EQ(tweens().count(), 0u);
    frames(framesFor(1.0f));
    EXPECT_TRUE(probe.calls.empty());
}

TEST_F(TweenServiceTest, CallbackToAnObjectThatIsGoneIsNotDelivered) {
    SceneObject& stage = engine.createObject("Stage");
    LogCapture log;
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 1.0f, .duration = 0.25f,
                                .onComplete = "Done", .onCompleteTarget = &stage}));
    frames(2);
    engine.destroy(stage);
    frames(framesFor(0.5f));
    // The loss of the receiver costs only the message: the tween itself runs on and lands on its
    // target, without an error line.
    EXPECT_EQ(a.localPosition.x, 1.0f);
    EXPECT_EQ(log.errors(), 0);
}

// Two tweens land in the same step; the first one's callback dooms an object of
// the second, whose callback must then stay undelivered like a destroyed one's.
struct DoomedInBatch {
    const char* name;
    const char* doomed; // "B", its parent "P", or the second callback's receiver "R"
};
class CallbackInBatch : public TweenServiceTest, public ::testing::WithParamInterface<DoomedInBatch> {};

TEST_P(CallbackInBatch, OfAnObjectDoomedByAnEarlierCallbackIsNotDelivered) {
    SceneObject& parent = engine.createObject("P");
    SceneObject& b = engine.createObject("B", &parent);
    SceneObject& receiver = engine.createObject("R");
    TweenProbe& first = a.add<TweenProbe>();
    TweenProbe& second = receiver.add<TweenProbe>();
    bool secondCalled = false; // outlives the probe, which may be destroyed
    // Looked up by name when the callback runs, which lets one test body cover all three victims.
    // The result is dereferenced directly, so each row must name an object created above.
    first.then = [&] { engine.destroy(*engine.find(GetParam().doomed)); };
    second.then = [&] { secondCalled = true; };
    LogCapture log;
    // Equal durations requested in the same frame bring both tweens to their end in the same step.
    // The tween on `a` is requested first, and the test depends on its callback running before the
    // other one.
    ASSERT_TRUE(tweens().start({.target = &a, .kind = TweenKind::Move, .x = 1.0f, .duration = 0.25f, .onComplete = "Done"}));
    ASSERT_TRUE(tweens().start({.target = &b, .kind = TweenKind::Move, .x = 1.0f, .duration = 0.25f,
                                .onComplete = "Done", .onCompleteTarget = &receiver}));
    frames(framesFor(0.5f));
    // Confirms that the first callback ran and so doomed its object; without this the silence of
    // the second would prove nothing.
    EXPECT_EQ(first.calls, Calls{"Done"});
    EXPECT_FALSE(secondCalled);
    EXPECT_EQ(log.errors(), 0);
}
INSTANTIATE_TEST_SUITE_P(TweenService, CallbackInBatch,
                         ::testing::Values(DoomedInBatch{"TweenedObject", "B"}, DoomedInBatch{"ItsParent", "P"},
                                           DoomedInBatch{"TheReceiver", "R"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The service finds an object's tweens by its table slot, which a new object may
// take over before the old tweens have ended: none of them is the newcomer's.
TEST_F(TweenServiceTest, AnObjectInTheSlotOfADestroyedOneHasNoneOfItsTweens) {
    SceneObject& old = engine.createObject("Old");
    ASSERT_TRUE(tweens().start({.target = &old, .kind = TweenKind::Move, .x = 5.0f, .duration = 1.0f}));
    // Copied while the object still exists, because the reference `old` may not be used once the
    // object is destroyed.
    const uint32_t slot = old.ref().index();
    engine.destroy(old);
    engine.step(0); // destroyed at the end of this frame; its tween ends at the next step
    SceneObject& fresh = engine.createObject("Fresh");
    // A precondition of the test: if the new object landed in another slot, the checks below would
    // pass without touching the case they are for.
    ASSERT_EQ(fresh.ref().index(), slot);
    EXPECT_FALSE(tweens().running(fresh, TweenKind::Move));
    EXPECT_TRUE(tweens().start({.target = &fresh, .kind = TweenKind::Move, .x = 5.0f, .duration = 1.0f,
                                .curve = EaseCurve::Linear}));
    frames(framesFor(0.5f));
    // The 30 frames include the time-zero one, so 29/60 of the way is covered: 5 * 29 / 60 is
    // about 2.42, and the tolerance of 0.1 allows for that missing frame.
    EXPECT_NEAR(fresh.localPosition.x, 2.5f, 0.1f); // its own tween only, from where it stood
    EXPECT_EQ(tweens().count(), 1u);
}

TEST_F(TweenServiceTest, TweensOfAnUnloadedSceneEndSilently) {
    SceneObject& keeper = engine.createObject("Keeper");
    // The receiver has to outlive the scene change, otherwise an empty call list could simply mean
    // that there was nobody left to record.
    engine.keepAcrossLoads(keeper);
    TweenProbe& probe = keeper.add<TweenProbe>();
    engine.setSceneBuilder([](Engine& e, int index) {
        // Only index 1 builds anything, so the later load of scene 2 removes "Root" and "Part"
        // without creating others that might take their names or slots.
        if (index != 1) return;
        SceneObject& root = e.createLoading("Root");
        e.createLoading("Part", &root);
    });
    engine.loadSceneNow(1);
    for (const char* name : {"Root", "Part"})
        ASSERT_TRUE(tweens().start({.target = engine.find(name), .kind = TweenKind::Move, .x = 3.0f,
                                    .duration = 0.5f, .onComplete = "Done", .onCompleteTarget = &keeper}));
    frames(5);
    engine.loadScene(2); // at the end of the next frame
    // The load happens at the end of the first frame and the second step drops the tweens, well
    // before their half second is over.
    frames(2);
    EXPECT_EQ(tweens().count(), 0u);
    frames(framesFor(1.0f));
    EXPECT_TRUE(probe.calls.empty());
}

// While an object is being destroyed its children are already gone when the
// parent's behaviours hear onDisable; what they ask of those children is void.
TEST_F(TweenServiceTest, StoppingPausingOrStartingOnADestroyedObjectDoesNothing) {
    SceneObject& parent = engine.createObject("P");
    SceneObject& child = engine.createObject("C", &parent);
    SceneObject& b = engine.createObject("B");
    TweenProbe& probe = parent.add<TweenProbe>();
    // Starts as true so that the final check fails if the hook does not run at all, as well as if
    // the request is accepted.
    bool startedOnDestroyed = true;
    probe.whenDisabled = [&] {
        // A failed fatal assertion returns from this lambda alone and not from the test.
        // `startedOnDestroyed` then stays true, so the check after the step fails too.
        ASSERT_TRUE(child.destroyed());
        tweens().pause(child);
        tweens().stop(child);
        tweens().resume(child);
        startedOnDestroyed = static_cast<bool>(tweens().start({.target = &child, .kind = TweenKind::Scale, .x = 3.0f}));
    };
    ASSERT_TRUE(tweens().start({.target = &child, .kind = TweenKind::Move, .x = 1.0f}));
    // A bystander with nothing to do with the destroyed pair: it must keep running and land
    // exactly, which shows that the void calls did not disturb other entries.
    ASSERT_TRUE(tweens().start({.target = &b, .kind = TweenKind::Move, .x = 1.0f, .duration = 0.5f,
                                .curve = EaseCurve::Linear}));
    frames(2);
    engine.destroy(parent);
    frames(1);
    EXPECT_FALSE(startedOnDestroyed);
    frames(1);
    // The one tween left is the one on `b`: the child's move has been dropped and the scale asked
    // for in the hook was not added.
    EXPECT_EQ(tweens().count(), 1u);
    EXPECT_TRUE(tweens().running(b, TweenKind::Move));
    frames(framesFor(0.5f));
    EXPECT_EQ(b.localPosition.x, 1.0f);
    EXPECT_EQ(tweens().count(), 0u);
}

} // namespace
} // namespace mg
