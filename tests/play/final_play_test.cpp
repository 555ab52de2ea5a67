// The final showcase played with real pointer input: the gate, the roll-in, the
// drive with the camera, and home or replay.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Runs scene 4 from a script and compares snapshots from successive moments: gate full, bike
// rolling, showcase over, buttons in, and the scene reached afterwards. The first test follows the
// whole ride through to replay; the second plays the same script up to the replay tap, once for
// each exit button. Both end with the shared check that the game state is back at its starting
// values.
class FinalPlayTest : public mg::test::StagePlayFixture {
protected:
    static void expectInitialGame(const nlohmann::json& g) {
        EXPECT_EQ(g["BikeClr"], 3);
        EXPECT_EQ(g["enginePart"], 1);
        EXPECT_EQ(g["index"], 1);
        EXPECT_EQ(g["bikeCO"], 1);
        for (const char* flag : {"Items", "Stop1s", "Stop2s", "Wranch1", "Wranch2", "Drill1", "Drill2", "Drill3",
                                 "Hammer1", "Hammer2", "Hammer3", "Hammer4", "Hammer5"})
            EXPECT_FALSE(g[flag].get<bool>()) << flag;
    }
};

TEST_F(FinalPlayTest, TheBikeRollsInDrivesOffWithTheCameraAndReplayStartsAFreshGame) {
    mg::test::Outcome r = play(4, scriptText("final.txt"));
    ASSERT_EQ(r.code, 0) << r.output;

    nlohmann::json full = dump("gate_full.json");
    EXPECT_TRUE(object(full, "GateNextBtn")["active"].get<bool>());
    EXPECT_EQ(object(full, "Bike")["sprite"]["name"], "PinkBike"); // the game's first colour
    EXPECT_EQ(object(full, "PanelBike")["sprite"]["name"], "PinkBike");
    // the wheels the tyre stages built, not a stock wheel
    EXPECT_EQ(object(full, "Tyre1")["sprite"]["name"], "BackWheel");
    EXPECT_EQ(object(full, "Tyre2")["sprite"]["name"], "FrontWheel");
    EXPECT_FALSE(object(full, "IconAd")["active"].get<bool>());

    nlohmann::json rolling = dump("rolling.json");
    EXPECT_FALSE(object(rolling, "LoadingPanel")["active"].get<bool>());
    mg::Vec3 bike = at(object(rolling, "Bike"));
    // Caught in mid-roll, x may be anywhere between -8 and 0, which tolerates small timing
    // changes; y already has its final value, since the bike moves only sideways.
    EXPECT_GT(bike.x, -8.0f);
    EXPECT_LT(bike.x, 0.0f);
    EXPECT_FLOAT_EQ(bike.y, -0.9497737f);
    EXPECT_NE(at(object(rolling, "Tyre1"), "rotation").z, 0.0f);
    EXPECT_NE(at(object(rolling, "Tyre2"), "rotation").z, 0.0f);
    // The camera has not moved during the roll-in; it ends level with the bike, at x 9.39.
    EXPECT_TRUE(near2(at(object(rolling, "VornCamera")), {0, 0, 0}));

    nlohmann::json end = dump("showcase_end.json"), in = dump("buttons_in.json");
    EXPECT_TRUE(near2(at(object(end, "Bike")), {9.39f, -0.9497737f, 0}));
    EXPECT_TRUE(near2(at(object(end, "VornCamera")), {9.39f, 0, 0}));
    EXPECT_TRUE(object(end, "IconAd")["active"].get<bool>());
    // Exact equality works because both snapshots must hold the same stored angle; a wheel still
    // turning between them would differ.
    for (const char* tyre : {"Tyre1", "Tyre2"}) // stopped where they were
        EXPECT_EQ(at(object(end, tyre), "rotation").z, at(object(in, tyre), "rotation").z) << tyre;
    // These are world positions, so they include the camera's travel: 13.25 - 9.39 puts both
    // buttons 3.86 right of the view's centre.
    EXPECT_TRUE(near2(at(object(in, "HomeBtn")), {13.25f, 0.638176f, 0}));
    EXPECT_TRUE(near2(at(object(in, "ReplayBtn")), {13.25f, -0.68f, 0}));

    nlohmann::json after = dump("end.json");
    EXPECT_EQ(after["scene"], 1);
    expectInitialGame(after["game"]);
}

TEST_F(FinalPlayTest, HomeAndReplayBothResetTheGameAndGoToTheirScene) {
    struct Row {
        const char* button;
        int scene;
    };
    std::string showcase = scriptText("final.txt");
    // Keeps everything before the replay tap so that each row can add its own; the script must
    // contain this exact text, or nothing is cut off.
    showcase = showcase.substr(0, showcase.find("tap ReplayBtn"));
    for (Row row : {Row{"HomeBtn", 0}, Row{"ReplayBtn", 1}}) {
        SCOPED_TRACE(row.button);
        mg::test::Outcome r = play(4, showcase + "tap " + row.button + "\nframes 20\n");
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_EQ(end["scene"], row.scene);
        expectInitialGame(end["game"]);
    }
}

} // namespace
