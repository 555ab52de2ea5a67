// The idle hand in every finished stage, through the driver with real pointer
// input: after the idle time the dump shows the hint pointing at what the stage
// needs next; a press hides it in its frame; and time spent between steps (a
// loading bar filling, the showcase's drive) does not count as idle.
#include <optional>

#include "play/stage_play.h"

namespace {
using mg::test::near2;

class IdleHintPlayTest : public mg::test::StagePlayFixture {};

const char* const kPastGate = "frames 227\ntap GateNextBtn\nframes 20\n";

struct Row {
    const char* name;
    int scene;
    std::string setup;       // the script up to where the idle spell starts
    double quietFor;         // seconds after setup: still no hint (0: not checked)
    double shownAfter;       // seconds after setup: the hint shows
    const char* subject;
    const char* to;          // whose position a drag ends at; nullptr: a tap or a hold
    mg::Vec3 touch{0, 2.7f, 0}; // an empty spot in view
    const char* gesture = nullptr; // nullptr: a drag when there is a `to`, else a tap
    const char* settings = nullptr; // the settings file's text, where the stage needs one
};

// A home scene that has had its consent answered: the menu is open at once.
const char* const kAnswered = "{\"Concent\": 1, \"ConsentSet\": 1}\n";

// The truck's crane after its gate: the carriage's Left button held until the hook
// hangs over the first bike, then Down until the hook takes it (as truck.txt).
const std::string kTruckOverBike = std::string(kPastGate) + "down 4.620078 -2.6\nseconds 1.834545\nup\nframes 2\n";
const std::string kTruckLifted = kTruckOverBike + "down 13.220078 -2.6\nseconds 3.121915\nup\nframes 2\n";
const mg::Vec3 kTruckEmpty{9.37f, 2.0f, 0};

// The workshop part of the whole-game play script, from the scene's start up to
// (not including) the first line that is `upTo`.
std::string workshopUpTo(const std::string& script, const std::string& upTo) {
    size_t from = script.find("# The workshop");
    size_t to = script.find("\n" + upTo + "\n", from);
    return script.substr(from, to + 1 - from);
}

TEST_F(IdleHintPlayTest, EachStageHintsWhatItNeedsNextAndATouchHidesIt) {
    const std::string workshop = scriptText("workshop_blue.txt");
    const Row rows[] = {
        // On the first start the logo covers the menu for over five seconds.
        {"home, play", 0, "", 8, 12, "Play", nullptr, {-2.5f, 1.5f, 0}, nullptr, kAnswered},
        {"back tyre, first part", 5, "", 0, 7, "TBPart1", "TyreBPart1"},
        {"back tyre, after the first", 5, "seconds 0.6\ndrag TBPart1 0 0.3\n", 0, 7, "TBPart2", "TyreBPart2"},
        {"back tyre, the next button", 5, "seconds 0.6\ndrag TBPart1 0 0.3\ndrag TBPart2 0 0.3\n"
                                          "drag TBPart3 0 0.3\ndrag TBPart4 0 0.3\ndrag TBPart5 0 0.3\n",
         6.5, 8, "NextBtn", nullptr}, // idle only from when it has slid in
        {"front tyre, first part", 6, "", 0, 7, "TFPart1", "TyreFPart1"},
        {"engine, its gate", 7, "", 7, 10.5, "GateNextBtn", nullptr},
        {"engine, first part", 7, kPastGate, 0, 7, "Engine1", "EngineP1"},
        {"engine, after the first", 7, std::string(kPastGate) + "drag Engine1 0.19 -0.249\n", 0, 7, "Engine2",
         "EngineP2"},
        {"selection, its gate", 1, "", 7, 10.5, "GateNextBtn", nullptr},
        {"selection, the bike", 1, kPastGate, 0, 7, "Bike1", nullptr},
        {"selection, the next bike", 1, std::string(kPastGate) + "tap Next\n", 0, 7, "Bike2", nullptr},
        // The showcase drives for over seven seconds before its buttons fly into view.
        {"final, replay", 4, kPastGate, 7, 14, "ReplayBtn", nullptr, {9.39f, 2.7f, 0}},
        {"repair bay, the hook", 2, "", 0, 7, "Hook", nullptr},
        {"repair bay, a table", 2, "seconds 0.6\ntap Hook\n", 4, 10.5, "Table1", nullptr}, // the hook moves first
        {"parts, the first", 3, "", 0, 7.5, "Gear", "Collector"},
        {"parts, the next", 3, "seconds 1.1\ndrag Gear -0.36 -2.0 12\n", 0, 7, "SparkPlug", "Collector"},
        // The hoist's carriage comes in and the buttons come on after about three seconds.
        {"workshop, the hoist", 8, "", 0, 9.5, "Left", nullptr, {0, 2.7f, 0}, "hold"},
        // After the third part the wrench's button slides in, then the wrench.
        {"workshop, a tool button", 8, workshopUpTo(workshop, "tap Tool3Btn"), 0, 6.2, "Tool3Btn", nullptr},
        {"workshop, the wrench", 8, workshopUpTo(workshop, "tap Tool3Btn") + "tap Tool3Btn\nseconds 1.2\n", 0, 6.4,
         "Wranch", "SpotWranch1"},
        {"truck, the carriage", 9, kPastGate, 0, 7, "Left", nullptr, kTruckEmpty, "hold"},
        {"truck, the hook down", 9, kTruckOverBike, 0, 7, "Down", nullptr, kTruckEmpty, "hold"},
        // The crane lifts the bike by itself for over three seconds.
        {"truck, towards the truck", 9, kTruckLifted, 7, 10, "Right", nullptr, kTruckEmpty, "hold"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string script = row.setup;
        double waited = 0;
        if (row.quietFor > 0) {
            script += "seconds " + std::to_string(row.quietFor) + "\ndump quiet.json\n";
            waited = row.quietFor;
        }
        script += "seconds " + std::to_string(row.shownAfter - waited) + "\ndump shown.json\n";
        script += "down " + std::to_string(row.touch.x) + " " + std::to_string(row.touch.y) +
                  "\nframes 1\ndump touched.json\nup\nframes 1\n";
        std::string extra = row.settings ? "--settings " + write("settings.json", row.settings) : "";
        mg::test::Outcome r = play(row.scene, script, extra);
        ASSERT_EQ(r.code, 0) << r.output;

        if (row.quietFor > 0) {
            EXPECT_TRUE(dump("quiet.json")["hint"].is_null());
        }
        nlohmann::json shown = dump("shown.json");
        const nlohmann::json& hint = shown["hint"];
        ASSERT_FALSE(hint.is_null());
        EXPECT_EQ(hint["object"], row.subject);
        EXPECT_TRUE(near2(at(hint, "from"), at(object(shown, row.subject))));
        if (row.to) {
            EXPECT_EQ(hint["gesture"], "drag");
            EXPECT_TRUE(near2(at(hint, "to"), at(object(shown, row.to))));
        } else {
            EXPECT_EQ(hint["gesture"], row.gesture ? row.gesture : "tap");
            EXPECT_TRUE(hint["to"].is_null());
        }
        EXPECT_GT(alpha(object(shown, "Hint")), 0.0f);

        nlohmann::json touched = dump("touched.json");
        EXPECT_TRUE(touched["hint"].is_null());
        EXPECT_FLOAT_EQ(alpha(object(touched, "Hint")), 0.0f);
    }
}

} // namespace
