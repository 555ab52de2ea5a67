// The home scene from launch, through the driver with real pointer input and the
// back key, with a settings file that carries the answer from one launch to the next.
#include <filesystem>

#include "stage_play.h"

namespace mg::test {
namespace {

class HomePlayTest : public StagePlayFixture {
protected:
    Outcome launch(const std::string& script) const {
        return play(0, scriptText(script), "--settings " + path("settings.json"));
    }
    nlohmann::json settingsFile() const { return dump("settings.json"); }
    Vec3 where(const std::string& file, const std::string& name) const { return at(object(dump(file), name)); }
    bool activeIn(const std::string& file, const std::string& name) const {
        return object(dump(file), name)["activeInHierarchy"].get<bool>();
    }
};

TEST_F(HomePlayTest, FirstLaunchLogoMenuConsentBackKeyAndExitDialog) {
    Outcome r = launch("home_first_run.txt");
    ASSERT_EQ(r.code, 0) << r.output;

    // The words grow one after another; the menu waits above the view.
    EXPECT_EQ(object(dump("logo_words.json"), "Tovi")["scale"][0], 1.0);
    EXPECT_EQ(object(dump("logo_words.json"), "Brannik")["scale"][0], 0.0);
    EXPECT_TRUE(near2(where("logo_words.json", "MainMenu"), {0, 6, 0}));
    // The hat has landed and the panel has come down; the logo has gone below.
    EXPECT_TRUE(near2(where("logo_done.json", "MainMenu"), {0, 0, 0}));
    EXPECT_LT(where("logo_done.json", "LogoScreen").y, -5.9f);
    // The title is on its way in, then in place; the consent panel is up.
    EXPECT_FALSE(near2(where("menu_coming.json", "Title"), {0, 1.22f, 0}, 0.01f));
    EXPECT_TRUE(near2(where("back_ignored.json", "Title"), {0, 1.22f, 0}, 0.01f));
    EXPECT_TRUE(activeIn("back_ignored.json", "ConsentPanel"));
    EXPECT_TRUE(near2(where("back_ignored.json", "ExitDialog"), {10, 0, 0})) << "the back key before OK";

    // OK asks a grown-up first: the gate is up, nothing is stored; the back key closes it.
    nlohmann::json gate = dump("gate_open.json");
    EXPECT_TRUE(gate["gate"]["open"].get<bool>());
    EXPECT_EQ(gate["gate"]["challenge"].size(), 4u);
    EXPECT_FALSE(gate["settings"].contains("ConsentSet"));
    EXPECT_TRUE(object(gate, "ParentalGate")["activeInHierarchy"].get<bool>());
    nlohmann::json closed = dump("gate_closed.json");
    EXPECT_FALSE(closed["gate"]["open"].get<bool>());
    EXPECT_TRUE(object(closed, "ConsentPanel")["activeInHierarchy"].get<bool>());
    EXPECT_TRUE(near2(at(object(closed, "ExitDialog")), {10, 0, 0})) << "the key closed the gate only";

    nlohmann::json answered = dump("answered.json");
    EXPECT_FALSE(object(answered, "ConsentPanel")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(answered["settings"]["Concent"], 1);
    EXPECT_EQ(answered["settings"]["ConsentSet"], 0);

    EXPECT_TRUE(near2(where("exit_open.json", "ExitDialog"), {0, 0, 0}));
    EXPECT_TRUE(near2(where("exit_closed.json", "ExitDialog"), {10, 0, 0}));
    // Yes ended the game: the script's last lines never ran.
    EXPECT_FALSE(std::filesystem::exists(path("never.json")));
    EXPECT_EQ(settingsFile()["Concent"], 1);
    EXPECT_EQ(settingsFile()["ConsentSet"], 0);

    // The next launch knows the answer: no panel, and the back key works at once.
    r = launch("home_second_run.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(activeIn("menu.json", "ConsentPanel"));
    EXPECT_TRUE(near2(where("exit_open.json", "ExitDialog"), {0, 0, 0}));
}

TEST_F(HomePlayTest, PlayRightAfterTheAnswerKeepsItForTheNextLaunch) {
    Outcome r = launch("home_quick_play.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json left = dump("left.json");
    EXPECT_EQ(left["scene"], 1);
    EXPECT_FALSE(left["ads"]["bannerShown"].get<bool>()) << "the banner had not come yet";
    EXPECT_EQ(settingsFile()["Concent"], 1);
    EXPECT_EQ(settingsFile()["ConsentSet"], 0);
    r = launch("home_second_run.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(activeIn("menu.json", "ConsentPanel"));
}

TEST_F(HomePlayTest, NoStaysNoAcrossVisitsHomeAndLaunches) {
    Outcome r = launch("home_decline.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(dump("declined.json")["settings"]["ConsentSet"], 0);
    nlohmann::json again = dump("home_again.json");
    EXPECT_EQ(again["scene"], 0);
    EXPECT_EQ(again["settings"]["ConsentSet"], 0);
    EXPECT_EQ(again["settings"]["Concent"], 1);
    EXPECT_FALSE(object(again, "ConsentPanel")["activeInHierarchy"].get<bool>());
    r = launch("home_second_run.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(settingsFile()["ConsentSet"], 0);
}

// A grown-up reads the words off the gate and taps the digits: the first run
// learns what the gate asks for (a fixed seed asks the same again), the second
// taps it and finds personalised adverts agreed to, and the banner shown.
TEST_F(HomePlayTest, OkThroughTheGateByTappingTheDigitsItAsksFor) {
    const std::string ask = "seconds 6.6\ntap OkBtn\nframes 10\ndump gate.json\n";
    ASSERT_EQ(play(0, ask).code, 0);
    nlohmann::json gate = dump("gate.json")["gate"];
    ASSERT_TRUE(gate["open"].get<bool>());
    std::string taps;
    for (int d : gate["challenge"]) taps += "tap GateKey" + std::to_string(d) + "\nframes 4\n";
    Outcome r = play(0, ask + taps + "seconds 2.5\ndump agreed.json\n", "--settings " + path("settings.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json agreed = dump("agreed.json");
    EXPECT_FALSE(agreed["gate"]["open"].get<bool>());
    EXPECT_FALSE(object(agreed, "ConsentPanel")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(agreed["settings"]["ConsentSet"], 1);
    EXPECT_TRUE(agreed["ads"]["bannerShown"].get<bool>());
    EXPECT_EQ(settingsFile()["ConsentSet"], 1);
}

} // namespace
} // namespace mg::test
