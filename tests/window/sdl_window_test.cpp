#include "platform/sdl/sdl_window.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/sdl/sdl_app_services.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "window/window_fixture.h"

namespace mg::test {
namespace {

struct BackgroundCase {
    const char* name;
    Uint32 leave, come; // event types, or window event ids when `window`
    bool window;
};

class BackgroundTest : public WindowFixture, public ::testing::WithParamInterface<BackgroundCase> {
protected:
    void send(Uint32 what) {
        SDL_Event e{};
        if (GetParam().window) {
            e.type = SDL_WINDOWEVENT;
            e.window.windowID = SDL_GetWindowID(window->sdlWindow());
            e.window.event = static_cast<Uint8>(what);
        } else {
            e.type = what;
        }
        SDL_PushEvent(&e);
        window->pumpEvents();
    }
};

TEST_P(BackgroundTest, BackgroundStopsFramesAndSound) {
    SdlAudio* audio = window->audio();
    ASSERT_TRUE(audio && audio->open()) << "the tests run with SDL_AUDIODRIVER=dummy";
    int music = audio->play("Music", true, 1);
    int click = audio->play("ButtonClick", false, 1);
    ASSERT_GE(music, 0);
    ASSERT_GE(click, 0);
    EXPECT_FALSE(window->inBackground());

    send(GetParam().leave);
    EXPECT_TRUE(window->inBackground());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_GE(Mix_Paused(-1), 1);

    send(GetParam().come);
    EXPECT_FALSE(window->inBackground());
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Window, BackgroundTest,
    ::testing::Values(BackgroundCase{"PhoneApp", SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND, false},
                      BackgroundCase{"Minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, true}),
    [](const ::testing::TestParamInfo<BackgroundCase>& i) { return std::string(i.param.name); });

TEST_F(WindowFixture, AudioIdsDoNotOutliveTheirSound) {
    SdlAudio* audio = window->audio();
    ASSERT_TRUE(audio && audio->open());
    int music = audio->play("Music", true, 1);
    int second = audio->play("Engine", true, 1); // music is taken: a looping channel
    EXPECT_TRUE(audio->playing(music));
    EXPECT_TRUE(audio->playing(second));
    audio->stop(second);
    EXPECT_FALSE(audio->playing(second));
    EXPECT_TRUE(audio->playing(music));
    // A stale id stops nothing that now plays on the same channel.
    int fresh = audio->play("ButtonClick", false, 1);
    audio->stop(second);
    EXPECT_TRUE(audio->playing(fresh));
    audio->stop(music);
    EXPECT_FALSE(audio->playing(music));
    EXPECT_EQ(audio->play("NoSuchClip", false, 1), -1);
}

TEST_F(WindowFixture, ScaledSpriteDrawsFromTheNearestSizeUntilItsOwnArrives) {
    TextureCache& cache = window->sceneRenderer()->textures();
    cache.get("common/Arrow", 96, 120, true);
    cache.finishAll();
    ASSERT_TRUE(cache.get("common/Arrow", 96, 120, true).exact);

    TextureCache::Found bigger = cache.get("common/Arrow", 192, 240, true);
    EXPECT_FALSE(bigger.exact);
    EXPECT_NE(bigger.picture, nullptr); // never a blank frame while a scale tween runs
    cache.finishAll();
    EXPECT_TRUE(cache.get("common/Arrow", 192, 240, true).exact);

    // Pictures nobody asks for go after a while; asked-for ones stay.
    size_t before = cache.pictures();
    for (int i = 0; i < 200; ++i) {
        cache.get("common/Arrow", 96, 120, false);
        cache.endFrame(120);
    }
    EXPECT_EQ(cache.pictures(), before - 1);
    EXPECT_TRUE(cache.get("common/Arrow", 96, 120, false).exact);
    EXPECT_FALSE(cache.get("common/NoSuchPicture", 10, 10, true).picture);
}

// A picture is made larger for an object that stays scaled up, not for one that
// only passes through a larger scale (an elastic overshoot, a bounce).
TEST_F(WindowFixture, OnlyALastingScaleUpMakesALargerPicture) {
    TextureCache& cache = window->sceneRenderer()->textures();
    SceneObject& arrow = sprite("Arrow", "common", "Arrow", 0);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60);
        cache.finishAll();
    };
    frames(2);
    size_t pictures = cache.pictures();

    arrow.localScale = {1.4f, 1.4f, 1}; // a step up, for a tenth of a second
    frames(6);
    arrow.localScale = {1, 1, 1};
    frames(2);
    EXPECT_EQ(cache.pictures(), pictures);

    arrow.localScale = {1.4f, 1.4f, 1}; // and for half a second
    frames(30);
    EXPECT_EQ(cache.pictures(), pictures + 1);
    EXPECT_TRUE(cache.get("common/Arrow", 192, 240, false).exact);
}

// The workers stop rasterising while a few megabytes of columns wait for upload;
// waiting for everything still ends with every picture whole.
TEST_F(WindowFixture, FinishingEverythingOutrunsTheBoundOnRasterisedColumns) {
    TextureCache& cache = window->sceneRenderer()->textures();
    const char* keys[] = {"home/Sky", "home/LogoBack", "home/Front", "common/Panel", "home/ConsentPanel"};
    for (const char* k : keys) cache.get(k, 1280, 720, false); // over 17 MB of pixels
    cache.finishAll();
    EXPECT_FALSE(cache.pending());
    for (const char* k : keys) {
        TextureCache::Found f = cache.get(k, 1280, 720, false);
        EXPECT_TRUE(f.exact && f.covers) << k;
    }
}

// A wide picture is whole in view once its columns there are made: the column
// beside the view is made too, for when it scrolls in, but no frame waits for it.
TEST_F(WindowFixture, WidePictureCoversTheViewWithoutWaitingForTheColumnBeside) {
    TextureCache& cache = window->sceneRenderer()->textures();
    const char* road = "bg/Road"; // 3600 x 720: eight columns of 512
    auto view = [&](float u0, float u1) { return cache.get(road, 3600, 720, true, u0, u1); };
    view(0, 0.1f); // column 0 in view, column 1 beside it
    cache.finishAll();
    ASSERT_TRUE(view(0, 0.1f).covers);

    TextureCache::Found moved = view(0.1f, 0.25f); // columns 0 and 1 in view, 2 beside them not made yet
    EXPECT_TRUE(moved.exact && moved.covers);
    cache.finishAll();
    TextureCache::Found next = view(0.3f, 0.4f); // column 2, made while it was beside the view
    EXPECT_TRUE(next.exact && next.covers);
    EXPECT_FALSE(view(0.6f, 0.7f).covers); // column 4: far from what was asked for
}

TEST(SdlAppServices, OpensOnlyWebAndStoreAddresses) {
    struct Row {
        const char* url;
        bool opens;
    };
    for (Row r : {Row{"https://example.org/page", true}, Row{"http://example.org", true},
                  Row{"market://details?id=com.motogarage.kids", true}, Row{"file:///etc/passwd", false},
                  Row{"javascript:alert(1)", false}, Row{"https://", false}, Row{"https://a b", false},
                  Row{"https://x\n--flag", false}, Row{"", false}, Row{"/bin/sh", false}})
        EXPECT_EQ(SdlAppServices::openable(r.url), r.opens) << r.url;
}

} // namespace
} // namespace mg::test
