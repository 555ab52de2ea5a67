// The three assembly stages are one PartStage with three sets of data; each row
// below is one stage in its own small scene, played with real pointer input.
#include "assembly/part_stage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "assembly/assembly_stage_fixture.h"
#include "assembly/back_tyre.h"
#include "assembly/drag.h"
#include "assembly/drag_snap.h"
#include "assembly/engine_parts_stage.h"
#include "assembly/front_tyre.h"
#include "effects/button_effect.h"
#include "effects/scale_btn_effect.h"
#include "shell/game_manager.h"

namespace game {
namespace {

struct StageRow {
    const char* name;
    mg::Behaviour& (*add)(mg::SceneObject&);
    const char* part;
    const char* outline;
    int count;
    const char* parent; // the counted parent; nullptr: the parts are placed one at a time
    bool wobbles;
    bool asksRating;
    int nextDelayFrames; // from the lock-in of the last part to the next button's first move
    int nextScene;
    int ratingEventsPerNext;
    bool (*waiting)(const mg::Behaviour&); // the stage's flag, where it has one
    friend void PrintTo(const StageRow& row, std::ostream* os) { *os << row.name; }
};

class PartStageTest : public test::AssemblyStageFixture, public ::testing::WithParamInterface<StageRow> {
protected:
    void SetUp() override {
        const StageRow& row = GetParam();
        GameManager::destroyForTests();
        GameManager::Instance().enginePart = 7; // left over from an earlier visit
        buildParts(row.part, row.outline, row.count);
        if (row.parent) parent = &engine.createObject(row.parent);
        engine.createObject(row.parent && std::string(row.parent) == "TF1" ? "TB1" : "TF1"); // the other tyre's
        stage = &row.add(engine.createObject("Engine"));
        frames(1);
    }
    void TearDown() override { GameManager::destroyForTests(); }

    std::string partName(int i) const { return GetParam().part + std::to_string(i); }
    // The part's snap member, unless it is on its way out.
    DragSnap* dragOf(int i) const {
        for (auto& b : engine.find(partName(i))->behaviours())
            if (auto* d = dynamic_cast<DragSnap*>(b.get()); d && !b->removalPending()) return d;
        return nullptr;
    }
    int draggable() const {
        int n = 0;
        for (int i = 1; i <= GetParam().count; ++i) n += dragOf(i) != nullptr;
        return n;
    }
    // Drags parts first to last onto their outlines, the order a one-at-a-time stage asks for.
    void place(int first, int last) {
        for (int i = first; i <= last; ++i) drag(partName(i), outlineOf(i));
    }
    int placed() const { return parent ? parent->childCount() : GameManager::Instance().enginePart - 1; }

    mg::SceneObject* parent = nullptr;
    mg::Behaviour* stage = nullptr;
};

TEST_P(PartStageTest, OutlinesHideAtOnceAndThePartsBecomeDraggableHalfASecondLater) {
    const StageRow& row = GetParam();
    if (row.waiting) {
        EXPECT_TRUE(row.waiting(*stage));
    }
    for (int i = 1; i <= row.count; ++i) EXPECT_FLOAT_EQ(alpha(row.outline + std::to_string(i)), 0.0f) << i;
    frames(27); // 0.47 s
    EXPECT_EQ(draggable(), 0);
    frames(3);
    EXPECT_EQ(draggable(), row.parent ? row.count : 1);
    for (int i = 1; i <= (row.parent ? row.count : 1); ++i) {
        EXPECT_NE(dragOf(i), nullptr) << i;
        EXPECT_EQ(engine.find(partName(i))->get<ButtonEffect>() != nullptr, row.wobbles) << i;
    }
}

TEST_P(PartStageTest, APartGrabbedInTheFirstHalfSecondDoesNotFollowTheFinger) {
    drag(partName(1), outlineOf(1));
    EXPECT_TRUE(mg::near(engine.find(partName(1))->position(), restOf(1)));
    EXPECT_EQ(placed(), 0);
}

TEST_P(PartStageTest, TheLastPartBringsTheNextButtonOnceAfterItsDelay) {
    const StageRow& row = GetParam();
    frames(30);
    place(1, row.count - 1);
    frames(60);
    ASSERT_EQ(placed(), row.count - 1);
    EXPECT_EQ(rating.requests(), 0);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));
    if (row.waiting) {
        EXPECT_TRUE(row.waiting(*stage));
    }

    drag(partName(row.count), outlineOf(row.count)); // three frames; the lock-in is in the second
    ASSERT_EQ(placed(), row.count);
    EXPECT_EQ(draggable(), 0);
    EXPECT_EQ(rating.requests(), row.asksRating ? 1 : 0);
    if (row.waiting) {
        EXPECT_FALSE(row.waiting(*stage));
    }
    if (row.nextDelayFrames > 2) {
        frames(row.nextDelayFrames - 2);
        EXPECT_TRUE(mg::near(next->position(), kNextWait));
        frames(2);
    }
    EXPECT_LT(next->position().x, kNextWait.x);
    frames(70);
    EXPECT_TRUE(mg::near(next->position(), kNextRest, 1e-4f));

    if (parent) {
        // The count reaching the number again asks and slides no more.
        mg::SceneObject* one = parent->children().front();
        one->setParent(nullptr);
        frames(2);
        one->setParent(parent);
    }
    next->localPosition = kNextWait; // a second slide would bring it back
    frames(120);
    EXPECT_EQ(rating.requests(), row.asksRating ? 1 : 0);
    EXPECT_TRUE(mg::near(next->position(), kNextWait));
}

TEST_P(PartStageTest, NextSceneLoadsTheFollowingStageAndCountsItsRatingEvents) {
    const StageRow& row = GetParam();
    for (int press = 1; press <= 2; ++press) {
        engine.send(stage->object(), "NextScene");
        EXPECT_EQ(rating.events(), press * row.ratingEventsPerNext);
        EXPECT_EQ(engine.pendingScene(), row.nextScene);
    }
    engine.setRating(nullptr);
    engine.send(stage->object(), "NextScene"); // no rating service: still goes on
    EXPECT_EQ(engine.pendingScene(), row.nextScene);
}

template <class C> mg::Behaviour& addStage(mg::SceneObject& o) { return o.add<C>(); }
template <class C> bool firstTyre(const mg::Behaviour& b) { return static_cast<const C&>(b).FirstTyre; }

INSTANTIATE_TEST_SUITE_P(
    Stages, PartStageTest,
    ::testing::Values(StageRow{"BackTyre", &addStage<BackTyre>, "TBPart", "TyreBPart", 5, "TF1", true, true, 30, 6,
                               1, &firstTyre<BackTyre>},
                      StageRow{"FrontTyre", &addStage<FrontTyre>, "TFPart", "TyreFPart", 5, "TB1", false, false, 0,
                               7, 0, &firstTyre<FrontTyre>},
                      StageRow{"Engine", &addStage<Engine>, "Engine", "EngineP", 10, nullptr, true, false, 0, 8, 0,
                               nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// A stage of loose parts found by their tag, as the parts stage has them: only
// the parts there when the wait is over become draggable, with a pulse, and the
// next button slides to the stage's own resting place.
class LoosePartStage : public PartStage {
    MG_CLASS(LoosePartStage)
public:
    static constexpr mg::Vec3 kRest{3.87f, -0.78f, 0};
    static constexpr PartStageSpec kSpec{.partsTag = "Parts", .count = 2, .placedParent = "P",
                                         .addDrag = &PartStage::addDrag<Drag>, .effect = PartEffect::Pulse,
                                         .armDelay = 1};
    bool item_Parts = false;
    LoosePartStage() : PartStage(kSpec, &item_Parts) {}
};
MG_BEHAVIOUR(LoosePartStage) { PartStage::describe<LoosePartStage>(info); }

class LoosePartStageTest : public test::AssemblyStageFixture {};

TEST_F(LoosePartStageTest, TaggedPartsGetTheDragAndThePulseAfterTheWaitAndTheButtonItsOwnPlace) {
    mg::SceneObject* loose[] = {&box("Bolt", -3, -2, 0, 0.5f), &box("Nut", -2, -2, 0, 0.5f)};
    for (mg::SceneObject* o : loose) o->setTag("Parts");
    box("Lamp", 0, 2).setTag("Untagged");
    mg::SceneObject& belt = engine.createObject("P");
    engine.setPoint(NextButtonSlide::kPoint, LoosePartStage::kRest); // the scene's own place for it
    LoosePartStage& stage = engine.createObject("PartsCollect").add<LoosePartStage>();
    frames(58);
    EXPECT_TRUE(stage.item_Parts);
    EXPECT_EQ(loose[0]->get<Drag>(), nullptr);
    frames(3);
    mg::SceneObject& late = box("Washer", -1, -2, 0, 0.5f); // after the wait: stays as it is
    late.setTag("Parts");
    for (mg::SceneObject* o : loose) {
        EXPECT_NE(o->get<Drag>(), nullptr) << o->name();
        EXPECT_NE(o->get<ScaleBtnEffect>(), nullptr) << o->name();
    }
    EXPECT_EQ(engine.find("Lamp")->get<Drag>(), nullptr);

    for (mg::SceneObject* o : loose) o->setParent(&belt, true); // as the collector takes them
    frames(1);
    EXPECT_FALSE(stage.item_Parts);
    frames(70);
    EXPECT_TRUE(mg::near(next->position(), LoosePartStage::kRest, 1e-4f));
    EXPECT_EQ(late.get<Drag>(), nullptr);
}

} // namespace
} // namespace game
