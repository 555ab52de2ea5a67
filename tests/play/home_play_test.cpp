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

    nlohmann::json answered = dump("answered.json");
    EXPECT_FALSE(object(answered, "ConsentPanel")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(answered["settings"]["Concent"], 1);
    EXPECT_EQ(answered["settings"]["ConsentSet"], 1);

    EXPECT_TRUE(near2(where("exit_open.json", "ExitDialog"), {0, 0, 0}));
    EXPECT_TRUE(near2(where("exit_closed.json", "ExitDialog"), {10, 0, 0}));
    // Yes ended the game: the script's last lines never ran.
    EXPECT_FALSE(std::filesystem::exists(path("never.json")));
    EXPECT_EQ(settingsFile()["Concent"], 1);
    EXPECT_EQ(settingsFile()["ConsentSet"], 1);

    // The next launch knows the answer: no panel, and the back key works at once.
    r = launch("home_second_run.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_FALSE(activeIn("menu.json", "ConsentPanel"));
    EXPECT_TRUE(near2(where("exit_open.json", "ExitDialog"), {0, 0, 0}));
}

TEST_F(HomePlayTest, PlayRightAfterOkKeepsTheAnswerForTheNextLaunch) {
    Outcome r = launch("home_quick_play.txt");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json left = dump("left.json");
    EXPECT_EQ(left["scene"], 1);
    EXPECT_FALSE(left["ads"]["initialised"].get<bool>()) << "the adverts had not started yet";
    EXPECT_EQ(settingsFile()["Concent"], 1);
    EXPECT_EQ(settingsFile()["ConsentSet"], 1);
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

} // namespace
} // namespace mg::test
