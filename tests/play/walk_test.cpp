// One play-through of every scene in the order of play, by the walk script:
// finished stages with real input, the stages still to be built by `send`.
#include "support/driver_run.h"
#include "support/game_state.h"

namespace {

using WalkTest = mg::test::DriverFixture;

TEST_F(WalkTest, PlayingThroughAllTenScenesEndsHomeWithTheInitialGameState) {
    std::string script = (std::filesystem::path(__FILE__).parent_path() / "scripts" / "walk_all_scenes.txt").string();
    mg::test::Outcome r = run("--headless --script " + script + " --dump " + path("end.json") +
                              " --log " + path("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 0);
    EXPECT_EQ(end["game"], game::test::initialGameJson());
    // What the played stages leave behind: the back tyre's next button pressed
    // once, and each loading gate (selection, engine, truck, showcase) filled once.
    EXPECT_EQ(end["settings"]["rating.events"], 1);
    std::ifstream log(path("log.txt"));
    int gates = 0;
    for (std::string line; std::getline(log, line);) gates += line.ends_with(" in else");
    EXPECT_EQ(gates, 4);
}

} // namespace
