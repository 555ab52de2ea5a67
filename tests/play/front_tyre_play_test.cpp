// The front-tyre stage played with real pointer input.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Plays scene 6 from a script, then checks the fitted parts in one snapshot and the move to scene
// 7, the engine stage, in the final one.
class FrontTyrePlayTest : public mg::test::StagePlayFixture {};

TEST_F(FrontTyrePlayTest, FivePartsUnderTB1BringTheNextButtonAndItGoesOnToTheEngine) {
    mg::test::Outcome r = play(6, scriptText("fronttyre.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json done = dump("done.json");
    EXPECT_EQ(object(done, "TB1")["children"], 5);
    // The dragged TFPart becomes a child of TB1 but turns invisible, and the matching TyreFPart
    // shows in its place, so parent and both opacities are checked together.
    for (int i = 1; i <= 5; ++i) {
        nlohmann::json part = object(done, "TFPart" + std::to_string(i));
        EXPECT_EQ(part["parent"], "TB1") << i;
        EXPECT_FLOAT_EQ(alpha(part), 0.0f) << i;
        EXPECT_FLOAT_EQ(alpha(object(done, "TyreFPart" + std::to_string(i))), 1.0f) << i;
    }
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), {3.540993f, -1.49251f, 0}));

    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 7);
    // The key must be absent altogether; a stored zero would fail too.
    EXPECT_FALSE(end["settings"].contains("rating.events"));
}

} // namespace
