#include "effects/button_effect.h"

#include <algorithm>

#include "../support/test_support.h"

namespace game {
namespace {

class ButtonEffectTest : public mg::EngineFixture {
protected:
    ButtonEffectTest() : part(box("Part", 1, 1)) {}
    mg::SceneObject& part;
};

TEST_F(ButtonEffectTest, SwingsBetweenPlusAndMinusFiveDegrees) {
    part.add<ButtonEffect>();
    frames();
    EXPECT_EQ(part.localRotation, (mg::Vec3{0, 0, 5}));
    float low = 5, high = 5;
    int turns = 0;
    float last = 5, direction = -1;
    for (int i = 0; i < 120; ++i) { // two seconds: about nine swings of 0.22 s
        frames();
        float z = part.localRotation.z;
        low = std::min(low, z);
        high = std::max(high, z);
        if ((z - last) * direction < 0) {
            ++turns;
            direction = -direction;
        }
        last = z;
    }
    // Sampled at 60 frames a second, a swing of 45 degrees a second comes within
    // 0.75 degrees of each end.
    EXPECT_GE(low, -5.0f);
    EXPECT_LE(low, -4.25f);
    EXPECT_LE(high, 5.0f);
    EXPECT_GE(high, 4.25f);
    EXPECT_GE(turns, 8);
    EXPECT_LE(turns, 9);
}

TEST_F(ButtonEffectTest, WobbleStopRestsAtExactlyZero) {
    part.add<ButtonEffect>();
    frames(17); // mid-swing
    ASSERT_NE(part.localRotation.z, 0.0f);
    ButtonEffect::stopWobble(part);
    EXPECT_EQ(part.localRotation, (mg::Vec3{0, 0, 0}));
    frames(60);
    EXPECT_EQ(part.localRotation, (mg::Vec3{0, 0, 0}));
    EXPECT_EQ(part.get<ButtonEffect>(), nullptr);
    EXPECT_TRUE(part.behaviours().empty());
    EXPECT_FALSE(engine.tweens().running(part, mg::TweenKind::Rotate));
}

// Stopping also ends the object's other tweens, as the stages expect of it.
TEST_F(ButtonEffectTest, WobbleStopEndsEveryTweenOfTheObject) {
    part.add<ButtonEffect>();
    engine.tweens().start({.target = &part, .kind = mg::TweenKind::Move, .x = 3.0f, .duration = 2.0f});
    frames(5);
    ButtonEffect::stopWobble(part);
    mg::Vec3 at = part.position();
    frames(10);
    EXPECT_EQ(part.position(), at);
}

} // namespace
} // namespace game
