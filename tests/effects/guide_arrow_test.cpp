#include "effects/guide_arrow.h"

#include <algorithm>

#include "../support/test_support.h"
#include "effects/down_arrow_effect.h"
#include "effects/left_arrow_effect.h"

namespace game {
namespace {

// Calls the point-down operation from inside a frame, as a stage does.
class PointDownCaller : public mg::Behaviour {
    MG_CLASS(PointDownCaller)
public:
    void update() override {
        for (auto [x, y] : calls) GuideArrow::pointDown(engine(), x, y);
        calls.clear();
    }
    std::vector<std::pair<float, float>> calls;
};
MG_BEHAVIOUR(PointDownCaller) {}

class GuideArrowTest : public mg::EngineFixture {
protected:
    GuideArrowTest() {
        arrow = &engine.createObject("Arrow");
        arrow->localPosition = {-3, 1, 4};
        arrow->addSprite().setAlpha(0);
        caller = &engine.createObject("Stage").add<PointDownCaller>();
    }
    int liveBehaviours() const {
        int n = 0;
        for (auto& b : arrow->behaviours()) n += !b->removalPending();
        return n;
    }
    float alpha() const { return arrow->sprite()->colour.a; }
    // Runs about a second and a half of frames; the lowest and highest place seen.
    struct Span {
        mg::Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    };
    Span watch(int n = 90) {
        Span s;
        for (int i = 0; i < n; ++i) {
            frames();
            mg::Vec3 p = arrow->position();
            s.low = {std::min(s.low.x, p.x), std::min(s.low.y, p.y), std::min(s.low.z, p.z)};
            s.high = {std::max(s.high.x, p.x), std::max(s.high.y, p.y), std::max(s.high.z, p.z)};
        }
        return s;
    }
    // The arrow bobs from (x, y) down to (x, y - 0.2) in the plane z = 0, nowhere else.
    void expectBobbingAt(float x, float y) {
        Span s = watch();
        EXPECT_TRUE(mg::near(s.high, {x, y, 0}));
        EXPECT_TRUE(mg::near(s.low, {x, y - 0.2f, 0}, 1e-3f));
    }

    mg::SceneObject* arrow = nullptr;
    PointDownCaller* caller = nullptr;
};

// The second call must not take the effect the first one marked for removal for
// the arrow's current one.
TEST_F(GuideArrowTest, TwoPointDownsInOneFrameLeaveOneEffectAtTheSecondPlace) {
    caller->calls = {{0, 0}};
    frames(10);
    caller->calls = {{1, 1}, {2, -1}};
    frames();
    EXPECT_EQ(liveBehaviours(), 1);
    EXPECT_EQ(arrow->behaviours().size(), 1u); // the first one is gone at the end of the frame
    EXPECT_EQ(arrow->position(), (mg::Vec3{2, -1, 0}));
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    expectBobbingAt(2, -1);
}

TEST_F(GuideArrowTest, PointDownInALaterFrameMovesTheBobToTheNewPlace) {
    caller->calls = {{1, 1}};
    frames(20); // mid-bob at the first place
    caller->calls = {{2, -1}};
    frames();
    EXPECT_EQ(arrow->position(), (mg::Vec3{2, -1, 0}));
    EXPECT_EQ(arrow->behaviours().size(), 1u);
    expectBobbingAt(2, -1);
}

TEST_F(GuideArrowTest, ReplacesTheScenesLeftArrowEffect) {
    arrow->add<LeftArrowEffect>();
    frames(10);
    ASSERT_NE(arrow->position().x, -3.0f);
    GuideArrow::pointDown(engine, 0.5f, 0.5f);
    frames();
    EXPECT_EQ(arrow->get<LeftArrowEffect>(), nullptr);
    EXPECT_NE(arrow->get<DownArrowEffect>(), nullptr);
    EXPECT_EQ(arrow->behaviours().size(), 1u);
    expectBobbingAt(0.5f, 0.5f); // x no longer moves
}

TEST_F(GuideArrowTest, FirstPointDownPutsTheArrowAtDepthZero) {
    ASSERT_EQ(arrow->position().z, 4.0f);
    GuideArrow::pointDown(engine, -3, 1);
    EXPECT_EQ(arrow->position(), (mg::Vec3{-3, 1, 0}));
    expectBobbingAt(-3, 1);
}

TEST_F(GuideArrowTest, HiddenArrowKeepsBobbingAndComesBackFreshAtTheNextPlace) {
    GuideArrow::pointDown(engine, 1, 1);
    frames(5);
    GuideArrow::hide(engine);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    mg::Vec3 before = arrow->position();
    frames(5);
    EXPECT_NE(arrow->position(), before); // still moving while invisible
    EXPECT_NE(arrow->get<DownArrowEffect>(), nullptr);

    GuideArrow::pointDown(engine, -1, 0);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    frames();
    EXPECT_EQ(arrow->position(), (mg::Vec3{-1, 0, 0})); // a fresh bob starts at its top
    expectBobbingAt(-1, 0);
}

TEST(GuideArrowWithoutArrow, DoesNothingWhereTheSceneHasNoArrow) {
    mg::Engine engine;
    GuideArrow::pointDown(engine, 1, 1);
    GuideArrow::hide(engine);
    engine.step(1.0f / 60);
    EXPECT_EQ(engine.find("Arrow"), nullptr);
}

} // namespace
} // namespace game
