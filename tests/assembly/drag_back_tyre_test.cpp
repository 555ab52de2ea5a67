/*
 * Drags one named part onto outlines stacked at the drop point and checks whether it locks. A lock
 * shows in two ways: the part loses its DragBackTyre component and becomes a child of tf1.
 */
#include "assembly/drag_back_tyre.h"

#include <ostream>
#include <string>

#include "drag_fixture.h"

namespace game {
namespace {

struct GateRow {
    const char* name;
    const char* part;
    bool locks;
    friend void PrintTo(const GateRow& row, std::ostream* os) { *os << row.name; }
};

class DragBackTyreGateTest : public DragFixture, public ::testing::WithParamInterface<GateRow> {};

// Outlines "TyreBPart" 1 to 6 and "TyreBPart01" all wait at the drop point; only
// a part named "TBPart" with a number from 1 to 5 takes one.
TEST_P(DragBackTyreGateTest, OnlyNumberedPartsOneToFiveSnap) {
    for (const char* n : {"TyreBPart1", "TyreBPart5", "TyreBPart6", "TyreBPart01"}) outline(n, 0, 0);
    mg::SceneObject& tyre = part(GetParam().part, {-2, -1, 0});
    tyre.add<DragBackTyre>();
    frames();
    press(-2, -1);
    dragTo(-2, -1, 0, 0, 2);
    EXPECT_EQ(tyre.get<DragBackTyre>() == nullptr, GetParam().locks);
    EXPECT_EQ(tf1->childCount(), GetParam().locks ? 1 : 0);
}

// TBPart6 and TBPart01 each have a matching outline at the drop point, so they are refused for
// their number as written and not for want of a target. TFPart1 has a valid number but the wrong
// prefix.
INSTANTIATE_TEST_SUITE_P(Names, DragBackTyreGateTest,
                         ::testing::Values(GateRow{"First", "TBPart1", true}, GateRow{"Fifth", "TBPart5", true},
                                           GateRow{"Sixth", "TBPart6", false},
                                           GateRow{"LeadingZero", "TBPart01", false},
                                           GateRow{"FrontTyreName", "TFPart1", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game
