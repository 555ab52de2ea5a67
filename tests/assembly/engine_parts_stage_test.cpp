#include "assembly/engine_parts_stage.h"

#include <gtest/gtest.h>

#include <cmath>

#include "assembly/assembly_stage_fixture.h"
#include "assembly/drag_engine.h"
#include "effects/button_effect.h"
#include "shell/game_manager.h"

namespace game {
namespace {

class EngineStageTest : public test::AssemblyStageFixture {
protected:
    EngineStageTest() {
        GameManager::destroyForTests();
        GameManager::Instance().enginePart = 7; // left over from an earlier visit
        buildParts("Engine", "EngineP", 10);
        notYet = &engine.createObject("NotYet").addAudio();
        panel = &engine.createObject("LoadingPanel");
        bar = &engine.createObject("Bar", panel);
        bar->addSprite();
        gateNext = &engine.createObject("GateNextBtn", panel);
        gateNext->setActive(false);
        stage = &engine.createObject("Engine").add<Engine>();
        stage->Obj = panel;
        stage->bar = bar;
        stage->nextBtn = gateNext;
        frames(1);
    }
    ~EngineStageTest() override { GameManager::destroyForTests(); }

    int draggable() const {
        int n = 0;
        for (int i = 1; i <= 10; ++i) n += engine.find("Engine" + std::to_string(i))->get<DragEngine>() != nullptr;
        return n;
    }
    static int part() { return GameManager::Instance().enginePart; }

    mg::AudioSource* notYet = nullptr;
    mg::SceneObject* panel = nullptr;
    mg::SceneObject* bar = nullptr;
    mg::SceneObject* gateNext = nullptr;
    Engine* stage = nullptr;
};

// A part whose turn has not come stays put, but answers a touch with a
// head-shake and the soft sound, once a touch; the one whose turn it is does
// neither, it moves.
TEST_F(EngineStageTest, APartWhoseTurnHasNotComeShakesAndSoundsWhenTouched) {
    frames(30);
    mg::SceneObject& waiting = *engine.find("Engine4");
    drag("Engine4", outlineOf(4));
    EXPECT_TRUE(mg::near(waiting.position(), restOf(4)));
    EXPECT_GT(std::fabs(waiting.localRotation.z), 1.0f) << "shaking";
    EXPECT_EQ(notYet->playCount(), 1);
    frames(60);
    EXPECT_NEAR(waiting.localRotation.z, 0.0f, 0.01f) << "and upright again";
    EXPECT_EQ(notYet->playCount(), 1) << "holding still is no second touch";
    drag("Engine1", outlineOf(1));
    EXPECT_NEAR(engine.find("Engine1")->localRotation.z, 0.0f, 0.01f);
    EXPECT_EQ(notYet->playCount(), 1);
    EXPECT_EQ(part(), 2);
    drag("Engine1", outlineOf(1)); // placed already: no longer a waiting part
    EXPECT_EQ(notYet->playCount(), 1);
}

// The part to move next is the one drawn in full; those still waiting are
// faded, each until its own turn; placed parts are left to the drag behaviour.
TEST_F(EngineStageTest, OnlyThePartToMoveNextIsDrawnInFull) {
    auto faded = [this] {
        std::string s;
        for (int i = 1; i <= 10; ++i) s += alpha("Engine" + std::to_string(i)) < 1.0f ? 'f' : 'F';
        return s;
    };
    EXPECT_EQ(faded(), "Ffffffffff");
    EXPECT_FLOAT_EQ(alpha("Engine2"), PartStage::kWaitingAlpha);
    frames(30);
    for (int i = 1; i < 10; ++i) {
        SCOPED_TRACE(i);
        drag("Engine" + std::to_string(i), outlineOf(i));
        EXPECT_FLOAT_EQ(alpha("Engine" + std::to_string(i + 1)), 1.0f);
        for (int j = i + 2; j <= 10; ++j) EXPECT_FLOAT_EQ(alpha("Engine" + std::to_string(j)), PartStage::kWaitingAlpha);
    }
}

// What the engine stage adds to the part stage (part_stage_test.cpp): the loading
// gate, and parts that become draggable one at a time.
TEST_F(EngineStageTest, PartsAreDraggableStrictlyInOrder) {
    frames(30);
    drag("Engine3", outlineOf(3)); // not its turn: no behaviour, it stays
    EXPECT_TRUE(mg::near(engine.find("Engine3")->position(), restOf(3)));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(part(), i);
        EXPECT_EQ(draggable(), 1);
        if (i < 10) {
            drag("Engine" + std::to_string(i + 1), outlineOf(i + 1)); // the next one stays where it is
            EXPECT_TRUE(mg::near(engine.find("Engine" + std::to_string(i + 1))->position(), restOf(i + 1)));
        }
        drag("Engine" + std::to_string(i), outlineOf(i));
        EXPECT_FLOAT_EQ(alpha("EngineP" + std::to_string(i)), 1.0f);
    }
    EXPECT_EQ(part(), 11);
    EXPECT_EQ(draggable(), 0);
}

TEST_F(EngineStageTest, TheGatesButtonClosesThePanelAndTouchesNeitherTheCounterNorTheParts) {
    frames(30);
    drag("Engine1", outlineOf(1));
    frames(200);
    ASSERT_EQ(stage->gate().state(), LoadingGate::State::Completed);
    engine.send(stage->object(), "nextbtn");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(part(), 2);
    EXPECT_EQ(draggable(), 1);
    EXPECT_NE(engine.find("Engine2")->get<DragEngine>(), nullptr);
}

} // namespace
} // namespace game
