// The logo chain on the real home scene, watched frame by frame.
#include "shell/logo.h"

#include <string>

#include "shell/home_fixture.h"

namespace game::test {
namespace {

using LogoTest = HomeFixture;

// A word's scale over the frames: the first frame it leaves 0, the last frame it
// is not yet at rest on 1 (its elastic tween has ended after it).
struct Growth {
    long first = -1, last = -1;
    void see(long frame, float s) {
        if (s != 0 && first < 0) first = frame;
        if (s != 1) last = frame;
    }
};

TEST_F(LogoTest, TheWordsGrowStrictlyOneAfterAnother) {
    launch();
    Growth tovi, zep, brannik;
    for (long f = 0; f < 150; ++f) {
        frames(1);
        tovi.see(f, named("Tovi").localScale.x);
        zep.see(f, named("Zep").localScale.x);
        brannik.see(f, named("Brannik").localScale.x);
    }
    EXPECT_LE(tovi.first, 1); // the chain starts with the scene
    EXPECT_GT(zep.first, tovi.last);
    EXPECT_GT(brannik.first, zep.last);
    EXPECT_LT(brannik.last, 95); // three half-second tweens
    EXPECT_EQ(named("Brannik").localScale.y, 1);
}

TEST_F(LogoTest, TheMenuSlidesInOnlyOnceTheHatClipHasCompleted) {
    launch();
    const mg::Animator& hat = *named("HatAnim").animator();
    long started = -1, completed = -1, moved = -1;
    for (long f = 0; f < 400 && moved < 0; ++f) {
        frames(1);
        if (hat.playing && started < 0) started = f;
        if (started >= 0 && !hat.playing && completed < 0) completed = f;
        if (named("MainMenu").position().y < 6) moved = f;
    }
    ASSERT_GE(started, 0);
    ASSERT_GE(completed, 0);
    // The clip plays at its own rate; only its end lets the panel go.
    const long clip = static_cast<long>(hat.frames.size() / hat.fps * 60);
    EXPECT_GE(completed - started, clip - 1);
    EXPECT_GT(moved, completed);
    EXPECT_LE(moved, completed + 2);
    seconds(1.05);
    EXPECT_TRUE(mg::near(named("MainMenu").position(), {0, 0, 0}));
    EXPECT_FALSE(named("LogoScreen").position().y > -5.99f) << "the logo has slid out below";
}

TEST_F(LogoTest, LaterHomeVisitsOpenOnTheMenuWithoutTheLogo) {
    launchToMenu();
    engine.loadScene(0);
    frames(2);
    EXPECT_TRUE(mg::near(named("MainMenu").position(), {0, 0, 0}));
    seconds(2);
    EXPECT_EQ(named("Tovi").localScale.x, 0);
    EXPECT_FALSE(named("HatAnim").animator()->playing);
}

} // namespace
} // namespace game::test
