#include "workshop/drag_bike.h"

#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "support/test_support.h"
#include "workshop/workshop_stage.h"

namespace game {
namespace {

// The three tools resting apart at the root, the stage's object, the arrow.
class DragBikeTest : public mg::EngineFixture {
protected:
    DragBikeTest() {
        GameManager::destroyForTests();
        mg::usePoints(engine, "08-workshop.json");
        float y = 1.2f;
        for (const char* t : {"Wranch", "Drill", "Hammer"}) {
            mg::SceneObject& o = box(t, 3.5f, y, 0, 0.6f);
            y -= 1.0f;
            o.sprite()->order = 46;
            o.addAudio();
        }
        arrow = &engine.createObject("Arrow");
        arrow->addSprite().setAlpha(0);
        engine.createObject("Bike").add<Bike>();
        frames(1);
    }
    ~DragBikeTest() override { GameManager::destroyForTests(); }

    // The tool's step begins: its flag up, a fresh drag behaviour, one frame to start it.
    DragBike& bringIn(const std::string& tool, bool GameManager::*flag) {
        GameManager::Instance().*flag = true;
        DragBike& d = engine.find(tool)->add<DragBike>();
        frames(1);
        return d;
    }
    void dragTo(mg::Vec3 grab, mg::Vec3 to) {
        input.down(screen(grab.x, grab.y));
        frames(1);
        for (int i = 1; i <= 8; ++i) {
            float k = static_cast<float>(i) / 8;
            input.move(screen(grab.x + (to.x - grab.x) * k, grab.y + (to.y - grab.y) * k));
            frames(1);
        }
        input.up();
        frames(1);
    }
    static bool locked(const mg::SceneObject& tool) { return !tool.get<DragBike>() && !tool.collider()->enabled; }

    mg::LogCapture quiet;
    mg::SceneObject* arrow = nullptr;
};

TEST_F(DragBikeTest, TheWrenchLocksOnlyStrictlyInsideItsZone) {
    struct Row {
        const char* name;
        float x, y;
        bool locks;
    } rows[] = {
        {"on the left border", -3.041f, -1.5f, false},   {"on the right border", -1.3f, -1.5f, false},
        {"on the bottom border", -2.0f, -2.626f, false}, {"on the top border", -2.0f, -0.69f, false},
        {"just inside bottom left", -3.04f, -2.625f, true}, {"just inside top right", -1.301f, -0.691f, true},
    };
    mg::SceneObject& wranch = *engine.find("Wranch");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        wranch.collider()->enabled = true;
        DragBike& d = bringIn("Wranch", &GameManager::Wranch1);
        const int plays = wranch.audio()->playCount();
        wranch.localPosition = {row.x, row.y, 0};
        d.Rect("Wranch", -3.041f, -2.626f, -1.3f, -0.69f, -1.962492f, -1.765133f);
        EXPECT_EQ(locked(wranch), row.locks);
        EXPECT_EQ(GameManager::Instance().Wranch1, !row.locks);
        EXPECT_EQ(wranch.audio()->playCount(), plays + (row.locks ? 1 : 0)); // the wrench at work
        if (row.locks) {
            EXPECT_TRUE(mg::near(wranch.localPosition, {-1.962492f, -1.765133f, 0}));
        }
        if (DragBike* left = wranch.get<DragBike>()) wranch.removeBehaviour(left);
        GameManager::Instance().Wranch1 = false;
        frames(1);
    }
}

TEST_F(DragBikeTest, DroppedOutsideItsZoneTheToolIsBackAtOnceAndThenLocksWhenBroughtIntoIt) {
    mg::SceneObject& wranch = *engine.find("Wranch");
    bringIn("Wranch", &GameManager::Wranch1);
    const mg::Vec3 rest = wranch.localPosition;
    input.down(screen(rest.x, rest.y));
    frames(1);
    EXPECT_EQ(wranch.sprite()->order, 50);
    EXPECT_TRUE(mg::near(arrow->position(), {-2.045356f, -1.021552f, 0}, 1e-3f)); // the arrow shows the spot
    input.move(screen(0.5f, -1.0f)); // over the bike, outside the zone
    frames(1);
    input.up();
    frames(1);
    EXPECT_TRUE(mg::near(wranch.localPosition, rest));
    EXPECT_EQ(wranch.sprite()->order, 46);
    EXPECT_TRUE(mg::near(arrow->position(), {3.752761f, 1.066412f, 0}, 1e-3f)); // back over the tool
    EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 1.0f);
    EXPECT_TRUE(GameManager::Instance().Wranch1);

    dragTo(rest, {-2.2f, -1.6f, 0});
    EXPECT_TRUE(locked(wranch));
    EXPECT_FALSE(GameManager::Instance().Wranch1);
    EXPECT_TRUE(mg::near(wranch.localPosition, {-1.962492f, -1.765133f, 0}));
    EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 0.0f);
}

TEST_F(DragBikeTest, TheZoneIsTestedOnTheToolNotOnTheFinger) {
    mg::SceneObject& drill = *engine.find("Drill");
    bringIn("Drill", &GameManager::Drill1);
    // Held 0.25 right of its tip: the tip enters the zone (x < -0.643) while the
    // finger is still outside it.
    const mg::Vec3 grab = drill.position() + mg::Vec3{0.25f, 0, 0};
    input.down(screen(grab.x, grab.y));
    frames(1);
    input.move(screen(-0.55f, -1.6f));
    frames(1);
    EXPECT_TRUE(locked(drill));
    EXPECT_TRUE(mg::near(drill.localPosition, {-1.108412f, -1.644451f, 0}));
    input.up();
    frames(1);
}

// A hammer brought head first locks when its face comes onto its spot (the lock
// place plus the face), whichever part of it the finger holds, level or raised;
// held by its handle it still locks where its own position is in the zone. The
// wrench and the drill have their working ends at their positions: their zones.
TEST_F(DragBikeTest, AToolLocksByItsWorkingEndOnTheSpot) {
    struct Row {
        const char* name;
        const char* tool;
        const char* step;
        bool GameManager::*flag;
        float turn;       // the tool's turn as it arrives, degrees
        float along;      // the point on the spot, as a share of the way from position to end
        mg::Vec3 shift;   // and moved this far from there (a point off the line)
        bool locks;
    } rows[] = {
        {"hammer head first", "Hammer", "Hammer1", &GameManager::Hammer1, 0, 1.0f, {}, true},
        {"hammer by its handle's middle", "Hammer", "Hammer1", &GameManager::Hammer1, 0, 0.5f, {}, true},
        {"raised hammer head first", "Hammer", "Hammer2", &GameManager::Hammer2, -48.84f, 1.0f, {}, true},
        {"raised hammer head first, its grip far from its zone", "Hammer", "Hammer4", &GameManager::Hammer4, -48.84f,
         1.0f, {}, true},
        {"hammer face a little off the spot", "Hammer", "Hammer5", &GameManager::Hammer5, -48.84f, 1.0f, {0.3f, -0.3f, 0}, true},
        {"hammer face beside the spot, its grip outside the zone", "Hammer", "Hammer1", &GameManager::Hammer1, 0, 1.0f,
         {0.6f, 0.6f, 0}, false},
        {"wrench ring on the nut", "Wranch", "Wranch1", &GameManager::Wranch1, 0, 0, {}, true},
        {"wrench beside its zone", "Wranch", "Wranch1", &GameManager::Wranch1, 0, 0, {0.8f, 0.35f, 0}, false},
        {"drill tip on the spot", "Drill", "Drill3", &GameManager::Drill3, 0, 0, {}, true},
        {"drill above its zone", "Drill", "Drill3", &GameManager::Drill3, 0, 0, {0.2f, 1.1f, 0}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mg::SceneObject& tool = *engine.find(row.tool);
        engine.tweens().stop(tool);
        tool.localRotation = {0, 0, row.turn};
        tool.collider()->enabled = true;
        bringIn(row.tool, row.flag);
        const mg::Vec3 rest = tool.localPosition;
        const mg::Vec3 lock = engine.point(std::string(row.step) + "Lock");
        const mg::Vec3 reach = DragBike::workingEnd(engine, tool) - tool.position(); // as turned now
        // The spot as the scene draws it: the lock place plus the end at rest turn 0.
        const mg::Vec3 end0 = engine.point(std::string(row.tool) + "End");
        const mg::Vec3 drawn{lock.x + end0.x, lock.y + end0.y, 0};
        const mg::Vec3 to{drawn.x - reach.x * row.along + row.shift.x, drawn.y - reach.y * row.along + row.shift.y, 0};
        input.down(screen(rest.x, rest.y));
        frames(1);
        input.move(screen(to.x, to.y));
        frames(1);
        EXPECT_EQ(locked(tool), row.locks);
        EXPECT_EQ(GameManager::Instance().*row.flag, !row.locks);
        if (row.locks) {
            EXPECT_TRUE(mg::near(tool.localPosition, {lock.x, lock.y, 0}));
        }
        input.up();
        frames(1);
        if (!row.locks) {
            EXPECT_TRUE(mg::near(tool.localPosition, rest)); // put back
        }
        if (DragBike* left = tool.get<DragBike>()) tool.removeBehaviour(left);
        GameManager::Instance().*row.flag = false;
        frames(1);
    }
}

TEST_F(DragBikeTest, OnlyTheWaitingStepsZoneCounts) {
    mg::SceneObject& drill = *engine.find("Drill");
    bringIn("Drill", &GameManager::Drill2);
    // Under the second step's zone into the first one's, and let go there.
    input.down(screen(3.5f, 0.2f));
    frames(1);
    for (mg::Vec3 p : {mg::Vec3{3.5f, -2.4f, 0}, mg::Vec3{0, -2.4f, 0}, mg::Vec3{-2.0f, -2.4f, 0}}) {
        input.move(screen(p.x, p.y));
        frames(1);
    }
    input.up();
    frames(1);
    EXPECT_FALSE(locked(drill));
    EXPECT_TRUE(mg::near(drill.localPosition, {3.5f, 0.2f, 0}));
    dragTo(drill.position(), {-0.7f, -1.3f, 0});
    EXPECT_TRUE(locked(drill));
    EXPECT_TRUE(mg::near(drill.localPosition, {-0.7316076f, -1.491445f, 0}));
    EXPECT_FALSE(GameManager::Instance().Drill2);
}

} // namespace
} // namespace game
