// Whole scenes through the game binary in its window, the way the README's
// screenshots are made, checked by simple pixel facts.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/driver_run.h"
#include "window/window_fixture.h"

namespace mg::test {
namespace {

class SceneScreenshotTest : public DriverFixture {
protected:
    // Runs scene N through the script (a second's wait by default) and returns
    // its screenshot and state dump.
    std::pair<Image, nlohmann::json> shoot(int scene, const std::string& play = "seconds 1\n") {
        std::string script = write("play.script", play);
        std::string png = path("scene.png"), dumpFile = path("dump.json");
        Outcome o = run("--scene " + std::to_string(scene) + " --script " + script + " --screenshot " + png +
                        " --dump " + dumpFile + " --settings " + path("settings.json"), "SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(o.code, 0) << o.output;
        EXPECT_EQ(o.output.find("No window can be opened"), std::string::npos) << o.output;
        return {Image(png), dump("dump.json")};
    }
    static Rgb manifestArrowColour() {
        std::ifstream in(dataDir() + "/art/manifest.json");
        return hexColour(nlohmann::json::parse(in).value("arrowColour", "#ff7a00"));
    }
    // Where the dumped object's middle is on the screenshot (1280 x 720 on the
    // tests' display; smaller where the display is).
    static SDL_Point onScreen(const nlohmann::json& dump, const nlohmann::json& o, const Image& img) {
        nlohmann::json cam = object(dump, "VornCamera");
        float cx = cam.is_null() ? 0 : cam["position"][0].get<float>(), cy = cam.is_null() ? 0 : cam["position"][1].get<float>();
        return pixelOf(o["position"][0].get<float>(), o["position"][1].get<float>(), cx, cy, static_cast<float>(img.w) / 1280);
    }
};

TEST_F(SceneScreenshotTest, SelectionShowsTheGuideArrowInItsColour) {
    // Through the loading gate, to the bikes and the arrow that points at them.
    auto [img, state] = shoot(1, "seconds 4\ntap GateNextBtn\nseconds 2\n");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.w * 9, img.h * 16) << "a 16:9 window";
    EXPECT_GT(img.distinctColours(), 40) << "a blank or flat picture";

    nlohmann::json arrow = object(state, "Arrow");
    ASSERT_FALSE(arrow.is_null()) << "scene 1 has a guide arrow";
    ASSERT_TRUE(arrow["activeInHierarchy"].get<bool>());
    SDL_Point p = onScreen(state, arrow, img);
    // The arrow's body around its middle (the bob moves it a little within the frame).
    EXPECT_TRUE(img.hasNear(p.x, p.y, manifestArrowColour(), 8, 14)) << img.at(p.x, p.y) << " at " << p.x << "," << p.y;
}

TEST_F(SceneScreenshotTest, HomeSceneFillsTheWindow) {
    auto [img, state] = shoot(0);
    ASSERT_TRUE(img.ok());
    EXPECT_GT(img.distinctColours(), 40);
    // Not letterboxed at 16:9: the corners are the scene, not black bars.
    for (SDL_Point c : {SDL_Point{2, 2}, SDL_Point{img.w - 3, 2}, SDL_Point{2, img.h - 3}, SDL_Point{img.w - 3, img.h - 3}})
        EXPECT_NE(img.at(c.x, c.y), (Rgb{0, 0, 0})) << c.x << "," << c.y;
}

// Where nobody could see a window, the game says so and plays on without one.
TEST_F(SceneScreenshotTest, NoVisibleDisplayMeansHeadless) {
    struct Row {
        const char* name;
        const char* env;
    };
    std::string script = write("one.script", "frames 2\n");
    for (Row r : {Row{"no display at all", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
                  Row{"only SDL's offscreen driver", "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:4321"}}) {
        Outcome o = run("--script " + script + " --settings " + path("settings.json"), r.env);
        EXPECT_EQ(o.code, 0) << r.name << ": " << o.output;
        EXPECT_NE(o.output.find("No window can be opened"), std::string::npos) << r.name << ": " << o.output;
    }
}

} // namespace
} // namespace mg::test
