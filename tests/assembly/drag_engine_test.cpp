#include "assembly/drag_engine.h"
#include "drag_fixture.h"
#include "effects/button_effect.h"
#include "shell/game_manager.h"

namespace game {
namespace {

class DragEngineTest : public DragFixture {
protected:
    void TearDown() override { GameManager::destroyForTests(); }
};

// Only "Engine" followed by the current number is gated in; the stage never gives
// another part the behaviour, but if one has it, it is only carried.
TEST_F(DragEngineTest, PartThatIsNotTheCurrentOneFollowsButNeverLocks) {
    GameManager::Instance().enginePart = 1;
    AgainDCounter& stage = engine.createObject("Engine").add<AgainDCounter>();
    mg::SceneObject& second = part("Engine2", {-2, -1, 0}, 8);
    second.add<ButtonEffect>();
    second.add<DragEngine>();
    outline("EngineP1", 0, 0);
    outline("EngineP2", 0, 0);
    frames(10);
    float wobbling = second.localRotation.z;

    press(-2, -1);
    EXPECT_FLOAT_EQ(alpha("EngineP2"), 0.0f);
    EXPECT_EQ(second.sprite()->order, 8);
    EXPECT_NE(second.get<ButtonEffect>(), nullptr);
    dragTo(-2, -1, 0, 0, 4);
    EXPECT_EQ(second.position(), (mg::Vec3{0, 0, 0}));
    EXPECT_NE(second.localRotation.z, wobbling); // its wobble was never stopped
    EXPECT_NE(second.get<DragEngine>(), nullptr);

    release();
    EXPECT_EQ(second.position(), (mg::Vec3{0, 0, 0})); // not put back
    EXPECT_FLOAT_EQ(alpha("EngineP1"), 0.0f);
    EXPECT_FLOAT_EQ(alpha("EngineP2"), 0.0f);
    EXPECT_EQ(rewardsPlayed(), 0);
    EXPECT_EQ(stage.calls, 0);
}

// The gate is read at every event: once the stage's counter reaches the part, the
// same behaviour locks it.
TEST_F(DragEngineTest, CurrentNumberIsReadAtEachEvent) {
    GameManager::Instance().enginePart = 1;
    AgainDCounter& stage = engine.createObject("Engine").add<AgainDCounter>();
    mg::SceneObject& second = part("Engine2", {-2, -1, 0});
    second.add<DragEngine>();
    outline("EngineP2", 0, 0);
    frames();

    press(-2, -1);
    dragTo(-2, -1, -1, -1, 2);
    GameManager::Instance().enginePart = 2;
    dragTo(-1, -1, 0, 0, 2);
    EXPECT_EQ(second.get<DragEngine>(), nullptr);
    EXPECT_FLOAT_EQ(alpha("EngineP2"), 1.0f);
    EXPECT_EQ(stage.calls, 1);
}

} // namespace
} // namespace game
