#include "assembly/next_button_slide.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace game {
namespace {

class NextButtonSlideTest : public mg::EngineFixture {};

// An elastic slide: it swings past its resting place (by about 35 % of the way,
// 0.15 s into the second) before it settles there; its delay holds it still.
TEST_F(NextButtonSlideTest, SwingsPastItsRestingPlaceAndSettlesThere) {
    struct Row {
        const char* name;
        float delay;
        int delayFrames;
    };
    for (Row row : {Row{"at once", 0, 0}, Row{"half a second later", 0.5f, 30}}) {
        SCOPED_TRACE(row.name);
        mg::SceneObject& next = box("NextBtn", 7, -1.5f);
        const mg::Vec3 rest{3.5f, -1.5f, 0}, wait = next.position();
        engine.setPoint(NextButtonSlide::kPoint, rest); // the scene's
        NextButtonSlide::start(engine, row.delay);
        frames(1 + row.delayFrames); // the slide's first frame is its start
        EXPECT_TRUE(mg::near(next.position(), wait));
        frames(6);
        EXPECT_NEAR(next.position().x, wait.x + (rest.x - wait.x) * 1.25f, 1e-3f);
        frames(3);
        EXPECT_NEAR(next.position().x, wait.x + (rest.x - wait.x) * 1.353553f, 1e-3f);
        EXPECT_FLOAT_EQ(next.position().y, rest.y);
        frames(60);
        EXPECT_TRUE(mg::near(next.position(), rest));
        engine.destroy(next);
        frames(1);
    }
}

} // namespace
} // namespace game
