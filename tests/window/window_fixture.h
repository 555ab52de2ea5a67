#pragma once
// Helpers for tests that open the real window (they run under Xvfb): an engine
// with an SdlWindow attached, PNG pixels, and world-to-pixel conversion for the
// game's camera (half-height 3 at 1280 x 720: 120 pixels a world unit).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/sdl/sdl_window.h"

namespace mg::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return os << buf;
}
inline bool near(const Rgb& a, const Rgb& b, int tol = 10) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline Rgb hexColour(const std::string& hex) {
    unsigned v = static_cast<unsigned>(std::strtoul(hex.c_str() + (hex[0] == '#' ? 1 : 0), nullptr, 16));
    return {static_cast<int>(v >> 16 & 255), static_cast<int>(v >> 8 & 255), static_cast<int>(v & 255)};
}

// A PNG read back into RGB pixels.
class Image {
public:
    explicit Image(const std::string& path) {
        SDL_Surface* raw = IMG_Load(path.c_str());
        if (!raw) return;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!s) return;
        w = s->w;
        h = s->h;
        px.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
                px[static_cast<size_t>(y * w + x)] = {p[0], p[1], p[2]};
            }
        SDL_FreeSurface(s);
    }
    bool ok() const { return w > 0; }
    Rgb at(int x, int y) const { return px[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))]; }
    // True when some pixel within `radius` of (x, y) is near the colour.
    bool hasNear(int x, int y, const Rgb& c, int radius = 4, int tol = 12) const {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (near(at(x + dx, y + dy), c, tol)) return true;
        return false;
    }
    int distinctColours() const {
        std::vector<uint32_t> seen;
        for (const Rgb& c : px) seen.push_back(static_cast<uint32_t>(c.r >> 3 << 10 | c.g >> 3 << 5 | c.b >> 3));
        std::sort(seen.begin(), seen.end());
        return static_cast<int>(std::unique(seen.begin(), seen.end()) - seen.begin());
    }
    int w = 0, h = 0;
    std::vector<Rgb> px;
};

// Screen pixel of a world point for a camera at (cx, cy) with half-height 3, on
// a 16:9 picture `scale` times 1280 x 720.
inline SDL_Point pixelOf(float x, float y, float cx = 0, float cy = 0, float scale = 1) {
    return {static_cast<int>(std::lround((640 + (x - cx) * 120) * scale)),
            static_cast<int>(std::lround((360 - (y - cy) * 120) * scale))};
}

inline std::string dataDir() { return MG_DATA_DIR; }

inline std::filesystem::path scratchDir() {
    return std::filesystem::temp_directory_path() / ("mg-window-" + std::to_string(::getpid()));
}
inline std::string scratch(const std::string& name) {
    std::filesystem::create_directories(scratchDir());
    return (scratchDir() / name).string();
}
// The scratch pictures go when the test program ends (MG_KEEP_SHOTS=1 keeps them to look at).
inline const struct ScratchCleanup {
    ~ScratchCleanup() {
        if (std::getenv("MG_KEEP_SHOTS")) return;
        std::error_code ec;
        std::filesystem::remove_all(scratchDir(), ec);
    }
} kScratchCleanup;

// An engine with the real window attached and a camera like the game's.
class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ArtCatalog::instance().load(dataDir() + "/art/manifest.json");
        window = std::make_unique<SdlWindow>();
        std::string why;
        ASSERT_TRUE(window->open(engine, live(), why)) << why;
        resize(1280, 720); // whatever the display's size, the tests see the game's own
        SceneObject& cam = engine.createObject("VornCamera");
        cam.localPosition = {0, 0, -10};
        cam.addCamera().halfHeight = 3;
    }
    void TearDown() override { window.reset(); }
    virtual bool live() const { return true; }

    // The X server applies a resize a moment later; wait for it (bounded).
    void resize(int w, int h) {
        SDL_SetWindowSize(window->sdlWindow(), w, h);
        for (int i = 0; i < 100; ++i) {
            window->pumpEvents();
            int ow = 0, oh = 0;
            SDL_GetRendererOutputSize(window->sdlRenderer(), &ow, &oh);
            if (ow == w && oh == h) return;
            SDL_WaitEventTimeout(nullptr, 20);
        }
        FAIL() << "the window did not take the size " << w << "x" << h;
    }

    SceneObject& sprite(const std::string& name, const std::string& collection, const std::string& art, int order,
                        SceneObject* parent = nullptr) {
        SceneObject& o = engine.createObject(name, parent);
        Sprite& s = o.addSprite();
        s.collection = collection;
        s.order = order;
        s.setSprite(art);
        return o;
    }
    // The window as the player would see it now, every picture in place.
    Image shot(const std::string& name) {
        engine.step(1.0f / 60);
        std::string path = scratch(name + ".png");
        EXPECT_TRUE(window->screenshot(path));
        return Image(path);
    }

    Engine engine;
    std::unique_ptr<SdlWindow> window;
};

} // namespace mg::test
