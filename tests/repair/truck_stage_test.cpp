#include "repair/truck_stage.h"

#include <gtest/gtest.h>

#include "effects/button_effect.h"
#include "effects/guide_arrow.h"
#include "repair/truck_fixture.h"

namespace game {
namespace {

class TruckStageTest : public test::TruckFixture {
protected:
    // One bike more on the truck, as a set-down leaves it.
    void loadBike() { engine.createObject("Bike", nullptr).setParent(truck); }
    int wobbling() const {
        int n = 0;
        for (const char* name : {"Up", "Down", "Right", "Left"}) n += engine.find(name)->get<ButtonEffect>() != nullptr;
        return n;
    }
};

TEST_F(TruckStageTest, StartsBehindTheGateAtBikeOneWithTheTruckAndTheButtonsOff) {
    EXPECT_EQ(gm().bikeCO, 1);
    EXPECT_TRUE(stage->move1 && stage->move2 && stage->move3);
    EXPECT_TRUE(stage->isOk);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(truck->collider()->enabled);
    EXPECT_TRUE(buttonsOff());
    // The watch runs under the gate too; five children of its own start nothing.
    frames(60);
    EXPECT_TRUE(mg::near(truck->position(), kTruckStart));
}

TEST_F(TruckStageTest, TheGatesButtonPointsAtBikeOneAndSwitchesTheButtonsOnOnce) {
    passGate();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(arrowAt({6.437078f, -0.9178604f, 0}));
    EXPECT_FLOAT_EQ(arrowAlpha(), 1.0f);
    EXPECT_TRUE(buttonsOn());
    EXPECT_EQ(wobbling(), 4);

    // A lift takes the crane; a second press on the gate's button must not give it back.
    stage->disableB();
    GuideArrow::hide(engine);
    frames(1);
    engine.send(stage->object(), "nextbtn");
    frames(1);
    EXPECT_TRUE(buttonsOff());
    EXPECT_EQ(wobbling(), 0);
    EXPECT_FLOAT_EQ(arrowAlpha(), 0.0f);
}

// Each bike landing on the truck raises its count by one; each count starts its
// departure once, even when it stays for many frames.
TEST_F(TruckStageTest, EachBikeOnTheTruckStartsItsDepartureOnceAndTheCameraFollows) {
    struct Row {
        float truckX, cameraX;
        int bikeAfter;
        mg::Vec3 arrowAfter;
    };
    // The truck's stops are the scene's: where the next slot of its deck is under
    // the hook's set-down place.
    const Row rows[] = {
        {engine.point("TruckStop1").x, 6.16f, 2, {3.116592f, -0.6625744f, 0}},
        {engine.point("TruckStop2").x, 2.51f, 3, {-0.31f, -0.6625744f, 0}},
    };
    passGate();
    mg::SceneObject* camera = engine.find("VornCamera");
    mg::SceneObject* wheel = engine.find("Tyre1");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bikeAfter);
        stage->disableB(); // as the set-down leaves them
        loadBike();
        frames(2);
        float turned = wheel->localRotation.z;
        frames(60);
        EXPECT_GT(wheel->localRotation.z, turned); // rolling to the left
        seconds(3.0f);
        EXPECT_TRUE(mg::near(truck->position(), {row.truckX, -0.9465871f, 0}));
        EXPECT_TRUE(mg::near(camera->position(), {row.cameraX, 0, -10}));
        EXPECT_EQ(gm().bikeCO, row.bikeAfter);
        EXPECT_TRUE(arrowAt(row.arrowAfter));
        EXPECT_TRUE(buttonsOn());
        EXPECT_EQ(wobbling(), 4);
        float stopped = wheel->localRotation.z;
        // The count stays: nothing starts again.
        truck->localPosition.x = 0;
        seconds(4.0f);
        EXPECT_FLOAT_EQ(wheel->localRotation.z, stopped);
        EXPECT_FLOAT_EQ(truck->position().x, 0.0f);
        EXPECT_EQ(gm().bikeCO, row.bikeAfter);
        truck->localPosition.x = row.truckX;
    }
}

TEST_F(TruckStageTest, TheThirdBikeSendsTheTruckOffAndSlidesTheNextButtonIn) {
    passGate();
    stage->disableB();
    mg::SceneObject* camera = engine.find("VornCamera");
    mg::Vec3 cameraAt = camera->position();
    mg::SceneObject* wheel = engine.find("Tyre2");
    for (int i = 0; i < 3; ++i) loadBike();
    frames(2);
    EXPECT_FALSE(stage->move3);
    EXPECT_TRUE(stage->move1 && stage->move2); // 8 is not 6 or 7: only the last departure
    EXPECT_TRUE(mg::near(control->localPosition, {10.0f, -2.12f, 0}));
    float turned = wheel->localRotation.z;
    seconds(3.0f);
    EXPECT_LT(wheel->localRotation.z, turned); // rolling to the right
    EXPECT_TRUE(mg::near(truck->position(), {11.41f, -0.9465871f, 0}));
    EXPECT_TRUE(mg::near(camera->position(), cameraAt));
    seconds(1.2f);
    EXPECT_TRUE(mg::near(next->localPosition, {3.540993f, -1.49251f, 0}, 1e-3f));
    EXPECT_EQ(gm().bikeCO, 1);
    EXPECT_TRUE(buttonsOff());
    float later = wheel->localRotation.z;
    frames(30);
    EXPECT_NE(wheel->localRotation.z, later); // never stopped
}

// Hold-to-move: a press starts a linear move to the limit at 55/60 units per
// second; a release pauses it unless the crane is moving on its own; a press
// after a pause always moves again.
TEST_F(TruckStageTest, DirectionButtonsMoveHoldPauseAndResumeTheCrane) {
    struct Row {
        const char* press;
        const char* release;
        bool hookMoves; // else the carriage
        int axis;
        float sign;
        bool GameManager::*keepMoving;
    };
    const Row rows[] = {
        {"Up", "Stop1s", true, 1, +1, &GameManager::Stop1s},
        {"Down", "Stop1s", true, 1, -1, &GameManager::Stop1s},
        {"Right", "Stop2s", false, 0, +1, &GameManager::Stop2s},
        {"Left", "Stop2s", false, 0, -1, &GameManager::Stop2s},
    };
    auto along = [](const mg::SceneObject& o, int axis) { return axis == 0 ? o.localPosition.x : o.localPosition.y; };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.press);
        mg::SceneObject& o = row.hookMoves ? *hook : *carriage;
        hook->localPosition = {0, -0.8f, 0};
        carriage->localPosition = kCarriageStart;
        float from = along(o, row.axis);
        engine.send(stage->object(), row.press);
        frames(30);
        EXPECT_NEAR(along(o, row.axis) - from, row.sign * 55.0f / 60.0f * 0.5f, 0.02f);
        engine.send(stage->object(), row.release);
        frames(1);
        float paused = along(o, row.axis);
        frames(30);
        EXPECT_FLOAT_EQ(along(o, row.axis), paused);
        // the same request again, after the pause: it moves
        engine.send(stage->object(), row.press);
        frames(12);
        EXPECT_NEAR(along(o, row.axis) - paused, row.sign * 55.0f / 60.0f * 0.2f, 0.02f);
        // during an automatic move the release is ignored
        gm().*row.keepMoving = true;
        engine.send(stage->object(), row.release);
        float kept = along(o, row.axis);
        frames(6);
        EXPECT_NE(along(o, row.axis), kept);
        gm().*row.keepMoving = false;
        engine.send(stage->object(), row.release);
        frames(1);
    }
}

// Over the truck (its deck or its cab) the hook goes down no lower than where it
// sets a bike on the deck; beside it, to its lowest. Hanging that low beside the
// truck, the hook takes the carriage no nearer than just short of the rear.
TEST_F(TruckStageTest, OverTheTruckTheHookStopsAtTheBedAndLowBesideItTheCarriageStopsAtItsRear) {
    const float setDown = engine.point("HookSetDown").y, bottom = engine.point("HookBottom").y;
    const float rear = engine.point("TruckRear").x, right = engine.point("CarriageRight").x;
    struct Row {
        const char* name;
        float truckX, carriageX, hookY;
        const char* press;
        float hookAfter, carriageAfter;
    } rows[] = {
        {"Down over the deck", 0, -2.0f, 0.46f, "Down", setDown, -2.0f},
        {"Down over the cab", -4.0f, -1.0f, 0.46f, "Down", setDown, -1.0f},
        {"Down beside the truck", 6.0f, -2.0f, 0.46f, "Down", bottom, -2.0f},
        {"Down again at the bed: no move up", 0, -2.0f, setDown - 0.1f, "Down", setDown, -2.0f},
        {"Right, hanging low beside the truck", 3.0f, -3.79f, -2.0f, "Right", -2.0f, 3.0f + rear - 0.3f},
        {"Right, hanging above the bed", 3.0f, -3.79f, 0.46f, "Right", 0.46f, right},
    };
    passGate();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine.tweens().stop(*hook);
        engine.tweens().stop(*carriage);
        truck->localPosition.x = row.truckX;
        carriage->localPosition.x = row.carriageX;
        hook->localPosition.y = row.hookY;
        frames(1);
        engine.send(stage->object(), row.press);
        seconds(5.0f); // long enough to reach any limit
        EXPECT_NEAR(hook->localPosition.y, row.hookAfter, 1e-3f);
        EXPECT_NEAR(carriage->localPosition.x, row.carriageAfter, 1e-3f);
    }
    // A move that runs on to the bottom beside the truck stops at the bed as the
    // hook comes over it.
    engine.tweens().stop(*carriage);
    truck->localPosition.x = 6.0f;
    carriage->localPosition.x = -2.0f;
    hook->localPosition.y = 0.46f;
    engine.send(stage->object(), "Down");
    seconds(0.5f);
    truck->localPosition.x = 0;
    frames(1);
    EXPECT_NEAR(hook->localPosition.y, 0.46f - 55.0f / 60.0f * 0.5f, 0.03f); // still above the bed
    seconds(2.0f);
    EXPECT_NEAR(hook->localPosition.y, setDown, 1e-3f);
}

// The hook's ghost shows on the bike to fetch, while the child has the crane:
// not behind the gate, not on the other bikes, not once the bike is lifted, not
// while the buttons are off.
TEST_F(TruckStageTest, TheHooksGhostShowsOnTheBikeToFetchWhileTheChildSteers) {
    mg::SceneObject* ghosts[3];
    for (int n = 1; n <= 3; ++n) {
        mg::SceneObject& b = bike("DamagedBike" + std::to_string(n), -6.0f - 2.0f * n, -2.0f);
        ghosts[n - 1] = &engine.createObject("HookTarget" + std::to_string(n), &b);
        ghosts[n - 1]->addSprite().setAlpha(0);
    }
    auto shown = [&] {
        std::string s;
        for (mg::SceneObject* g : ghosts) s += g->sprite()->colour.a > 0.5f ? '1' : '0';
        return s;
    };
    frames(1);
    EXPECT_EQ(shown(), "000"); // behind the gate
    passGate();
    EXPECT_EQ(shown(), "100");
    stage->disableB();
    frames(1);
    EXPECT_EQ(shown(), "000"); // the crane moves by itself
    stage->enableB();
    frames(1);
    EXPECT_EQ(shown(), "100");
    mg::SceneObject* first = engine.find("DamagedBike1");
    first->removeCollider();
    first->setParent(hook);
    frames(1);
    EXPECT_EQ(shown(), "000"); // lifted: nothing to fetch until the next bike is due
    gm().bikeCO = 2;
    frames(1);
    EXPECT_EQ(shown(), "010");
}

// The crane keeps its pace in game time whatever the display's rate: a second's
// hold moves the carriage 55/60 units at 30 and at 144 frames a second alike.
TEST_F(TruckStageTest, ASecondsHoldMovesTheCarriageAsFarAtEveryFrameRate) {
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        carriage->localPosition = kCarriageStart;
        engine.step(1.0f / fps);
        engine.send(stage->object(), "Right");
        engine.step(1.0f / fps); // a new tween's first step spends no time
        const float x0 = carriage->localPosition.x;
        const double t0 = engine.time();
        while (engine.time() - t0 < 1.0 - 1e-4) engine.step(1.0f / fps);
        EXPECT_NEAR(carriage->localPosition.x - x0, 55.0f / 60.0f * static_cast<float>(engine.time() - t0), 1e-3f);
        engine.send(stage->object(), "Stop2s");
        engine.step(1.0f / fps);
    }
}

TEST_F(TruckStageTest, NextSceneLoadsTheRepairBayAndHomeTheMenu) {
    engine.send(stage->object(), "NextScene");
    EXPECT_EQ(engine.pendingScene(), 2);
    engine.send(stage->object(), "home");
    EXPECT_EQ(engine.pendingScene(), 0);
}

} // namespace
} // namespace game
