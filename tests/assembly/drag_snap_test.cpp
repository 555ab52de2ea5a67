// The snap members share the outline box test, pick-up, put-back and lock-in;
// each row below is one member in its own scene.
#include <ostream>
#include <string>

#include "assembly/drag_back_tyre.h"
#include "assembly/drag_engine.h"
#include "assembly/drag_front_tyre.h"
#include "drag_fixture.h"
#include "effects/button_effect.h"
#include "shell/game_manager.h"

namespace game {
namespace {

// Where the part comes to rest relative to its outline's centre.
struct BoxRow {
    const char* name;
    float dx, dy;
    // Expected outcome: true when both offsets are smaller than 0.1 in size, since exactly 0.1 on
    // either axis already counts as outside.
    bool locks;
    // googletest finds this function by argument-dependent lookup and prints the row's name with a
    // case, rather than the raw bytes of the struct.
    friend void PrintTo(const BoxRow& row, std::ostream* os) { *os << row.name; }
};

class OutlineBoxTest : public DragFixture, public ::testing::WithParamInterface<BoxRow> {};

// The finger is never lifted here, so every check sees what the move frames alone did; a lock that
// waited for the release would fail the rows that expect one.
TEST_P(OutlineBoxTest, LocksOnlyStrictlyWithinTolerance) {
    const BoxRow& row = GetParam();
    // The part ends exactly at the world origin, so the outline at -d is exactly d
    // away in float arithmetic too.
    mg::SceneObject& tyre = part("TBPart1", {-2, -1, 0});
    // The offset is negated because the outline moves and the part does not: for RightJustIn the
    // outline sits at x = -0.0999, which leaves the part at 0 lying 0.0999 to its right.
    outline("TyreBPart1", -row.dx, -row.dy);
    tyre.add<DragBackTyre>();
    frames();

    // Pressing the exact centre leaves no grab offset, so the part's centre follows the finger.
    // The two steps go through (-1, -0.5), far outside the box in every row, and end on (0, 0).
    press(-2, -1);
    dragTo(-2, -1, 0, 0, 2);

    // An ASSERT, because the rows differ from the limit by as little as 0.0001 and mean nothing
    // unless the part is exactly at the origin.
    ASSERT_EQ(tyre.position(), (mg::Vec3{0, 0, 0}));
    EXPECT_EQ(tyre.get<DragBackTyre>() == nullptr, row.locks);
    EXPECT_EQ(tyre.collider() == nullptr, row.locks);
    EXPECT_EQ(tyre.parent() == tf1, row.locks);
    // Still held and not locked, the outline keeps the half-transparent hint of the pick-up;
    // locking draws it in full.
    EXPECT_FLOAT_EQ(alpha("TyreBPart1"), row.locks ? 1.0f : 0.5f);
    EXPECT_EQ(rewardsPlayed(), row.locks ? 1 : 0);
}

// CornerIn tells a box from a circle: at (0.09, -0.09) the distance is about 0.127, more than 0.1,
// yet each axis is within its limit, so it locks. InOnXOutOnY shows that one axis inside is not
// enough.
INSTANTIATE_TEST_SUITE_P(Edges, OutlineBoxTest,
                         ::testing::Values(BoxRow{"RightJustIn", 0.0999f, 0, true},
                                           BoxRow{"LeftJustIn", -0.0999f, 0, true},
                                           BoxRow{"AboveJustIn", 0, 0.0999f, true},
                                           BoxRow{"BelowJustIn", 0, -0.0999f, true},
                                           BoxRow{"CornerIn", 0.09f, -0.09f, true},
                                           BoxRow{"RightExactlyOut", 0.1f, 0, false},
                                           BoxRow{"LeftExactlyOut", -0.1f, 0, false},
                                           BoxRow{"AboveExactlyOut", 0, 0.1f, false},
                                           BoxRow{"BelowExactlyOut", 0, -0.1f, false},
                                           BoxRow{"RightJustOut", 0.1001f, 0, false},
                                           BoxRow{"LeftJustOut", -0.1001f, 0, false},
                                           BoxRow{"AboveJustOut", 0, 0.1001f, false},
                                           BoxRow{"BelowJustOut", 0, -0.1001f, false},
                                           BoxRow{"InOnXOutOnY", 0.05f, 0.1001f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Which part names a member takes: a part that fails its gate still follows the
// finger, but shows no hint, keeps its wobble, never locks and is not put back.
struct GateRow {
    const char* name;
    // A plain function pointer lets rows of different behaviour types share one table; addMember
    // below supplies it.
    void (*add)(mg::SceneObject&);
    const char* part;
    const char* ownOutline;    // the outline the member would look for, drawn at the drop point
    // Shows up a member that falls back to its first outline when the part's own number should
    // decide.
    const char* memberOutline; // the member's first outline, also at the drop point
    int enginePart;
    bool locks;
    friend void PrintTo(const GateRow& row, std::ostream* os) { *os << row.name; }
};

class SnapGateTest : public DragFixture, public ::testing::WithParamInterface<GateRow> {
protected:
    // GameManager is reached through a static Instance(), so without this the enginePart set by
    // one row would carry over into the next test.
    void TearDown() override { GameManager::destroyForTests(); }
};

// Both outlines lie at the drop point, so position never explains a refusal: if a part does not
// lock there, its name or the current number kept it out.
TEST_P(SnapGateTest, OnlyItsOwnNumberedPartsSnap) {
    const GateRow& row = GetParam();
    GameManager::Instance().enginePart = row.enginePart;
    AgainDCounter& stage = engine.createObject("Engine").add<AgainDCounter>();
    outline(row.ownOutline, 0, 0);
    outline(row.memberOutline, 0, 0);
    mg::SceneObject& thePart = part(row.part, {-2, -1, 0}, 8);
    // Every row gets a wobble and the unusual order 8, tyre or engine alike, so a gated part that
    // was picked up after all would give itself away by losing either one.
    thePart.add<ButtonEffect>();
    row.add(thePart);
    frames();

    press(-2, -1);
    EXPECT_FLOAT_EQ(alpha(row.ownOutline), row.locks ? 0.5f : 0.0f);
    if (!row.locks) {
        EXPECT_EQ(thePart.sprite()->order, 8);
        EXPECT_NE(thePart.get<ButtonEffect>(), nullptr);
    }
    dragTo(-2, -1, 0, 0, 2);
    release();
    // Asks for the shared base DragSnap, so one check serves all the members, and behaviourOf
    // skips a behaviour that is already on its way out.
    EXPECT_EQ(behaviourOf<DragSnap>(thePart) == nullptr, row.locks);
    EXPECT_EQ(thePart.position(), (mg::Vec3{0, 0, 0})); // locked where it is, or not put back
    EXPECT_FLOAT_EQ(alpha(row.ownOutline), row.locks ? 1.0f : 0.0f);
    // In BackFifth the first outline lies on the same spot as TyreBPart5 and must stay hidden;
    // only where both names are the same may it be drawn in full.
    EXPECT_FLOAT_EQ(alpha(row.memberOutline), std::string(row.memberOutline) == row.ownOutline && row.locks ? 1.0f : 0.0f);
    EXPECT_EQ(rewardsPlayed(), row.locks ? 1 : 0);
    // The sum covers the members' different ways of reporting a lock: a back part goes under TF1,
    // a front part under TB1, and an engine part calls AgainD. A total of 1 also rules out two
    // reports for one part.
    EXPECT_EQ(tf1->childCount() + tb1->childCount() + stage.calls, row.locks ? 1 : 0);
}

template <class D> void addMember(mg::SceneObject& o) { o.add<D>(); }

// TBPart01 fails although its digits read as 1, so the name has to match as written. Engine11
// fails although enginePart is 11 too, so being the current number does not help a part past the
// tenth.
INSTANTIATE_TEST_SUITE_P(
    Names, SnapGateTest,
    ::testing::Values(
        GateRow{"BackFirst", &addMember<DragBackTyre>, "TBPart1", "TyreBPart1", "TyreBPart1", 1, true},
        GateRow{"BackFifth", &addMember<DragBackTyre>, "TBPart5", "TyreBPart5", "TyreBPart1", 1, true},
        GateRow{"BackSixth", &addMember<DragBackTyre>, "TBPart6", "TyreBPart6", "TyreBPart1", 1, false},
        GateRow{"BackLeadingZero", &addMember<DragBackTyre>, "TBPart01", "TyreBPart01", "TyreBPart1", 1, false},
        GateRow{"BackGivenAFrontPart", &addMember<DragBackTyre>, "TFPart1", "TyreFPart1", "TyreBPart1", 1, false},
        GateRow{"FrontFifth", &addMember<DragFrontTyre>, "TFPart5", "TyreFPart5", "TyreFPart1", 1, true},
        GateRow{"FrontGivenABackPart", &addMember<DragFrontTyre>, "TBPart2", "TyreBPart2", "TyreFPart1", 1, false},
        GateRow{"EngineCurrent", &addMember<DragEngine>, "Engine3", "EngineP3", "EngineP1", 3, true},
        GateRow{"EngineNotCurrent", &addMember<DragEngine>, "Engine2", "EngineP2", "EngineP1", 1, false},
        GateRow{"EnginePastTheLast", &addMember<DragEngine>, "Engine11", "EngineP11", "EngineP1", 11, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MemberRow {
    const char* name;
    const char* part;
    const char* outline;
    const char* otherOutline; // another part's outline
    const char* lockParent;   // nullptr: keeps its own parent
    // Whether the part starts with a ButtonEffect, and so whether it must have one again after
    // being put back.
    bool wobbles;
    bool callsAgainD;
    // Must equal the number in the part's name for the engine row, or its gate would refuse the
    // part.
    int enginePart;
    void (*add)(mg::SceneObject&);
    friend void PrintTo(const MemberRow& row, std::ostream* os) { *os << row.name; }
};

class SnapMemberTest : public DragFixture, public ::testing::WithParamInterface<MemberRow> {
protected:
    // The part rests under a shelf, so its rest position is a local one.
    static constexpr mg::Vec3 kRestLocal{-2, -1.5f, 0};
    // Scale and order differ from the 1 and 50 a held part has, so both the change at pick-up and
    // the return to rest can be seen.
    static constexpr mg::Vec3 kRestScale{0.75f, 0.75f, 1};
    static constexpr int kRestOrder = 7;

    // The rest values and the wobble are in place before the member is added and the first frame
    // runs, so the member cannot take anything else for the part's rest state.
    void SetUp() override {
        const MemberRow& row = GetParam();
        GameManager::Instance().enginePart = row.enginePart;
        stage = &engine.createObject("Engine").add<AgainDCounter>();
        shelf = &engine.createObject("Shelf");
        shelf->localPosition = {1, 0.5f, 0};
        thePart = &part(row.part, {});
        thePart->setParent(shelf, false);
        thePart->localPosition = kRestLocal;
        thePart->localScale = kRestScale;
        thePart->sprite()->order = kRestOrder;
        // Both outlines start well away from the rest position (-1, -1); a test that wants a hit
        // moves one of them to the origin.
        outline(row.outline, 3, -2);
        outline(row.otherOutline, 3, 2);
        if (row.wobbles) thePart->add<ButtonEffect>();
        row.add(*thePart);
        frames();
    }
    void TearDown() override { GameManager::destroyForTests(); }

    // Adding is enough because the shelf is neither turned nor scaled: (1, 0.5) + (-2, -1.5) =
    // (-1, -1).
    mg::Vec3 restWorld() const { return shelf->position() + kRestLocal; }

    AgainDCounter* stage = nullptr;
    mg::SceneObject* shelf = nullptr;
    mg::SceneObject* thePart = nullptr;
};

TEST_P(SnapMemberTest, PickUpShowsTheHintAtFullSizeOnTop) {
    mg::Vec3 at = restWorld();
    press(at.x, at.y);
    EXPECT_FLOAT_EQ(alpha(GetParam().outline), 0.5f);
    EXPECT_FLOAT_EQ(alpha(GetParam().otherOutline), 0.0f);
    EXPECT_EQ(thePart->sprite()->order, 50);
    EXPECT_EQ(thePart->localScale, (mg::Vec3{1, 1, 1}));
}

// The drop at (2, 2) is a full unit from the nearest outline. release() runs a single frame, so
// everything checked after it must have been restored in that frame, with no glide back.
TEST_P(SnapMemberTest, LetGoElsewhereReturnsToRestInTheSameFrame) {
    mg::Vec3 at = restWorld();
    press(at.x, at.y);
    dragTo(at.x, at.y, 2, 2, 4);
    ASSERT_EQ(thePart->position(), (mg::Vec3{2, 2, 0}));

    release();
    EXPECT_EQ(thePart->localPosition, kRestLocal);
    EXPECT_EQ(thePart->localScale, kRestScale);
    EXPECT_EQ(thePart->sprite()->order, kRestOrder);
    EXPECT_FLOAT_EQ(alpha(GetParam().outline), 0.0f);
    EXPECT_EQ(thePart->get<ButtonEffect>() != nullptr, GetParam().wobbles);
    // The behaviour has to survive a miss, or the part could not be picked up a second time.
    EXPECT_NE(behaviourOf<DragSnap>(*thePart), nullptr);
}

TEST_P(SnapMemberTest, WobbleStopsWhileHeldAndRestartsFromZero) {
    frames(10);
    if (GetParam().wobbles) {
        // Without a turn at this point, the zero rotation checked later would prove nothing about
        // the pick-up resetting it.
        ASSERT_NE(thePart->localRotation.z, 0.0f);
    }
    mg::Vec3 at = restWorld();
    press(at.x, at.y);
    frames(5); // held still: nothing turns it
    EXPECT_EQ(thePart->localRotation, (mg::Vec3{0, 0, 0}));
    EXPECT_EQ(thePart->get<ButtonEffect>(), nullptr);

    release();
    frames(); // the new wobble starts
    if (GetParam().wobbles) {
        // 5 is the first step counted from upright; a wobble that resumed its old angle would give
        // another value.
        EXPECT_EQ(thePart->localRotation, (mg::Vec3{0, 0, 5}));
        int effects = 0;
        // Counts by class over the whole list, including any behaviour awaiting removal, so an old
        // effect left beside the new one would make this 2.
        for (auto& b : thePart->behaviours()) effects += &b->classInfo() == &ButtonEffect::staticClassInfo();
        EXPECT_EQ(effects, 1);
    } else {
        EXPECT_EQ(thePart->get<ButtonEffect>(), nullptr);
        EXPECT_EQ(thePart->localRotation, (mg::Vec3{0, 0, 0}));
    }
}

TEST_P(SnapMemberTest, LocksTheFirstFrameInsideItsOwnOutlineAndThenIgnoresTheFinger) {
    const MemberRow& row = GetParam();
    // Moved only after SetUp has run a frame, so a member that remembered the outline's position
    // from its start would miss it at (3, -2).
    engine.find(row.outline)->localPosition = {0, 0, 0};
    mg::Vec3 at = restWorld(); // (-1, -1): the path below reaches the box first at (0, 0)
    int moves = 0;
    behaviourOf<DragSnap>(*thePart)->ActionMoveEvent.subscribe([&] { ++moves; });
    press(at.x, at.y);
    // Steps of 0.125 on each axis: the seventh stops at (-0.125, -0.125), just outside the 0.1
    // box, and only the eighth, at (0, 0), is inside.
    dragTo(at.x, at.y, 0, 0, 8);
    EXPECT_EQ(moves, 8); // raised in the lock-in frame too
    EXPECT_EQ(behaviourOf<DragSnap>(*thePart), nullptr);
    EXPECT_EQ(thePart->collider(), nullptr);

    // The finger is still down from the same press; a part that kept following it would end at (1,
    // 1).
    dragTo(0, 0, 1, 1, 8);
    release();
    EXPECT_EQ(thePart->position(), (mg::Vec3{0, 0, 0}));
    // The part itself turns invisible and the outline, now drawn in full, takes its place on the
    // screen.
    EXPECT_FLOAT_EQ(thePart->sprite()->colour.a, 0.0f);
    EXPECT_FLOAT_EQ(alpha(row.outline), 1.0f);
    EXPECT_EQ(thePart->parent(), row.lockParent ? engine.find(row.lockParent) : shelf);
    EXPECT_EQ(tf1->childCount() + tb1->childCount(), row.lockParent ? 1 : 0);
    EXPECT_EQ(thePart->get<ButtonEffect>(), nullptr);
    EXPECT_EQ(rewardsPlayed(), 1);
    EXPECT_EQ(stage->calls, row.callsAgainD ? 1 : 0);
}

// The part's own outline stays at (3, -2) while a neighbour's lies under the drop point, so only a
// member that matches outlines by number puts the part back.
TEST_P(SnapMemberTest, AnotherPartsOutlineDoesNotTakeIt) {
    engine.find(GetParam().otherOutline)->localPosition = {0, 0, 0};
    mg::Vec3 at = restWorld();
    press(at.x, at.y);
    dragTo(at.x, at.y, 0, 0, 4);
    release();
    EXPECT_NE(behaviourOf<DragSnap>(*thePart), nullptr);
    EXPECT_EQ(thePart->localPosition, kRestLocal);
    EXPECT_FLOAT_EQ(alpha(GetParam().otherOutline), 0.0f);
    EXPECT_EQ(rewardsPlayed(), 0);
    EXPECT_EQ(stage->calls, 0);
}

// FrontTyre is the row without a wobble, which checks that a release does not add one the part
// never had. Engine is the only row that keeps the shelf as parent and reports through AgainD.
INSTANTIATE_TEST_SUITE_P(
    Members, SnapMemberTest,
    ::testing::Values(
        MemberRow{"BackTyre", "TBPart2", "TyreBPart2", "TyreBPart3", "TF1", true, false, 1,
                  [](mg::SceneObject& o) { o.add<DragBackTyre>(); }},
        MemberRow{"FrontTyre", "TFPart4", "TyreFPart4", "TyreFPart1", "TB1", false, false, 1,
                  [](mg::SceneObject& o) { o.add<DragFrontTyre>(); }},
        MemberRow{"Engine", "Engine3", "EngineP3", "EngineP4", nullptr, true, true, 3,
                  [](mg::SceneObject& o) { o.add<DragEngine>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
