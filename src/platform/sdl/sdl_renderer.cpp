#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/core/log.h"
#include "platform/i18n/texts.h"
#include "platform/media/art_catalog.h"
#include "platform/sdl/overlay.h"
#include "platform/sdl/placeholder.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace mg {
namespace {

constexpr size_t kUploadBudget = 2u << 20; // bytes of new textures a frame: about one column
// While a new scene is held back nothing on screen moves, so a frame may take
// longer: its pictures go in up to four times as fast, for at most 12 ms a frame,
// and it shows that much sooner.
constexpr size_t kHeldUploadBudget = 4 * kUploadBudget;
constexpr double kHeldUploadSeconds = 0.012;
constexpr uint64_t kEvictFrames = 120;     // a picture not asked for in two seconds goes
constexpr double kScaleSettle = 0.25;      // seconds a new window size must last before art is redrawn for it
constexpr float kMaxBucket = 4;
constexpr double kStepSettle = 0.25; // seconds an object stays scaled up before its picture is made larger
constexpr long kWarmPixels = 512 * 512; // hidden pictures up to this size stay ready

double secondsOf(uint64_t ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

uint64_t handleKey(const SceneObject& o) {
    ObjectRef r = o.ref();
    return (static_cast<uint64_t>(r.index()) << 32) | r.generation();
}

int workerCount() {
#ifdef __EMSCRIPTEN__
    return 0; // a page without cross-origin isolation has no threads: the main thread rasterises
#endif
    unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n > 1 ? n - 1 : 1u, 1u, 2u));
}

// Picture sizes grow in steps, so a scale tween asks for a few sizes, not one a frame.
float bucketOf(float ratio) {
    if (!(ratio > 1.25f)) return 1;
    return std::min(kMaxBucket, std::exp2(std::ceil(std::log2(ratio))));
}

} // namespace

SdlRenderer::SdlRenderer(SdlWindow& window, SDL_Renderer* renderer, Overlay& overlay, SdlAudio& audio,
                         const std::string& dataDir)
    : window_(window), renderer_(renderer), overlay_(overlay), audio_(audio),
      textures_(renderer, dataDir + "/art", workerCount()), text_(dataDir) {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_.sdlWindow());
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
        refresh_ = 1.0 / mode.refresh_rate;
    updateScale();
    // The overlays' pictures, ahead of their first showing.
    float s = scale_;
    // The banner's and the rating prompt's, small and sudden; the full-screen
    // advert's is megabytes and comes when it shows.
    for (const char* key : {"ads/Banner", "ads/RatePrompt"}) textures_.pin(key);
    textures_.get("ads/Banner", static_cast<int>(std::lround(512 * s)), static_cast<int>(std::lround(80 * s)), false);
    SDL_FRect card = Overlay::rateCard();
    textures_.get("ads/RatePrompt", static_cast<int>(std::lround(card.w * s)), static_cast<int>(std::lround(card.h * s)), false);
    frameStart_ = SDL_GetPerformanceCounter();
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::updateScale() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    float s = std::max(0.05f, std::min(static_cast<float>(w) / 1280.0f, static_cast<float>(h) / 720.0f));
    double now = secondsOf(SDL_GetPerformanceCounter());
    if (std::fabs(s - measuredScale_) > 0.001f) {
        bool first = measuredScale_ == 0;
        measuredScale_ = s;
        scaleSince_ = now;
        if (first) scale_ = s;
        return;
    }
    if (std::fabs(scale_ - s) > 0.001f && now - scaleSince_ >= kScaleSettle) {
        scale_ = s;
        text_.clearTextures();
    }
}

void SdlRenderer::dropCaches() {
    textures_.clear();
    text_.clearTextures();
    lastShown_.clear();
}

const TextureCache::Picture* SdlRenderer::placeholder(const SceneObject& o, int w, int h) {
    std::string key = "#placeholder/" + o.name();
    if (const TextureCache::Picture* p = textures_.findMade(key, w, h)) return p;
    return textures_.adoptMade(key, w, h, makePlaceholder(w, h, o.name(), text_));
}

bool SdlRenderer::noticeScene(Engine& engine) {
    const auto& roots = engine.roots();
    ObjectRef mark = roots.empty() ? ObjectRef() : ObjectRef(roots.front());
    if (mark == sceneMark_ && engine.sceneIndex() == sceneIndex_) return false;
    sceneMark_ = mark;
    sceneIndex_ = engine.sceneIndex();
    lastShown_.clear();
    steps_.clear();
    // What the scene may show later, so that it is ready when it does: hidden
    // objects' pictures (small ones), animation frames, particles, sounds. What is
    // visible now is asked for as it is drawn, for the part of it in view.
    float px = unit_ * scale_;
    auto want = [&](const std::string& collection, const std::string& name) {
        if (auto size = ArtCatalog::instance().size(collection, name)) {
            int w = static_cast<int>(std::lround(size->w * px)), h = static_cast<int>(std::lround(size->h * px));
            if (static_cast<long>(w) * h <= kWarmPixels) textures_.get(collection + "/" + name, w, h, false);
        }
    };
    clipsToLoad_.clear();
    evictBefore_ = textures_.frame();
    engine.forEachObject([&](SceneObject& o) {
        bool visible = o.activeInHierarchy();
        if (const Sprite* s = o.sprite(); s && !visible) want(s->collection, s->name);
        if (!visible) return;
        if (const Animator* a = o.animator())
            for (const std::string& f : a->frames) want(o.sprite() ? o.sprite()->collection : "common", f);
        if (const ParticleSystem* p = o.particles()) {
            auto slash = p->sprite.find('/');
            if (slash != std::string::npos) want(p->sprite.substr(0, slash), p->sprite.substr(slash + 1));
        }
        if (const AudioSource* a = o.audio(); a && !a->loop && !a->clip.empty()) clipsToLoad_.push_back(a->clip);
    });
    return true;
}

std::pair<float, float> SdlRenderer::inView(const Quad& q) const {
    // The picture's (u, t) of the screen's corners, through the inverse of the
    // quad's map (u, t) -> tl + u (tr - tl) + t (bl - tl).
    const SDL_FPoint &tl = q.corner[3], &tr = q.corner[2], &bl = q.corner[0];
    float ex = tr.x - tl.x, ey = tr.y - tl.y, fx = bl.x - tl.x, fy = bl.y - tl.y;
    float det = ex * fy - ey * fx;
    if (std::fabs(det) < 1e-6f) return {0, 1};
    float lo = 1, hi = 0;
    for (SDL_FPoint s : {SDL_FPoint{0, 0}, SDL_FPoint{2 * halfW_, 0}, SDL_FPoint{0, 2 * halfH_}, SDL_FPoint{2 * halfW_, 2 * halfH_}}) {
        float dx = s.x - tl.x, dy = s.y - tl.y;
        float u = (dx * fy - dy * fx) / det;
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    return {std::clamp(lo, 0.0f, 1.0f), std::clamp(hi, 0.0f, 1.0f)};
}

SdlRenderer::Quad SdlRenderer::project(const Affine& m, float w, float h, float pivotX, float pivotY) const {
    Quad q;
    const float left = -w * pivotX, right = w * (1 - pivotX), bottom = -h * pivotY, top = h * (1 - pivotY);
    const float xs[4] = {left, right, right, left};
    const float ys[4] = {bottom, bottom, top, top};
    for (int i = 0; i < 4; ++i) {
        Vec3 p = m.apply({xs[i], ys[i], 0});
        q.corner[i] = {(p.x - camera_.x) * unit_ + halfW_, halfH_ - (p.y - camera_.y) * unit_};
    }
    return q;
}

// An unwrapped picture is a wrapped one at offset 0: its second copy falls
// wholly past the right edge and is skipped.
void SdlRenderer::drawQuad(const TextureCache::Picture& p, const Quad& q, const Colour& c) {
    drawQuadWrapped(p, q, c, 0.0f);
}

void SdlRenderer::drawQuadWrapped(const TextureCache::Picture& p, const Quad& q, const Colour& c, float offset) {
    if (!issue_) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    const SDL_Color straight{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    const SDL_Color premultiplied{byte(c.r * c.a), byte(c.g * c.a), byte(c.b * c.a), byte(c.a)};
    // The picture's top edge runs from corner 3 to corner 2, its left edge from 3 down to 0.
    auto at = [&](float u, float t) {
        const SDL_FPoint &tl = q.corner[3], &tr = q.corner[2], &bl = q.corner[0];
        return SDL_FPoint{tl.x + u * (tr.x - tl.x) + t * (bl.x - tl.x), tl.y + u * (tr.y - tl.y) + t * (bl.y - tl.y)};
    };
    static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // A column's texture holds [x0, x1] x [y0, y1] of the picture, which shows at
    // [x0 - offset, x1 - offset] and one width on.
    for (const auto& column : p.columns) {
        if (!column.texture || column.x1 <= column.x0) continue;
        const SDL_Color col = column.premultiplied ? premultiplied : straight;
        for (float shift : {-offset, 1.0f - offset}) {
            float a = column.x0 + shift, b = column.x1 + shift;
            float lo = std::max(a, 0.0f), hi = std::min(b, 1.0f);
            if (hi <= lo) continue;
            float t0 = (lo - a) / (b - a), t1 = (hi - a) / (b - a);
            SDL_Vertex v[4] = {{at(lo, column.y1), col, {t0, 1}},
                               {at(hi, column.y1), col, {t1, 1}},
                               {at(hi, column.y0), col, {t1, 0}},
                               {at(lo, column.y0), col, {t0, 0}}};
            SDL_RenderGeometry(renderer_, column.texture, v, 4, kIndices, 6);
            ++quads_;
        }
    }
}

float SdlRenderer::settledBucket(uint64_t handle, float bucket) {
    double now = engine_ ? engine_->time() : 0;
    auto [it, first] = steps_.try_emplace(handle, SizeStep{bucket, bucket, now});
    SizeStep& s = it->second;
    if (first || bucket <= s.bucket) { // a new object takes its size at once; a smaller one is no wait
        s = {bucket, bucket, now};
        return bucket;
    }
    if (bucket != s.wanted) {
        s.wanted = bucket;
        s.since = now;
    }
    if (now - s.since >= kStepSettle) s.bucket = bucket;
    return s.bucket;
}

bool SdlRenderer::covers(const Item& it) const {
    if (!it.object || it.text || !it.object->sprite()) return false;
    const Sprite& s = *it.object->sprite();
    if (!(s.colour.a >= 0.999f) || s.hasDrawSize || !s.material.empty() || !textures_.opaque(s.collection + "/" + s.name))
        return false;
    auto art = ArtCatalog::instance().size(s.collection, s.name);
    if (!art) return false;
    Quad q = project(it.object->worldMatrix(), art->w, art->h, s.pivotX, s.pivotY);
    // Axis-aligned (no turn) and over every logical pixel.
    const SDL_FPoint &bl = q.corner[0], &br = q.corner[1], &tr = q.corner[2], &tl = q.corner[3];
    if (std::fabs(bl.y - br.y) > 0.01f || std::fabs(tl.y - tr.y) > 0.01f || std::fabs(bl.x - tl.x) > 0.01f ||
        std::fabs(br.x - tr.x) > 0.01f)
        return false;
    float x0 = std::min(bl.x, br.x), x1 = std::max(bl.x, br.x), y0 = std::min(tl.y, bl.y), y1 = std::max(tl.y, bl.y);
    return x0 <= 0 && y0 <= 0 && x1 >= halfW_ * 2 && y1 >= halfH_ * 2;
}

bool SdlRenderer::drawSprite(SceneObject& o) {
    const Sprite& s = *o.sprite();
    std::string key = s.collection + "/" + s.name;
    auto art = ArtCatalog::instance().size(s.collection, s.name);
    float w = s.width, h = s.height;
    if (s.hasDrawSize && !(w > 0 && h > 0)) return true; // stretched to nothing: a bar that has not begun
    if (!(w > 0 && h > 0)) {
        w = art ? art->w : 1.0f;
        h = art ? art->h : 1.0f;
    }
    Affine m = o.worldMatrix();
    float px = unit_ * scale_;
    bool visible = s.colour.a > 0.002f && !underCover_;
    if (!textures_.hasArt(key)) {
        if (!visible) return true;
        float sx = length(m.applyLinear({1, 0, 0})), sy = length(m.applyLinear({0, 1, 0}));
        float bucket = bucketOf(std::max(sx, sy));
        const TextureCache::Picture* p =
            placeholder(o, static_cast<int>(std::lround(w * px * bucket)), static_cast<int>(std::lround(h * px * bucket)));
        if (p) drawQuad(*p, project(m, w, h, s.pivotX, s.pivotY), s.colour);
        return true;
    }
    // The picture is rasterised at its own size (a stretched sprite is stretched
    // from it), a step larger when its object is scaled up.
    float aw = art ? art->w : w, ah = art ? art->h : h;
    float bucket = 1;
    uint64_t handle = handleKey(o);
    if (!s.hasDrawSize) {
        float sx = length(m.applyLinear({1, 0, 0})), sy = length(m.applyLinear({0, 1, 0}));
        bucket = settledBucket(handle, bucketOf(std::max(sx, sy)));
    }
    int tw = static_cast<int>(std::lround(aw * px * bucket)), th = static_cast<int>(std::lround(ah * px * bucket));
    Quad q = project(m, w, h, s.pivotX, s.pivotY);
    auto [u0, u1] = inView(q);
    float wrap = 0;
    if (!s.material.empty() && engine_)
        if (const Material* mat = engine_->materials().find(s.material)) {
            wrap = mat->mainTextureOffset.x - std::floor(mat->mainTextureOffset.x);
            if (wrap > 0) u0 = 0, u1 = 1; // any part of the picture may come into view
        }
    TextureCache::Found f = textures_.get(key, tw, th, visible, u0, u1);
    bool complete = f.picture && f.covers;
    if (f.picture) {
        lastShown_[handle] = {key, tw, th};
    } else if (auto it = lastShown_.find(handle); it != lastShown_.end()) {
        // The sprite changed its picture: the old one stays until the new one is here.
        f = textures_.get(it->second.key, it->second.w, it->second.h, false, u0, u1);
    }
    if (visible && f.picture) {
        if (wrap > 0) drawQuadWrapped(*f.picture, q, s.colour, wrap);
        else drawQuad(*f.picture, q, s.colour);
    }
    // The old picture standing in for a new one is good enough to show.
    return complete || !visible || (f.picture && f.covers);
}

// A text object: its line in the run's language, shrunk to its box where a
// translation runs long, drawn from a texture made at the size it shows.
void SdlRenderer::drawText(SceneObject& o) {
    const Text& t = *o.text();
    const std::string& line = t.shown(engine_ ? engine_->textsIfSet() : nullptr);
    if (line.empty() || !(t.colour.a > 0.002f) || !issue_) return;
    Affine m = o.worldMatrix();
    float sx = length(m.applyLinear({1, 0, 0})), sy = length(m.applyLinear({0, 1, 0}));
    if (!(sx > 0 && sy > 0)) return;
    float px = unit_ * scale_; // real pixels a world unit
    float bucket = bucketOf(std::max(sx, sy));
    int full = static_cast<int>(std::lround(t.size * px * bucket));
    if (full < 4) return;
    float natural = static_cast<float>(text_.width(line, full)) / (px * bucket); // world units, unscaled
    int drawn = std::max(4, static_cast<int>(std::lround(full * Text::fitScale(natural, t.width))));
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_Color colour{byte(t.colour.r), byte(t.colour.g), byte(t.colour.b), byte(t.colour.a)};
    SDL_Color outline{byte(t.outline.r), byte(t.outline.g), byte(t.outline.b), byte(t.outline.a * t.colour.a)};
    int outlinePx = t.outline.a > 0 ? std::max(1, static_cast<int>(std::lround(drawn * 0.07f))) : 0;
    const bool left = t.align == Text::Align::Left;
    Vec3 at = m.apply({left ? -t.width / 2 : 0.0f, 0, 0});
    float x = (at.x - camera_.x) * unit_ + halfW_, y = halfH_ - (at.y - camera_.y) * unit_;
    text_.drawLine(renderer_, line, x, y, drawn, scale_, colour, outline, outlinePx, left, sy / bucket);
    ++quads_;
}

void SdlRenderer::drawBurst(const ParticleBursts::Burst& b, double now) {
    auto slash = b.sprite.find('/');
    std::string collection = slash == std::string::npos ? "common" : b.sprite.substr(0, slash);
    std::string name = slash == std::string::npos ? b.sprite : b.sprite.substr(slash + 1);
    auto art = ArtCatalog::instance().size(collection, name);
    float w = art ? art->w : 0.3f, h = art ? art->h : 0.3f;
    float px = unit_ * scale_;
    TextureCache::Found f = textures_.get(collection + "/" + name, static_cast<int>(std::lround(w * px)),
                                          static_cast<int>(std::lround(h * px)), true);
    if (!f.picture || !issue_) return;
    ParticleBursts::particles(b, now, particles_);
    for (const ParticleBursts::Particle& p : particles_) {
        Affine m = Affine::trs({p.position.x, p.position.y, 0}, {0, 0, p.angle}, {p.scale, p.scale, 1});
        drawQuad(*f.picture, project(m, w, h), Colour{1, 1, 1, p.alpha});
    }
}

bool SdlRenderer::draw(Engine& engine, bool issue) {
    issue_ = issue;
    if (issue_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    float halfHeight = 3.0f;
    camera_ = {0, 0, -10};
    if (SceneObject* cam = engine.mainCamera()) {
        camera_ = cam->position();
        if (cam->camera() && cam->camera()->halfHeight > 0) halfHeight = cam->camera()->halfHeight;
    }
    halfW_ = static_cast<float>(engine.screenWidth()) / 2;
    halfH_ = static_cast<float>(engine.screenHeight()) / 2;
    unit_ = halfH_ / halfHeight;

    items_.clear();
    engine.forEachObject([&](SceneObject& o) {
        if (o.text() && o.activeInHierarchy()) items_.push_back({o.text()->order, &o, nullptr, true});
        if (!o.sprite()) return;
        if (o.activeInHierarchy()) {
            items_.push_back({o.sprite()->order, &o, nullptr});
        } else {
            // Kept warm, a hidden object may show again at once; a large picture
            // is not worth its megabytes and is made again when it shows.
            const Sprite& s = *o.sprite();
            if (auto art = ArtCatalog::instance().size(s.collection, s.name)) {
                float px = unit_ * scale_;
                int w = static_cast<int>(std::lround(art->w * px)), h = static_cast<int>(std::lround(art->h * px));
                if (static_cast<long>(w) * h <= kWarmPixels) textures_.get(s.collection + "/" + s.name, w, h, false);
            }
        }
    });
    for (const ParticleBursts::Burst& b : bursts_.bursts()) items_.push_back({b.order, nullptr, &b});
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });

    bool complete = true;
    double now = engine.time();
    size_t cover = 0;
    for (size_t i = items_.size(); i-- > 0;)
        if (covers(items_[i])) {
            cover = i;
            break;
        }
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        if (i < cover) { // under a picture that hides the whole screen: made, not drawn or waited for
            if (it.object && !it.text) {
                underCover_ = true;
                drawSprite(*it.object);
                underCover_ = false;
            }
            continue;
        }
        if (it.object && it.text) drawText(*it.object);
        else if (it.object) complete &= drawSprite(*it.object);
        else drawBurst(*it.burst, now);
    }
    complete &= overlay_.draw(engine, {renderer_, textures_, text_, scale_, issue_});
    issue_ = true;
    return complete;
}

void SdlRenderer::drawTitle() {
    SDL_SetRenderDrawColor(renderer_, 255, 214, 102, 255);
    SDL_RenderClear(renderer_);
    text_.drawCentred(renderer_, "Moto Garage", 640, 340, 96, scale_, SDL_Color{43, 45, 66, 255});
}

void SdlRenderer::render(Engine& engine) {
    engine_ = &engine;
    window_.pumpWhileScripted();
    if (window_.closed()) return;
    uint64_t t0 = SDL_GetPerformanceCounter();
    times_ = {};

    updateScale();
    if (heldBack_) textures_.upload(kHeldUploadBudget, kHeldUploadSeconds, true);
    else textures_.upload(kUploadBudget);
    bool newScene = noticeScene(engine);
    if (!clipsToLoad_.empty()) { // one a frame: decoding takes a moment
        audio_.preload(clipsToLoad_.back());
        clipsToLoad_.pop_back();
    }
    bursts_.watch(engine);
    bursts_.prune(engine.time());

    // Draws of a frame that is then held back are not thrown away: the renderer
    // keeps them queued until the next present, and a software GL then bins every
    // held frame's pictures at once (megabytes, and one very long present). So a
    // frame that is likely to be held (a new scene's first, or the one after a
    // held frame) is first walked without drawing, and drawn once it will show.
    const bool tentative = newScene || heldBack_;
    bool complete = draw(engine, !tentative);
    if (evictBefore_) {
        // The last scene's pictures go once the new one has asked for its own:
        // while the new scene is held back the old frame stays up without them.
        textures_.evictUnusedSince(evictBefore_);
        evictBefore_ = 0;
        // A GL driver frees deleted textures once it draws again (a software GL
        // keeps those of the last frame it drew), and nothing is drawn while the
        // new scene is held back: a clear of the back buffer, which is not on
        // screen, lets the old scene's megabytes go before the new one's arrive.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderFlush(renderer_);
    }
    double now = secondsOf(t0);
    times_.whole = complete;
    if (complete) incompleteSince_ = -1;
    else if (incompleteSince_ < 0) incompleteSince_ = now;
    bool holding = !complete && now - incompleteSince_ < kHoldSeconds;
    heldBack_ = holding;
    if (holding && !presented_) {
        drawTitle();
        holding = false;
    } else if (!holding && tentative) {
        draw(engine, true);
    }
    textures_.startQueued();
    uint64_t t1 = SDL_GetPerformanceCounter();
    times_.work = secondsOf(t1 - t0);
    if (!holding) {
        SDL_RenderPresent(renderer_);
        presented_ = true;
        times_.shown = true;
        times_.quads = quads_;
        quads_ = 0;
    }
    uint64_t t2 = SDL_GetPerformanceCounter();
    times_.present = secondsOf(t2 - t1);
    textures_.endFrame(kEvictFrames);
    pace();
    times_.paced = secondsOf(SDL_GetPerformanceCounter() - t2);
}

void SdlRenderer::pace() {
#ifdef __EMSCRIPTEN__
    return; // the browser paces its animation callbacks; a wait here would spin
#endif
    // Where vsync does not wait (a held frame, a display without it), sleep to the
    // display's rate rather than spin.
    uint64_t now = SDL_GetPerformanceCounter();
    double spent = secondsOf(now - frameStart_);
    double left = refresh_ - spent;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    frameStart_ = SDL_GetPerformanceCounter();
}

bool SdlRenderer::screenshot(const std::string& path) {
    if (!engine_ || window_.closed()) return false;
    updateScale();
    draw(*engine_, false); // asks for every picture in view
    textures_.finishAll();
    draw(*engine_, true);
    // The whole window, letterbox bars included, at its real resolution.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok = s && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::warning("screenshot " + path + ": " + SDL_GetError());
    if (s) SDL_FreeSurface(s);
    SDL_RenderSetLogicalSize(renderer_, engine_->screenWidth(), engine_->screenHeight());
    SDL_RenderPresent(renderer_);
    quads_ = 0;
    return ok;
}

} // namespace mg
