// The selection and the three assembly stages played in one go, as a child plays
// them: the chosen colour and the engine counter reach the workshop.
#include "play/stage_play.h"

namespace {

class StageChainPlayTest : public mg::test::StagePlayFixture {};

TEST_F(StageChainPlayTest, FromTheSelectionThroughBothTyresAndTheEngineToTheWorkshop) {
    std::string s = scriptText("selection.txt") + scriptText("backtyre.txt") + scriptText("fronttyre.txt") +
                    scriptText("engine.txt");
    mg::test::Outcome r = play(1, s);
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 8);
    EXPECT_EQ(end["game"]["BikeClr"], 2);
    EXPECT_EQ(end["game"]["enginePart"], 11);
    EXPECT_EQ(end["settings"]["rating.events"], 1);
    EXPECT_EQ(logFrames("in else").size(), 2u); // one gate each in the selection and the engine stage
    // The engine stage's loading panel shows the bike in the colour picked.
    EXPECT_EQ(object(dump("gate_filling.json"), "PanelBike")["sprite"]["name"], "GreenBike");
}

} // namespace
