#include "assembly/drag_engine.h"
#include "drag_fixture.h"
#include "shell/game_manager.h"

namespace game {
namespace {

class DragEngineTest : public DragFixture {
protected:
    void TearDown() override { GameManager::destroyForTests(); }
};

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
