#include "assembly/parts_collect.h"

#include <gtest/gtest.h>

#include "assembly/collision_script.h"
#include "assembly/drag.h"
#include "drag_fixture.h"

namespace game {
namespace {

// Nineteen parts in a row along the top, the collector low in the middle, the
// belt's parent "P" so that its line runs through the collector, and the next
// button waiting off screen.
class PartsCollectTest : public DragFixture {
protected:
    static constexpr mg::Vec3 kCollector{0, -2, 0};
    static constexpr mg::Vec3 kBeltParent{-3, 0, 0};
    static constexpr mg::Vec3 kNextWait{9, -0.78f, 0};
    static constexpr mg::Vec3 kNextRest{3.9f, -0.8f, 0};

    PartsCollectTest() {
        mg::SceneObject& arrow = engine.createObject("Arrow");
        arrow.addSprite().setAlpha(0);
        belt = &engine.createObject("Belt");
        belt->addSprite().setSprite("Belt1");
        mg::Animator& run = belt->addAnimator();
        run.frames = {"Belt1", "Belt2", "Belt3"};
        run.fps = 10;
        run.loop = true;
        collected = &engine.createObject("P");
        collected->localPosition = kBeltParent;
        mg::SceneObject& collector = engine.createObject("Collector");
        collector.localPosition = kCollector;
        mg::Collider& trigger = collector.addCollider(mg::ColliderKind::Box3D);
        trigger.size = {1.6f, 1.0f, 1};
        trigger.trigger = true;
        collector.add<CollisionScript>();
        next = &box("NextBtn", kNextWait.x, kNextWait.y, 0, 1.2f);
        engine.setPoint("NextRest", kNextRest);
        engine.setPoint("CollectorArrow", kCollector + mg::Vec3{0, 0.6f, 0});
        for (int i = 1; i <= PartsCollect::kParts; ++i) {
            mg::SceneObject& p = part(partName(i), restOf(i), 10 + i);
            p.setTag("Parts");
            p.collider()->kind = mg::ColliderKind::Box3D;
            p.collider()->size = {0.5f, 0.5f, 0.5f};
        }
        stage = &engine.createObject("PartsCollect").add<PartsCollect>();
        frames(1);
    }
    static std::string partName(int i) { return "Part" + std::to_string(i); }
    static mg::Vec3 restOf(int i) { return {-7.0f + 0.7f * static_cast<float>(i), 3, 0}; }

    // Carries part i to (x, y) in even steps, holds it there a moment, lets go.
    void carry(int i, float x, float y) {
        mg::Vec3 from = engine.find(partName(i))->position();
        press(from.x, from.y);
        dragTo(from.x, from.y, x, y, 6);
        frames(3);
        release();
    }
    int onBelt() const { return collected->childCount(); }

    mg::SceneObject* belt = nullptr;
    mg::SceneObject* collected = nullptr;
    mg::SceneObject* next = nullptr;
    PartsCollect* stage = nullptr;
};

// The belt runs from the start; a part taken to the collector before the parts
// can be dragged stays where it lay and is not collected.
TEST_F(PartsCollectTest, TheBeltRunsAtOnceAndNothingIsCollectedInTheFirstSecond) {
    frames(7);
    EXPECT_NE(belt->sprite()->name, "Belt1"); // the running animation has moved on
    carry(1, kCollector.x, kCollector.y);
    EXPECT_EQ(onBelt(), 0);
    EXPECT_TRUE(mg::near(engine.find("Part1")->position(), restOf(1)));
    EXPECT_EQ(rewardsPlayed(), 0);
}

// Let go anywhere but in the collector, a part goes back to where it rested and
// the arrow hides; nothing is collected or rewarded.
TEST_F(PartsCollectTest, APartDroppedBesideTheCollectorGoesBack) {
    struct Row {
        const char* name;
        mg::Vec3 drop;
    };
    const Row rows[] = {
        {"just right of it", {1.1f, -2, 0}},
        {"just above it", {0, -1.2f, 0}},
        {"on the belt's line, past it", {2.5f, -2.178977f, 0}},
    };
    frames(60);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        carry(3, row.drop.x, row.drop.y);
        mg::SceneObject* p = engine.find("Part3");
        EXPECT_TRUE(mg::near(p->position(), restOf(3)));
        EXPECT_EQ(p->parent(), nullptr);
        EXPECT_EQ(p->sprite()->order, 13);
        EXPECT_NE(p->get<Drag>(), nullptr);
        EXPECT_FLOAT_EQ(alpha("Arrow"), 0.0f);
        EXPECT_EQ(onBelt(), 0);
        EXPECT_EQ(rewardsPlayed(), 0);
        frames(2);
    }
}

// A part in the collector is the collector's at once: rewarded, under "P" on the
// belt's line, no longer grabbable, and carried along at 3 units a second while
// the finger is still down and moving; lifting the finger puts nothing back.
TEST_F(PartsCollectTest, APartInTheCollectorRidesTheBeltAndIsNeverPutBack) {
    frames(60);
    mg::SceneObject* p = engine.find("Part5");
    press(p->position().x, p->position().y);
    dragTo(p->position().x, p->position().y, 0.2f, -1.9f, 6);
    ASSERT_EQ(onBelt(), 1);
    EXPECT_EQ(p->parent(), collected);
    EXPECT_EQ(rewardsPlayed(), 1);
    EXPECT_FLOAT_EQ(alpha("Arrow"), 0.0f);
    frames(1);
    EXPECT_EQ(p->get<Drag>(), nullptr);
    EXPECT_EQ(p->collider(), nullptr);
    EXPECT_FLOAT_EQ(p->localPosition.y, CollisionScript::kBeltY);
    float x = p->localPosition.x;
    dragTo(0.2f, -1.9f, -5, 2, 6); // the finger wanders off; the part does not follow
    EXPECT_FLOAT_EQ(p->localPosition.y, CollisionScript::kBeltY);
    EXPECT_NEAR(p->localPosition.x, x + 3.0f * 6 / 60, 0.02f);
    release();
    EXPECT_NE(p->position(), restOf(5));
    float ride = (CollisionScript::kBeltEndX - x) / CollisionScript::kBeltSpeed;
    frames(static_cast<int>(ride * 60) + 2);
    EXPECT_TRUE(mg::near(p->localPosition, {CollisionScript::kBeltEndX, CollisionScript::kBeltY, 0}));
    EXPECT_EQ(rewardsPlayed(), 1);
}

TEST_F(PartsCollectTest, OnlyPartsAreTaken) {
    mg::SceneObject& stray = box("Stray", 3, 1, 0, 0.5f);
    stray.collider()->kind = mg::ColliderKind::Box3D;
    stray.collider()->size = {0.5f, 0.5f, 0.5f};
    frames(60);
    stray.setPosition(kCollector);
    frames(5);
    EXPECT_EQ(stray.parent(), nullptr);
    EXPECT_NE(stray.collider(), nullptr);
    EXPECT_EQ(rewardsPlayed(), 0);
}

TEST_F(PartsCollectTest, TheNineteenthPartBringsTheNextButton) {
    frames(60);
    for (int i = 1; i < PartsCollect::kParts; ++i) carry(i, kCollector.x, kCollector.y);
    frames(30);
    ASSERT_EQ(onBelt(), PartsCollect::kParts - 1);
    EXPECT_TRUE(stage->item_Parts);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));

    carry(PartsCollect::kParts, kCollector.x, kCollector.y);
    ASSERT_EQ(onBelt(), PartsCollect::kParts);
    EXPECT_FALSE(stage->item_Parts);
    EXPECT_LT(next->position().x, kNextWait.x); // sliding already
    frames(60);
    EXPECT_TRUE(mg::near(next->position(), kNextRest, 1e-4f));
    EXPECT_EQ(rewardsPlayed(), PartsCollect::kParts);
}

TEST_F(PartsCollectTest, NextSceneGoesOnToTheShowcase) {
    engine.send(stage->object(), "NextScene");
    EXPECT_EQ(engine.pendingScene(), 4);
}

} // namespace
} // namespace game
