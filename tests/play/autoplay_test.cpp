// The whole game, from the home scene to the end and back, with pointer input only.
#include "support/driver_run.h"
#include "support/game_state.h"

namespace {

using AutoplayTest = mg::test::DriverFixture;

TEST_F(AutoplayTest, PlaysEveryStageInOrderAndEndsHomeWithAResetGameState) {
    mg::test::Outcome r = run("--headless --autoplay --seed 7 --dump " + path("end.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    // The order of play: 0, 1, 5, 6, 7, 8, 9, 2, 3, 4, and back to 0.
    size_t at = 0;
    for (int scene : {0, 1, 5, 6, 7, 8, 9, 2, 3, 4, 0}) {
        at = r.output.find("stage " + std::to_string(scene) + ":", at);
        ASSERT_NE(at, std::string::npos) << "stage " << scene << " missing or out of order:\n" << r.output;
        ++at;
    }
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 0);
    EXPECT_EQ(end["game"], game::test::initialGameJson());
}

} // namespace
