// The workshop played with real pointer input in each bike colour, from the
// selection through the tyre and engine stages: the direction buttons held to
// bring every part onto its place, every tool dragged onto every spot.
#include "play/stage_play.h"

#include <sstream>

namespace {
using mg::test::near2;

class WorkshopPlayTest : public mg::test::StagePlayFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WorkshopPlayTest, TheWholeBikeInItsColourThenTheNextButtonGoesOnToTheTruck) {
    const int colour = GetParam();
    const char* names[] = {"", "blue", "green", "pink", "red"};
    const char* prefixes[] = {"", "BluePart", "GreenPart", "PinkPart", "RedPart"};
    mg::test::Outcome r = play(1, scriptText(std::string("workshop_") + names[colour] + ".txt"));
    ASSERT_EQ(r.code, 0) << r.output;

    nlohmann::json done = dump("done.json");
    ASSERT_EQ(done["scene"], 8);
    EXPECT_EQ(done["game"]["BikeClr"], colour);
    EXPECT_EQ(done["game"]["index"], 14);
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), {3.540993f, -1.49251f, 0}, 1e-3f));
    const std::pair<int, int> coloured[] = {{8, 3}, {9, 5}, {10, 1}, {11, 4}, {13, 2}};
    for (int i = 1; i <= 13; ++i) {
        nlohmann::json place = object(done, "BikeP" + std::to_string(i));
        EXPECT_FLOAT_EQ(alpha(place), 1.0f) << i;
        EXPECT_FLOAT_EQ(alpha(object(done, "Part" + std::to_string(i))), 0.0f) << i;
        std::string sprite = "Part" + std::to_string(i);
        for (auto [p, k] : coloured)
            if (p == i) sprite = prefixes[colour] + std::to_string(k);
        EXPECT_EQ(place["sprite"]["name"], sprite) << i;
    }
    EXPECT_EQ(logFrames("Set3").size(), 13u);
    EXPECT_EQ(logFrames("b").size(), colour == 2 ? 1u : 0u);

    EXPECT_EQ(dump("end.json")["scene"], 9);
}

class TwoFingerPlayTest : public mg::test::StagePlayFixture {};

// One finger lifts from Left while another goes down on Down in the same frame:
// the carriage stops where the lift left it (it does not run on to its limit),
// and the hook goes down while the second finger holds.
TEST_F(TwoFingerPlayTest, ALiftAndAPressInOneFrameBothCount) {
    mg::test::Outcome r = play(8, "seconds 4\ndump ready.json\n");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json ready = dump("ready.json");
    ASSERT_TRUE(ready["game"]["Items"].get<bool>()) << "part 1 is not steerable yet";
    const mg::Vec3 left = at(object(ready, "Left")), down = at(object(ready, "Down"));
    std::ostringstream script;
    script << "seconds 4\ndown " << left.x << ' ' << left.y << "\nframes 30\ndump before.json\n"
           << "up\ndown " << down.x << ' ' << down.y << " 1\nframes 3\ndump lifted.json\n"
           << "frames 30\nup 1\nseconds 3\ndump later.json\n";
    r = play(8, script.str());
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json before = dump("before.json"), lifted = dump("lifted.json"), later = dump("later.json");
    const float standBefore = at(object(before, "Stand")).x, standLifted = at(object(lifted, "Stand")).x;
    EXPECT_LT(standBefore, 3.0f); // Left moved it
    EXPECT_NEAR(standLifted, standBefore, 0.1f);
    EXPECT_FLOAT_EQ(at(object(later, "Stand")).x, standLifted) << "the carriage ran on after its button was lifted";
    EXPECT_LT(at(object(later, "Hook")).y, at(object(lifted, "Hook")).y - 0.2f) << "the press on Down was lost";
}

std::string colourName(const ::testing::TestParamInfo<int>& p) {
    static const char* names[] = {"", "Blue", "Green", "Pink", "Red"};
    return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(EachColour, WorkshopPlayTest, ::testing::Values(1, 2, 3, 4), colourName);

} // namespace
