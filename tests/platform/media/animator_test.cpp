#include "platform/media/animator.h"

#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "support/test_support.h"

namespace mg {
namespace {

class AnimationEnd : public Behaviour {
    MG_CLASS(AnimationEnd)
public:
    void Ended() { ++ends; }
    int ends = 0;
};
MG_BEHAVIOUR(AnimationEnd) { info.message<&AnimationEnd::Ended>("Ended"); }

// Three frames at 10 a second on a sprite; the engine shows the clip's frame
// each step.
class AnimatorTest : public EngineFixture {
protected:
    AnimatorTest() {
        o = &engine.createObject("Belt");
        o->addSprite().setSprite("A");
        Animator& a = o->addAnimator();
        a.frames = {"A", "B", "C"};
        a.fps = 10;
        end = &o->add<AnimationEnd>();
        a.onComplete = MessageId("Ended");
    }
    // Steps of a tenth of a second, the name shown after each.
    std::string run(int steps) {
        std::string shown;
        for (int i = 0; i < steps; ++i) {
            engine.step(0.1f);
            shown += o->sprite()->name;
        }
        return shown;
    }

    SceneObject* o = nullptr;
    AnimationEnd* end = nullptr;
};

TEST_F(AnimatorTest, ALoopingClipCyclesForEverAndNeverEnds) {
    o->animator()->loop = true;
    o->animator()->play();
    EXPECT_EQ(run(7), "BCABCAB");
    EXPECT_EQ(end->ends, 0);
    run(10000); // its clock stays small: still in step after a long run
    EXPECT_EQ(run(3), "ABC"); // steps 10008 to 10010
}

TEST_F(AnimatorTest, AOneShotClipStopsOnItsLastFrameAndSendsItsHandlerOnce) {
    o->animator()->play();
    EXPECT_EQ(run(5), "BCCCC");
    EXPECT_EQ(end->ends, 1);
    EXPECT_FALSE(o->animator()->playing);
}

TEST_F(AnimatorTest, NothingMovesUntilPlayedOrWhileHidden) {
    EXPECT_EQ(run(2), "AA");
    o->animator()->loop = true;
    o->animator()->play();
    o->setActive(false);
    EXPECT_EQ(run(2), "AA");
    o->setActive(true);
    EXPECT_EQ(run(1), "B");
}

} // namespace
} // namespace mg
