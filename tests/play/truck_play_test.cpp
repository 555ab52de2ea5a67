// The truck-loading stage played with real pointer input: the direction buttons
// are held where they are on screen, as the camera follows the truck.
#include <algorithm>
#include <vector>

#include "play/stage_play.h"

namespace {
using mg::test::near2;

// One scripted run of scene 9 carries three bikes by crane onto the truck, with a dump as each
// bike is lifted and landed, and another when all are aboard. The tests follow a bike by its
// parent, Hook and then Truck, and by the truck's child count. A second, short run holds a press
// while the gate panel is still up and expects nothing to move.
class TruckPlayTest : public mg::test::StagePlayFixture {};

TEST_F(TruckPlayTest, ThreeBikesCraneLoadedOntoTheTruckBringTheNextButtonAndItGoesOnToTheRepairBay) {
    mg::test::Outcome r = play(9, scriptText("truck.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(logFrames("in else"), std::vector<long>{227});
    EXPECT_EQ(logFrames("Truck").size(), 3u); // one set-down per bike
    EXPECT_TRUE(object(dump("gate_full.json"), "GateNextBtn")["active"].get<bool>());

    for (int bike = 1; bike <= 3; ++bike) {
        SCOPED_TRACE(bike);
        std::string name = "DamagedBike" + std::to_string(bike);
        nlohmann::json lifted = dump("lifted" + std::to_string(bike) + ".json");
        EXPECT_EQ(object(lifted, name)["parent"], "Hook");
        EXPECT_EQ(lifted["game"]["bikeCO"], bike);
        // The count rises by one between a bike's two dumps: bike 1 takes it from 5 to 6, bike 2
        // from 6 to 7 and bike 3 from 7 to 8. The counter bikeCO already includes the bike while
        // it hangs on the hook.
        EXPECT_EQ(object(lifted, "Truck")["children"], 4 + bike);
        EXPECT_TRUE(object(lifted, "Truck")["collider"]["enabled"].get<bool>());
        nlohmann::json landed = dump("landed" + std::to_string(bike) + ".json");
        EXPECT_EQ(object(landed, name)["parent"], "Truck");
        EXPECT_EQ(object(landed, "Truck")["children"], 5 + bike);
    }

    nlohmann::json done = dump("done.json");
    EXPECT_EQ(done["game"]["bikeCO"], 3);
    EXPECT_EQ(object(done, "Truck")["children"], 8);
    EXPECT_TRUE(near2(at(object(done, "Truck")), {11.41f, -0.9465871f, 0}));
    // Checked relative to the parent, so the result doesn't depend on where the camera has
    // followed the truck to.
    EXPECT_TRUE(near2(at(object(done, "NextBtn"), "localPosition"), {3.540993f, -1.49251f, 0}, 1e-3f));
    EXPECT_TRUE(near2(at(object(done, "Control"), "localPosition"), {10.0f, -2.12f, 0}));
    // The three bikes stand side by side on the deck: at one height, none over
    // another (each drawn wheel to wheel over four fifths of its picture), all
    // within the truck.
    struct OnDeck {
        float x, y, half;
    };
    std::vector<OnDeck> bikes;
    for (const char* name : {"DamagedBike1", "DamagedBike2", "DamagedBike3"}) {
        const nlohmann::json& b = object(done, name);
        mg::Vec3 p = at(b, "localPosition");
        // 0.4 is half of the four fifths that count as the bike's width: a picture 5 wide at scale
        // 0.5 gives a half of 1. Positions are local to the truck, so they compare directly with
        // half the truck's own width.
        bikes.push_back({p.x, p.y, 0.4f * b["sprite"]["width"].get<float>() * b["scale"][0].get<float>()});
    }
    // Sorted left to right, whatever order they were loaded in, so checking each bike against its
    // left neighbour is enough to rule out any overlap.
    std::sort(bikes.begin(), bikes.end(), [](const OnDeck& a, const OnDeck& b) { return a.x < b.x; });
    const float truckHalf = object(done, "Truck")["sprite"]["width"].get<float>() / 2;
    for (size_t i = 0; i < bikes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(bikes[i].y, bikes[0].y, 1e-3f);
        EXPECT_GE(bikes[i].x - bikes[i].half, -truckHalf);
        EXPECT_LE(bikes[i].x + bikes[i].half, truckHalf);
        if (i > 0) {
            EXPECT_GE(bikes[i].x - bikes[i - 1].x, bikes[i].half + bikes[i - 1].half);
        }
    }
    EXPECT_FALSE(done["game"]["Stop1s"].get<bool>() || done["game"]["Stop2s"].get<bool>());

    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 2);
}

TEST_F(TruckPlayTest, UnderTheGatePanelTheDirectionButtonsDoNothing) {
    mg::Vec3 camera = scenePosition(9, "VornCamera");
    std::ostringstream s;
    // The press is held from second 1 to second 2, and the run ends well before frame 227, when
    // the gate would fill. The point is worked out from the camera's place in the scene file.
    s << "seconds 1\ndown " << camera.x - 4.75f << " -2.6\nseconds 1\nup\nframes 5\n";
    mg::test::Outcome r = play(9, s.str());
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json end = dump("end.json");
    EXPECT_TRUE(near2(at(object(end, "Lift2"), "localPosition"), {-1.8f, 2.836755f, 0}));
    EXPECT_TRUE(object(end, "LoadingPanel")["active"].get<bool>());
}

} // namespace
