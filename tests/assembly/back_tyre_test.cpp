/*
 * Checks one stage from its start to the change of scene, with parts moved by real pointer input.
 * The parts can be dragged only after half a second; locked parts become children of TF1, and the
 * fifth child triggers a rating request at once and the slide of the next button half a second
 * later. Both happen a single time. The tests count frames, so the waits have to allow for the
 * frame already run by the constructor and those a drag takes.
 */
#include "assembly/back_tyre.h"

#include <gtest/gtest.h>

#include "assembly/assembly_stage_fixture.h"
#include "assembly/drag_back_tyre.h"
#include "effects/button_effect.h"

namespace game {
namespace {

class BackTyreTest : public test::AssemblyStageFixture {
protected:
    BackTyreTest() {
        buildParts("TBPart", "TyreBPart", 5);
        parent = &engine.createObject("TF1");
        stage = &engine.createObject("BackTyre").add<BackTyre>();
        frames(1);
    }
    void placeAll(int count = 5) {
        frames(30); // the parts become draggable after half a second
        for (int i = 1; i <= count; ++i) drag("TBPart" + std::to_string(i), outlineOf(i));
    }

    mg::SceneObject* parent = nullptr;
    BackTyre* stage = nullptr;
};

TEST_F(BackTyreTest, OutlinesHideAtOnceAndPartsBecomeDraggableWithAWobbleHalfASecondLater) {
    EXPECT_TRUE(stage->FirstTyre);
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(alpha("TyreBPart" + std::to_string(i)), 0.0f) << i;
    // With the constructor's frame this makes 28 frames, just short of half a second; three more
    // bring it to 31, about 0.52 s.
    frames(27); // 0.47 s
    EXPECT_EQ(engine.find("TBPart1")->get<DragBackTyre>(), nullptr);
    frames(3);
    for (int i = 1; i <= 5; ++i) {
        mg::SceneObject* part = engine.find("TBPart" + std::to_string(i));
        EXPECT_NE(part->get<DragBackTyre>(), nullptr) << i;
        EXPECT_NE(part->get<ButtonEffect>(), nullptr) << i;
    }
}

TEST_F(BackTyreTest, APartGrabbedInTheFirstHalfSecondDoesNotFollowTheFinger) {
    drag("TBPart2", outlineOf(2));
    EXPECT_TRUE(mg::near(engine.find("TBPart2")->position(), restOf(2)));
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(BackTyreTest, TheFifthPartAsksForTheRatingOnceAndTheNextButtonSlidesInHalfASecondLater) {
    placeAll(4);
    frames(60);
    EXPECT_TRUE(stage->FirstTyre);
    EXPECT_EQ(rating.requests(), 0);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));

    drag("TBPart5", outlineOf(5));
    ASSERT_EQ(parent->childCount(), 5);
    EXPECT_FALSE(stage->FirstTyre);
    EXPECT_EQ(rating.requests(), 1);
    frames(27); // the delay: 0.5 s from the lock-in, less the frames the drag took
    EXPECT_TRUE(mg::near(next->position(), kNextWait));
    frames(5);
    EXPECT_LT(next->position().x, kNextWait.x);
    frames(70);
    EXPECT_TRUE(mg::near(next->position(), kNextRest, 1e-4f));
    EXPECT_EQ(rating.requests(), 1);
}

TEST_F(BackTyreTest, TheCountReachingFiveAgainDoesNotAskOrSlideASecondTime) {
    placeAll();
    frames(120);
    ASSERT_EQ(rating.requests(), 1);
    mg::SceneObject* one = parent->children().front();
    // Taking one part off and putting it back moves the count from 5 to 4 and to 5 again, the same
    // crossing that started the rating and slide before.
    one->setParent(nullptr);
    frames(2);
    one->setParent(parent);
    next->localPosition = kNextWait; // a second slide would bring it back
    frames(120);
    EXPECT_EQ(rating.requests(), 1);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));
}

TEST_F(BackTyreTest, NextSceneCountsOneRatingEventEachPressAndLoadsTheFrontTyre) {
    // Each press adds a rating event even while a scene is already pending, and a missing rating
    // service must not stop the change.
    for (int press = 1; press <= 2; ++press) {
        engine.send(stage->object(), "NextScene");
        EXPECT_EQ(rating.events(), press);
        EXPECT_EQ(engine.pendingScene(), 6);
    }
    engine.setRating(nullptr);
    engine.send(stage->object(), "NextScene"); // no rating service: still goes on
    EXPECT_EQ(engine.pendingScene(), 6);
}

} // namespace
} // namespace game
