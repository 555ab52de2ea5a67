// The child's garage: what it keeps in the settings store, and the garage on the
// home scene played with real pointer input.
#include "shell/garage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "shell/home_fixture.h"

namespace game::test {
namespace {
namespace fs = std::filesystem;
using Bike = Garage::Bike;

// Gives each test a settings file of its own. The process id and the test's name are both in the
// folder name, so tests running side by side do not share a file, and the folder is cleared before
// use in case an earlier run left it behind.
class GarageStoreTest : public ::testing::Test {
protected:
    GarageStoreTest() {
        dir_ = fs::temp_directory_path() / ("mg-garage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "settings.json").string();
    }
    ~GarageStoreTest() override { fs::remove_all(dir_); }
    fs::path dir_;
    std::string path_;
    mg::LogCapture log_;
};

TEST_F(GarageStoreTest, BikesAreKeptAcrossARelaunchNewestFirstEachInOneSave) {
    int saves = 0;
    // Counts saves by one stage that is reached when a temporary file is made, so three bikes must
    // give exactly three. A bike whose colour and day were saved separately would count twice.
    mg::Settings::setSaveHook([&](mg::Settings::SaveStage s) { saves += s == mg::Settings::SaveStage::TempCreated; });
    {
        mg::Settings s(path_);
        Garage::keep(s, {1, 20000});
        Garage::keep(s, {4, 20001});
        Garage::keep(s, {2, 20003});
    }
    // The hook is static and refers to the local counter, so it has to be removed before this test
    // returns.
    mg::Settings::setSaveHook(nullptr);
    EXPECT_EQ(saves, 3);
    // A second store on the same path reads what reached the disk, not what the first one held in
    // memory.
    mg::Settings again(path_);
    EXPECT_EQ(Garage::bikes(again), (std::vector<Bike>{{2, 20003}, {4, 20001}, {1, 20000}}));
}

TEST_F(GarageStoreTest, TheTwentyFifthPushesOutTheOldest) {
    mg::Settings s(path_);
    // Runs one past the limit. With 24 places, i goes from 0 to 24: the last bike is colour 1 + 24
    // % 4 = 1 on day 20024, and the bike of i = 0 is pushed out, so the oldest left is i = 1,
    // colour 2 on day 20001.
    for (int i = 0; i < Garage::kKept + 1; ++i) Garage::keep(s, {1 + i % 4, 20000 + i});
    std::vector<Bike> kept = Garage::bikes(mg::Settings(path_));
    ASSERT_EQ(kept.size(), static_cast<size_t>(Garage::kKept));
    EXPECT_EQ(kept.front(), (Bike{1 + Garage::kKept % 4, 20000 + Garage::kKept}));
    EXPECT_EQ(kept.back(), (Bike{2, 20001})) << "the first bike is gone";
}

// One slot spoiled (by hand, by a crash of an older build): that bike alone is
// left out, and the next bike kept writes the rest back whole.
TEST_F(GarageStoreTest, ABadEntryIsDroppedAloneAndTheRestStay) {
    struct Row {
        const char* name;
        std::map<std::string, int> slot2;
    };
    const Row rows[] = {{"colour out of range", {{"GarageColour2", 9}, {"GarageDay2", 20000}}},
                        {"no colour", {{"GarageDay2", 20000}}},
                        {"no day", {{"GarageColour2", 3}}},
                        {"a day before 1970", {{"GarageColour2", 3}, {"GarageDay2", -5}}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mg::Settings s;
        // Slots 1 and 3 are good and the row's keys spoil slot 2 between them, which shows that
        // reading goes on past a bad slot instead of stopping there.
        std::map<std::string, int> keys = {{"GarageColour1", 1}, {"GarageDay1", 20010},
                                           {"GarageColour3", 4}, {"GarageDay3", 19990}, {"Concent", 1}};
        keys.insert(row.slot2.begin(), row.slot2.end());
        s.update(keys, {});
        // Cleared after the setup, so the single line expected below comes from reading the bikes.
        log_.lines.clear();
        EXPECT_EQ(Garage::bikes(s), (std::vector<Bike>{{1, 20010}, {4, 19990}}));
        EXPECT_EQ(log_.lines.size(), 1u) << "the spoilt slot is reported";
        Garage::keep(s, {2, 20011});
        EXPECT_EQ(Garage::bikes(s), (std::vector<Bike>{{2, 20011}, {1, 20010}, {4, 19990}}));
        // The two good bikes and the new one fill slots 1 to 3. Had the spoilt slot been shifted
        // down along with the others, the bike of day 19990 would sit in slot 4.
        EXPECT_FALSE(s.has("GarageColour4")) << "nothing left of the spoilt slot";
        EXPECT_EQ(s.getInt("Concent"), 1);
    }
}

class GarageTest : public HomeFixture {
protected:
    // Settings and day are set before any launch, so the menu starts with the consent values
    // already stored. Day 20400 is later than the days of the bikes that the tests keep.
    GarageTest() {
        settings.setInts({{"Concent", 1}, {"ConsentSet", 0}});
        app.day = 20400;
    }
    bool bannerShown() const { return MobAdsNetwork::instance && MobAdsNetwork::instance->bannerShown(); }
    // Measured against the parent, unlike the fixture's x(), which gives the world position.
    float localX(const std::string& name) { return named(name).localPosition.x; }
};

TEST_F(GarageTest, OpenedFromItsDoorABikeRiddenAndClosedByRealInput) {
    Garage::keep(settings, {1, 20300});
    Garage::keep(settings, {4, 20350});
    launchToMenu();
    ASSERT_TRUE(bannerShown());
    tap("GarageBtn");
    ASSERT_TRUE(active("GaragePanel"));
    EXPECT_FALSE(bannerShown()) << "no advert over the garage";
    seconds(1.0); // the shutter rolls up
    EXPECT_GT(named("GarageShutter").position().y, 6.0f);
    // The newest first, in their colours; the rest of the places empty.
    EXPECT_EQ(named("GarageBike1").sprite()->name, "RedBike");
    EXPECT_EQ(named("GarageBike2").sprite()->name, "BlueBike");
    EXPECT_FALSE(active("GarageBike3"));
    EXPECT_FALSE(active("GarageGhost"));
    // The menu behind rests: Play under the garage does nothing.
    tapAt({-0.3f, -0.49f, 0});
    EXPECT_EQ(engine.sceneIndex(), 0);

    const float rest = localX("GarageBike2");
    tap("GarageBike2");
    // Together with the nine frames inside tap, the bike has had 0.75 s, so it is caught away from
    // its place; the 2.5 s below cover the rest of the ride and the return.
    seconds(0.6);
    EXPECT_GT(localX("GarageBike2"), rest + 0.5f) << "riding off";
    EXPECT_EQ(named("GarageBike2").audio()->lastClip(), "Engine");
    seconds(2.5);
    EXPECT_FLOAT_EQ(localX("GarageBike2"), rest) << "and back in its place";

    tap("GarageClose");
    seconds(1.0);
    EXPECT_FALSE(active("GaragePanel"));
    seconds(0.5);
    EXPECT_TRUE(bannerShown());
    // At x = 0 the exit dialog is on the screen, while 10 is where it waits out of sight. The key
    // reaching the dialog shows that the menu is awake again.
    back();
    seconds(0.5);
    EXPECT_FLOAT_EQ(x("ExitDialog"), 0) << "the menu answers the back key again";
}

TEST_F(GarageTest, TheBackKeyRollsTheShutterDownAndAnEmptyGarageShowsTheBikeToCome) {
    launchToMenu();
    tap("GarageBtn");
    seconds(1.0);
    EXPECT_TRUE(active("GarageGhost"));
    // Goes through every place up to kKept, so a bike left visible from the scene file in a later
    // place would be noticed too.
    for (int i = 1; i <= Garage::kKept; ++i) EXPECT_FALSE(active("GarageBike" + std::to_string(i)));
    back();
    seconds(1.0);
    EXPECT_FALSE(active("GaragePanel"));
    EXPECT_FLOAT_EQ(x("ExitDialog"), 10) << "the key closed the garage only";
}

TEST_F(GarageTest, GrownUpsEmptyItFromTheCornerAfterAYes) {
    Garage::keep(settings, {2, 20300});
    launchToMenu();
    tap("CornerBtn");
    passGate();
    tap("GarageEmptyBtn");
    ASSERT_TRUE(active("GarageConfirm"));
    tap("SoundSwitch"); // behind the question
    // The default of 1 makes an unset switch count as on, so the check fails only if the tap got
    // through and stored another value.
    EXPECT_EQ(settings.getInt("Sound", 1), 1);
    tap("ConfirmNo");
    EXPECT_FALSE(active("GarageConfirm"));
    EXPECT_EQ(Garage::bikes(settings).size(), 1u);
    seconds(0.5); // the button's own pause after its last click
    tap("GarageEmptyBtn");
    back();
    EXPECT_FALSE(active("GarageConfirm")) << "the back key answers no";
    // The key must close just the question; the panel beneath stays open, and the next tap on the
    // empty button depends on that.
    EXPECT_TRUE(active("ParentsPanel"));
    seconds(0.5);
    tap("GarageEmptyBtn");
    tap("ConfirmYes");
    EXPECT_TRUE(Garage::bikes(settings).empty());
    // An empty list could also come from slots that are merely unreadable, so the key itself must
    // be gone.
    EXPECT_FALSE(settings.has("GarageColour1"));
    EXPECT_EQ(settings.getInt("Concent"), 1) << "the other settings stay";
}

} // namespace
} // namespace game::test
