#pragma once
// Draws the scene through the main camera into the logical 1280 x 720 screen,
// which SDL letterboxes into the window: every active sprite and particle burst,
// sorted by order (ties keep the scene's order, bursts after sprites), with its
// alpha and its object's whole world transform; then the overlays above all.
// What lies under an opaque picture over the whole screen (a logo card, say) is
// not drawn nor waited for; its pictures are made all the same, for when it shows.
//
// Art arrives from worker threads. A frame that lacks a picture (a new scene's,
// an overlay's, a large hidden one's that shows again) is not shown, and the
// last frame stays up, for at most kHoldSeconds, so that pictures appear whole.
// The very first frame is a title card, at once.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/renderer.h"
#include "platform/core/engine.h"
#include "platform/sdl/particle_bursts.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/texture_cache.h"

namespace mg {

class Overlay;
class SdlAudio;
class SdlWindow;

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SdlWindow& window, SDL_Renderer* renderer, Overlay& overlay, SdlAudio& audio, const std::string& dataDir);
    ~SdlRenderer() override;

    void render(Engine& engine) override;
    // Waits for every picture, draws the current state and writes it as a PNG of the window.
    bool screenshot(const std::string& path);
    // Low memory: textures go and come back when next drawn.
    void dropCaches();

    // Where the last frame's time went, for the benchmark.
    struct FrameTimes {
        double work = 0;    // our own: uploads, walking the scene, issuing draws
        double present = 0; // SDL_RenderPresent (the driver's flush and the vsync wait)
        double paced = 0;   // sleeping to the display's rate where vsync does not wait
        bool shown = false; // presented (false: held while a new scene's art arrives)
        bool whole = false; // every picture in view drawn as it is wanted (or one standing in)
        int quads = 0;      // pictures' quads handed to SDL since the last present, when presented
    };
    const FrameTimes& lastFrame() const { return times_; }
    TextureCache& textures() { return textures_; }
    float pixelScale() const { return scale_; }
    static constexpr double kHoldSeconds = 1.0;

private:
    struct Item {
        int order;
        SceneObject* object;
        const ParticleBursts::Burst* burst;
        bool text = false; // the object's text rather than its sprite
    };
    struct Quad {
        SDL_FPoint corner[4]; // logical pixels: bottom-left, bottom-right, top-right, top-left of the picture
    };
    // Draws the frame into the back buffer; false when a picture was missing.
    // With issue false it only asks for the pictures the frame needs and draws nothing.
    bool draw(Engine& engine, bool issue);
    bool drawSprite(SceneObject& o);
    // An opaque picture over the whole screen: what is drawn before it cannot be seen.
    bool covers(const Item& it) const;
    bool underCover_ = false; // drawSprite only asks for the picture, for when it shows
    void drawText(SceneObject& o);
    void drawBurst(const ParticleBursts::Burst& b, double now);
    void drawQuad(const TextureCache::Picture& p, const Quad& q, const Colour& c);
    // The picture started `offset` of its width in and wrapped round: a shared
    // material's texture offset, the picture repeating sideways.
    void drawQuadWrapped(const TextureCache::Picture& p, const Quad& q, const Colour& c, float offset);
    void drawTitle();
    // True when the scene is new since the last frame.
    bool noticeScene(Engine& engine);
    void updateScale();
    void pace();
    Quad project(const Affine& m, float w, float h, float pivotX = 0.5f, float pivotY = 0.5f) const;
    // The part of the picture's width that is on the screen.
    std::pair<float, float> inView(const Quad& q) const;
    const TextureCache::Picture* placeholder(const SceneObject& o, int w, int h);

    SdlWindow& window_;
    SDL_Renderer* renderer_;
    Overlay& overlay_;
    SdlAudio& audio_;
    TextureCache textures_;
    TextPainter text_;
    ParticleBursts bursts_;
    Engine* engine_ = nullptr;

    // The camera of the frame being drawn.
    Vec3 camera_;
    float unit_ = 120; // logical pixels per world unit
    float halfW_ = 640, halfH_ = 360;
    float scale_ = 1;  // real pixels per logical pixel, as used for picture sizes
    float measuredScale_ = 0;
    double scaleSince_ = 0;

    std::vector<Item> items_;
    std::vector<ParticleBursts::Particle> particles_;
    struct Shown {
        std::string key;
        int w, h;
    };
    std::unordered_map<uint64_t, Shown> lastShown_; // by object handle: what it drew last
    // A sprite's picture size steps up only once its object has stayed scaled up
    // for kStepSettle seconds of game time: an elastic overshoot, a press's bounce,
    // pass within it on the size they had, rather than costing a picture four
    // times as large that is hardly shown.
    struct SizeStep {
        float bucket;  // the size step drawn
        float wanted;  // a larger one asked for since `since`
        double since;
    };
    std::unordered_map<uint64_t, SizeStep> steps_; // by object handle
    float settledBucket(uint64_t handle, float bucket);
    ObjectRef sceneMark_; // the first root of the scene last seen
    int sceneIndex_ = -1;
    uint64_t evictBefore_ = 0; // after a scene load: drop what the new scene did not ask for
    double incompleteSince_ = -1; // real time of the first held frame, -1: none held
    bool presented_ = false;
    bool issue_ = true;     // the frame being walked is drawn (false: its pictures are only asked for)
    bool heldBack_ = false; // the last frame did not show the scene (held, or the title card instead)
    int quads_ = 0;         // quads handed to SDL since the last present
    std::vector<std::string> clipsToLoad_;
    FrameTimes times_;
    uint64_t frameStart_ = 0; // performance counter at the end of the last frame
    double refresh_ = 1.0 / 60;
};

} // namespace mg
