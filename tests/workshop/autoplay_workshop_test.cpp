// The autoplay bot's own play of the workshop, by pointer input only, in every colour.
#include <gtest/gtest.h>

#include "driver/autoplay_bot.h"
#include "workshop/workshop_fixture.h"

namespace game {
namespace {

class AutoplayWorkshopTest : public test::WorkshopFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AutoplayWorkshopTest, TheBotBuildsTheWholeBikeAndTheNextButtonComesIn) {
    game().BikeClr = GetParam();
    open();
    mg::StageStrategy play = mg::stageStrategy(8);
    ASSERT_NE(play, nullptr);
    mg::Bot bot{engine, input, kDt};
    for (int f = 0; f < 60 * 180 && game().index < 14; ++f)
        if (!bot.finish(play(bot))) frames(1);
    EXPECT_EQ(game().index, 14);
    EXPECT_EQ(log.count("Set3"), 13);
    EXPECT_TRUE(until([&] { return mg::near(get("NextBtn").position(), {3.540993f, -1.49251f, 0}, 1e-3f); }, 400));
}

INSTANTIATE_TEST_SUITE_P(EachColour, AutoplayWorkshopTest, ::testing::Values(1, 2, 3, 4));

} // namespace
} // namespace game
