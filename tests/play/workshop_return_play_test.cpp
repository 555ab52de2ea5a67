// A child leaves the workshop by its home button after three parts, while the
// wrench step waits, plays through the earlier stages again in another colour
// and comes back: the three parts are on the bike in the new colour, the wrench
// step is still asked for, and the finished bike has all thirteen parts.
#include <cmath>
#include <string>

#include "driver/autoplay.h"
#include "driver/autoplay_bot.h"
#include "platform/core/scene_object.h"
#include "play/whole_game.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "support/test_support.h"
#include "workshop/workshop_stage.h"

namespace {

namespace SceneRegistry = game::SceneRegistry;

class WorkshopReturnPlayTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;
    mg::test::WholeGame g{9};
    game::GameManager& gm() { return game::GameManager::Instance(); }

    // Plays stage after stage, as the bot does, until the workshop is reached.
    void playToWorkshop(int colour) {
        for (int guard = 0; guard < 20 && g.engine.sceneIndex() != SceneRegistry::Workshop; ++guard)
            ASSERT_TRUE(mg::playScene(g.engine, g.input, kDt, colour, 300)) << "stuck in " << g.engine.sceneIndex();
        ASSERT_EQ(g.engine.sceneIndex(), SceneRegistry::Workshop);
    }
    // Plays the workshop a little at a time until `done`.
    template <class Done> void playWorkshopUntil(int colour, Done done) {
        for (double end = g.engine.time() + 300; !done() && g.engine.time() < end;) {
            ASSERT_EQ(g.engine.sceneIndex(), SceneRegistry::Workshop);
            mg::playScene(g.engine, g.input, kDt, colour, 0.05);
        }
        ASSERT_TRUE(done());
    }
    float alpha(const std::string& name) { return g.engine.find(name)->sprite()->colour.a; }
};

TEST_F(WorkshopReturnPlayTest, PartsFittedBeforeLeavingStayOnTheBikeAndNoStepIsSkipped) {
    playToWorkshop(1);
    // Parts 1 to 3 fitted; the wrench button comes in for the step before part 4.
    playWorkshopUntil(1, [&] { return gm().index == 4; });
    mg::Bot bot{g.engine, g.input, kDt, 1};
    mg::SceneObject* homeButton = g.engine.find("HomeBtn");
    ASSERT_TRUE(homeButton && bot.reachable(*homeButton));
    ASSERT_TRUE(bot.finish(bot.tap(*homeButton)));
    for (int i = 0; i < 60 && g.engine.sceneIndex() == SceneRegistry::Workshop; ++i) bot.advance(1);
    ASSERT_EQ(g.engine.sceneIndex(), SceneRegistry::Home);
    ASSERT_EQ(gm().index, 4);

    playToWorkshop(3);
    mg::SceneObject* wrench = g.engine.find("Wranch");
    bot.advance(1);
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_FLOAT_EQ(alpha("BikeP" + std::to_string(i)), 1.0f); // on the bike
        EXPECT_FLOAT_EQ(alpha("Part" + std::to_string(i)), 0.0f);  // not parked at the edge
        EXPECT_EQ(g.engine.find("Part" + std::to_string(i))->parent(), g.engine.find("Bike"));
    }
    EXPECT_FLOAT_EQ(alpha("BikeP4"), 0.0f);

    playWorkshopUntil(3, [&] { return gm().index == 14; });
    for (int i = 1; i <= game::Bike::kParts; ++i)
        EXPECT_FLOAT_EQ(alpha("BikeP" + std::to_string(i)), 1.0f) << "part " << i;
    // In the colour chosen on the way back.
    EXPECT_EQ(g.engine.find("BikeP8")->sprite()->name, "PinkPart3");
    // The wrench was asked for: it worked (its ratchet sounded) and ended its
    // step at its leave place.
    EXPECT_GT(wrench->audio()->playCount(), 0);
    EXPECT_TRUE(mg::near(wrench->position(), g.engine.point("WranchLeave"), 1e-3f));
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

} // namespace
