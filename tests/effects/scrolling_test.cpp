// The scrolling backgrounds run on the application's running time, so each
// test steps the engine in binary-exact quarter seconds: the wrap is checked
// at exactly one period, not near it.
#include <string>

#include "effects/bg_scrollling.h"
#include "effects/done_bg_scroller.h"
#include "effects/scroll_script.h"
#include "effects/scroll_wrap.h"
#include "support/test_support.h"

namespace game {
namespace {

class ScrollingTest : public ::testing::Test {
protected:
    void run(double seconds) {
        // The small slack keeps rounding in t from adding a step. A span that is not a multiple of
        // the step is rounded up (0.3 s takes two steps), and a zero or negative one runs nothing,
        // so tables of times must be in ascending order.
        for (double t = 0; t < seconds - 1e-9; t += kStep) engine.step(kStep);
    }
    static constexpr float kStep = 0.25f;
    // Declared before the engine, so it is built first and destroyed last and outlives everything
    // the engine does.
    mg::LogCapture log;
    mg::Engine engine;
};

TEST(ScrollWrapTest, WrapsAtEachWholePeriodAndKeepsAStillLayerStill) {
    struct Row {
        double v, period, expected;
    };
    // Exactly one period gives 0, not the period itself, and a period of zero or below gives 0
    // whatever the value.
    const Row rows[] = {{0, 1, 0}, {0.5, 1, 0.5}, {1, 1, 0}, {2.25, 1, 0.25}, {20, 20, 0}, {30, 20, 10},
                        {19.5, 20, 19.5}, {5, 0, 0}, {5, -1, 0}};
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(scrollWrap(r.v, r.period), r.expected) << r.v << " " << r.period;
}

TEST_F(ScrollingTest, TextureOffsetFollowsTheRunningTimeAndWrapsAtOneWidth) {
    // Time already run before the scene counts: the offset is not from the scene's start.
    run(1.0);
    mg::SceneObject& sky = engine.createObject("Sky");
    sky.addSprite().material = "Sky";
    mg::SceneObject& twin = engine.createObject("OtherSky");
    twin.addSprite().material = "Sky";
    auto& b = sky.add<bgScrollling>();
    b.speed = 0.25f;
    const mg::Material& m = engine.materials().shared("Sky");
    struct Row {
        double at, x;
    };
    // Brings the running time to 2 s, so the first row adds no step. Its offset is 2 * 0.25 = 0.5;
    // counted from the scene's start it would be 0.25.
    run(1.0);
    for (Row r : {Row{2.0, 0.5}, Row{3.75, 0.9375}, Row{4.0, 0.0}, Row{5.0, 0.25}}) {
        run(r.at - engine.time());
        EXPECT_FLOAT_EQ(m.mainTextureOffset.x, static_cast<float>(r.x)) << "at " << r.at;
        EXPECT_FLOAT_EQ(m.mainTextureOffset.y, 0);
    }
    // Between 1.25 s and 5 s the offset is 0.25 only at 5 s and 0 only at 4 s, hence one line of
    // each.
    EXPECT_EQ(log.count("X1 :0.25"), 1);
    EXPECT_EQ(log.count("X1 :0"), 1);
}

TEST_F(ScrollingTest, DisablingPutsBackTheOffsetFoundAtTheStartBothWays) {
    mg::SceneObject& sky = engine.createObject("Sky");
    sky.addSprite().material = "Sky";
    engine.materials().shared("Sky").mainTextureOffset = {0.3f, 0.7f};
    auto& b = sky.add<bgScrollling>();
    b.speed = 0.1f;
    run(2.0);
    // Scrolling has overwritten y with 0, so finding 0.7 again below proves that it was put back
    // rather than left alone.
    EXPECT_FLOAT_EQ(engine.materials().find("Sky")->mainTextureOffset.y, 0);
    b.setEnabled(false);
    EXPECT_EQ(engine.materials().find("Sky")->mainTextureOffset, (mg::Vec2{0.3f, 0.7f}));
}

TEST_F(ScrollingTest, StartBringsTheSceneParticlesForwardAndPlaysThem) {
    mg::SceneObject& collision = engine.createObject("collision");
    collision.addParticles().order = 3;
    // A child of the named object, to show that its descendants are brought forward too.
    mg::SceneObject& spark = engine.createObject("Spark", &collision);
    spark.addParticles();
    mg::SceneObject& p1 = engine.createObject("partical1");
    p1.addParticles();
    engine.createObject("Sky").add<bgScrollling>();
    run(0.25);
    for (mg::SceneObject* o : {&collision, &spark, &p1}) {
        EXPECT_EQ(o->particles()->order, 50) << o->name();
        EXPECT_EQ(o->particles()->plays, 1) << o->name();
    }
}

TEST_F(ScrollingTest, TileSlidesLeftAndJumpsBackEveryPeriod) {
    mg::SceneObject& hills = engine.createObject("Hills");
    hills.localPosition = {1, -2, 4};
    auto& s = hills.add<Done_BGScroller>();
    s.tileSizeZ = 20;
    s.scrollSpeed = 2;
    struct Row {
        double at;
        float x;
    };
    // At 2 units a second the tile covers its 20 units in 10 s. At 12.5 s it has gone 25, which
    // wraps to 5, so x is 1 - 5 = -4.
    for (Row r : {Row{5, 1 - 10}, Row{9.75, 1 - 19.5f}, Row{10, 1}, Row{12.5, 1 - 5}, Row{20, 1}}) {
        run(r.at - engine.time());
        EXPECT_TRUE(mg::near(hills.position(), {r.x, -2, 4})) << "at " << r.at;
    }
}

TEST_F(ScrollingTest, DriftFollowsSpeedTimesDirectionAlongTheObjectsOwnAxes) {
    struct Row {
        const char* name;
        mg::Vec3 speed, direction;
        float turn;
        mg::Vec3 after2s;
    };
    // Speed and direction multiply component by component. With a quarter turn the object's own x
    // axis points along world y, so 2 s at speed 1 end at (0, 2, 0).
    const Row rows[] = {
        {"StillWithoutDirection", {3, 5, 0}, {0, 0, 0}, 0, {0, 0, 0}},
        {"LeftAndUp", {1, 0.5f, 0}, {-1, 1, 0}, 0, {-2, 1, 0}},
        {"TurnedAQuarter", {1, 0, 0}, {1, 0, 0}, 90, {0, 2, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        mg::Engine e;
        mg::SceneObject& o = e.createObject("Cloud");
        o.localRotation.z = r.turn;
        auto& s = o.add<ScrollScript>();
        s.speed = r.speed;
        s.direction = r.direction;
        e.step(0.25f); // starts
        // Taken after the starting step, so whatever that step moved is left out and the eight
        // steps below make exactly 2 s.
        mg::Vec3 from = o.position();
        for (int i = 0; i < 8; ++i) e.step(0.25f);
        EXPECT_TRUE(mg::near(o.position() - from, r.after2s));
    }
}

} // namespace
} // namespace game
