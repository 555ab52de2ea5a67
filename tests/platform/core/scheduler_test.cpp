/*
 * Runs calls delayed by name and coroutine routines through whole engine frames and checks on
 * which frame they act. A probe behaviour notes engine().time() whenever its message rings or its
 * routine gets past a wait, and the tests compare those times with the delays asked for. Frames
 * last 1/60 s, so a wait may end up to one frame late. The scheduler's pending() count shows
 * whether any work is left over.
 */
#include "platform/core/scheduler.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace mg {
namespace {

class Timed : public Behaviour {
    MG_CLASS(Timed)
public:
    std::vector<double> rang;
    std::vector<double> steps;
    bool again = false;
    void Ring() { rang.push_back(engine().time()); }
    // Waits, steps, and (like the blink effects) starts a fresh run of itself.
    Routine twoSteps() {
        co_await waitSeconds(0.5);
        steps.push_back(engine().time());
        co_await waitSeconds(0.25);
        steps.push_back(engine().time());
        if (again) startRoutine(twoSteps());
    }
};
MG_BEHAVIOUR(Timed) { info.message<&Timed::Ring>("Ring"); }

class SchedulerTest : public EngineFixture {
protected:
    Timed& timed() { return engine.createObject("T").add<Timed>(); }
};

TEST_F(SchedulerTest, DelayedCallRunsByNameOnTheFirstFrameAtOrAfterItsTime) {
    Timed& t = timed();
    frames(1);
    // Asked for at 1/60 s, the call falls due at 61/60 s. The 59 frames that follow end at 60/60
    // s, just short of it, and the next one rings.
    t.invoke("Ring", 1.0f);
    frames(59);
    EXPECT_TRUE(t.rang.empty());
    frames(1);
    ASSERT_EQ(t.rang.size(), 1u);
    EXPECT_NEAR(t.rang[0], 61.0 / 60.0, 1e-6); // float frame steps
    frames(120);
    EXPECT_EQ(t.rang.size(), 1u);
}

TEST_F(SchedulerTest, RoutineRunsStepByStepAndCanRestartItself) {
    Timed& t = timed();
    t.again = true;
    t.startRoutine(t.twoSteps());
    frames(60 * 2);
    // 0.5 s then 0.25 s, over and over: steps at 0.5, 0.75, 1.25, 1.5, ...
    ASSERT_GE(t.steps.size(), 4u);
    EXPECT_NEAR(t.steps[0], 0.5, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(t.steps[1] - t.steps[0], 0.25, 1.0 / 60 + 1e-9);
    EXPECT_NEAR(t.steps[2] - t.steps[1], 0.5, 1.0 / 60 + 1e-9);
    EXPECT_EQ(engine.scheduler().pending(), 1u); // one run at a time, never a pile-up
}

TEST_F(SchedulerTest, CallsAndRoutinesEndSilentlyWithTheirOwner) {
    struct Row {
        const char* name;
        void (*end)(Engine&, SceneObject&, Timed&);
    };
    const Row rows[] = {
        {"behaviour removed", [](Engine&, SceneObject& o, Timed& t) { o.removeBehaviour(&t); }},
        {"object destroyed", [](Engine& e, SceneObject& o, Timed&) { e.destroy(o); }},
        {"object deactivated (routines only)", [](Engine&, SceneObject& o, Timed&) { o.setActive(false); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SceneObject& o = engine.createObject("Owner");
        Timed& t = o.add<Timed>();
        t.startRoutine(t.twoSteps());
        // Deactivation is expected to end the routine only, so no delayed call is queued in that
        // row.
        if (std::string(r.name).find("deactivated") == std::string::npos) t.invoke("Ring", 0.1f);
        r.end(engine, o, t);
        frames(90);
        EXPECT_EQ(engine.scheduler().pending(), 0u);
        // Here the behaviour outlives the ending, so t may still be read; the other rows have
        // removed it or destroyed its object.
        if (std::string(r.name).find("deactivated") != std::string::npos) {
            EXPECT_TRUE(t.steps.empty());
            engine.destroy(o);
            frames(1);
        }
    }
}

} // namespace
} // namespace mg
