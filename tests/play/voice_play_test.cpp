// Each finished stage says its line within a frame of the child first being able
// to act: the script dumps every frame around that moment, the test finds the
// first frame in which the stage takes a press, and reads when the line began.
#include <functional>
#include <string>

#include "play/stage_play.h"

namespace {

class VoicePlayTest : public mg::test::StagePlayFixture {};

// Presses the gate's next button; the release lands in the next frame run.
const char* const kGateDown = "frames 227\ndown 3.540993 -1.49251\nframes 1\nup\n";

bool hasBehaviour(const nlohmann::json& object, const char* type) {
    for (auto& b : object["behaviours"])
        if (b["type"] == type) return true;
    return false;
}

TEST_F(VoicePlayTest, TheLineStartsWithinAFrameOfTheFirstPossibleInput) {
    using Dump = const nlohmann::json&;
    struct Row {
        const char* name;
        int scene;
        std::string setup;
        int watch; // frames dumped one by one after the setup
        const char* clip;
        std::function<bool(Dump)> canAct;
        const char* settings = nullptr; // the settings file's text, where the stage needs one
    };
    auto panelGone = [](Dump d) { return !object(d, "LoadingPanel")["activeInHierarchy"].get<bool>(); };
    // The play button takes presses once its middle is in view and the opening logo
    // (6 high, in front) has slid down below it (a consent already answered).
    auto playInView = [](Dump d) {
        nlohmann::json play = object(d, "Play");
        mg::Vec3 p = at(play);
        return play["button"]["enabled"].get<bool>() && std::abs(p.x) < 16.0f / 9.0f * 3.0f &&
               std::abs(p.y) < 3.0f && at(object(d, "LogoScreen")).y + 3.0f < p.y;
    };
    const Row rows[] = {
        {"home", 0, "frames 250\n", 150, "VoiceHome", playInView, "{\"Concent\": 1, \"ConsentSet\": 1}\n"},
        {"back tyre", 5, "", 40, "VoiceBackTyre", [](Dump d) { return hasBehaviour(object(d, "TBPart1"), "DragBackTyre"); }},
        {"front tyre", 6, "", 40, "VoiceFrontTyre",
         [](Dump d) { return hasBehaviour(object(d, "TFPart1"), "DragFrontTyre"); }},
        {"engine", 7, kGateDown, 10, "VoiceEngine",
         [&](Dump d) { return panelGone(d) && hasBehaviour(object(d, "Engine1"), "DragEngine"); }},
        {"selection", 1, kGateDown, 10, "VoiceSelection", panelGone},
        {"repair bay", 2, "", 40, "VoiceRepair",
         [](Dump d) { return object(d, "Hook")["button"]["enabled"].get<bool>(); }},
        {"parts", 3, "", 70, "VoiceParts", [](Dump d) { return hasBehaviour(object(d, "Gear"), "Drag"); }},
        // The hoist's buttons come on once the panel and the carriage are in.
        {"workshop", 8, "", 200, "VoiceWorkshop",
         [](Dump d) {
             nlohmann::json left = object(d, "Left");
             return left["button"]["enabled"].get<bool>() && left["collider"]["enabled"].get<bool>();
         }},
        // The truck's panel hangs from its camera, 9.37 to the right.
        {"truck", 9, "frames 227\ndown 12.911071 -1.49251\nframes 1\nup\n", 10, "VoiceTruck",
         [&](Dump d) {
             nlohmann::json left = object(d, "Left");
             return panelGone(d) && left["button"]["enabled"].get<bool>() && left["collider"]["enabled"].get<bool>();
         }},
        // The showcase's buttons fly in some eight seconds after the gate; a finger can
        // press replay once its middle is in view (the camera has driven to x 9.39).
        {"final", 4, std::string(kGateDown) + "frames 440\n", 100, "VoiceFinal",
         [](Dump d) { return at(object(d, "ReplayBtn")).x < 9.39f + 16.0f / 9.0f * 3.0f; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string script = row.setup;
        for (int i = 0; i < row.watch; ++i) script += "frames 1\ndump f" + std::to_string(i) + ".json\n";
        std::string extra = row.settings ? "--settings " + write("settings.json", row.settings) : "";
        mg::test::Outcome r = play(row.scene, script, extra);
        ASSERT_EQ(r.code, 0) << r.output;
        long first = -1;
        for (int i = 0; i < row.watch && first < 0; ++i) {
            nlohmann::json d = dump("f" + std::to_string(i) + ".json");
            if (row.canAct(d)) first = d["frame"].get<long>();
        }
        ASSERT_GE(first, 0) << "the stage never took input";
        nlohmann::json voice = dump("end.json")["voice"];
        ASSERT_FALSE(voice.is_null());
        EXPECT_EQ(voice["clip"], row.clip);
        long said = voice["frame"].get<long>();
        EXPECT_GE(said, first);
        EXPECT_LE(said, first + 1);
    }
}

// With the sound off the stage says nothing.
TEST_F(VoicePlayTest, SoundOffSaysNothing) {
    std::string settings = write("settings.json", "{\"Sound\": 0}\n");
    mg::test::Outcome r = play(5, "seconds 8\n", "--settings " + settings);
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_TRUE(dump("end.json")["voice"].is_null());
}

} // namespace
