#include "effects/rotate_axix.h"

#include <ostream>
#include <string>

#include "../support/test_support.h"

namespace game {
namespace {

struct TurnRow {
    const char* name;
    float startAngle; // the object's turn before the press, degrees
    mg::Vec2 press;   // world point, relative to the pivot
    mg::Vec2 drag;
    float expected; // the object's turn after the drag
    friend void PrintTo(const TurnRow& row, std::ostream* os) { *os << row.name; }
};

class RotateAxixTest : public mg::EngineFixture, public ::testing::WithParamInterface<TurnRow> {};

// The angle between the object's x axis and the finger, taken at the press, is
// kept while the finger goes round the pivot (anticlockwise is positive, as in
// the world).
TEST_P(RotateAxixTest, TurnsWithTheFingerAboutItsPivot) {
    const TurnRow& row = GetParam();
    mg::LogCapture log;
    mg::SceneObject& dial = box("Dial", 1, -0.5f, 0, 2);
    dial.localRotation = {0, 0, row.startAngle};
    dial.add<RotateAxix>();
    frames();

    input.down(screen(1 + row.press.x, -0.5f + row.press.y));
    frames();
    EXPECT_EQ(log.count("123"), 1);
    EXPECT_FLOAT_EQ(dial.rotation().z, row.startAngle); // the press turns nothing
    input.move(screen(1 + row.drag.x, -0.5f + row.drag.y));
    frames();
    EXPECT_NEAR(dial.rotation().z, row.expected, 0.01f);
    EXPECT_EQ(dial.position(), (mg::Vec3{1, -0.5f, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, RotateAxixTest,
    ::testing::Values(TurnRow{"QuarterAnticlockwise", 0, {0.5f, 0}, {0, 0.5f}, 90},
                      TurnRow{"QuarterClockwise", 0, {0.5f, 0}, {0, -0.5f}, -90},
                      TurnRow{"KeepsTheStartingTurn", 30, {0.5f, 0}, {0, 0.5f}, 120},
                      TurnRow{"PressOffTheAxis", 0, {0.5f, 0.5f}, {-0.5f, 0.5f}, 90}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
