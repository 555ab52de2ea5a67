// Grab, follow, release and the notifications, through DragStand (which adds no
// actions of its own) and DragBackTyre (to see where the notifications fall).
#include <string>
#include <vector>

#include "assembly/drag_back_tyre.h"
#include "assembly/drag_stand.h"
#include "drag_fixture.h"

namespace game {
namespace {

class DragBaseTest : public DragFixture {};

TEST_F(DragBaseTest, GrabPointStaysUnderTheFingerInThePlaneZZero) {
    mg::SceneObject& shelf = engine.createObject("Shelf");
    shelf.localPosition = {0.5f, 0, 0};
    mg::SceneObject& stand = part("Stand", {}, 3);
    stand.setParent(&shelf, false);
    stand.localPosition = {0.5f, 0.5f, 2}; // world (1, 0.5, 2)
    stand.add<DragStand>();
    frames();

    press(1.25f, 0.75f); // a quarter off the centre on both axes
    EXPECT_EQ(stand.position(), (mg::Vec3{1, 0.5f, 2})); // the press itself does not move it
    dragTo(1.25f, 0.75f, -1, -1, 3);
    EXPECT_EQ(stand.position(), (mg::Vec3{-1.25f, -1.25f, 0}));
    release();
    EXPECT_EQ(stand.position(), (mg::Vec3{-1.25f, -1.25f, 0}));
    EXPECT_EQ(stand.sprite()->order, 3);
}

TEST_F(DragBaseTest, NotificationsComeLastAndStopWhenUnsubscribed) {
    mg::SceneObject& tyre = part("TBPart1", {-2, -1, 0});
    outline("TyreBPart1", 3, 3);
    auto& drag = tyre.add<DragBackTyre>();
    frames();
    std::vector<std::string> seen;
    drag.ActionDownEvent.subscribe([&] { seen.push_back("down hint " + std::to_string(alpha("TyreBPart1"))); });
    int moveToken = drag.ActionMoveEvent.subscribe([&] { seen.push_back("move"); });
    drag.ActionUpEvent.subscribe([&] {
        seen.push_back("up at rest " + std::to_string(tyre.localPosition == mg::Vec3{-2, -1, 0}));
    });

    press(-2, -1);
    dragTo(-2, -1, 0, 0, 2);
    drag.ActionMoveEvent.unsubscribe(moveToken);
    dragTo(0, 0, 1, 0, 2);
    release();
    EXPECT_EQ(seen, (std::vector<std::string>{"down hint 0.500000", "move", "move", "up at rest 1"}));
}

TEST_F(DragBaseTest, ReleaseShowsTheCursor) {
    mg::SceneObject& stand = part("Stand", {});
    stand.add<DragStand>();
    frames();
    press(0, 0);
    engine.setCursorVisible(false);
    frames(2);
    EXPECT_FALSE(engine.cursorVisible());
    release();
    EXPECT_TRUE(engine.cursorVisible());
}

} // namespace
} // namespace game
