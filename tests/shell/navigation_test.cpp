// Every stage action: the scene it loads and what it does to the game state.
#include <gtest/gtest.h>

#include <functional>

#include "assembly/back_tyre.h"
#include "assembly/engine_parts_stage.h"
#include "assembly/front_tyre.h"
#include "assembly/parts_collect.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "repair/truck_stage.h"
#include "repair/repair.h"
#include "selection/showcase.h"
#include "selection/selection_s.h"
#include "shell/game_manager.h"
#include "shell/main_menu.h"
#include "support/game_state.h"
#include "support/test_support.h"
#include "workshop/workshop_stage.h"

namespace game {
namespace {

// One action of one stage controller. The controller name serves both as the name of the object
// and as the key under which its class is looked up.
struct Row {
    const char* controller;
    const char* action;
    mg::MessageArg arg;
    // Index of the scene the action must ask for.
    int loads;
    // What the game state must look like afterwards, given a state that was changed everywhere.
    std::function<void(const GameManager&)> check;
};

// For actions that just change scene. The numbers are those the test puts in through
// changeEveryField right before the action, so a reset or a stray write to one of these fields
// shows up here.
void untouched(const GameManager& g) {
    EXPECT_EQ(g.BikeClr, 2);
    EXPECT_EQ(g.enginePart, 6);
    EXPECT_EQ(g.index, 9);
    EXPECT_EQ(g.bikeCO, 3);
    EXPECT_TRUE(g.Items && g.Stop1s && g.Stop2s && g.Wranch1 && g.Drill3 && g.Hammer5);
}

// For the two actions of the final stage, which must put the state back to its starting values
// before a new round.
void initial(const GameManager& g) { test::expectInitial(g); }

// BikeSelect appears twice with different arguments, 4 and 7, both unlike the 2 that BikeClr holds
// beforehand, so a match proves that the argument was stored.
const Row kRows[] = {
    {"MainMenu", "Play", {}, 1, untouched},
    {"SelectionS", "BikeSelect", mg::MessageArg::ofInt(4), 5, [](const GameManager& g) { EXPECT_EQ(g.BikeClr, 4); }},
    {"SelectionS", "BikeSelect", mg::MessageArg::ofInt(7), 5, [](const GameManager& g) { EXPECT_EQ(g.BikeClr, 7); }},
    {"BackTyre", "NextScene", {}, 6, untouched},
    {"FrontTyre", "NextScene", {}, 7, untouched},
    {"Engine", "NextScene", {}, 8, untouched},
    {"Bike", "NextScene", {}, 9, untouched},
    {"DamageBike", "NextScene", {}, 2, untouched},
    {"Repair", "NextScene", {}, 3, untouched},
    {"PartsCollect", "NextScene", {}, 4, untouched},
    {"Final", "Home", {}, 0, initial},
    {"Final", "Replay", {}, 1, initial},
    {"BackTyre", "home", {}, 0, untouched},
    {"FrontTyre", "home", {}, 0, untouched},
    {"Engine", "home", {}, 0, untouched},
    {"Bike", "home", {}, 0, untouched},
    {"DamageBike", "home", {}, 0, untouched},
    {"Repair", "home", {}, 0, untouched},
    {"PartsCollect", "home", {}, 0, untouched},
};

class NavigationTest : public ::testing::TestWithParam<Row> {};

// Runs one row on an engine of its own. The game state is shared by the whole process, so it is
// overwritten before the action and not assumed to be fresh.
TEST_P(NavigationTest, ActionLoadsItsSceneAndLeavesTheGameStateAsItShould) {
    const Row& r = GetParam();
    mg::Engine engine;
    int loaded = -1;
    // Records the requested index instead of building a scene, which keeps the test free of real
    // scene content.
    engine.setSceneBuilder([&](mg::Engine&, int index) { loaded = index; });
    mg::Settings settings;
    mg::RatingPrompt rating(settings);
    engine.setRating(&rating);
    mg::SceneObject& o = engine.createObject(r.controller);
    const mg::ClassInfo* info = mg::ClassInfo::byName(r.controller);
    ASSERT_NE(info, nullptr);
    o.addBehaviour(*info);
    engine.step(1.0f / 60); // the stage starts (the engine stage resets its own counter here)
    // Has to come after the first step, or what a stage sets in its start would be mistaken for an
    // effect of the action.
    test::changeEveryField(GameManager::Instance());
    engine.send(o, r.action, r.arg);
    EXPECT_EQ(loaded, -1); // at the end of the frame, not in the middle of it
    engine.step(1.0f / 60);
    EXPECT_EQ(loaded, r.loads);
    r.check(GameManager::Instance());
    // Finishing the back tyre is the one action in the table that counts as a rating event. The
    // comparison yields 1 for that row and 0 for the others; std::string makes it compare text and
    // not pointers.
    EXPECT_EQ(settings.getInt("rating.events"), std::string(r.controller) == "BackTyre" && std::string(r.action) == "NextScene");
}

// Test names must be unique, and the two BikeSelect rows differ only in their argument, so the row
// index is appended: SelectionS_BikeSelect_1 and SelectionS_BikeSelect_2.
INSTANTIATE_TEST_SUITE_P(EveryAction, NavigationTest, ::testing::ValuesIn(kRows), [](const auto& info) {
    return std::string(info.param.controller) + "_" + info.param.action + "_" + std::to_string(info.index);
});

TEST(GameManagerTest, MadeOnFirstUseWithTheInitialValuesAndKept) {
    // Another test in the same process may have made the instance already, so it is removed first
    // to observe the first use.
    GameManager::destroyForTests();
    EXPECT_FALSE(GameManager::exists());
    GameManager& first = GameManager::Instance();
    initial(first);
    EXPECT_EQ(&GameManager::Instance(), &first);
}

} // namespace
} // namespace game
