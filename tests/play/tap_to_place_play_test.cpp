// The tyre and engine stages built with taps only, through the driver with real
// pointer input (tests/play/scripts/tap_*.txt: a tap on each part, then one on
// its outline), with the tap-to-place setting on and off.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

class TapToPlacePlayTest : public mg::test::StagePlayFixture {};

struct Row {
    const char* name;
    int scene;
    const char* script;
    const char* part;
    const char* outline;
    int count;
    int nextScene;
};
const Row kRows[] = {
    {"back tyre", 5, "tap_backtyre.txt", "TBPart", "TyreBPart", 5, 6},
    {"front tyre", 6, "tap_fronttyre.txt", "TFPart", "TyreFPart", 5, 7},
    {"engine", 7, "tap_engine.txt", "Engine", "EngineP", 10, 8},
};

TEST_F(TapToPlacePlayTest, WithTheSettingOnTapsAloneBuildTheStage) {
    std::string settings = write("settings.json", "{\"TapToPlace\": 1}\n");
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        mg::test::Outcome r = play(row.scene, scriptText(row.script), "--settings " + settings);
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json done = dump("done.json");
        for (int i = 1; i <= row.count; ++i) {
            EXPECT_FALSE(object(done, row.part + std::to_string(i)).contains("collider")) << i;
            EXPECT_FLOAT_EQ(alpha(object(done, row.outline + std::to_string(i))), 1.0f) << i;
        }
        EXPECT_EQ(dump("end.json")["scene"], row.nextScene);
    }
}

// Off (the default), a tap picks a part up and lets it go at once: the second tap
// on the outline finds the part back where it rests. (The scripts stop before the
// next button, which stays out of view.)
TEST_F(TapToPlacePlayTest, WithTheSettingOffTwoTapsLeaveThePartWhereItRests) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        std::string script = scriptText(row.script);
        script = script.substr(0, script.find("dump done.json\n") + std::string("dump done.json\n").size());
        mg::test::Outcome r = play(row.scene, script);
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json done = dump("done.json");
        nlohmann::json first = object(done, row.part + std::string("1"));
        EXPECT_TRUE(first.contains("collider"));
        EXPECT_TRUE(near2(at(first), scenePosition(row.scene, row.part + std::string("1")), 1e-3f));
        EXPECT_FLOAT_EQ(alpha(object(done, row.outline + std::string("1"))), 0.0f);
        // Nothing placed: the next button still waits off to the right.
        EXPECT_GT(at(object(done, "NextBtn")).x, 6.0f);
    }
}

} // namespace
