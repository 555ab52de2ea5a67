// Placing help, a parents' switch: a part let go near its own outline glides
// onto it and locks by the usual rule; switched off (as shipped) the stages keep
// their own 0.1 box. Played on the real back-tyre scene with pointer input.
#include <string>

#include "shell/home_fixture.h"
#include "settings/corner_settings.h"

namespace game::test {
namespace {

struct HelpRow {
    const char* name;
    bool help;
    mg::Vec3 missBy; // where the part is let go, from its outline
    bool locks;
};

class PlacingHelpTest : public HomeFixture, public ::testing::WithParamInterface<HelpRow> {};

TEST_P(PlacingHelpTest, APartLetGoNearItsOutline) {
    const HelpRow& row = GetParam();
    if (row.help) settings.setInt(CornerSettings::kPlacingHelp, 1);
    engine.loadSceneNow(5);
    seconds(0.7); // the parts become draggable after half a second
    mg::SceneObject& part = named("TBPart1");
    const mg::Vec3 rest = part.position();
    const mg::Vec3 outline = named("TyreBPart1").position();
    const mg::Vec3 to{outline.x + row.missBy.x, outline.y + row.missBy.y, 0};
    input.down(screenOf(rest));
    frames(1);
    for (int i = 1; i <= 12; ++i) {
        float k = static_cast<float>(i) / 12;
        input.move(screenOf({rest.x + (to.x - rest.x) * k, rest.y + (to.y - rest.y) * k, 0}));
        frames(1);
    }
    input.up();
    frames(1);
    seconds(0.5);
    EXPECT_EQ(named("TF1").childCount(), row.locks ? 1 : 0);
    EXPECT_EQ(named("TyreBPart1").sprite()->colour.a, row.locks ? 1.0f : 0.0f);
    if (!row.locks) {
        EXPECT_TRUE(mg::near(part.position(), rest)) << "jumps back";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Releases, PlacingHelpTest,
    ::testing::Values(HelpRow{"HelpOnLocksAtThreeTenths", true, {0.3f, 0, 0}, true},
                      HelpRow{"HelpOnLocksThreeTenthsOffBothWays", true, {-0.3f, 0.3f, 0}, true},
                      HelpRow{"HelpOnStillJumpsBackFromFurther", true, {0.4f, 0, 0}, false},
                      HelpRow{"HelpOffJumpsBackFromThreeTenths", false, {0.3f, 0, 0}, false},
                      HelpRow{"HelpOffJumpsBackFromFourteenPixels", false, {0.117f, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::test
