// What the tyre and engine stages offer the idle hand, step by step, in a small
// scene played with real pointer input: the next part and its outline, nothing
// while a part locks in or the next button slides, then the next button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "assembly/assembly_stage_fixture.h"
#include "assembly/back_tyre.h"
#include "assembly/engine_parts_stage.h"
#include "assembly/front_tyre.h"
#include "shell/game_manager.h"

namespace game {
namespace {

struct HintRow {
    const char* name;
    mg::Behaviour& (*add)(mg::SceneObject&);
    const char* part;
    const char* outline;
    int count;
    const char* parent; // nullptr: placed one at a time, counted in the game state
    bool gated;         // behind a loading gate, closed before the parts
    friend void PrintTo(const HintRow& row, std::ostream* os) { *os << row.name; }
};

template <class C> mg::Behaviour& addStage(mg::SceneObject& o) { return o.add<C>(); }

class PartStageHintTest : public test::AssemblyStageFixture, public ::testing::WithParamInterface<HintRow> {
protected:
    void SetUp() override {
        const HintRow& row = GetParam();
        GameManager::destroyForTests();
        buildParts(row.part, row.outline, row.count);
        engine.createObject("TF1");
        engine.createObject("TB1");
        stage = &row.add(engine.createObject("Engine"));
        source = dynamic_cast<const HintSource*>(stage);
        frames(1);
    }
    void TearDown() override { GameManager::destroyForTests(); }

    std::string partName(int i) const { return GetParam().part + std::to_string(i); }
    // The hint names part i and ends on its outline.
    ::testing::AssertionResult pointsAtPart(int i) const {
        std::optional<Hint> h = source->hint();
        if (!h) return ::testing::AssertionFailure() << "no hint";
        if (h->subject.get() != engine.find(partName(i)))
            return ::testing::AssertionFailure() << "points at " << (h->subject ? h->subject->name() : "nothing");
        if (h->gesture != Hint::Gesture::Drag || !h->to || !mg::near(*h->to, outlineOf(i)))
            return ::testing::AssertionFailure() << "not a drag onto outline " << i;
        return ::testing::AssertionSuccess();
    }

    mg::Behaviour* stage = nullptr;
    const HintSource* source = nullptr;
};

TEST_P(PartStageHintTest, NextPartThenNothingWhileBusyThenTheNextButton) {
    const HintRow& row = GetParam();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->hint()) << "before the parts can move";
    frames(30);
    if (row.gated) {
        EXPECT_FALSE(source->hint()) << "the gate's panel is in front";
        static_cast<Engine*>(stage)->nextbtn();
        frames(1);
    }
    EXPECT_TRUE(pointsAtPart(1));

    for (int i = 1; i <= row.count; ++i) {
        mg::Vec3 from = engine.find(partName(i))->position();
        input.down(screen(from.x, from.y));
        frames(1);
        input.move(screen(outlineOf(i).x, outlineOf(i).y));
        frames(1); // the lock-in frame: the part is on its way out
        if (i < row.count) {
            EXPECT_TRUE(pointsAtPart(i + 1)) << "after part " << i;
        }
        input.up();
        frames(1);
    }
    // The next button slides in; only once it rests does the hand point at it.
    int quiet = 0;
    while (!source->hint() && quiet < 300) {
        frames(1);
        ++quiet;
    }
    EXPECT_GT(quiet, 30);
    std::optional<Hint> h = source->hint();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->subject.get(), next);
    EXPECT_EQ(h->gesture, Hint::Gesture::Tap);
    EXPECT_TRUE(mg::near(next->position(), kNextRest, 0.01f));
}

// All five tyre parts move at once; the hand keeps to number order, whichever
// the child placed first.
class AllAtOnceHintTest : public PartStageHintTest {};

TEST_P(AllAtOnceHintTest, TheLowestNumberedPartLeftComesFirst) {
    frames(30);
    drag(partName(3), outlineOf(3));
    EXPECT_TRUE(pointsAtPart(1));
    drag(partName(1), outlineOf(1));
    EXPECT_TRUE(pointsAtPart(2));
}

const HintRow kBackTyre{"BackTyre", &addStage<BackTyre>, "TBPart", "TyreBPart", 5, "TF1", false};
const HintRow kFrontTyre{"FrontTyre", &addStage<FrontTyre>, "TFPart", "TyreFPart", 5, "TB1", false};
const HintRow kEngine{"Engine", &addStage<Engine>, "Engine", "EngineP", 10, nullptr, true};
auto rowName = [](const auto& info) { return std::string(info.param.name); };

// With placing help a part let go near its outline glides in by itself: while it
// glides, the hand has the next part to show.
TEST_P(AllAtOnceHintTest, APartGlidingInIsNotOffered) {
    settings.setInt("PlacingHelp", 1);
    frames(30);
    mg::Vec3 near = outlineOf(1);
    near.x += 0.25f;
    drag(partName(1), near);
    EXPECT_TRUE(pointsAtPart(2));
    frames(30);
    EXPECT_EQ(engine.find(partName(1))->parent(), engine.find(GetParam().parent));
    EXPECT_TRUE(pointsAtPart(2));
}

INSTANTIATE_TEST_SUITE_P(Stages, PartStageHintTest, ::testing::Values(kBackTyre, kFrontTyre, kEngine), rowName);
INSTANTIATE_TEST_SUITE_P(Stages, AllAtOnceHintTest, ::testing::Values(kBackTyre, kFrontTyre), rowName);

} // namespace
} // namespace game
