// The parents' corner: behind the gate, three switches kept in the settings store.
#include "shell/parents_corner.h"

#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/backend/audio_device.h"
#include "platform/i18n/texts.h"
#include "support/test_support.h"
#include "settings/corner_settings.h"
#include "shell/home_fixture.h"

namespace game::test {
namespace {

class MuteRecorder : public mg::AudioDevice {
public:
    int play(const std::string&, bool, float) override { return -1; }
    void stop(int) override {}
    bool playing(int) const override { return false; }
    void pauseAll(bool) override {}
    void setMuted(bool m) override { muted = m; }
    bool muted = false;
};

class ParentsCornerTest : public HomeFixture {
protected:
    ParentsCornerTest() {
        settings.setInts({{"Concent", 1}, {"ConsentSet", 1}});
        engine.setAudio(&audio);
    }
    void openCorner() {
        tap("CornerBtn");
        passGate();
    }
    MuteRecorder audio;
};

TEST_F(ParentsCornerTest, ShipsWithSoundOnAndPlacingHelpAndTapsOff) {
    EXPECT_TRUE(CornerSettings::soundOn(settings));
    EXPECT_FALSE(CornerSettings::placingHelp(settings));
    EXPECT_FALSE(CornerSettings::tapToPlace(settings));
    mg::Engine bare; // no store at all: the same defaults
    EXPECT_TRUE(CornerSettings::soundOn(bare));
    EXPECT_FALSE(CornerSettings::tapToPlace(bare));
    launchToMenu();
    EXPECT_FALSE(audio.muted);
    EXPECT_FALSE(active("ParentsPanel"));
}

TEST_F(ParentsCornerTest, OpensOnlyThroughTheGateAndItsSwitchesAreKept) {
    launchToMenu();
    tap("CornerBtn");
    tap("GateClose");
    EXPECT_FALSE(active("ParentsPanel")) << "a cancelled gate";

    seconds(0.5);
    openCorner();
    ASSERT_TRUE(active("ParentsPanel"));
    EXPECT_EQ(named("SoundSwitch").sprite()->name, "SwitchOn");
    tap("SoundSwitch");
    EXPECT_TRUE(audio.muted);
    EXPECT_EQ(settings.getInt("Sound", -1), 0);
    EXPECT_EQ(named("SoundSwitch").sprite()->name, "SwitchOff");
    tap("HelpSwitch");
    EXPECT_EQ(settings.getInt("PlacingHelp", -1), 1);
    EXPECT_EQ(named("HelpSwitch").sprite()->name, "SwitchOn");
    EXPECT_EQ(named("TapSwitch").sprite()->name, "SwitchOff");
    tap("TapSwitch");
    EXPECT_EQ(settings.getInt("TapToPlace", -1), 1);
    EXPECT_EQ(named("TapSwitch").sprite()->name, "SwitchOn");
    tap("CornerDone");
    EXPECT_FALSE(active("ParentsPanel"));
    EXPECT_TRUE(ExitDialog::exitcheck);

    // Muted from the start of any scene thereafter, as the driver applies it at launch.
    MuteRecorder next;
    engine.setAudio(&next);
    ParentsCorner::applySound(engine);
    EXPECT_TRUE(next.muted);
}

TEST_F(ParentsCornerTest, WhileTheCornerIsUpTheMenuBehindItRestsAndTheBackKeyClosesIt) {
    launchToMenu();
    openCorner();
    tap("Play"); // under the panel
    EXPECT_EQ(engine.sceneIndex(), 0);
    back();
    EXPECT_FALSE(active("ParentsPanel"));
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the key closed the corner and nothing else";
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 0) << "the menu is back and answers the key";
}

// However a value came to be stored, every switch reads it the same way.
TEST_F(ParentsCornerTest, EverySwitchReadsAnyValueButZeroAsOn) {
    for (int stored : {0, 1, 2, -1}) {
        SCOPED_TRACE(stored);
        mg::Settings s;
        s.setInts({{"Sound", stored}, {"PlacingHelp", stored}, {"TapToPlace", stored}});
        EXPECT_EQ(CornerSettings::soundOn(s), stored != 0);
        EXPECT_EQ(CornerSettings::placingHelp(s), stored != 0);
        engine.setSettings(&s);
        EXPECT_EQ(CornerSettings::tapToPlace(engine), stored != 0);
        engine.setSettings(&settings);
    }
}

// A switch whose setting cannot be written stays as it was, and the log says so;
// once the file can be written again, the switch works and what it shows is kept.
TEST_F(ParentsCornerTest, ASwitchTheStoreCannotKeepStaysAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("mg-corner-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    {
        mg::Settings kept(file.string());
        kept.setInts({{"Concent", 1}, {"ConsentSet", 1}});
        engine.setSettings(&kept);
        launchToMenu();
        openCorner();
        EXPECT_FALSE(active("ParentsPanel.notKept"));
        fs::remove(file);
        fs::create_directories(file); // the file's place taken: no save can work
        {
            mg::LogCapture log;
            tap("HelpSwitch");
            EXPECT_EQ(log.count("the setting PlacingHelp could not be kept"), 1);
        }
        EXPECT_TRUE(active("ParentsPanel.notKept")) << "the card says so, not only the log";
        EXPECT_EQ(named("HelpSwitch").sprite()->name, "SwitchOff");
        EXPECT_TRUE(active("HelpSwitchOff"));
        EXPECT_FALSE(active("HelpSwitchOn"));
        EXPECT_FALSE(CornerSettings::placingHelp(kept));
        tap("SoundSwitch");
        EXPECT_EQ(named("SoundSwitch").sprite()->name, "SwitchOn");
        EXPECT_FALSE(audio.muted);

        fs::remove_all(file);
        tap("TapSwitch");
        EXPECT_EQ(named("TapSwitch").sprite()->name, "SwitchOn");
        EXPECT_TRUE(active("TapSwitchOn"));
        EXPECT_FALSE(active("ParentsPanel.notKept")) << "a save that works clears the note";
        engine.setSettings(&settings);
    }
    mg::Settings reread(file.string());
    EXPECT_FALSE(CornerSettings::placingHelp(reread));
    EXPECT_TRUE(CornerSettings::soundOn(reread));
    EXPECT_TRUE(CornerSettings::tapToPlace(reread));
    fs::remove_all(dir);
}

// The language switch steps through every language and back to English; each
// pick is kept, and the texts change at once (the switch's own label names the
// language in itself).
TEST_F(ParentsCornerTest, TheLanguageSwitchStepsThroughTheLanguagesAndKeepsEachPick) {
    mg::Texts texts;
    std::string why;
    ASSERT_TRUE(texts.load(MG_DATA_DIR "/lang", mg::kEnglish, why)) << why;
    engine.setTexts(&texts);
    launchToMenu();
    openCorner();
    auto shown = [&](const char* name) { return named(name).text()->shown(&texts); };
    EXPECT_EQ(shown("LanguageSwitchLabel"), "ENGLISH");
    tap("LanguageSwitch");
    EXPECT_EQ(settings.getInt("Language", -1), 1);
    EXPECT_EQ(texts.code(), "de");
    EXPECT_EQ(shown("LanguageSwitchLabel"), "DEUTSCH");
    EXPECT_EQ(shown("ParentsPanel.title"), "FÜR ERWACHSENE");
    for (int i = 2; i < static_cast<int>(mg::kLanguages.size()); ++i) {
        seconds(0.5); // a button takes one press at a time
        tap("LanguageSwitch");
        EXPECT_EQ(settings.getInt("Language", -1), i);
    }
    EXPECT_EQ(shown("LanguageSwitchLabel"), "POLSKI");
    seconds(0.5);
    tap("LanguageSwitch");
    EXPECT_EQ(settings.getInt("Language", -1), mg::kEnglish);
    EXPECT_EQ(shown("CornerDoneLabel"), "DONE");
    engine.setTexts(nullptr);
}

} // namespace
} // namespace game::test
