// From the home side: a play-through abandoned after the workshop was finished
// leaves the game state as that workshop left it (a stage's home action does not
// reset it); Play must still lead to a game that can be played to its end.
#include "driver/autoplay.h"
#include "shell/game_manager.h"
#include "shell/home_fixture.h"

namespace game::test {
namespace {

using HomeReplayTest = HomeFixture;

TEST_F(HomeReplayTest, PlayAfterAnAbandonedPlayThroughPastTheWorkshopReachesTheEnd) {
    GameManager::destroyForTests();
    GameManager& gm = GameManager::Instance();
    gm.index = 14; // every body part fitted
    gm.Stop1s = true;
    gm.Stop2s = true;
    gm.enginePart = 11;
    gm.bikeCO = 2; // left in the truck stage with one bike loaded
    gm.BikeClr = 1;
    launch();
    EXPECT_TRUE(mg::autoplay(engine, input, kDt, false));
    EXPECT_EQ(engine.sceneIndex(), 0);
    GameManager::destroyForTests();
}

} // namespace
} // namespace game::test
