// The tyre and engine stages played through the driver with real pointer input,
// by their play scripts (tests/play/scripts, written with the scenes).
#include "play/stage_play.h"

namespace {
using mg::test::near2;

class PartStagePlayTest : public mg::test::StagePlayFixture {};

TEST_F(PartStagePlayTest, EveryPartOnItsOutlineBringsTheNextButtonAndItGoesOnToTheNextStage) {
    struct Row {
        const char* name;
        int scene;
        const char* script;
        const char* part;
        const char* outline;
        int count;
        const char* parent; // nullptr: the engine, counted in the game state
        int nextScene;
        int ratingEvents; // counted by NextScene
    };
    const Row rows[] = {
        {"back tyre", 5, "backtyre.txt", "TBPart", "TyreBPart", 5, "TF1", 6, 1},
        {"front tyre", 6, "fronttyre.txt", "TFPart", "TyreFPart", 5, "TB1", 7, 0},
        {"engine", 7, "engine.txt", "Engine", "EngineP", 10, nullptr, 8, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mg::test::Outcome r = play(row.scene, scriptText(row.script));
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json done = dump("done.json");
        for (int i = 1; i <= row.count; ++i) {
            nlohmann::json part = object(done, row.part + std::to_string(i));
            EXPECT_FLOAT_EQ(alpha(part), 0.0f) << i;
            EXPECT_FALSE(part.contains("collider")) << i;
            EXPECT_FLOAT_EQ(alpha(object(done, row.outline + std::to_string(i))), 1.0f) << i;
            if (row.parent) {
                EXPECT_EQ(part["parent"], row.parent) << i;
            }
        }
        if (row.parent) {
            EXPECT_EQ(object(done, row.parent)["children"], row.count);
        } else {
            EXPECT_EQ(done["game"]["enginePart"], row.count + 1);
        }
        EXPECT_TRUE(near2(at(object(done, "NextBtn")), {3.540993f, -1.49251f, 0}));
        EXPECT_FALSE(done["settings"].contains("rating.events"));

        nlohmann::json end = dump("end.json");
        EXPECT_EQ(end["scene"], row.nextScene);
        EXPECT_EQ(end["settings"].value("rating.events", 0), row.ratingEvents);
    }
}

// The engine stage opens behind the loading gate, whose panel takes the presses
// meant for the parts beneath until its button is pressed.
TEST_F(PartStagePlayTest, TheEngineGateFillsOnItsFrameAndItsPanelKeepsTheFirstPartStill) {
    mg::test::Outcome r = play(7, scriptText("engine.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(object(dump("gate_filling.json"), "GateNextBtn")["active"].get<bool>());
    nlohmann::json full = dump("gate_full.json");
    EXPECT_TRUE(object(full, "GateNextBtn")["active"].get<bool>());
    EXPECT_EQ(full["game"]["enginePart"], 1);
    EXPECT_EQ(logFrames("in else"), std::vector<long>{227});
    EXPECT_FALSE(object(dump("done.json"), "LoadingPanel")["active"].get<bool>());

    mg::Vec3 rest = scenePosition(7, "Engine1");
    r = play(7, "seconds 1\n" + dragTo("Engine1", scenePosition(7, "EngineP1")) + "frames 2\n");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_TRUE(near2(at(object(end, "Engine1")), rest));
    EXPECT_EQ(end["game"]["enginePart"], 1);
}

// The back-tyre stage asks for the prompt when the tyre is done; the prompt's own
// rules decide whether it shows (it records the day it showed in the settings).
TEST_F(PartStagePlayTest, TheBackTyreAsksForTheRatingPromptWhichShowsWhenItsRulesAllow) {
    struct Row {
        const char* name;
        const char* settings;
        bool shows;
        int eventsAfter;
    };
    for (Row row : {Row{"first play", "{}", false, 1},
                    Row{"enough events counted before", R"({"rating.events": 4, "rating.launches": 2})", true, 5},
                    Row{"answered for good", R"({"rating.events": 4, "rating.launches": 2, "rating.done": 1})", false, 5}}) {
        SCOPED_TRACE(row.name);
        std::string settings = write("settings.json", row.settings);
        mg::test::Outcome r = play(5, scriptText("backtyre.txt"), "--settings " + settings);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(dump("done.json")["settings"].contains("rating.lastShownDay"), row.shows);
        EXPECT_EQ(dump("end.json")["settings"]["rating.events"], row.eventsAfter);
    }
}

} // namespace
