// The endless motions the effects start: one row per effect, sampled at whole
// frames after the effect started (at 60 frames a second).
#include <ostream>
#include <string>
#include <vector>

#include "../support/test_support.h"
#include "effects/arrow_effect.h"
#include "effects/button_effect.h"
#include "effects/down_arrow_effect.h"
#include "effects/left_arrow_effect.h"
#include "effects/loop_rotate.h"
#include "effects/rotation.h"
#include "effects/scale_btn_effect.h"

namespace game {
namespace {

struct Sample {
    int frame; // frames after the one in which the effect started
    mg::Vec3 value;
    float tolerance;
};

struct MotionRow {
    const char* name;
    void (*add)(mg::SceneObject&);
    mg::Vec3 (*read)(const mg::SceneObject&);
    std::vector<Sample> samples; // in frame order
    friend void PrintTo(const MotionRow& row, std::ostream* os) { *os << row.name; }
};

mg::Vec3 position(const mg::SceneObject& o) { return o.position(); }
mg::Vec3 scale(const mg::SceneObject& o) { return o.localScale; }
mg::Vec3 rotation(const mg::SceneObject& o) { return o.rotation(); }

class EffectMotionTest : public mg::EngineFixture, public ::testing::WithParamInterface<MotionRow> {};

// Every object starts at (1, 2, 0.5), unturned, at scale 1.
TEST_P(EffectMotionTest, FollowsItsPath) {
    const MotionRow& row = GetParam();
    mg::SceneObject& o = box("Effect", 1, 2, 0.5f);
    row.add(o);
    frames(); // the effect starts
    int done = 0;
    for (const Sample& s : row.samples) {
        frames(s.frame - done);
        done = s.frame;
        EXPECT_TRUE(mg::near(row.read(o), s.value, s.tolerance)) << "at frame " << s.frame;
    }
}

constexpr float kExact = 1e-4f;

INSTANTIATE_TEST_SUITE_P(
    Effects, EffectMotionTest,
    ::testing::Values(
        // Down 0.2 in 0.5 s and back, easing out (sine): halfway through the time
        // it is sin(45 degrees) of the way, not half. The far end lies at z 0; the
        // guide arrow is put at z 0 before it gets the effect, so it stays in that plane.
        MotionRow{"DownArrowEffect", [](mg::SceneObject& o) { o.add<DownArrowEffect>(); }, position,
                  {{0, {1, 2, 0.5f}, kExact}, {15, {1, 1.858579f, 0.146447f}, kExact}, {30, {1, 1.8f, 0}, kExact}, {60, {1, 2, 0.5f}, kExact},
                   {90, {1, 1.8f, 0}, kExact}}},
        // Right (+x) 0.2 in 0.5 s and back.
        MotionRow{"LeftArrowEffect", [](mg::SceneObject& o) { o.add<LeftArrowEffect>(); }, position,
                  {{0, {1, 2, 0.5f}, kExact}, {30, {1.2f, 2, 0}, kExact}, {60, {1, 2, 0.5f}, kExact}}},
        // Width to 0.98 at 0.1 a second: 0.2 s each way, linear.
        MotionRow{"ArrowEffect", [](mg::SceneObject& o) { o.add<ArrowEffect>(); }, scale,
                  {{6, {0.99f, 1, 1}, kExact}, {12, {0.98f, 1, 1}, kExact}, {24, {1, 1, 1}, kExact}}},
        // +5 first, then towards -5 at 45 degrees a second and back.
        MotionRow{"ButtonEffect", [](mg::SceneObject& o) { o.add<ButtonEffect>(); }, rotation,
                  {{0, {0, 0, 5}, kExact}, {12, {0, 0, -4}, 1e-3f}, {24, {0, 0, 3}, 1e-3f}}},
        // 110 % on x and y in 0.5 s and back; z is left alone. Elastic: a sixth of
        // the way through the time it has passed 110 % (by about 30 % of the
        // change) and swings back.
        MotionRow{"ScaleBtnEffect", [](mg::SceneObject& o) { o.add<ScaleBtnEffect>(); }, scale,
                  {{0, {1, 1, 1}, kExact}, {3, {1.125f, 1.125f, 1}, kExact}, {5, {1.129598f, 1.129598f, 1}, kExact}, {30, {1.1f, 1.1f, 1}, 1e-3f}, {60, {1, 1, 1}, 1e-3f}}},
        // +5 first, then clockwise at 20 degrees a second.
        MotionRow{"Rotation", [](mg::SceneObject& o) { o.add<Rotation>(); }, rotation,
                  {{0, {0, 0, 5}, kExact}, {60, {0, 0, -15}, 1e-3f}, {600, {0, 0, -195}, 0.01f}}},
        // Clockwise at 45 degrees a second; after three turns (24 s) it starts over.
        MotionRow{"LoopRotate", [](mg::SceneObject& o) { o.add<LoopRotate>(); }, rotation,
                  {{0, {0, 0, 0}, kExact}, {60, {0, 0, -45}, 1e-3f}, {1434, {0, 0, -1075.5f}, 0.05f},
                   {1500, {0, 0, -45}, 0.05f}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An effect's tween belongs to its object: taking the behaviour away leaves the
// motion running until the object's tweens are stopped.
class EffectOwnershipTest : public mg::EngineFixture {};

TEST_F(EffectOwnershipTest, RemovingAnEffectLeavesItsMotionRunning) {
    mg::SceneObject& o = box("Effect", 0, 0);
    o.add<ButtonEffect>();
    frames(3);
    o.remove<ButtonEffect>();
    frames();
    ASSERT_TRUE(o.behaviours().empty());
    mg::Vec3 r = o.localRotation;
    frames(3);
    EXPECT_NE(o.localRotation, r);
    engine.tweens().stop(o);
    r = o.localRotation;
    frames(3);
    EXPECT_EQ(o.localRotation, r);
}

} // namespace
} // namespace game
