// The workshop played with real pointer input in each bike colour, from the
// selection through the tyre and engine stages: the direction buttons held to
// bring every part onto its place, every tool dragged onto every spot.
#include "play/stage_play.h"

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

std::string colourName(const ::testing::TestParamInfo<int>& p) {
    static const char* names[] = {"", "Blue", "Green", "Pink", "Red"};
    return names[p.param];
}

INSTANTIATE_TEST_SUITE_P(EachColour, WorkshopPlayTest, ::testing::Values(1, 2, 3, 4), colourName);

} // namespace
