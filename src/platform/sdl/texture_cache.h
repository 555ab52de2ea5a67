#pragma once
// Sprite textures rasterised from the SVG art at the size they are drawn in real
// pixels, so that they stay sharp on every screen. Rasterising a full-screen
// picture takes tens of milliseconds, so it runs on worker threads, and a wide
// picture is cut into columns of under half a megapixel that are rasterised and
// turned into textures one by one, and only where they are in view (or next to
// it): no frame uploads more than a couple of megabytes, and a scrolling
// background three screens wide costs about one screen. A picture whose exact
// size is not ready yet is drawn from the nearest size of it that is, so a scale
// tween never makes a sprite blink.
//
// Everything except the workers' rasterising happens on the main thread, which
// owns the SDL renderer. A page has no workers: there the browser rasterises
// each column (its own SVG renderer, outside the game's frames) and the bitmap
// it gives back goes straight into the column's texture. Where the page comes
// with its pictures baked (WebP, made by tools/bake_web_art.py for a 720-pixel
// view), the browser decodes those on a thread of its own instead: at any size
// up to a little above the baked one, and for a larger screen as the stand-in
// drawn while the SVG is rasterised.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mg {

class TextureCache {
public:
    // Columns hold about this many pixels (512 columns of a 720-pixel-high picture,
    // 1.5 megabytes): a software renderer turns one into a texture in about 2 ms.
    static constexpr int kColumnPixels = 512 * 720;
    static int columnWidth(int h);

    // One picture at one size: its columns, left to right, each made on demand.
    struct Picture {
        struct Column {
            SDL_Texture* texture = nullptr; // nullptr: not made (yet), or nothing in it to draw
            bool blank = false;             // made, and wholly transparent
            bool opaque = false;            // made, with no transparent pixel
            float u0 = 0, u1 = 1;           // the part of the picture's width it covers
            // What its texture holds, as parts of the picture's width and height:
            // the column less its transparent margins, which are not kept.
            float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
            size_t bytes = 0;
            uint64_t used = 0;
            // Its colours are multiplied by its alpha already (the browser's bitmaps):
            // it blends as such, and a tint's alpha must scale the colours too.
            bool premultiplied = false;
            bool made() const { return texture || blank; }
        };
        int w = 0, h = 0;
        std::vector<Column> columns;
        bool has(int first, int last) const;
    };

    // Pictures are read from artDir/<collection>/<name>.svg.
    TextureCache(SDL_Renderer* renderer, std::string artDir, int workers);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    struct Found {
        const Picture* picture = nullptr; // valid until the next upload or eviction
        bool exact = false;  // the size asked for (else another size of the picture)
        bool covers = false; // every column in view is there
    };
    // "collection/name" at w x h pixels, for the part [u0, u1] of its width that is
    // in view: only the columns there and next to them are made and kept. Queues
    // what is missing: urgent requests (drawn now) go before the others.
    Found get(const std::string& key, int w, int h, bool urgent, float u0 = 0, float u1 = 1);
    // True when the picture's file exists and has not failed to rasterise.
    bool hasArt(const std::string& key);
    // True when the picture is known to have no transparent pixel.
    bool opaque(const std::string& key) const;
    // A picture made on the main thread (placeholders), kept and evicted like art.
    const Picture* findMade(const std::string& key, int w, int h);
    const Picture* adoptMade(const std::string& key, int w, int h, SDL_Surface* surface);

    // Turns finished rasterisations into textures, up to about byteBudget bytes
    // and, after the first, while less than `seconds` have gone on it; what is
    // drawn now first, and with drawnNowOnly (a new scene held back until it is
    // whole) nothing else.
    void upload(size_t byteBudget, double seconds = 1e9, bool drawnNowOnly = false);
    // In a page, hands what was queued since the last upload to the browser at
    // once, rather than a frame later (which may be a long one: the first shows).
    void startQueued();
    // Waits for every queued picture and uploads it.
    void finishAll();
    // Pictures queued, rasterising or waiting for upload.
    bool pending() const;

    // Pictures that are kept even while unused (the overlays, which appear without warning).
    void pin(const std::string& key) { pinned_.insert(key); }
    // Counts a frame; columns not asked for during the last `frames` frames are dropped.
    void endFrame(uint64_t frames);
    // Drops the columns not asked for since frame `since` (a new scene has asked for its own).
    void evictUnusedSince(uint64_t since);
    uint64_t frame() const { return frame_; }
    // Drops every picture and queued job (the output resolution changed, memory is low).
    void clear();
    size_t bytes() const { return bytes_; }
    size_t pictures() const;
    // The largest texture the renderer takes; requests are scaled down to fit.
    void fit(int& w, int& h) const;

private:
    struct Job {
        std::string key;
        int w, h;
        int column; // columns are columnWidth(h) pixels wide, the last one what is left
        uint64_t epoch;
        bool svg = false; // in a page: from the SVG even where a baked picture fits (it failed)
        bool urgent = false; // taken from the urgent queue: drawn now
    };
    struct Done {
        std::string key;
        int w, h, column;
        SDL_Surface* surface; // nullptr: the file could not be rasterised
        uint64_t epoch;
        size_t ahead;    // its share of ahead_
        SDL_Rect content; // the part of the surface to keep (empty: nothing visible)
        int bitmap = 0;   // in a page: the browser's bitmap of the column, in place of a surface
        bool urgent = false; // drawn now: uploaded before the pictures made ahead of need
        bool opaque = false; // no transparent pixel in it
    };
    // Rasterised columns not yet turned into textures are kept to about this many
    // bytes: the workers outrun the per-frame upload budget, and a new scene's
    // pictures would otherwise all wait in memory as pixels beside their textures.
    static constexpr size_t kAheadBytes = 5u << 19; // 2.5 MB: a frame's upload and a bit
    // The pixels [x0, x1) of the picture's width that the job's column holds.
    static std::pair<int, int> columnPixels(const Job& job);
    static size_t columnBytes(const Job& job);
    // Pixels of the column that belong to the picture (the rasteriser rounds a
    // column's width up), less the rows and columns around that are wholly
    // transparent; one transparent pixel is left on each cut side, so that
    // filtering at the edge blends with transparency as before.
    static SDL_Rect visiblePart(const SDL_Surface* s, int width);
    static bool allOpaque(const SDL_Surface* s, int width);
    Done finished(Job&& job, SDL_Surface* surface, size_t ahead) const;
    using JobKey = std::tuple<std::string, int, int, int>; // key, w, h, column

    void work();
    // With `lock` held on the mutex and a job queued: takes the next (what is drawn
    // now first), rasterises it with the lock let go, and gives it back held.
    Done runNext(std::unique_lock<std::mutex>& lock);
#ifdef __EMSCRIPTEN__
    // No workers in a page: the main thread rasterises queued pictures for up to
    // this long a frame (at least one picture).
    static constexpr double kRasteriseSeconds = 0.004;
    // `here`: with our own rasteriser, even where the browser could. With
    // `seconds` below 0 it only hands pictures to the browser.
    void rasteriseHere(double seconds, bool here = false);
    // Columns the browser is rasterising: a few at a time, so that what is drawn
    // now is not queued behind a whole scene's warm pictures.
    struct BrowserJob {
        Job job;
        int id;
        size_t ahead;
        int width; // of the column, in pixels
        bool baked = false;
    };
    static constexpr size_t kBrowserJobs = 16;
    // Pictures up to this size (bytes of pixels) are rasterised here even so.
    static constexpr size_t kHereBytes = 128 * 128 * 4;
    // (The home scene in view is about 20 MB of them.)
    static constexpr size_t kBrowserAheadBytes = 32u << 20;
    // Baked pictures: their sizes, from <artDir>/baked.json, and where the page
    // serves them (a folder beside the page). A baked picture stands for sizes up
    // to this much larger than its own.
    static constexpr float kBakedStretch = 1.1f;
    std::unordered_map<std::string, std::pair<int, int>> baked_;
    std::string bakedFolder_;
    void readBakedIndex();
    const std::pair<int, int>* bakedFor(const std::string& key, int w, int h) const;
    // Decodes are off the page's thread: more of them may be under way.
    static constexpr size_t kBakedJobs = 32;
    size_t bakedInFlight() const;
    void startBaked(Job&& job, size_t ahead, std::pair<int, int> size);
    std::pair<std::string, std::string> lastFile_; // key, text
    std::vector<BrowserJob> browserJobs_;
    int nextBitmap_ = 1;
    int browser_ = -1; // the browser rasterises: -1 not known yet, 0 no, 1 yes
    bool browserRasterises();
    void startInBrowser(Job&& job, size_t ahead);
    void collectFromBrowser();
    // Every column the browser has not given back goes to our rasteriser again.
    void takeBackFromBrowser();
    bool uploadBitmap(Done& d, Picture* p);
#endif
    SDL_Surface* rasterise(const Job& job) const;
    Picture* find(const std::string& key, int w, int h);
    Picture& make(const std::string& key, int w, int h);
    // The columns of a picture that [u0, u1] of its width needs.
    static std::pair<int, int> span(const Picture& p, float u0, float u1);
    // Those and one more on each side, for a picture that scrolls: made and kept,
    // though a frame does not wait for them.
    static std::pair<int, int> around(const Picture& p, std::pair<int, int> span);
    void drop(Picture& p);

    SDL_Renderer* renderer_;
    std::string artDir_;
    int maxW_ = 0, maxH_ = 0;
    std::unordered_map<std::string, std::vector<std::unique_ptr<Picture>>> pictures_;
    std::unordered_map<std::string, bool> exists_;
    std::set<std::string> broken_;
    std::set<std::string> pinned_;
    // Pictures with no transparent pixel: from the baked index, or seen when
    // every column of one size came out so.
    std::set<std::string> opaque_;
    std::set<JobKey> inFlight_; // columns queued, rasterising or waiting for upload
    uint64_t frame_ = 1;
    size_t bytes_ = 0;

    // Shared with the workers.
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> urgent_, later_;
    std::vector<Done> done_;
    int running_ = 0;
    size_t ahead_ = 0; // bytes of the columns rasterising or waiting for upload
    uint64_t epoch_ = 0;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// Draws a picture into an axis-aligned rectangle (logical pixels).
void drawPicture(SDL_Renderer* r, const TextureCache::Picture& p, const SDL_FRect& at);

} // namespace mg
