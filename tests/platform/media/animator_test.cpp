#include "platform/media/animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/scenefile/scene_loader.h"
#include "support/test_support.h"

namespace mg {
namespace {

std::vector<std::string> g_heard;

// Receives an animator's completed message: LoadNextObject as the logo names it.
class AnimListener : public Behaviour {
    MG_CLASS(AnimListener)
public:
    void LoadNextObject(SceneObject* animated) { g_heard.push_back(object().name() + " heard " + (animated ? animated->name() : "null")); }
};
MG_BEHAVIOUR(AnimListener) { info.message<&AnimListener::LoadNextObject>("LoadNextObject"); }

using Heard = std::vector<std::string>;

class AnimatorTest : public EngineFixture {
protected:
    AnimatorTest() : hat(engine.createObject("HatAnim")) {
        g_heard.clear();
        hat.addSprite().name = "Still";
        Animator& a = hat.addAnimator();
        a.frames = {"Hat1", "Hat2", "Hat3"};
        // 0.43 s; the pictures change between two 60 Hz frames, never on one.
        a.fps = 7;
    }
    Animator& anim() { return *hat.animator(); }
    // The sprite shown after each of n frames.
    std::vector<std::string> shown(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(hat.sprite()->name);
        }
        return out;
    }

    SceneObject& hat;
};

TEST_F(AnimatorTest, ShowsEachFrameForItsTimeThenStopsOnTheLastAndCallsItsHandlerOnce) {
    std::vector<std::string> clips;
    anim().setCompletedHandler([&](Animator& a, const std::string& clip) {
        EXPECT_EQ(&a, &anim());
        clips.push_back(clip);
    });
    frames(3);
    EXPECT_EQ(hat.sprite()->name, "Still"); // nothing moves before play
    anim().play();
    // 60 / 7 frames a picture, the first at once: 9, 9, then 8 frames.
    std::vector<std::string> expected(9, "Hat1");
    expected.insert(expected.end(), 9, "Hat2");
    expected.insert(expected.end(), 8, "Hat3");
    EXPECT_EQ(shown(26), expected);
    EXPECT_TRUE(clips.empty());
    EXPECT_TRUE(anim().playing);
    frames(1); // 3/7 s in: the clip has ended
    EXPECT_EQ(clips, std::vector<std::string>{"default"});
    EXPECT_FALSE(anim().playing);
    EXPECT_EQ(shown(30), std::vector<std::string>(30, "Hat3"));
    EXPECT_EQ(clips.size(), 1u);
}

TEST_F(AnimatorTest, ALoopingClipWrapsAndNeverCompletes) {
    int completed = 0;
    anim().loop = true;
    anim().setCompletedHandler([&](Animator&, const std::string&) { ++completed; });
    anim().play();
    std::vector<std::string> s = shown(40);
    EXPECT_EQ(s[25], "Hat3");
    EXPECT_EQ(s[26], "Hat1");
    EXPECT_EQ(s[35], "Hat2");
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(anim().playing);
}

// The message goes to the named object's behaviours, or by default to the
// animator's own object, with the animated object as its argument.
TEST_F(AnimatorTest, TheCompletedMessageReachesItsTargetWithTheAnimatedObject) {
    SceneObject& logo = engine.createObject("Logo");
    logo.add<AnimListener>();
    hat.add<AnimListener>();
    anim().setCompletedMessage("LoadNextObject", &logo);
    anim().play();
    frames(30);
    anim().setCompletedMessage("LoadNextObject");
    anim().play();
    frames(30);
    EXPECT_EQ(g_heard, (Heard{"Logo heard HatAnim", "HatAnim heard HatAnim"}));
}

// Setting the handler again replaces it (the logo's AnimHat may run twice), of
// either kind; a handler that plays the clip again is called once per ending.
TEST_F(AnimatorTest, OneHandlerAtATime) {
    SceneObject& logo = engine.createObject("Logo");
    logo.add<AnimListener>();
    int callbacks = 0;
    anim().setCompletedHandler([&](Animator&, const std::string&) { ++callbacks; });
    anim().setCompletedMessage("LoadNextObject", &logo);
    anim().setCompletedMessage("LoadNextObject", &logo);
    anim().play();
    frames(30);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(g_heard, Heard{"Logo heard HatAnim"});

    int replays = 0;
    anim().setCompletedHandler([&](Animator& a, const std::string&) {
        if (++replays < 3) a.play();
    });
    anim().play();
    frames(100);
    EXPECT_EQ(replays, 3);
}

// An object that is not active does not animate; the clip waits where it was.
TEST_F(AnimatorTest, AnInactiveObjectWaitsWhereItWas) {
    anim().play();
    frames(12);
    ASSERT_EQ(hat.sprite()->name, "Hat2");
    hat.setActive(false);
    frames(60);
    hat.setActive(true);
    EXPECT_EQ(shown(6), std::vector<std::string>(6, "Hat2"));
    EXPECT_EQ(shown(1), std::vector<std::string>{"Hat3"});
}

// The handler of an object that an earlier handler of the same frame destroyed
// is not called.
TEST_F(AnimatorTest, AHandlerOfAnObjectDoomedInTheSameFrameIsNotCalled) {
    SceneObject& other = engine.createObject("Other");
    Animator& second = other.addAnimator();
    second.frames = anim().frames;
    second.fps = anim().fps;
    bool secondCalled = false;
    anim().setCompletedHandler([&](Animator&, const std::string&) { engine.destroy(other); });
    second.setCompletedHandler([&](Animator&, const std::string&) { secondCalled = true; });
    anim().play();
    second.play();
    frames(30);
    EXPECT_FALSE(secondCalled);
}

TEST(AnimatorSceneFile, AnAnimatorFromTheSceneFilePlays) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("mg-animator-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({"objects":[{"name":"HatAnim","sprite":{"collection":"common","sprite":"Still"},)"
                           R"("animator":{"frames":["Hat1","Hat2"],"fps":25}}]})";
    Engine engine;
    SceneLoader("").loadFile(engine, file.string());
    engine.finishLoading();
    fs::remove(file);
    SceneObject* hat = engine.find("HatAnim");
    ASSERT_TRUE(hat && hat->animator());
    int completed = 0;
    hat->animator()->setCompletedHandler([&](Animator&, const std::string&) { ++completed; });
    hat->animator()->play();
    engine.step(1.0f / 60);
    EXPECT_EQ(hat->sprite()->name, "Hat1");
    for (int i = 0; i < 3; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(hat->sprite()->name, "Hat2");
    for (int i = 0; i < 2; ++i) engine.step(1.0f / 60);
    EXPECT_EQ(completed, 1);
}

} // namespace
} // namespace mg
