#include <gtest/gtest.h>

#include <string>

#include "platform/physics/physics.h"
#include "support/test_support.h"

namespace mg {
namespace {

// The press rule that buttons and pointer events share, on two overlapping boxes
// under the press: "B" (a button, say) and "O" (another collider). The camera
// looks along +z, so a smaller z is nearer.
struct PressRow {
    const char* name;
    float otherZ;
    int buttonOrder, otherOrder;
    bool buttonReached;
    const char* target; // what the pointer events give the press to
};

class PressRule : public EngineFixture, public ::testing::WithParamInterface<PressRow> {};

TEST_P(PressRule, ButtonsAndPointerEventsAgree) {
    const PressRow& r = GetParam();
    SceneObject& button = box("B", 0, 0, 0);
    button.sprite()->order = r.buttonOrder;
    box("O", 0, 0, r.otherZ).sprite()->order = r.otherOrder;
    Vec2 at = screen(0, 0);
    EXPECT_EQ(engine.pressReaches(button, at), r.buttonReached);
    SceneObject* target = engine.physics().pressTarget(engine.screenRay(at));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->name(), r.target);
    // Whatever takes the pointer events is reached by the press.
    EXPECT_TRUE(engine.pressReaches(*target, at));
}

INSTANTIATE_TEST_SUITE_P(
    Physics, PressRule,
    ::testing::Values(PressRow{"InFrontSwallowsThePressWhateverItsOrder", -0.5f, 9, 1, false, "O"},
                      PressRow{"JustBeyondTheMarginInFrontStillSwallows", -0.011f, 9, 1, false, "O"},
                      PressRow{"WithinTheMarginBothAreReachedAndTheTopOneTakesIt", -0.005f, 9, 1, true, "B"},
                      PressRow{"InOnePlaneBothAreReachedAndTheTopOneTakesIt", 0.0f, 1, 9, true, "O"},
                      PressRow{"BehindAndDrawnOnTopDoesNotTakeIt", 0.5f, 1, 9, true, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineFixture, APressBesideEveryColliderReachesNothing) {
    SceneObject& b = box("B", 0, 0);
    EXPECT_FALSE(engine.pressReaches(b, screen(2, 0)));
    EXPECT_EQ(engine.physics().pressTarget(engine.screenRay(screen(2, 0))), nullptr);
}

} // namespace
} // namespace mg
