/*
 * Presses a VornButton through scripted input and checks which messages, sounds and scale changes
 * come out, and in which frame. The fixture places one button at (1, 1) and points it at a
 * separate Target object, whose handlers append to a shared log. Each test that presses steps
 * frames between input changes, then compares that log with the expected order. Several tests set
 * targetScale to 1 first, which removes the wait for the button to grow before TouchDown is sent.
 */
#include "shell/vorn_button.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace game {
namespace {

// Shared by all tests in this file and outlives each fixture, so the constructor empties it, and
// tests that press in several rounds empty it again between them.
std::vector<std::string> g_got;

class Target : public mg::Behaviour {
    MG_CLASS(Target)
public:
    void Down() { g_got.push_back("Down"); }
    void Up() { g_got.push_back("Up"); }
    void Pick() { g_got.push_back("Pick"); }
    void PickNum(int n) { g_got.push_back("PickNum " + std::to_string(n)); }
};
// The button reaches these handlers by string, so the names here must match what the tests put in
// TouchDown and TouchUp. PickNum takes an int, which is why sending it without a number is an
// error.
MG_BEHAVIOUR(Target) {
    info.message<&Target::Down>("Down").message<&Target::Up>("Up").message<&Target::Pick>("Pick").message<&Target::PickNum>(
        "PickNum");
}

class VornButtonTest : public mg::EngineFixture {
protected:
    VornButtonTest() {
        g_got.clear();
        mg::SceneObject& t = engine.createObject("Target");
        t.add<Target>();
        mg::SceneObject& b = box("Button", 1, 1);
        b.addAudio();
        button = &b.add<VornButton>();
        button->targetObject = &t;
        button->TouchDown = "Down";
        button->TouchUp = "Up";
        button->buttonDownSound = "ButtonDown";
        button->buttonUpSound = "ButtonUp";
        button->buttonPressedSound = "ButtonClick";
        frames(1); // start
    }
    int sounds() const { return engine.find("Button")->audio()->playCount(); }
    std::string lastSound() const { return engine.find("Button")->audio()->lastClip(); }

    // Points at the component held by the "Button" object in the engine; the fixture does not own
    // it.
    VornButton* button = nullptr;
};

TEST_F(VornButtonTest, ClickSendsTouchDownThenTouchUpWithScaleFeedbackOnRealTime) {
    input.down(screen(1, 1));
    frames(1);
    EXPECT_TRUE(button->buttonDown);
    EXPECT_TRUE(g_got.empty()); // scaling up first: 0.05 s
    EXPECT_FLOAT_EQ(engine.find("Button")->localScale.x, 1.0f);
    // These frames complete the growth from 1.0 to 1.1, and only then does "Down" go out.
    frames(3);
    EXPECT_FLOAT_EQ(engine.find("Button")->localScale.x, 1.1f);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down"}));
    EXPECT_EQ(lastSound(), "ButtonDown");
    input.up();
    frames(5);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down", "Up"}));
    // A release over the button ends on the click sound; ButtonUp is the last sound when the
    // pointer slides off instead.
    EXPECT_EQ(lastSound(), "ButtonClick");
    EXPECT_FLOAT_EQ(engine.find("Button")->localScale.x, 1.0f);
    EXPECT_TRUE(button->buttonDown); // the clicked sprite shows for 0.3 s
    frames(18);
    EXPECT_FALSE(button->buttonDown);
}

TEST_F(VornButtonTest, SlidingOffSendsNoTouchUpAndSlidingBackNoSecondTouchDown) {
    button->targetScale = 1.0f;
    input.down(screen(1, 1));
    frames(2);
    input.move(screen(3, 1)); // off the button
    frames(2);
    EXPECT_EQ(lastSound(), "ButtonUp");
    input.up();
    // Lets the first press run out completely, so the next one is not ignored as a second press
    // during a running one.
    frames(30);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down"}));
    EXPECT_EQ(button->touchUpsSent(), 0);

    g_got.clear();
    input.down(screen(1, 1));
    frames(2);
    input.move(screen(3, 1));
    frames(2);
    input.move(screen(1.2f, 1.1f)); // back over it
    frames(2);
    // Coming back replays the down sound, yet the log below still holds a single "Down".
    EXPECT_EQ(lastSound(), "ButtonDown");
    input.up();
    frames(2);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down", "Up"}));
}

// With 0 the message goes without argument, so an operation that wants a number
// is refused by the engine rather than called with 0.
TEST_F(VornButtonTest, ObjectNumberIsTheArgumentWhenNotZero) {
    struct Row {
        int number;
        const char* message;
        std::vector<std::string> got;
        const char* error; // "" for none
    };
    const Row rows[] = {
        {3, "PickNum", {"PickNum 3"}, ""},
        {0, "PickNum", {}, "message \"PickNum\" of Target on \"Target\" needs an integer argument"},
        {0, "Pick", {"Pick"}, ""},
    };
    button->targetScale = 1.0f;
    button->TouchDown = "";
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.number) + " " + r.message);
        g_got.clear();
        button->ObjectNumber = r.number;
        button->TouchUp = r.message;
        // A fresh capture for each row, so the error count covers that row's press alone.
        mg::LogCapture log;
        input.down(screen(1, 1));
        frames(1);
        input.up();
        // Outlasts the 0.3 s of the clicked sprite; with a shorter wait the next row's press would
        // be ignored.
        frames(30);
        EXPECT_EQ(g_got, r.got);
        EXPECT_EQ(log.errors(), *r.error ? 1 : 0);
        if (*r.error) {
            EXPECT_EQ(log.count(r.error), 1);
        }
    }
}

TEST_F(VornButtonTest, AColliderInFrontSwallowsThePressButNotOneWithinTheMargin) {
    struct Row {
        float z;
        bool swallowed;
    };
    // Smaller z is nearer the viewer. A cover at -0.02 takes the press and one at -0.005 does not,
    // so the margin lies between those two depths; the cover at 0.5 is behind the button.
    const Row rows[] = {{-0.5f, true}, {-0.02f, true}, {-0.005f, false}, {0.5f, false}};
    button->targetScale = 1.0f;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.z);
        g_got.clear();
        mg::SceneObject& cover = box("Cover", 1, 1, r.z, 3);
        input.down(screen(1, 1));
        frames(1);
        input.up();
        frames(30);
        EXPECT_EQ(g_got.empty(), r.swallowed);
        // Each row needs its own cover only: one left over from a swallowing row would block the
        // later presses too.
        engine.destroy(cover);
        frames(1);
    }
}

TEST_F(VornButtonTest, ASecondPressWhileOneRunsIsIgnored) {
    button->targetScale = 1.0f;
    input.down(screen(1, 1));
    frames(1);
    input.up();
    frames(1);
    input.down(screen(1, 1)); // within the 0.3 s the clicked sprite shows
    frames(1);
    input.up();
    frames(1);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down", "Up"}));
}

TEST_F(VornButtonTest, TargetScaleOneSendsTouchDownInThePressFrame) {
    button->targetScale = 1.0f;
    input.down(screen(1, 1));
    frames(1);
    EXPECT_EQ(g_got, (std::vector<std::string>{"Down"}));
    EXPECT_FLOAT_EQ(engine.find("Button")->localScale.x, 1.0f);
}

TEST_F(VornButtonTest, ADisabledButtonIgnoresPressesAndStartsAnIdleButtonWhenEnabled) {
    button->targetScale = 1.0f;
    button->setEnabled(false);
    input.down(screen(1, 1));
    frames(1);
    input.up();
    frames(1);
    EXPECT_TRUE(g_got.empty());
    // Set by hand to imitate a button that was disabled in the middle of a press; enabling has to
    // clear it.
    button->buttonDown = true;
    button->setEnabled(true);
    EXPECT_FALSE(button->buttonDown);
}

TEST_F(VornButtonTest, AButtonWithoutColliderGetsADepthBoxFromItsSprite) {
    mg::SceneObject& bare = engine.createObject("Bare");
    mg::Sprite& s = bare.addSprite();
    s.width = 2;
    s.height = 1;
    bare.add<VornButton>();
    // The box appears once the button has started, so a frame must pass before the collider is
    // checked. Width and height come from the 2 by 1 sprite, and the depth is 0.2.
    frames(1);
    ASSERT_NE(bare.collider(), nullptr);
    EXPECT_EQ(bare.collider()->kind, mg::ColliderKind::Box3D);
    EXPECT_TRUE(mg::near(bare.collider()->size, {2, 1, 0.2f}));
}

} // namespace
} // namespace game
