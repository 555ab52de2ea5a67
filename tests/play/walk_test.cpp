// Every scene reached with taps on its buttons, in the order of play.
#include "support/driver_run.h"

namespace {

using WalkTest = mg::test::DriverFixture;

TEST_F(WalkTest, TappingThroughAllTenScenesTwiceEndsHomeWithTheInitialGameState) {
    std::string script = (std::filesystem::path(__FILE__).parent_path() / "scripts" / "walk_all_scenes.txt").string();
    mg::test::Outcome r = run("--headless --script " + script + " --dump " + path("end.json") +
                              " --log " + path("log.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 0);
    const nlohmann::json initial = {{"BikeClr", 3},   {"enginePart", 1}, {"index", 1},      {"Items", false},
                                    {"Stop1s", false}, {"Stop2s", false}, {"Wranch1", false}, {"Wranch2", false},
                                    {"Drill1", false}, {"Drill2", false}, {"Drill3", false},  {"Hammer1", false},
                                    {"Hammer2", false}, {"Hammer3", false}, {"Hammer4", false}, {"Hammer5", false},
                                    {"bikeCO", 1}};
    EXPECT_EQ(end["game"], initial);
}

} // namespace
