// A monkey at every scene: seeded streams of pointer downs, moves, ups, back-key
// presses and long frames, several events a frame, a million events in all over
// the scenes and seeds (each pair its own test, so they run side by side). Nothing
// may crash or trip the sanitizers, no error line may appear, and afterwards the
// bot must still finish the scene: nothing a child needs is left out of reach.
#include <random>
#include <tuple>

#include "driver/autoplay.h"
#include "driver/dump.h"
#include "play/whole_game.h"
#include "shell/scene_registry.h"

namespace {

constexpr int kSeeds = 4;
constexpr int kEventsPerRun = 1000000 / (kSeeds * game::SceneRegistry::Count);

struct Stream {
    std::mt19937_64 rng;
    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
};

class MonkeyTest : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(MonkeyTest, RandomInputBreaksNothingAndLeavesTheSceneFinishable) {
    auto [scene, seed] = GetParam();
    mg::test::WholeGame g(static_cast<uint64_t>(seed), scene);
    Stream s{std::mt19937_64(static_cast<uint64_t>(seed * 1000 + scene))};
    const float w = static_cast<float>(g.engine.screenWidth()), h = static_cast<float>(g.engine.screenHeight());
    int left = 0; // times the monkey left the scene (and was sent back)
    for (int sent = 0; sent < kEventsPerRun;) {
        for (int n = 1 + s.below(8); n > 0; --n, ++sent) {
            int kind = s.below(100);
            // Presses inside the view, where a finger can; moves also beyond it.
            if (kind < 30) g.input.down({s.uniform(0, w - 1), s.uniform(0, h - 1)});
            else if (kind < 70) g.input.move({s.uniform(-0.2f * w, 1.2f * w), s.uniform(-0.2f * h, 1.2f * h)});
            else if (kind < 97) g.input.up();
            else g.input.back();
        }
        // Mostly ordinary frames; now and then a long one (a stall, a trip to the background).
        int d = s.below(100);
        float dt = d < 90 ? 1.0f / 60 : d < 97 ? s.uniform(0.05f, 0.5f) : s.uniform(0.5f, 3.0f);
        g.engine.step(dt);
        g.app.quitRequested = false; // the exit dialog's yes: a child would start the game again
        if (g.engine.sceneIndex() != scene) {
            ++left;
            g.engine.loadSceneNow(scene);
        }
    }
    g.input.up();
    g.engine.step(1.0f / 60);
    if (g.engine.sceneIndex() != scene) g.engine.loadSceneNow(scene);
    ASSERT_TRUE(g.errors.empty()) << g.errors.size() << " error lines, the first: " << g.errors.front();
    bool finished = mg::playScene(g.engine, g.input, 1.0f / 60, 0, 15 * 60);
    EXPECT_TRUE(finished) << "the bot could not finish scene " << scene << " after the monkey (which left it " << left << " times)";
    if (!finished && getenv("MG_DIAG")) { FILE* f = fopen(getenv("MG_DIAG"), "w"); fputs(mg::dumpState(g.engine).c_str(), f); fclose(f); }
    EXPECT_TRUE(g.errors.empty()) << g.errors.front();
}

INSTANTIATE_TEST_SUITE_P(EveryScene, MonkeyTest,
                         ::testing::Combine(::testing::Range(0, game::SceneRegistry::Count), ::testing::Range(1, kSeeds + 1)),
                         [](const auto& info) {
                             return "scene" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

} // namespace
