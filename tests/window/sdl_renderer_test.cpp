#include "platform/sdl/sdl_renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "window/window_fixture.h"

namespace mg::test {
namespace {

Rgb arrowColour() {
    std::ifstream in(dataDir() + "/art/manifest.json");
    return hexColour(nlohmann::json::parse(in).value("arrowColour", "#ff7a00"));
}

// The guide arrow's shaft, 0.35 world units above its middle, is solid arrow colour.
constexpr float kShaftY = 0.35f;

struct TransformCase {
    const char* name;
    std::function<void(Engine&, SceneObject& arrow)> arrange;
    float x, y; // world point that must show the shaft once arranged
};

class TransformTest : public WindowFixture, public ::testing::WithParamInterface<TransformCase> {};

TEST_P(TransformTest, ShaftLandsWhereTheTransformPutsIt) {
    const TransformCase& c = GetParam();
    SceneObject& arrow = sprite("Arrow", "common", "Arrow", 0);
    // Without the transform the point is off the arrow, so the case proves something.
    Image plain = shot(std::string(c.name) + "-plain");
    SDL_Point p = pixelOf(c.x, c.y);
    ASSERT_FALSE(plain.hasNear(p.x, p.y, arrowColour(), 1)) << "pick a point off the untransformed arrow";
    ASSERT_TRUE(plain.hasNear(640, pixelOf(0, kShaftY).y, arrowColour(), 1));

    c.arrange(engine, arrow);
    Image moved = shot(c.name);
    EXPECT_TRUE(moved.hasNear(p.x, p.y, arrowColour(), 1)) << moved.at(p.x, p.y);
}

INSTANTIATE_TEST_SUITE_P(
    Renderer, TransformTest,
    ::testing::Values(
        TransformCase{"RotationAboutZ", [](Engine&, SceneObject& a) { a.localRotation = {0, 0, 90}; }, -kShaftY, 0},
        TransformCase{"Scale", [](Engine&, SceneObject& a) { a.localScale = {1, 2, 1}; }, 0, 2 * kShaftY + 0.05f},
        TransformCase{"StretchedDrawSize", [](Engine&, SceneObject& a) { a.sprite()->setDrawSize(0.8f, 2.0f); }, 0,
                      2 * kShaftY + 0.05f},
        // The arrow art is 1 unit tall: pinned at its bottom edge it stands half a unit higher.
        TransformCase{"PivotAtTheBottom", [](Engine&, SceneObject& a) { a.sprite()->pivotY = 0; }, 0, kShaftY + 0.5f},
        TransformCase{"ParentTurnAndPlace",
                      [](Engine& e, SceneObject& a) {
                          SceneObject& holder = e.createObject("Holder");
                          holder.localPosition = {2, 0, 0};
                          holder.localRotation = {0, 0, 180};
                          a.setParent(&holder, false);
                      },
                      2, -kShaftY},
        TransformCase{"CameraFollows",
                      [](Engine& e, SceneObject&) { e.find("VornCamera")->localPosition = {-1, 0, -10}; }, 1, kShaftY}),
    [](const ::testing::TestParamInfo<TransformCase>& i) { return std::string(i.param.name); });

// Two pictures on the same spot: which one shows.
struct StackCase {
    const char* name;
    int arrowOrder, dialogOrder;
    bool arrowFirstInScene;
    float arrowAlpha;
    bool arrowParentActive;
    enum { Arrow, Dialog, Blend } shows;
};

class StackTest : public WindowFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackTest, OrderAlphaAndActiveDecideWhatShows) {
    const StackCase& c = GetParam();
    SDL_Point p = pixelOf(0, kShaftY);
    SceneObject& dialogAlone = sprite("Dialog", "common", "Dialog", 0);
    Rgb dialog = shot(std::string(c.name) + "-dialog").at(p.x, p.y);
    engine.destroy(dialogAlone);
    Rgb arrow = arrowColour();
    ASSERT_FALSE(near(dialog, arrow, 40));

    // The arrow sits in a holder, which takes its place in the scene's order.
    auto addArrow = [&] {
        SceneObject& holder = engine.createObject("Holder");
        SceneObject& a = sprite("Arrow", "common", "Arrow", c.arrowOrder, &holder);
        a.sprite()->setAlpha(c.arrowAlpha);
        holder.setActive(c.arrowParentActive);
    };
    if (c.arrowFirstInScene) addArrow();
    sprite("Dialog", "common", "Dialog", c.dialogOrder);
    if (!c.arrowFirstInScene) addArrow();

    Rgb seen = shot(c.name).at(p.x, p.y);
    switch (c.shows) {
    case StackCase::Arrow: EXPECT_TRUE(near(seen, arrow)) << seen; break;
    case StackCase::Dialog: EXPECT_TRUE(near(seen, dialog)) << seen << " vs " << dialog; break;
    case StackCase::Blend: {
        Rgb half{(arrow.r + dialog.r) / 2, (arrow.g + dialog.g) / 2, (arrow.b + dialog.b) / 2};
        EXPECT_TRUE(near(seen, half, 14)) << seen << " vs " << half;
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, StackTest,
                         ::testing::Values(StackCase{"HigherOrderOnTop", 5, 1, true, 1, true, StackCase::Arrow},
                                           StackCase{"LowerOrderBelow", 1, 5, false, 1, true, StackCase::Dialog},
                                           StackCase{"TieGoesToTheLaterObject", 3, 3, false, 1, true, StackCase::Arrow},
                                           StackCase{"TieKeepsSceneOrder", 3, 3, true, 1, true, StackCase::Dialog},
                                           StackCase{"AlphaZeroIsInvisible", 5, 1, true, 0, true, StackCase::Dialog},
                                           StackCase{"HalfAlphaBlends", 5, 1, true, 0.5f, true, StackCase::Blend},
                                           StackCase{"InactiveParentHidesChild", 5, 1, true, 1, false, StackCase::Dialog}),
                         [](const ::testing::TestParamInfo<StackCase>& i) { return std::string(i.param.name); });

TEST_F(WindowFixture, SpriteWithoutArtDrawsANamedPlaceholder) {
    SceneObject& o = engine.createObject("MysteryPart");
    Sprite& s = o.addSprite();
    s.collection = "common";
    s.name = "NoSuchPicture";
    s.setDrawSize(2, 1);
    Image img = shot("placeholder");
    // Filled in the middle (the label's ink or the soft fill), black beyond its corners.
    EXPECT_NE(img.at(640 - 100, 360 - 40), (Rgb{0, 0, 0}));
    EXPECT_EQ(img.at(640 - 130, 360 - 70), (Rgb{0, 0, 0}));
    // Its label is drawn: dark ink somewhere along the middle row.
    bool ink = false;
    for (int x = 640 - 110; x < 640 + 110 && !ink; ++x) ink = img.hasNear(x, 360, {43, 45, 66}, 2, 40);
    EXPECT_TRUE(ink);
}

// Columns keep only their visible part (transparent rows and columns round it are
// cut off): the picture on screen is still the whole SVG, pixel for pixel.
struct CutCase {
    const char* collection;
    const char* name;
};

class CutMarginsTest : public WindowFixture, public ::testing::WithParamInterface<CutCase> {};

TEST_P(CutMarginsTest, PictureShowsAsTheWholeSvgFromLessTexture) {
    const CutCase& c = GetParam();
    auto size = ArtCatalog::instance().size(c.collection, c.name);
    ASSERT_TRUE(size);
    int w = static_cast<int>(std::lround(size->w * 120)), h = static_cast<int>(std::lround(size->h * 120));
    std::string path = dataDir() + "/art/" + c.collection + "/" + c.name + ".svg";
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    ASSERT_TRUE(rw);
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    ASSERT_TRUE(raw);
    SDL_Surface* ref = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_TRUE(ref);

    const TextureCache& cache = window->sceneRenderer()->textures();
    shot(std::string("cut-before-") + c.name); // the overlays' own pictures first
    size_t before = cache.bytes();
    sprite(c.name, c.collection, c.name, 0);
    Image img = shot(std::string("cut-") + c.name);
    EXPECT_LT(cache.bytes() - before, static_cast<size_t>(w) * static_cast<size_t>(h) * 4 * 9 / 10)
        << "the test art has margins to cut";

    // Every third pixel of the picture against the SVG drawn over the black screen.
    int x0 = 640 - w / 2, y0 = 360 - h / 2, checked = 0, off = 0;
    for (int y = 0; y < std::min(h, ref->h); y += 3)
        for (int x = 0; x < std::min(w, ref->w); x += 3) {
            const auto* p = static_cast<const uint8_t*>(ref->pixels) + y * ref->pitch + x * 4;
            Rgb want{p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255};
            ++checked;
            off += !near(img.at(x0 + x, y0 + y), want, 12);
        }
    SDL_FreeSurface(ref);
    EXPECT_LE(off, checked / 500) << off << " of " << checked << " pixels differ";
}

INSTANTIATE_TEST_SUITE_P(Renderer, CutMarginsTest,
                         ::testing::Values(CutCase{"home", "Front"},   // three columns, each cut differently
                                           CutCase{"home", "Clouds"},  // one column, cut top and bottom
                                           CutCase{"home", "Plane"}),  // a small picture, cut on every side
                         [](const ::testing::TestParamInfo<CutCase>& i) { return std::string(i.param.name); });

// While large pictures are on their way the last frame stays up; what a held
// frame would draw is never shown, and drawn it would wait in SDL's queue for the
// next present (a software GL then bins every held frame at once: megabytes, and
// one long present). The frame that ends the hold carries about one frame's quads.
TEST_F(WindowFixture, FramesHeldForPicturesDrawNothingForTheNextPresent) {
    const SdlRenderer& r = *window->sceneRenderer();
    engine.step(1.0f / 60); // the title card
    const char* pictures[][2] = {{"home", "Sky"}, {"home", "LogoBack"}, {"home", "Front"}, {"common", "Panel"}};
    int order = 0;
    for (auto& p : pictures) sprite(p[1], p[0], p[1], order++);

    int held = -1;
    do {
        engine.step(1.0f / 60);
        ++held;
    } while (!r.lastFrame().shown && held < 600);
    ASSERT_TRUE(r.lastFrame().shown);
    int ending = r.lastFrame().quads;
    // Over a dozen megabytes at a couple a frame: several frames are held, whatever the machine.
    ASSERT_GE(held, 3);
    engine.step(1.0f / 60);
    int steady = r.lastFrame().quads;
    ASSERT_GT(steady, 0);
    EXPECT_LE(ending, 2 * steady) << held << " frames held";
}

// An opaque picture over the whole screen hides what is under it: that is not
// drawn, nor waited for, but its picture is made all the same, for when it shows.
TEST_F(WindowFixture, OpaquePictureOverTheWholeScreenHidesWhatIsUnderIt) {
    const SdlRenderer& r = *window->sceneRenderer();
    TextureCache& cache = window->sceneRenderer()->textures();
    engine.step(1.0f / 60); // the title card
    sprite("Arrow", "common", "Arrow", 0);
    SceneObject& cover = sprite("LogoBack", "home", "LogoBack", 1); // no transparent pixel, 1280 x 720
    auto quads = [&] {
        for (int i = 0; i < 3; ++i) {
            engine.step(1.0f / 60);
            cache.finishAll();
        }
        engine.step(1.0f / 60);
        return r.lastFrame().quads;
    };
    const int covered = quads();
    EXPECT_TRUE(cache.get("common/Arrow", 96, 120, false).exact);
    struct Case {
        const char* name;
        Vec3 at;
        float alpha;
        bool arrowShows;
    };
    for (const Case& c : {Case{"moved a little", {0.2f, 0, 0}, 1, true}, Case{"see-through", {0, 0, 0}, 0.5f, true},
                          Case{"over it again", {0, 0, 0}, 1, false}}) {
        cover.localPosition = c.at;
        cover.sprite()->colour.a = c.alpha;
        int n = quads();
        EXPECT_EQ(n > covered, c.arrowShows) << c.name << ": " << n << " quads, " << covered << " covered";
    }
}

TEST_F(WindowFixture, ParticlePlayThrowsOutAFadingBurst) {
    SceneObject& o = engine.createObject("TaskP1");
    o.localPosition = {0, 0, 0};
    ParticleSystem& ps = o.addParticles();
    ps.count = 40;
    Image before = shot("burst-before");
    ps.play(engine.time());
    engine.step(0.15f); // the burst is on its way
    Image during = shot("burst-during");
    auto lit = [](const Image& img) {
        int n = 0;
        for (int y = 360 - 150; y < 360 + 150; y += 2)
            for (int x = 640 - 150; x < 640 + 150; x += 2) n += img.at(x, y) != Rgb{0, 0, 0};
        return n;
    };
    EXPECT_EQ(lit(before), 0);
    EXPECT_GT(lit(during), 50);
    for (int i = 0; i < 60; ++i) engine.step(1.0f / 60); // past its lifetime
    EXPECT_EQ(lit(shot("burst-after")), 0);
}

} // namespace
} // namespace mg::test
