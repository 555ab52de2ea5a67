// The engine stage played with real pointer input.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Plays scene 7 from a script and checks JSON snapshots of its state, reading them only once the
// run has returned code 0. One test follows enginePart from 1 through ten parts to 11; the other
// shows that a drag moves nothing while the gate panel is up.
class EnginePlayTest : public mg::test::StagePlayFixture {};

TEST_F(EnginePlayTest, TheGateThenTenPartsInOrderBringTheNextButtonAndItGoesOnToTheWorkshop) {
    mg::test::Outcome r = play(7, scriptText("engine.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json filling = dump("gate_filling.json"), full = dump("gate_full.json");
    EXPECT_FALSE(object(filling, "GateNextBtn")["active"].get<bool>());
    EXPECT_TRUE(object(full, "GateNextBtn")["active"].get<bool>());
    EXPECT_EQ(full["game"]["enginePart"], 1);
    // The message must be logged exactly once, on frame 227, so a script change that shifts
    // earlier frames breaks this.
    EXPECT_EQ(logFrames("in else"), std::vector<long>{227});

    nlohmann::json done = dump("done.json");
    EXPECT_FALSE(object(done, "LoadingPanel")["active"].get<bool>());
    EXPECT_EQ(done["game"]["enginePart"], 11);
    // A fitted part is swapped by opacity: EngineP1 ends at 1 while the draggable Engine1 ends at
    // 0.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_FLOAT_EQ(alpha(object(done, "EngineP" + std::to_string(i))), 1.0f) << i;
        EXPECT_FLOAT_EQ(alpha(object(done, "Engine" + std::to_string(i))), 0.0f) << i;
    }
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), {3.540993f, -1.49251f, 0}));

    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 8);
    EXPECT_EQ(end["game"]["enginePart"], 11);
}

TEST_F(EnginePlayTest, UnderTheGatePanelTheFirstPartCannotBeDragged) {
    mg::Vec3 rest = scenePosition(7, "Engine1");
    // The script has no dump line of its own; end.json holds the state in which the run finished.
    mg::test::Outcome r = play(7, "seconds 1\n" + dragTo("Engine1", scenePosition(7, "EngineP1")) + "frames 2\n");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_TRUE(near2(at(object(end, "Engine1")), rest));
    EXPECT_EQ(end["game"]["enginePart"], 1);
}

} // namespace
