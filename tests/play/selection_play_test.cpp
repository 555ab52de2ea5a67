// The bike selection played with real pointer input: the gate, the carousel, the
// choice of a bike.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Each test turns a line-based script of taps and waits into a headless run at 60 frames a second
// from scene 1, then judges the run by its JSON dumps and by the frame numbers in its log. The
// loading gate comes first in every script, because its panel covers the arrows and bikes until
// its own button is tapped. After a play the final state is in end.json, which the next play in
// the same test writes again, so it is read before the loop goes round.
class SelectionPlayTest : public mg::test::StagePlayFixture {};

// Waits for the bar to fill, taps the gate away, then leaves 20 frames before a script's own
// presses begin.
const char* kGate = "frames 227\ntap GateNextBtn\nframes 20\n";

TEST_F(SelectionPlayTest, TheGateOpensOnFrame227AndTheChosenBikeGoesOnToTheBackTyre) {
    mg::test::Outcome r = play(1, scriptText("selection.txt"));
    ASSERT_EQ(r.code, 0) << r.output;

    // Under the panel, a press on a bike or an arrow reaches nothing.
    nlohmann::json under = dump("under_panel.json");
    EXPECT_EQ(under["scene"], 1);
    EXPECT_TRUE(near2(at(object(under, "Bikes")), {0, -0.3f, 0}));
    EXPECT_FALSE(object(under, "Back")["button"]["enabled"].get<bool>());

    nlohmann::json filling = dump("gate_filling.json"), full = dump("gate_full.json");
    EXPECT_FALSE(object(filling, "GateNextBtn")["active"].get<bool>());
    EXPECT_TRUE(object(full, "GateNextBtn")["active"].get<bool>());
    EXPECT_TRUE(object(full, "LoadingPanel")["active"].get<bool>());
    float width = object(full, "Bar")["sprite"]["width"].get<float>();
    // The band is one 60 fps step wide, so the bar must stop on its first step past 3.76: 226/60 =
    // 3.767 fits, while 227/60 = 3.783 would be one step too many.
    EXPECT_GT(width, 3.76f);
    EXPECT_LE(width, 3.76f + 1.0f / 60);
    EXPECT_FLOAT_EQ(object(full, "Bar")["sprite"]["height"].get<float>(), 0.25f);
    std::vector<long> working = logFrames("progress bar working..");
    ASSERT_EQ(working.size(), 227u);
    EXPECT_EQ(working.front(), 1);
    EXPECT_EQ(working.back(), 227);
    // The gate's other branch is logged once, on the same frame as the last progress line.
    EXPECT_EQ(logFrames("in else"), std::vector<long>{227});

    // Red, back, forward again mid-slide, then back twice: the green bike, in the middle.
    nlohmann::json green = dump("green.json");
    EXPECT_FALSE(object(green, "LoadingPanel")["active"].get<bool>());
    // The bikes hang ten units apart on the strip, so a strip at -10 puts bike 2 at x = 0. The
    // tolerance is ten times tighter than near2's default, so a slide that stops slightly short
    // fails.
    EXPECT_TRUE(near2(at(object(green, "Bikes")), {-10, -0.3f, 0}, 1e-5f));
    EXPECT_TRUE(object(green, "Next")["button"]["enabled"].get<bool>());
    EXPECT_TRUE(object(green, "Back")["button"]["enabled"].get<bool>());
    EXPECT_FLOAT_EQ(alpha(object(green, "Back")), 1.0f);

    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 5);
    EXPECT_EQ(end["game"]["BikeClr"], 2);
}

// However the arrows are pressed during a slide, the strip comes to rest with a
// bike in the middle, and the ends disable their arrow.
TEST_F(SelectionPlayTest, ArrowPressesDuringASlideStillEndOnABike) {
    struct Row {
        const char* name;
        const char* presses;
        // Where the strip rests: -10 for each bike passed, so 0 shows bike 1 and -30 shows bike 4.
        float stripX;
        bool nextOn, backOn;
    };
    const Row rows[] = {
        {"next then back within the slide", "tap Next\nframes 8\ntap Back\n", 0, true, false},
        {"next, next then back within the slide", "tap Next\nseconds 0.7\ntap Next\nframes 8\ntap Back\n", -10, true, true},
        {"to the last bike", "tap Next\nseconds 0.7\ntap Next\nseconds 0.7\ntap Next\n", -30, false, true},
        {"back on the first bike does nothing", "tap Back\n", 0, true, false},
        {"next on the last bike does nothing",
         "tap Next\nseconds 0.7\ntap Next\nseconds 0.7\ntap Next\nseconds 0.7\ntap Next\n", -30, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The closing second lets the last slide finish, since both the strip's place and the
        // arrows' state are checked at rest.
        mg::test::Outcome r = play(1, std::string(kGate) + row.presses + "seconds 1\n");
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_EQ(end["scene"], 1);
        EXPECT_TRUE(near2(at(object(end, "Bikes")), {row.stripX, -0.3f, 0}, 1e-5f));
        EXPECT_EQ(object(end, "Next")["button"]["enabled"].get<bool>(), row.nextOn);
        EXPECT_EQ(object(end, "Back")["button"]["enabled"].get<bool>(), row.backOn);
    }
}

TEST_F(SelectionPlayTest, EachBikeStoresItsOwnColourNumber) {
    for (int bike = 1; bike <= 4; ++bike) {
        SCOPED_TRACE(bike);
        std::string s = kGate;
        // Bike 3 takes two Next taps. The 0.7 seconds after each lets the slide end, so the next
        // tap meets a strip at rest with the wanted bike in view.
        for (int i = 1; i < bike; ++i) s += "tap Next\nseconds 0.7\n";
        s += "tap Bike" + std::to_string(bike) + "\nframes 20\n";
        mg::test::Outcome r = play(1, s);
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_EQ(end["scene"], 5);
        EXPECT_EQ(end["game"]["BikeClr"], bike);
    }
}

TEST_F(SelectionPlayTest, OfflineTheGateShowsItsOtherCaptionAndRunsTheSame) {
    struct Row {
        const char* name;
        const char* flags;
        bool adCaption;
    };
    for (Row row : {Row{"online", "", true}, Row{"offline", "--offline", false}}) {
        SCOPED_TRACE(row.name);
        // The script stops with the bar just full and taps nothing, so the panel and its caption
        // are still up in the end dump.
        mg::test::Outcome r = play(1, "frames 227\n", row.flags);
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_EQ(object(end, "LoadingAd")["active"].get<bool>(), row.adCaption);
        EXPECT_EQ(object(end, "Loading")["active"].get<bool>(), !row.adCaption);
        EXPECT_TRUE(object(end, "GateNextBtn")["active"].get<bool>());
    }
}

} // namespace
