// The same game at any frame rate: the bot's whole game (two play-throughs) spends
// about the same game time in each scene at 30, 60, 120 and 144 frames a second
// as at 60. A speed or a wait counted in frames shows here as a scene that takes
// twice as long at one rate as at another.
#include <map>
#include <string>

#include "driver/autoplay.h"
#include "driver/autoplay_bot.h"
#include "play/whole_game.h"
#include "platform/core/scene_object.h"
#include "shell/logo.h"
#include "shell/scene_registry.h"

namespace {

// Game seconds spent in each scene, by build index, over the whole autoplay game.
std::map<int, double> sceneTimes(int fps) {
    game::Logo::playedThisRun = false; // each run opens with the logo, as a launch does
    mg::test::WholeGame g(3);
    mg::Bot bot{g.engine, g.input, 1.0f / static_cast<float>(fps), 1};
    mg::Play play(bot, mg::autoplayPlay(bot, mg::AutoplayOptions{.colour = 1, .quiet = true}));
    std::map<int, double> times;
    for (;;) {
        const int scene = g.engine.sceneIndex();
        const double before = g.engine.time();
        if (!play.frame()) break;
        times[scene] += g.engine.time() - before;
    }
    EXPECT_TRUE(play.result()) << "the bot did not finish at " << fps << " fps";
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
    return times;
}

TEST(FrameRatePlayTest, EveryScenePlaysInTheSameGameTimeAtEveryFrameRate) {
    const std::map<int, double> reference = sceneTimes(60);
    double referenceTotal = 0;
    for (auto [scene, seconds] : reference) referenceTotal += seconds;
    for (int fps : {30, 90, 120, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        const std::map<int, double> times = sceneTimes(fps);
        double total = 0;
        for (auto [scene, seconds] : times) total += seconds;
        EXPECT_NEAR(total, referenceTotal, 0.03 * referenceTotal);
        for (auto [scene, seconds] : reference) {
            // A few per cent, and a few frames of the slower rate for the short scenes.
            const double slack = 0.05 * seconds + 4.0 / 30;
            auto it = times.find(scene);
            ASSERT_NE(it, times.end()) << "scene " << scene << " never played";
            EXPECT_NEAR(it->second, seconds, slack) << "scene " << scene;
        }
    }
}

// A quick flick onto the collector: the part is over it for the last move frame
// only, and the finger lifts in the next. Every part must be taken, at any rate,
// whether or not a physics step fell between the two.
TEST(FrameRatePlayTest, EveryPartFlickedOntoTheCollectorIsTakenAtEveryFrameRate) {
    for (int fps : {30, 60, 120, 144}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        mg::test::WholeGame g(5, game::SceneRegistry::PartsCollect);
        mg::Bot bot{g.engine, g.input, 1.0f / static_cast<float>(fps)};
        mg::SceneObject* collector = g.engine.find("Collector");
        mg::SceneObject* belt = g.engine.find("P");
        ASSERT_TRUE(collector && belt);
        bot.advance(bot.framesFor(1.1)); // the parts become draggable after a second
        int flicked = 0;
        for (mg::SceneObject* part : g.engine.findWithTag("Parts")) {
            ASSERT_TRUE(bot.reachable(*part)) << part->name();
            ASSERT_TRUE(bot.finish(bot.drag(*part, collector->position(), 3))) << part->name();
            bot.advance(bot.framesFor(0.3));
            ++flicked;
        }
        EXPECT_EQ(flicked, 19);
        EXPECT_EQ(belt->childCount(), 19u);
    }
}

} // namespace
