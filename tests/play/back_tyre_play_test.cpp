// The back-tyre stage played with real pointer input.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Plays the whole back-tyre stage with one script and reads two dumps: done.json, with the five
// parts on but the stage not yet left, and end.json, after the move to scene 6. The second test
// repeats the run with different stored settings.
class BackTyrePlayTest : public mg::test::StagePlayFixture {};

TEST_F(BackTyrePlayTest, FivePartsOnTheirOutlinesBringTheNextButtonAndItGoesOnToTheFrontTyre) {
    mg::test::Outcome r = play(5, scriptText("backtyre.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json done = dump("done.json");
    EXPECT_EQ(object(done, "TF1")["children"], 5);
    for (int i = 1; i <= 5; ++i) {
        nlohmann::json part = object(done, "TBPart" + std::to_string(i));
        EXPECT_EQ(part["parent"], "TF1") << i;
        EXPECT_FLOAT_EQ(alpha(part), 0.0f) << i;
        EXPECT_FALSE(part.contains("collider")) << i;
        EXPECT_FLOAT_EQ(alpha(object(done, "TyreBPart" + std::to_string(i))), 1.0f) << i;
    }
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), {3.540993f, -1.49251f, 0}));
    // The event is counted on leaving, not at completion: absent here, 1 in end.json.
    EXPECT_FALSE(done["settings"].contains("rating.events"));

    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 6);
    EXPECT_EQ(end["settings"]["rating.events"], 1);
}

// The stage asks for the prompt when the tyre is done; the prompt's own rules
// decide whether it shows (it records the day it showed in the settings).
TEST_F(BackTyrePlayTest, TheRatingPromptIsAskedForAtCompletionAndShowsWhenItsRulesAllow) {
    struct Row {
        const char* name;
        const char* settings;
        bool shows;
        int eventsAfter;
    };
    // The last two rows differ only in rating.done, which keeps the prompt away while the event
    // still counts: 4 + 1 = 5.
    for (Row row : {Row{"first play", "{}", false, 1},
                    Row{"enough events counted before", R"({"rating.events": 4, "rating.launches": 2})", true, 5},
                    Row{"answered for good", R"({"rating.events": 4, "rating.launches": 2, "rating.done": 1})", false, 5}}) {
        SCOPED_TRACE(row.name);
        // Written afresh for each row, because a run saves its counters back into the file.
        std::string settings = write("settings.json", row.settings);
        mg::test::Outcome r = play(5, scriptText("backtyre.txt"), "--settings " + settings);
        ASSERT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(dump("done.json")["settings"].contains("rating.lastShownDay"), row.shows);
        EXPECT_EQ(dump("end.json")["settings"]["rating.events"], row.eventsAfter);
    }
}

} // namespace
