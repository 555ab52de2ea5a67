// The whole game, from the home scene to the end and back, with pointer input
// only: twice through (Replay once), then Home, in each bike colour.
#include <sstream>
#include <tuple>

#include "support/driver_run.h"
#include "support/game_state.h"

namespace {

using mg::test::Outcome;

// The order of play, twice (Replay leads to the selection), and home at the end.
const int kStages[] = {0, 1, 5, 6, 7, 8, 9, 2, 3, 4, 1, 5, 6, 7, 8, 9, 2, 3, 4, 0};

// The stage numbers of the bot's "stage N: ..." lines, in order.
std::vector<int> stagesReached(const std::string& output) {
    std::vector<int> out;
    const std::string key = "autoplay: stage ";
    for (size_t at = output.find(key); at != std::string::npos; at = output.find(key, at + 1))
        out.push_back(std::stoi(output.substr(at + key.size())));
    return out;
}

std::vector<std::string> linesWith(const std::string& output, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

class AutoplayColourTest : public mg::test::DriverFixture,
                           public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(AutoplayColourTest, PlaysEveryStageTwiceInOrderAndEndsHomeWithAResetGameState) {
    auto [colour, seed, fps] = GetParam();
    Outcome r = run("--headless --autoplay --autoplay-colour " + std::to_string(colour) + " --seed " +
                    std::to_string(seed) + " --fps " + std::to_string(fps) + " --dump " + path("end.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(stagesReached(r.output), std::vector<int>(std::begin(kStages), std::end(kStages))) << r.output;
    // The chosen bike is the wished one, both times through.
    EXPECT_EQ(linesWith(r.output, "autoplay: bike colour "),
              std::vector<std::string>(2, "autoplay: bike colour " + std::to_string(colour) + " chosen"));
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 0);
    EXPECT_EQ(end["game"], game::test::initialGameJson());
    // Both bikes built stand in the garage, which the bot visited once home.
    ASSERT_EQ(end["garage"].size(), 2u);
    for (const auto& bike : end["garage"]) EXPECT_EQ(bike["colour"], colour);
    EXPECT_EQ(linesWith(r.output, "autoplay: garage: ").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ColoursAndSeeds, AutoplayColourTest,
                         // A phone may draw at 30 frames a second as well as at 60.
                         ::testing::Combine(::testing::Values(1, 2, 3, 4), ::testing::Values(7, 2026),
                                            ::testing::Values(60, 30)),
                         [](const auto& info) {
                             return "colour" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                    std::to_string(std::get<1>(info.param)) + "_fps" +
                                    std::to_string(std::get<2>(info.param));
                         });

using AutoplayTest = mg::test::DriverFixture;

TEST_F(AutoplayTest, WithoutAWishTakesTheFirstBikeInReachAndStillFinishes) {
    Outcome r = run("--headless --autoplay --seed 7");
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(stagesReached(r.output), std::vector<int>(std::begin(kStages), std::end(kStages))) << r.output;
}

// From the logo to the showcase and back home, then a new launch: the child
// finds the bikes built in the garage, by a tap on its door.
TEST_F(AutoplayTest, TheBikesBuiltWaitInTheGarageAtTheNextLaunch) {
    const std::string settings = " --settings " + path("settings.json");
    Outcome r = run("--headless --autoplay --autoplay-colour 3" + settings);
    ASSERT_EQ(r.code, 0) << r.output;
    std::string script = write("garage.txt", "seconds 6.6\ntap GarageBtn\nseconds 1.5\n");
    r = run("--headless --script " + script + settings + " --dump " + path("garage.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json d = dump("garage.json");
    auto object = [&](const std::string& name) {
        for (const auto& o : d["objects"])
            if (o["name"] == name) return o;
        return nlohmann::json();
    };
    EXPECT_TRUE(object("GaragePanel")["activeInHierarchy"].get<bool>());
    for (const char* bike : {"GarageBike1", "GarageBike2"}) {
        EXPECT_TRUE(object(bike)["activeInHierarchy"].get<bool>()) << bike;
        EXPECT_EQ(object(bike)["sprite"]["name"], "PinkBike") << bike;
    }
    EXPECT_FALSE(object("GarageBike3")["activeInHierarchy"].get<bool>());
    EXPECT_EQ(d["garage"].size(), 2u);
}

TEST_F(AutoplayTest, AColourWithoutABikeIsABadOption) {
    for (const char* colour : {"0", "5", "-1", "pink"}) {
        Outcome r = run(std::string("--headless --autoplay --autoplay-colour ") + colour);
        EXPECT_EQ(r.code, 2) << colour << ": " << r.output;
        EXPECT_EQ(r.output.find("autoplay: stage"), std::string::npos) << colour;
    }
}

// The slowest and the fastest rate the driver lets the bot play at: it finishes.
TEST_F(AutoplayTest, FinishesAtTheEdgesOfTheRatesItAccepts) {
    for (const char* fps : {"20", "240"}) {
        Outcome r = run(std::string("--headless --autoplay --seed 7 --fps ") + fps);
        ASSERT_EQ(r.code, 0) << fps << ": " << r.output;
        EXPECT_EQ(stagesReached(r.output), std::vector<int>(std::begin(kStages), std::end(kStages))) << fps;
    }
}

} // namespace
