// A finger that goes down on a back-tyre part before the stage arms its parts at
// 0.5 s and is still down after: the drag added meanwhile took no press, so the
// part neither follows that finger nor is put back, and it keeps one wobble.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

class PressBeforeArmingPlayTest : public mg::test::StagePlayFixture {};

TEST_F(PressBeforeArmingPlayTest, APressHeldAcrossTheArmingMovesNothingAndLeavesOneWobble) {
    const mg::Vec3 rest = scenePosition(5, "TBPart2");
    // Halfway to its outline: a part that followed would be put back from there.
    const mg::Vec3 away = rest + (scenePosition(5, "TyreBPart2") - rest) * 0.5f;
    std::ostringstream s;
    s << "seconds 0.3\ndown " << rest.x << ' ' << rest.y << "\nseconds 0.4\nmove " << away.x << ' ' << away.y
      << "\nframes 2\ndump held.json\nup\nframes 2\n";
    mg::test::Outcome r = play(5, s.str());
    ASSERT_EQ(r.code, 0) << r.output;

    auto wobbles = [](const nlohmann::json& part) {
        int n = 0;
        for (const auto& b : part["behaviours"]) n += b["type"] == "ButtonEffect";
        return n;
    };
    auto hasDrag = [](const nlohmann::json& part) {
        for (const auto& b : part["behaviours"])
            if (b["type"] == "DragBackTyre") return true;
        return false;
    };
    nlohmann::json held = dump("held.json");
    nlohmann::json heldPart = object(held, "TBPart2");
    ASSERT_TRUE(hasDrag(heldPart)); // armed while the finger was down
    EXPECT_TRUE(near2(at(heldPart), rest)) << "the part followed a finger it never took";
    EXPECT_FLOAT_EQ(alpha(object(held, "TyreBPart2")), 0.0f); // no hint shown

    nlohmann::json end = dump("end.json");
    nlohmann::json part = object(end, "TBPart2");
    EXPECT_TRUE(near2(at(part), rest));
    EXPECT_EQ(part["sprite"]["order"], heldPart["sprite"]["order"]);
    EXPECT_EQ(wobbles(part), 1);
    EXPECT_FLOAT_EQ(alpha(object(end, "TyreBPart2")), 0.0f);
}

} // namespace
