// Tap-to-place goes through the drag code: the rows tap (or drag) with real
// pointer input and check where the back-tyre part ends and whether it locked.
#include <ostream>
#include <string>
#include <vector>

#include "assembly/drag.h"
#include "assembly/drag_back_tyre.h"
#include "assembly/tap_to_place.h"
#include "settings/corner_settings.h"
#include "drag_fixture.h"
#include "platform/services/settings.h"

namespace game {
namespace {

constexpr mg::Vec3 kRest{-2, -1, 0};
constexpr mg::Vec3 kOutline{2, 1, 0};
constexpr mg::Vec3 kOther{-3, 2, 0}; // the second part's rest place
constexpr mg::Vec3 kEmpty{1, -2, 0};

enum class Ends { AtRest, Picked, Locked };

struct Step {
    enum Kind { Tap, Drag } kind;
    mg::Vec3 from, to; // a tap presses at from
};

struct TapRow {
    const char* name;
    bool on;
    std::vector<Step> steps;
    Ends ends;
    bool otherPicked = false; // the second part was taken up
    friend void PrintTo(const TapRow& row, std::ostream* os) { *os << row.name; }
};

class TapToPlaceTest : public DragFixture, public ::testing::WithParamInterface<TapRow> {
protected:
    TapToPlaceTest() { engine.setSettings(&settings); }
    void tap(mg::Vec3 at) {
        input.down(screen(at.x, at.y));
        frames();
        input.up();
        frames();
    }
    mg::Settings settings;
};

TEST_P(TapToPlaceTest, TapsGoThroughTheDragRules) {
    const TapRow& row = GetParam();
    if (row.on) settings.setInt(CornerSettings::kTapToPlace, 1);
    mg::SceneObject& tyre = part("TBPart1", kRest);
    mg::SceneObject& other = part("TBPart2", kOther);
    outline("TyreBPart1", kOutline.x, kOutline.y);
    outline("TyreBPart2", 4, 2);
    tyre.add<DragBackTyre>();
    other.add<DragBackTyre>();
    frames();

    for (const Step& s : row.steps) {
        if (s.kind == Step::Tap) {
            tap(s.from);
        } else {
            press(s.from.x, s.from.y);
            dragTo(s.from.x, s.from.y, s.to.x, s.to.y, 4);
            release();
        }
    }
    frames(2); // a placing tap lets go the frame after it

    switch (row.ends) {
    case Ends::AtRest:
        EXPECT_TRUE(mg::near(tyre.position(), kRest));
        EXPECT_EQ(tyre.sprite()->order, 5);
        EXPECT_FLOAT_EQ(alpha("TyreBPart1"), 0);
        EXPECT_NE(tyre.get<DragBackTyre>(), nullptr);
        break;
    case Ends::Picked: // lifted where it lay, its outline shown, as while held
        EXPECT_TRUE(mg::near(tyre.position(), kRest));
        EXPECT_EQ(tyre.sprite()->order, 50);
        EXPECT_FLOAT_EQ(alpha("TyreBPart1"), 0.5f);
        break;
    case Ends::Locked:
        EXPECT_EQ(tyre.get<DragBackTyre>(), nullptr);
        EXPECT_EQ(tyre.parent(), tf1);
        EXPECT_FLOAT_EQ(alpha("TyreBPart1"), 1);
        EXPECT_EQ(rewardsPlayed(), 1);
        break;
    }
    const DragBase* picked = row.ends == Ends::Picked ? tyre.get<DragBackTyre>()
                             : row.otherPicked       ? other.get<DragBackTyre>()
                                                     : nullptr;
    EXPECT_EQ(DragBase::picked(engine), picked);
    EXPECT_TRUE(mg::near(other.position(), kOther));
    EXPECT_EQ(other.sprite()->order == 50, row.otherPicked);
}

const Step kTapPart{Step::Tap, kRest, {}};
const Step kTapOutline{Step::Tap, kOutline, {}};

INSTANTIATE_TEST_SUITE_P(
    Rows, TapToPlaceTest,
    ::testing::Values(TapRow{"OffTwoTapsDoNothing", false, {kTapPart, kTapOutline}, Ends::AtRest},
                      TapRow{"OnATapPicksUp", true, {kTapPart}, Ends::Picked},
                      TapRow{"OnASecondTapOnTheOutlineLocks", true, {kTapPart, kTapOutline}, Ends::Locked},
                      TapRow{"OnATapElsewherePutsBack", true, {kTapPart, {Step::Tap, kEmpty, {}}}, Ends::AtRest},
                      TapRow{"OnATapOnThePickedPartPutsBack", true, {kTapPart, kTapPart}, Ends::AtRest},
                      // The second part's press places the first there (no outline: back it goes)
                      // and takes nothing up itself.
                      TapRow{"OnATapOnAnotherPartTakesItNot", true, {kTapPart, {Step::Tap, kOther, {}}}, Ends::AtRest},
                      TapRow{"OnAPickedPartWaitsForItsTap", true, {kTapPart, kTapPart, kTapPart}, Ends::Picked},
                      TapRow{"OnADragStillLocks", true, {{Step::Drag, kRest, kOutline}}, Ends::Locked},
                      TapRow{"OnADragShortOfItPutsBack", true, {{Step::Drag, kRest, kEmpty}}, Ends::AtRest},
                      TapRow{"OnAfterAPutBackTheOtherCanBePicked", true,
                             {kTapPart, kTapPart, {Step::Tap, kOther, {}}}, Ends::AtRest, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A part left picked up in one engine (a game that ended mid-tap) holds up no
// tap in another: each engine's scene has its own picked part.
TEST_F(TapToPlaceTest, APartPickedInOneEngineLeavesAnotherFree) {
    settings.setInt(CornerSettings::kTapToPlace, 1);
    mg::SceneObject& tyre = part("TBPart1", kRest);
    outline("TyreBPart1", kOutline.x, kOutline.y);
    tyre.add<DragBackTyre>();
    frames();
    tap(kRest);
    ASSERT_EQ(DragBase::picked(engine), tyre.get<DragBackTyre>());

    struct OtherGame : DragFixture {
        void TestBody() override {}
        using DragFixture::engine, DragFixture::input, DragFixture::part, DragFixture::outline, DragFixture::frames,
            DragFixture::screen;
    } other;
    other.engine.setSettings(&settings);
    mg::SceneObject& second = other.part("TBPart1", kRest);
    other.outline("TyreBPart1", kOutline.x, kOutline.y);
    second.add<DragBackTyre>();
    other.frames();
    EXPECT_EQ(DragBase::picked(other.engine), nullptr);
    other.input.down(other.screen(kRest.x, kRest.y));
    other.frames();
    other.input.up();
    other.frames();
    EXPECT_EQ(DragBase::picked(other.engine), second.get<DragBackTyre>()) << "the tap took its own part up";
    EXPECT_EQ(DragBase::picked(engine), tyre.get<DragBackTyre>());
}

// Records where the part was when it entered the trigger.
class EnterRecorder : public mg::Behaviour {
    MG_CLASS(EnterRecorder)
public:
    void onTriggerEnter(mg::SceneObject& other) override { at.push_back(other.position()); }
    std::vector<mg::Vec3> at;
};
MG_BEHAVIOUR(EnterRecorder) { (void)info; }

// A loose part tapped onto a trigger target (the parts stage's collector) is let go
// only after a physics step has seen it there, whichever frame of the 60 fps / 50 Hz
// beat the tap lands on; one frame in six runs no physics step at all.
class TapOntoTriggerTest : public DragFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TapOntoTriggerTest, TheTargetSeesThePartBeforeItGoesBack) {
    mg::Settings settings;
    settings.setInt(CornerSettings::kTapToPlace, 1);
    engine.setSettings(&settings);
    mg::SceneObject& loose = part("Gear", kRest);
    loose.setTag("Parts");
    loose.add<Drag>();
    mg::SceneObject& collector = engine.createObject("Collector");
    collector.localPosition = kOutline;
    mg::Collider& c = collector.addCollider(mg::ColliderKind::Box2D);
    c.size = {1, 1, 0};
    c.trigger = true;
    auto& seen = collector.add<EnterRecorder>();
    frames(1 + GetParam());

    input.down(screen(kRest.x, kRest.y));
    frames();
    input.up();
    frames();
    input.down(screen(kOutline.x, kOutline.y));
    frames();
    input.up();
    frames(3);

    ASSERT_EQ(seen.at.size(), 1u);
    EXPECT_TRUE(mg::near(seen.at[0], kOutline));
    EXPECT_TRUE(mg::near(loose.position(), kRest)); // nothing took it here: back it went
}

INSTANTIATE_TEST_SUITE_P(Beats, TapOntoTriggerTest, ::testing::Range(0, 6));

} // namespace
} // namespace game
