// The repair bay played with real pointer input, through the driver.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

constexpr float kHalfW = 16.0f / 9.0f * 3.0f; // the view at 16:9, half-height 3
constexpr float kHalfH = 3.0f;

class RepairPlayTest : public mg::test::StagePlayFixture {
protected:
    // The collider's box in the world, from the dump (centres are 0 in our scenes).
    struct Box {
        float x0, y0, x1, y1;
    };
    static Box box(const nlohmann::json& o, float w, float h) {
        mg::Vec3 p = at(o);
        return {p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2};
    }
};

TEST_F(RepairPlayTest, ThreeBikesGoOntoTheirTablesAndTheNextButtonGoesOnToTheParts) {
    mg::test::Outcome r = play(2, scriptText("repair.txt"));
    ASSERT_EQ(r.code, 0) << r.output;

    // At each wait exactly one of the hook and the tables is on; it lies in view,
    // and the arrow hangs just above it.
    struct Wait {
        const char* button;
        float w, h; // its collider
    };
    const Wait waits[] = {{"Hook", 1, 1},   {"Table1", 3, 0.9f}, {"Hook", 1, 1}, {"Hook", 1, 1}, {"Table2", 3, 0.9f},
                          {"Hook", 1, 1},   {"Hook", 1, 1},      {"Table3", 3, 0.9f}, {"Hook", 1, 1}};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("wait " + std::to_string(i + 1));
        nlohmann::json d = dump("wait" + std::to_string(i + 1) + ".json");
        for (const char* b : {"Hook", "Table1", "Table2", "Table3"})
            EXPECT_EQ(object(d, b)["button"]["enabled"], b == std::string(waits[i].button)) << b;
        float camX = at(object(d, "VornCamera")).x;
        Box b = box(object(d, waits[i].button), waits[i].w, waits[i].h);
        EXPECT_TRUE(b.x0 >= camX - kHalfW && b.x1 <= camX + kHalfW && b.y0 >= -kHalfH && b.y1 <= kHalfH);
        nlohmann::json arrow = object(d, "Arrow");
        EXPECT_FLOAT_EQ(alpha(arrow), 1.0f);
        mg::Vec3 a = at(arrow);
        float tip = a.y - 0.5f; // the arrow is 1 high and points down
        EXPECT_TRUE(a.x > b.x0 && a.x < b.x1) << a.x;
        EXPECT_GT(tip, b.y1 - 0.45f); // it may bob into the top of what it shows, no further
        EXPECT_LT(tip, b.y1 + 0.5f);
    }

    nlohmann::json done = dump("done.json");
    EXPECT_EQ(object(done, "Hook")["button"]["touchDown"], "Hoock5Down");
    EXPECT_TRUE(near2(at(object(done, "Hook"), "localPosition"), {16.02564f, 3.440521f, 0}));
    EXPECT_TRUE(near2(at(object(done, "VornCamera")), {9.52f, 0, 0}));
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), {12.88f, -1.49251f, 0}));
    // Each bike stands on its table: wheels on the table's top, over the table.
    // It shows mended, in the same frame as its damaged picture, so it does not jump.
    const char* onTable[][2] = {{"Bike3", "Table1"}, {"Bike2", "Table2"}, {"Bike1", "Table3"}};
    nlohmann::json first = dump("wait1.json");
    for (auto& [bike, table] : onTable) {
        SCOPED_TRACE(bike);
        nlohmann::json b = object(done, bike), t = object(done, table), was = object(first, bike)["sprite"];
        EXPECT_EQ(b["parent"], "Repairing");
        ASSERT_EQ(was["name"].get<std::string>().rfind("Damaged", 0), 0u) << was["name"];
        EXPECT_EQ(b["sprite"]["name"], "Repaired" + was["name"].get<std::string>().substr(7));
        EXPECT_EQ(b["sprite"]["width"], was["width"]);
        EXPECT_EQ(b["sprite"]["height"], was["height"]);
        mg::Vec3 bp = at(b), tp = at(t);
        float bottom = bp.y - b["sprite"]["height"].get<float>() * b["scale"][1].get<float>() / 2;
        float top = tp.y + 0.28f; // the table's mat
        EXPECT_NEAR(bottom, top, 0.03f);
        EXPECT_LT(std::fabs(bp.x - tp.x), 0.5f);
        EXPECT_TRUE(near2(tp, {tp.x, -2.238925f, 0}));
    }
    nlohmann::json end = dump("end.json");
    EXPECT_EQ(end["scene"], 3);
}

// Before the hook's first prompt nothing acts: a press on the hook or a table
// in the first half second changes nothing, and the chain still runs after.
TEST_F(RepairPlayTest, PressesBeforeThePromptDoNothing) {
    mg::test::Outcome r = play(2, "frames 5\ntap Hook\ntap Table1\nframes 10\ndump early.json\n"
                                  "seconds 0.6\ntap Hook\nseconds 1.2\n");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json early = dump("early.json");
    EXPECT_TRUE(near2(at(object(early, "Hook"), "localPosition"), {3.734386f, 3.383264f, 0}));
    EXPECT_TRUE(near2(at(object(early, "Table1")), scenePosition(2, "Table1")));
    EXPECT_FLOAT_EQ(alpha(object(early, "Arrow")), 0.0f);
    EXPECT_EQ(object(dump("end.json"), "Bike3")["parent"], "Hook");
}

} // namespace
