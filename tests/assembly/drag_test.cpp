/*
 * Carries a loose part with real pointer input and checks what its pick-up and release do to two
 * objects: the part, which pulses while at rest, and an arrow that appears over the collector
 * while a tagged part is held. The fixture sets the tag, scale and pulse before adding Drag, then
 * lets a few frames pass so each test starts with the pulse under way.
 */
#include "assembly/drag.h"

#include "drag_fixture.h"
#include "effects/down_arrow_effect.h"
#include "effects/scale_btn_effect.h"

namespace game {
namespace {

class DragTest : public DragFixture {
protected:
    DragTest() {
        arrow = &engine.createObject("Arrow");
        arrow->localPosition = {2, 2, 0};
        arrow->addSprite().setAlpha(0);
        engine.setPoint(Drag::kArrowPoint, kCollectorArrow);
        loose = &part("Bolt", {-2, -1, 0}, 9);
        loose->setTag("Parts");
        loose->localScale = {0.8f, 0.8f, 1};
        loose->add<ScaleBtnEffect>();
        loose->add<Drag>();
        frames(7); // mid-pulse
    }
    int arrowEffects() const {
        int n = 0;
        // Effects awaiting removal are left out, so the count is of those that will go on running.
        for (auto& b : arrow->behaviours()) n += !b->removalPending();
        return n;
    }

    static constexpr mg::Vec3 kCollectorArrow{-0.4f, -1.5f, 0}; // the scene's point over the collector
    mg::SceneObject* arrow = nullptr;
    mg::SceneObject* loose = nullptr;
};

TEST_F(DragTest, PickUpStopsThePulseAndPointsTheArrowAtTheCollector) {
    // Proves the pulse had already changed the scale, so the steady 1 five frames after the press
    // shows that it stopped.
    ASSERT_NE(loose->localScale.x, 0.8f);
    press(-2, -1);
    EXPECT_EQ(loose->sprite()->order, 55);
    EXPECT_EQ(loose->get<ScaleBtnEffect>(), nullptr);
    frames(5);
    EXPECT_EQ(loose->localScale, (mg::Vec3{1, 1, 1}));
    EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 1.0f);
    EXPECT_EQ(arrowEffects(), 1);
    EXPECT_NE(arrow->get<DownArrowEffect>(), nullptr);
    // The first frame of the bob is its starting point.
    EXPECT_TRUE(mg::near(arrow->position(), kCollectorArrow - mg::Vec3{0, 0.2f, 0}, 0.2f));
    EXPECT_FLOAT_EQ(arrow->position().x, kCollectorArrow.x);
}

TEST_F(DragTest, LetGoElsewhereHidesTheArrowAndPulsesAgainFromScaleOne) {
    press(-2, -1);
    dragTo(-2, -1, 1, 1, 3);
    release();
    EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 0.0f);
    EXPECT_EQ(loose->sprite()->order, 9);
    EXPECT_EQ(loose->localPosition, (mg::Vec3{-2, -1, 0}));
    // The part comes back at full size, not at the 0.8 it started with.
    EXPECT_EQ(loose->localScale, (mg::Vec3{1, 1, 1}));
    ASSERT_NE(loose->get<ScaleBtnEffect>(), nullptr);
    frames(10);
    EXPECT_GT(loose->localScale.x, 1.0f); // pulsing up from 1, not from the old rest size
}

TEST_F(DragTest, PartWithoutTheTagIsOnlyCarried) {
    // The tag is changed after Drag has run its first frames, so it must be read when the part is
    // touched.
    loose->setTag("Untagged");
    press(-2, -1);
    dragTo(-2, -1, 1, 1, 3);
    EXPECT_EQ(loose->position(), (mg::Vec3{1, 1, 0}));
    EXPECT_EQ(loose->sprite()->order, 9);
    EXPECT_NE(loose->get<ScaleBtnEffect>(), nullptr);
    EXPECT_EQ(arrowEffects(), 0);
    release();
    EXPECT_EQ(loose->position(), (mg::Vec3{1, 1, 0}));
}

} // namespace
} // namespace game
