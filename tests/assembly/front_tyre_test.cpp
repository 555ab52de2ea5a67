/*
 * Plays the front tyre stage from its first frame to its change of scene. The stage hides the
 * outlines, makes the parts draggable after a delay, and slides the next button in once five parts
 * hang under TB1. Tests must let that delay pass before they drag anything.
 */
#include "assembly/front_tyre.h"

#include <gtest/gtest.h>

#include "assembly/assembly_stage_fixture.h"
#include "assembly/drag_front_tyre.h"
#include "effects/button_effect.h"

namespace game {
namespace {

class FrontTyreTest : public test::AssemblyStageFixture {
protected:
    FrontTyreTest() {
        buildParts("TFPart", "TyreFPart", 5);
        parent = &engine.createObject("TB1");
        engine.createObject("TF1"); // the back tyre's parent: not this stage's count
        stage = &engine.createObject("FrontTyre").add<FrontTyre>();
        frames(1);
    }

    mg::SceneObject* parent = nullptr;
    FrontTyre* stage = nullptr;
};

TEST_F(FrontTyreTest, OutlinesHideAndPartsBecomeDraggableWithoutAWobbleHalfASecondLater) {
    EXPECT_TRUE(stage->FirstTyre);
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(alpha("TyreFPart" + std::to_string(i)), 0.0f) << i;
    // With the constructor's frame this makes 28, short of the 30 that half a second takes; three
    // more pass it.
    frames(27);
    EXPECT_EQ(engine.find("TFPart1")->get<DragFrontTyre>(), nullptr);
    frames(3);
    for (int i = 1; i <= 5; ++i) {
        mg::SceneObject* part = engine.find("TFPart" + std::to_string(i));
        EXPECT_NE(part->get<DragFrontTyre>(), nullptr) << i;
        EXPECT_EQ(part->get<ButtonEffect>(), nullptr) << i;
    }
}

TEST_F(FrontTyreTest, FivePartsUnderTB1SlideTheNextButtonInAtOnceWithoutAskingForARating) {
    frames(30);
    for (int i = 1; i <= 4; ++i) drag("TFPart" + std::to_string(i), outlineOf(i));
    // Time for a slide to show itself if four parts were enough to start one.
    frames(30);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));
    drag("TFPart5", outlineOf(5));
    ASSERT_EQ(parent->childCount(), 5);
    // An empty TF1 shows that the parts were counted under TB1 alone.
    EXPECT_EQ(engine.find("TF1")->childCount(), 0);
    EXPECT_FALSE(stage->FirstTyre);
    EXPECT_LT(next->position().x, kNextWait.x); // moving already
    frames(60);
    EXPECT_TRUE(mg::near(next->position(), kNextRest, 1e-4f));
    EXPECT_EQ(rating.requests(), 0);
}

TEST_F(FrontTyreTest, NextSceneLoadsTheEngineStageAndCountsNoRatingEvent) {
    engine.send(stage->object(), "NextScene");
    EXPECT_EQ(engine.pendingScene(), 7);
    EXPECT_EQ(rating.events(), 0);
}

} // namespace
} // namespace game
