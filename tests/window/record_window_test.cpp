// The window's own input recorded: mouse presses, a drag and the back key pushed
// as SDL events through the live input, recorded, and the recording replayed
// headless by the driver to the very same state.
#include <SDL.h>

#include <fstream>
#include <sstream>

#include "driver/dump.h"
#include "driver/record.h"
#include "play/whole_game.h"
#include "platform/sdl/sdl_window.h"
#include "support/driver_run.h"

namespace mg::test {
namespace {

class RecordWindowTest : public DriverFixture {
protected:
    static void mouse(Uint32 type, Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        SDL_PushEvent(&e);
    }
    static void escape() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_ESCAPE;
        SDL_PushEvent(&e);
    }
};

TEST_F(RecordWindowTest, MouseAndBackKeyOfTheWindowReplayHeadlessToTheSameState) {
    std::string played;
    {
        WholeGame g(5);
        SdlWindow window;
        std::string why;
        ASSERT_TRUE(window.open(g.engine, true, why)) << why;
        InputRecorder recorder(g.engine, *g.engine.inputSource(), path("rec.txt"), "--seed 5");
        ASSERT_TRUE(recorder.ok());
        g.engine.setInput(&recorder);
        const float dt = 1.0f / 60;
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) {
                window.pumpEvents();
                g.engine.step(dt, dt);
            }
        };
        auto screenOf = [&](const char* name, Vec2 otherwise) {
            SceneObject* o = g.engine.find(name);
            return o && o->activeInHierarchy() ? g.engine.worldToScreen(o->position()) : otherwise;
        };
        frames(30);
        // A tap where the home scene wants one, then a drag and taps about the screen.
        for (const char* name : {"NoBtn", "Play"}) {
            Vec2 at = screenOf(name, {640, 360});
            mouse(SDL_MOUSEBUTTONDOWN, at);
            frames(2);
            mouse(SDL_MOUSEBUTTONUP, at);
            frames(90);
        }
        mouse(SDL_MOUSEBUTTONDOWN, {300, 500});
        for (int i = 1; i <= 10; ++i) {
            mouse(SDL_MOUSEMOTION, {300.0f + 40 * i, 500.0f - 20 * i});
            frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, {700, 300});
        mouse(SDL_MOUSEBUTTONDOWN, {900, 200}); // a second press in the same frame
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, {900, 200});
        escape();
        frames(60);
        ASSERT_TRUE(recorder.finish());
        g.engine.setInput(nullptr);
        played = dumpState(g.engine);
        EXPECT_TRUE(g.errors.empty()) << g.errors.front();
    }
    std::ifstream in(path("rec.txt"));
    std::stringstream rec;
    rec << in.rdbuf();
    EXPECT_NE(rec.str().find("\ndown "), std::string::npos);
    EXPECT_NE(rec.str().find("\nback\n"), std::string::npos);

    Outcome r = run("--headless --seed 5 --script " + path("rec.txt") + " --log " + path("log.txt") + " --dump " +
                    path("replayed.json"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json a = nlohmann::json::parse(played), b = dump("replayed.json");
    EXPECT_EQ(a, b) << nlohmann::json::diff(a, b).dump().substr(0, 600);
}

// The demo in the window: the bot plays the whole game on screen, a few of its
// frames to each one drawn, recording as it goes; it ends where the headless bot
// ends, and its recording replays to that state too.
TEST_F(RecordWindowTest, TheWindowsDemoPlaysTheWholeGameAndItsRecordingReplays) {
    // Each run from a first launch: a settings file of its own, not the window's stored one.
    const std::string options = "--seed 3 --autoplay-colour 2 --settings ";
    Outcome shown = run("--autoplay --autoplay-speed 40 " + options + path("shown-settings.json") + " --record " +
                        path("rec.txt") + " --dump " + path("shown.json"));
    ASSERT_EQ(shown.code, 0) << shown.output;
    EXPECT_EQ(shown.output.find("No window"), std::string::npos) << "the demo did not open a window";
    EXPECT_NE(shown.output.find("autoplay: back home, game state reset"), std::string::npos) << shown.output;
    Outcome headless =
        run("--headless --autoplay " + options + path("headless-settings.json") + " --dump " + path("headless.json"));
    ASSERT_EQ(headless.code, 0) << headless.output;
    Outcome replayed = run("--headless --seed 3 --settings " + path("replayed-settings.json") + " --script " +
                           path("rec.txt") + " --dump " + path("replayed.json"));
    ASSERT_EQ(replayed.code, 0) << replayed.output;
    nlohmann::json a = dump("shown.json");
    for (const char* other : {"headless.json", "replayed.json"}) {
        nlohmann::json b = dump(other);
        EXPECT_EQ(a, b) << other << ": " << nlohmann::json::diff(a, b).dump().substr(0, 600);
    }
}

// Live play in a window draws its random numbers from the clock, so a child meets
// a new gate challenge each launch; the recording names the seed, so that its
// replay stays exact. A named --seed stands.
TEST_F(RecordWindowTest, LivePlayIsSeededAnewEachLaunchAndTheRecordingNamesTheSeed) {
    auto seedLine = [&](const std::string& extra, const std::string& file) {
        Outcome r = run("--frames 3 " + extra + " --settings " + path(file + ".json") + " --record " + path(file));
        EXPECT_EQ(r.code, 0) << r.output;
        std::ifstream in(path(file));
        std::string line;
        while (std::getline(in, line) && line.rfind("# --seed ", 0) != 0) {
        }
        return line.substr(0, line.find(" --fps"));
    };
    const std::string first = seedLine("", "a.txt"), second = seedLine("", "b.txt");
    ASSERT_EQ(first.rfind("# --seed ", 0), 0u) << first;
    EXPECT_NE(first, second);
    EXPECT_EQ(seedLine("--seed 9", "c.txt"), "# --seed 9");
}

} // namespace
} // namespace mg::test
