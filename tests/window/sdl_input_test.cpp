/*
 * Feeds synthetic SDL mouse, finger and key events through a real window and checks what reaches
 * the game. A test pushes events into SDL's queue, a frame pumps them through the window and then
 * steps the engine, and the assertions read the engine's input state and the counters kept by
 * small recording behaviours. The cases cover window-to-screen mapping, drags, several fingers at
 * once, and overlays that take a gesture before the game does. A final test compares screenshots
 * as overlays are stacked over a scene. Events must be pushed before the frame that is meant to
 * see them.
 */
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/core/behaviour.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "shell/vorn_button.h"
#include "window/window_fixture.h"

namespace mg::test {
namespace {

// The counts run on for the whole test and are never reset, so a later check for 1 also proves
// that nothing pressed the board again in between.
class PressRecorder : public Behaviour {
    MG_CLASS(PressRecorder)
public:
    int downs = 0, ups = 0;
    void onPointerDown() override { ++downs; }
    void onPointerUp() override { ++ups; }
};
MG_BEHAVIOUR(PressRecorder) {}

// The window with a board that covers the whole view and counts the game's presses.
class InputFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        SceneObject& board = engine.createObject("Board");
        // At 120 pixels a unit the view is about 10.7 by 6 units, so a 40-unit square catches a
        // press anywhere on the screen, corners included.
        board.addCollider(ColliderKind::Box2D).size = {40, 40, 0};
        recorder = &board.add<PressRecorder>();
    }
    // Pumping comes first so that events pushed since the last frame are part of the input this
    // step works on; the other way round they would show up a frame late.
    void frame() {
        window->pumpEvents();
        engine.step(1.0f / 60);
    }
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it. The ASSERT leaves
    // just this helper, so the test itself runs on after a failure.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    Uint32 windowId() const { return SDL_GetWindowID(window->sdlWindow()); }
    // Takes window points, not logical ones, and builds the left button only.
    void mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The fields in SDL's order: type, timestamp, window, mouse id, button mask, x, y and
            // the relative motion. The left-button mask marks the motion as a drag; the relative
            // motion stays zero.
            e.motion = {type, 0, windowId(), 0, type == SDL_MOUSEMOTION ? SDL_BUTTON_LMASK : 0u, x, y, 0, 0};
        } else {
            e.button.type = type;
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    // Positions are fractions of the window from 0 to 1, as SDL reports touches. The lift must
    // carry the same id as the press, which the default gives to tests with one finger.
    void finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.pressure = 1;
        e.tfinger.windowID = windowId();
        push(e);
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.windowID = windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = k;
        push(e);
    }
    // Hands logical coordinates over as window points, which holds only while the window shows the
    // 1280 x 720 screen one to one. Press and release get a frame each, so afterwards the engine's
    // input describes the release frame; the press has to be checked through the recorder's count.
    void tapLogical(float x, float y) {
        mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(x), static_cast<int>(y));
        frame();
        mouse(SDL_MOUSEBUTTONUP, static_cast<int>(x), static_cast<int>(y));
        frame();
    }

    PressRecorder* recorder = nullptr;
};

// Where a press in the window lands in the engine's 1280 x 720 screen.
struct MappingCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters and digits.
    const char* name;
    int windowW, windowH;
    bool touch;
    float x, y; // window points, or for a finger fractions of the window
    // Expected result. In a 640 x 480 window the scale is 640 / 1280 = 0.5 and the top bar is 60
    // points, so the finger at (0.25, 150/480) is at point (160, 150) and lands on (160 / 0.5,
    // (150 - 60) / 0.5) = (320, 180).
    float logicalX, logicalY;
};

class PointerMappingTest : public InputFixture, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(PointerMappingTest, PressLandsOnTheLogicalScreen) {
    const MappingCase& c = GetParam();
    // Resized before the press, so that the mapping is worked out for the new size.
    resize(c.windowW, c.windowH);
    if (c.touch) finger(SDL_FINGERDOWN, c.x, c.y);
    else mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(c.x), static_cast<int>(c.y));
    frame();
    const InputState& in = engine.input();
    EXPECT_TRUE(in.pressed);
    EXPECT_TRUE(in.held);
    // At half scale one window point is two logical pixels, so a tolerance of 3 forgives a
    // rounding of one point but not a missed bar, which would be 120 pixels off.
    EXPECT_NEAR(in.pressPosition.x, c.logicalX, 3);
    EXPECT_NEAR(in.pressPosition.y, c.logicalY, 3);
    // Shows that the press also reached an object in the scene, not just the input state.
    EXPECT_EQ(recorder->downs, 1);

    if (c.touch) finger(SDL_FINGERUP, c.x, c.y);
    else mouse(SDL_MOUSEBUTTONUP, static_cast<int>(c.x), static_cast<int>(c.y));
    frame();
    EXPECT_TRUE(engine.input().released);
    EXPECT_FALSE(engine.input().held);
    EXPECT_EQ(recorder->ups, 1);
}

// A 640 x 480 window shows the 16:9 screen as 640 x 360 with 60-point bars above and below.
INSTANTIATE_TEST_SUITE_P(Input, PointerMappingTest,
                         ::testing::Values(MappingCase{"MouseFullSize", 1280, 720, false, 100, 200, 100, 200},
                                           MappingCase{"MouseLetterboxedMiddle", 640, 480, false, 320, 240, 640, 360},
                                           MappingCase{"MouseLetterboxedCorner", 640, 480, false, 0, 60, 0, 0},
                                           MappingCase{"FingerFullSize", 1280, 720, true, 0.25f, 0.75f, 320, 540},
                                           MappingCase{"FingerLetterboxed", 640, 480, true, 0.25f, 150.0f / 480, 320, 180}),
                         [](const ::testing::TestParamInfo<MappingCase>& i) { return std::string(i.param.name); });

TEST_F(InputFixture, DragMovesThePointerAndMouseCopiesOfTouchesAreIgnored) {
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    frame();
    mouse(SDL_MOUSEMOTION, 300, 250);
    frame();
    EXPECT_TRUE(engine.input().held);
    EXPECT_NEAR(engine.input().pointer.x, 300, 1);
    EXPECT_NEAR(engine.input().pointer.y, 250, 1);
    // The button is let go first, so that a press wrongly taken from the copy below would count as
    // a new one.
    mouse(SDL_MOUSEBUTTONUP, 300, 250);
    frame();

    // SDL's mouse copy of a finger must not press a second time.
    SDL_Event e{};
    e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = windowId();
    // SDL puts this id on mouse events it makes up from touches. The rest of the event is an
    // ordinary left press, so the id alone has to get it ignored.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    push(e);
    frame();
    EXPECT_FALSE(engine.input().pressed);
    EXPECT_EQ(recorder->downs, 1);
}

// Stands in for a game object that a button notifies. The button finds the methods by the names
// registered below, so the strings given to TouchDown and TouchUp must match those exactly.
class ButtonTarget : public Behaviour {
    MG_CLASS(ButtonTarget)
public:
    int downs = 0, ups = 0;
    void Down() { ++downs; }
    void Up() { ++ups; }
};
MG_BEHAVIOUR(ButtonTarget) { info.message<&ButtonTarget::Down>("Down").message<&ButtonTarget::Up>("Up"); }

// A button held by a third finger while the second one lifts: the holding finger
// keeps its number, so the button still sees it down and clicks only when it lifts.
TEST_F(InputFixture, AButtonHeldByAFingerOutlivesAnotherFingerLifting) {
    // Without multi-touch the second and third fingers could not be told apart, and the rest would
    // prove nothing.
    ASSERT_TRUE(engine.multiTouch());
    SceneObject& button = engine.createObject("Button");
    button.localPosition = {3, 0, -1}; // in front of the board; at pixel (1000, 360)
    button.addCollider(ColliderKind::Box3D).size = {1, 1, 0.2f};
    ButtonTarget& target = button.add<ButtonTarget>();
    auto& vorn = button.add<game::VornButton>();
    vorn.targetObject = &button;
    vorn.TouchDown = "Down";
    vorn.TouchUp = "Up";
    vorn.targetScale = 1;
    frame();

    // The button's middle as window fractions: x is 640 + 3 * 120 = 1000 of 1280 pixels, and world
    // height 0 is half way down.
    const float bx = 1000.0f / 1280, by = 0.5f;
    finger(SDL_FINGERDOWN, 0.1f, 0.1f, 1); // the game's pointer, away from the button
    frame();
    finger(SDL_FINGERDOWN, 0.1f, 0.9f, 2);
    frame();
    finger(SDL_FINGERDOWN, bx, by, 3);
    frame();
    ASSERT_EQ(target.downs, 1);
    int holding = -1;
    // Must run right after the frame of the third press, while that touch is still in its Began
    // phase; the two earlier fingers are past it. The engine numbers fingers from 0, so SDL's id 3
    // is expected as 2.
    for (const Touch& t : engine.input().touches)
        if (t.phase == TouchPhase::Began) holding = t.finger;
    ASSERT_EQ(holding, 2);

    // Lifts the middle finger. If the remaining ones were renumbered without gaps, the holding
    // finger would turn from 2 into 1 and the button would take it as gone.
    finger(SDL_FINGERUP, 0.1f, 0.9f, 2);
    // Several frames, so that a late release by the button would be caught too.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(target.ups, 0) << "the button lost its finger when another one lifted";
    bool stillNumbered = false;
    for (const Touch& t : engine.input().touches) stillNumbered |= t.finger == holding;
    EXPECT_TRUE(stillNumbered);

    finger(SDL_FINGERUP, bx, by, 3);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(target.downs, 1);
    EXPECT_EQ(target.ups, 1);
    finger(SDL_FINGERUP, 0.1f, 0.1f, 1);
    frame();
}

// One finger lifts from a held button while another goes down on a second one
// between the same two frames: the first button clicks, the second one is held.
TEST_F(InputFixture, ALiftAndAPressBetweenTwoFramesBothReachTheirButtons) {
    // Pairs a button's counters with the place where a finger has to press it.
    struct Held {
        ButtonTarget* target;
        float x; // the button's middle, as a fraction of the window's width
    };
    auto makeButton = [&](const char* name, float worldX) {
        SceneObject& button = engine.createObject(name);
        button.localPosition = {worldX, 0, -1}; // in front of the board
        button.addCollider(ColliderKind::Box3D).size = {1, 1, 0.2f};
        ButtonTarget& target = button.add<ButtonTarget>();
        auto& vorn = button.add<game::VornButton>();
        vorn.targetObject = &button;
        vorn.TouchDown = "Down";
        vorn.TouchUp = "Up";
        vorn.targetScale = 1;
        // For example, world x -3 gives (640 - 360) / 1280 = 0.21875, and 3 gives 0.78125.
        return Held{&target, (640.0f + worldX * 120.0f) / 1280}; // 120 pixels a unit at half-height 3
    };
    Held left = makeButton("LeftButton", -3), down = makeButton("DownButton", 3);
    frame();
    finger(SDL_FINGERDOWN, left.x, 0.5f, 1);
    for (int i = 0; i < 3; ++i) frame();
    ASSERT_EQ(left.target->downs, 1);
    // No frame runs between these two pushes, so one pump takes both. The ids differ, which makes
    // the second event a new finger and not a move of the first.
    finger(SDL_FINGERUP, left.x, 0.5f, 1);
    finger(SDL_FINGERDOWN, down.x, 0.5f, 2);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(left.target->ups, 1) << "the lift was lost";
    EXPECT_EQ(down.target->downs, 1) << "the press was lost";
    // The first finger's lift must not be credited to the second button, whose own finger is still
    // down.
    EXPECT_EQ(down.target->ups, 0);
    finger(SDL_FINGERUP, down.x, 0.5f, 2);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(down.target->ups, 1);
}

// An overlay takes the gestures that land on it; the game never sees them.
// Public: the table's rows arrange and check it.
class OverlayFixture : public InputFixture {
public:
    void SetUp() override {
        InputFixture::SetUp();
        engine.setRating(&rating);
        engine.setAds(&ads);
        engine.setApp(&app); // records what would open, and opens nothing
        window->servicesAttached(); // as the driver does once they are in place
    }
    // The fixture's rules are all zero, so the very first request is expected to be granted.
    void showRating() { ASSERT_TRUE(rating.requestPrompt(1)); }
    // The load has to be pumped through before the show, and the show before the check. It uses
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value.
    AdHandle showInterstitial() {
        AdHandle h = ads.createInterstitial("test-interstitial-1");
        ads.load(h, {});
        ads.pump(1);
        ads.show(h);
        ads.pump(1);
        EXPECT_TRUE(ads.showing());
        return h;
    }
    // Unlike the interstitial, a banner needs no show call here: it is visible once its load has
    // been pumped.
    AdHandle showBanner() {
        AdHandle h = ads.createBanner("test-banner", BannerSize::SmartBanner, BannerPosition::Top);
        ads.load(h, {});
        ads.pump(1);
        EXPECT_TRUE(ads.isVisible(h));
        return h;
    }

    // Declared before the prompt, which is constructed from it; members are initialised in order
    // of declaration.
    Settings settings;
    RatingPrompt rating{settings, RatingPrompt::Rules{0, 0, 0}};
    AdSdkStandIn ads{AdFill::Fill};
    AppServices app;
    int leftApp = 0;
};

// The rows are built before any fixture exists, so their functions reach the test's state only
// through the fixture passed to them.
struct OverlayCase {
    const char* name;
    std::function<void(OverlayFixture&)> arrange;
    bool back;  // the gesture: the back key, else a tap at (x, y) logical
    float x, y;
    // For a tap this is checked by the board's press count, for the back key by the engine's back
    // flag.
    bool gameSees;
    std::function<void(OverlayFixture&)> check;
};

class OverlayRoutingTest : public OverlayFixture, public ::testing::WithParamInterface<OverlayCase> {};

// Each row sets up its overlay, makes one gesture, and then looks at both sides: whether the game
// saw it and what the overlay did with it.
TEST_P(OverlayRoutingTest, GestureGoesToTheTopmostOverlay) {
    const OverlayCase& c = GetParam();
    c.arrange(*this);
    if (c.back) {
        key(SDLK_ESCAPE);
        frame();
        // Read straight after the frame that took the key, before another step can replace the
        // input state.
        EXPECT_EQ(engine.input().back, c.gameSees);
    } else {
        tapLogical(c.x, c.y);
        EXPECT_EQ(recorder->downs, c.gameSees ? 1 : 0);
    }
    ads.pump(1);
    c.check(*this);
}

// The rating card is 720 x 432 in the middle: stars on the row 12 pixels below
// the middle, LATER 156 pixels below it. The banner is 512 x 80 at the top.
INSTANTIATE_TEST_SUITE_P(
    Input, OverlayRoutingTest,
    ::testing::Values(
        OverlayCase{"NothingShowingTheGameGetsIt", [](OverlayFixture&) {}, false, 640, 360, true, [](OverlayFixture&) {}},
        OverlayCase{"RatingLaterPutsItOff", [](OverlayFixture& f) { f.showRating(); }, false, 640, 516, false,
                    [](OverlayFixture& f) {
                        // The tap at y 516 is 360 + 156, on LATER. The prompt closes with its done
                        // flag still unset and no store page opened, which is what sets this apart
                        // from rating.
                        EXPECT_FALSE(f.rating.showing());
                        EXPECT_EQ(f.settings.getInt("rating.done"), 0);
                        EXPECT_TRUE(f.app.opened.empty());
                    }},
        OverlayCase{"RatingStarRates", [](OverlayFixture& f) { f.showRating(); }, false, 640 + 120, 372, false,
                    [](OverlayFixture& f) {
                        // The tap is on the star row, 360 + 12 = 372, to the right of the middle.
                        // Rating sets the flag and asks for the store page exactly once.
                        EXPECT_FALSE(f.rating.showing());
                        EXPECT_EQ(f.settings.getInt("rating.done"), 1);
                        EXPECT_EQ(f.app.opened, std::vector<std::string>{"market://details?id=com.motogarage.kids"});
                    }},
        OverlayCase{"RatingIsModal", [](OverlayFixture& f) { f.showRating(); }, false, 60, 60, false,
                    [](OverlayFixture& f) { EXPECT_TRUE(f.rating.showing()); }},
        OverlayCase{"RatingBackPutsItOff", [](OverlayFixture& f) { f.showRating(); }, true, 0, 0, false,
                    [](OverlayFixture& f) { EXPECT_FALSE(f.rating.showing()); }},
        OverlayCase{"InterstitialTapCloses", [](OverlayFixture& f) { f.showInterstitial(); }, false, 200, 600, false,
                    [](OverlayFixture& f) { EXPECT_FALSE(f.ads.showing()); }},
        OverlayCase{"InterstitialBackCloses", [](OverlayFixture& f) { f.showInterstitial(); }, true, 0, 0, false,
                    [](OverlayFixture& f) { EXPECT_FALSE(f.ads.showing()); }},
        OverlayCase{"BannerTakesTapsOnIt",
                    [](OverlayFixture& f) {
                        // Subscribed before the tap, so that the event it causes is counted. The
                        // tap at (640, 40) is the centre of the 80-pixel-high banner.
                        AdHandle b = f.showBanner();
                        f.ads.subscribe(b, AdEvent::LeftApplication, [&f](const AdEventInfo&) { ++f.leftApp; });
                    },
                    false, 640, 40, false, [](OverlayFixture& f) { EXPECT_EQ(f.leftApp, 1); }},
        OverlayCase{"BannerLeavesTheRestToTheGame", [](OverlayFixture& f) { f.showBanner(); }, false, 640, 400, true,
                    [](OverlayFixture&) {}},
        OverlayCase{"BackWithoutOverlayIsTheGames", [](OverlayFixture&) {}, true, 0, 0, true, [](OverlayFixture&) {}}),
    [](const ::testing::TestParamInfo<OverlayCase>& i) { return std::string(i.param.name); });

} // namespace
} // namespace mg::test

namespace mg::test {
namespace {

// What the overlays look like over a scene: each covers what it should.
TEST_F(OverlayFixture, OverlaysDrawAboveTheScene) {
    sprite("Background", "bg", "Garage", -100);
    Image scene = shot("overlay-none");
    // Compares summed channels with a margin of 30: a pixel of sum 300 counts as darker only below
    // 270, so slight differences in drawing do not pass for dimming.
    auto darker = [](const Rgb& a, const Rgb& b) { return a.r + a.g + a.b < b.r + b.g + b.b - 30; };

    showBanner();
    Image banner = shot("overlay-banner");
    EXPECT_NE(banner.at(640, 40), scene.at(640, 40));
    EXPECT_EQ(banner.at(640, 400), scene.at(640, 400)) << "the banner covers the top only";

    // The overlays pile up from here on: the banner is still showing beneath the prompt.
    showRating();
    Image rate = shot("overlay-rating");
    // The card spans x 280 to 1000 and y 144 to 576, so (60, 650) is outside it, on the dimmed
    // scene, while (640, 200) is on the card itself.
    EXPECT_TRUE(darker(rate.at(60, 650), scene.at(60, 650))) << "the scene behind the prompt is dimmed";
    EXPECT_NE(rate.at(640, 200), scene.at(640, 200));

    showInterstitial();
    Image ad = shot("overlay-interstitial");
    // Compared with the previous picture, not the bare scene, because the prompt and banner are
    // still up. One point was dimmed scene and the other banner, and the advert has to change
    // both.
    EXPECT_NE(ad.at(60, 650), rate.at(60, 650)) << "the advert covers everything";
    EXPECT_NE(ad.at(640, 40), rate.at(640, 40));
}

} // namespace
} // namespace mg::test
