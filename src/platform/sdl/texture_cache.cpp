#include "platform/sdl/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/sdl/svg_columns.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"

// The browser's side of rasterising: a document becomes an image, the image a
// bitmap (both asynchronous, so the work lands between our frames), and the
// bitmap the contents of the texture bound at the time of the upload.
// States: 0 on its way, 1 ready, -1 failed or unknown.
EM_JS(int, mg_bitmap_available, (), {
    var gl = (typeof GLctx !== 'undefined' && GLctx) || Module.ctx;
    return typeof createImageBitmap === 'function' && typeof Image === 'function' && !!gl ? 1 : 0;
});
EM_JS(void, mg_bitmap_start, (int id, const char* text, int length, int w, int h), {
    var all = Module.mgBitmaps || (Module.mgBitmaps = {});
    var job = { state: 0, bitmap: null, dropped: false };
    all[id] = job;
    // A data address rather than a blob's: registering a blob costs the page a
    // round trip to the browser each time.
    var img = new Image(w, h);
    img.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(UTF8ToString(text, length));
    img.decode()
        .then(function() { return createImageBitmap(img, { resizeWidth: w, resizeHeight: h, premultiplyAlpha: 'none' }); })
        .then(function(b) {
            if (job.dropped) b.close();
            else { job.bitmap = b; job.state = 1; }
        }, function() { job.state = -1; })
        .finally(function() {
            if (job.dropped) delete all[id];
        });
});
// A baked picture: its file fetched (the offline copy has it), decoded and
// scaled to the w x h asked for by the page's worker; of a wide picture, the
// column [x0, x0 + cw) of it.
EM_JS(void, mg_baked_start, (int id, const char* url, int x0, int cw, int w, int h, int bw, int bh), {
    var all = Module.mgBitmaps || (Module.mgBitmaps = {});
    var job = { state: 0, bitmap: null, dropped: false };
    all[id] = job;
    var u = UTF8ToString(url);
    // The page's worker decodes the files (and may have the first scene's
    // already); without it the SVG is drawn.
    var decode = Module.mgBakedDecode;
    if (!decode) {
        job.state = -1;
        return;
    }
    // Premultiplied, as the SVG bitmaps come, and scaled where the sizes differ.
    var scaled = function(fromW, fromH, toW, toH) {
        var o = { premultiplyAlpha: 'premultiply' };
        if (fromW !== toW || fromH !== toH) {
            o.resizeWidth = toW;
            o.resizeHeight = toH;
            o.resizeQuality = 'high';
        }
        return o;
    };
    var made;
    if (cw === w) {
        made = decode(u, null, scaled(bw, bh, w, h));
    } else {
        // A column is cut in the worker, as the file is decoded (or from the
        // whole picture decoded ahead): cut here it would be copied on the page's thread.
        var sx = Math.round(x0 * bw / w), sw = Math.max(1, Math.round((x0 + cw) * bw / w) - sx);
        made = decode(u, [sx, 0, sw, bh], scaled(sw, bh, cw, h));
    }
    made.then(function(b) {
            if (job.dropped) b.close();
            else { job.bitmap = b; job.state = 1; }
        }, function() { job.state = -1; })
        .finally(function() {
            if (job.dropped) delete all[id];
        });
});
EM_JS(int, mg_bitmap_state, (int id), {
    var job = Module.mgBitmaps && Module.mgBitmaps[id];
    return job ? job.state : -1;
});
EM_JS(void, mg_bitmap_upload, (int id), {
    var job = Module.mgBitmaps[id];
    delete Module.mgBitmaps[id];
    var gl = (typeof GLctx !== 'undefined' && GLctx) || Module.ctx;
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, job.bitmap);
    job.bitmap.close();
});
EM_JS(void, mg_bitmap_drop, (int id), {
    var job = Module.mgBitmaps && Module.mgBitmaps[id];
    if (!job) return;
    if (job.bitmap) job.bitmap.close();
    if (job.state === 0) job.dropped = true; // closed when it comes
    else delete Module.mgBitmaps[id];
});
#endif

namespace mg {

int TextureCache::columnWidth(int h) { return std::clamp(kColumnPixels / std::max(1, h) / 64 * 64, 256, 2048); }

bool TextureCache::Picture::has(int first, int last) const {
    for (int i = first; i <= last; ++i)
        if (!columns[static_cast<size_t>(i)].made()) return false;
    return true;
}

void drawPicture(SDL_Renderer* r, const TextureCache::Picture& p, const SDL_FRect& at) {
    for (const auto& c : p.columns) {
        if (!c.texture) continue;
        SDL_FRect dst{at.x + c.x0 * at.w, at.y + c.y0 * at.h, (c.x1 - c.x0) * at.w, (c.y1 - c.y0) * at.h};
        SDL_RenderCopyF(r, c.texture, nullptr, &dst);
    }
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDir, int workers)
    : renderer_(renderer), artDir_(std::move(artDir)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxW_ = info.max_texture_width;
        maxH_ = info.max_texture_height;
    }
#ifdef __EMSCRIPTEN__
    // A page has no threads unless its server isolates it; upload() rasterises instead.
    (void)workers;
    readBakedIndex();
#else
    for (int i = 0; i < std::max(1, workers); ++i) workers_.emplace_back([this] { work(); });
#endif
}

TextureCache::~TextureCache() {
#ifdef __EMSCRIPTEN__
    for (const BrowserJob& b : browserJobs_) mg_bitmap_drop(b.id);
    for (const Done& d : done_)
        if (d.bitmap) mg_bitmap_drop(d.bitmap);
#endif
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    for (Done& d : done_)
        if (d.surface) SDL_FreeSurface(d.surface);
    for (auto& [key, list] : pictures_)
        for (auto& p : list) drop(*p);
}

void TextureCache::fit(int& w, int& h) const {
    w = std::max(1, w);
    h = std::max(1, h);
    // Columns keep wide pictures within the width limit; the height limit stands.
    if (maxH_ > 0 && h > maxH_) {
        w = std::max(1, w * maxH_ / h);
        h = maxH_;
    }
}

bool TextureCache::hasArt(const std::string& key) {
    if (broken_.count(key)) return false;
    auto it = exists_.find(key);
    if (it == exists_.end()) {
        std::error_code ec;
        it = exists_.emplace(key, std::filesystem::is_regular_file(artDir_ + "/" + key + ".svg", ec)).first;
    }
    return it->second;
}

TextureCache::Picture* TextureCache::find(const std::string& key, int w, int h) {
    auto it = pictures_.find(key);
    if (it == pictures_.end()) return nullptr;
    for (auto& p : it->second)
        if (p->w == w && p->h == h) return p.get();
    return nullptr;
}

TextureCache::Picture& TextureCache::make(const std::string& key, int w, int h) {
    auto& list = pictures_[key];
    list.push_back(std::make_unique<Picture>());
    Picture& p = *list.back();
    p.w = w;
    p.h = h;
    int cw = columnWidth(h), n = (w + cw - 1) / cw;
    if (n <= 1) {
        p.columns.resize(1);
        return p;
    }
    for (int i = 0; i < n; ++i) {
        Picture::Column col;
        col.u0 = static_cast<float>(i * cw) / static_cast<float>(w);
        col.u1 = static_cast<float>(std::min(w, (i + 1) * cw)) / static_cast<float>(w);
        p.columns.push_back(col);
    }
    return p;
}

std::pair<int, int> TextureCache::span(const Picture& p, float u0, float u1) {
    int n = static_cast<int>(p.columns.size());
    if (n == 1) return {0, 0};
    int cw = columnWidth(p.h);
    auto column = [&](float u) {
        return std::clamp(static_cast<int>(std::floor(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(p.w) / static_cast<float>(cw))),
                          0, n - 1);
    };
    return {column(u0), column(u1)};
}

std::pair<int, int> TextureCache::around(const Picture& p, std::pair<int, int> span) {
    return {std::max(span.first - 1, 0), std::min(span.second + 1, static_cast<int>(p.columns.size()) - 1)};
}

TextureCache::Found TextureCache::get(const std::string& key, int w, int h, bool urgent, float u0, float u1) {
    fit(w, h);
    if (u1 < u0) std::swap(u0, u1);
    Found found;
    Picture* exact = find(key, w, h);
    auto markUsed = [&](Picture& p, std::pair<int, int> columns) {
        for (int i = columns.first; i <= columns.second; ++i) p.columns[static_cast<size_t>(i)].used = frame_;
    };
    if (exact) {
        auto inView = span(*exact, u0, u1);
        auto kept = around(*exact, inView);
        markUsed(*exact, kept);
        if (exact->has(kept.first, kept.second)) return {exact, true, true};
        if (exact->has(inView.first, inView.second)) found = {exact, true, true}; // its neighbours are queued below
    }
    // Another size that covers the view stands in, the nearest in width first.
    if (auto it = pictures_.find(key); !found.covers && it != pictures_.end())
        for (auto& p : it->second) {
            if (p.get() == exact) continue;
            auto inView = span(*p, u0, u1);
            if (!p->has(inView.first, inView.second)) continue;
            if (!found.picture || std::abs(p->w - w) < std::abs(found.picture->w - w)) {
                markUsed(*p, around(*p, inView));
                found = {p.get(), false, true};
            }
        }
    if (!found.picture && exact) found = {exact, true, false}; // some columns, not all
    if (!hasArt(key)) return found;
#ifdef __EMSCRIPTEN__
    // A screen larger than the baked pictures' first gets the baked one, drawn
    // until the picture's own size is made.
    if (!found.covers && !bakedFor(key, w, h) && browserRasterises())
        if (auto b = baked_.find(key); b != baked_.end()) {
            Found standIn = get(key, b->second.first, b->second.second, urgent, u0, u1);
            if (standIn.covers) found = {standIn.picture, false, true};
        }
#endif

    Picture& want = exact ? *exact : make(key, w, h);
    auto inView = span(want, u0, u1);
    auto kept = around(want, inView);
    markUsed(want, kept);
    std::lock_guard lock(mutex_);
    bool queued = false;
    for (int col = kept.first; col <= kept.second; ++col) {
        if (want.columns[static_cast<size_t>(col)].made()) continue;
        // What is drawn now goes first; the columns beside the view, for a
        // picture that scrolls, after it.
        const bool now = urgent && col >= inView.first && col <= inView.second;
        JobKey jk{key, w, h, col};
        if (inFlight_.count(jk)) {
            if (now) {
                auto same = [&](const auto& c) { return c.key == key && c.w == w && c.h == h && c.column == col; };
                auto j = std::find_if(later_.begin(), later_.end(), same);
                if (j != later_.end()) {
                    urgent_.push_back(std::move(*j));
                    later_.erase(j);
                }
                // Made ahead of need and waiting for upload: it goes up with what is drawn now.
                for (Done& d : done_)
                    if (same(d)) d.urgent = true;
#ifdef __EMSCRIPTEN__
                for (BrowserJob& b : browserJobs_)
                    if (same(b.job)) b.job.urgent = true;
#endif
            }
            continue;
        }
        inFlight_.insert(jk);
        (now ? urgent_ : later_).push_back({key, w, h, col, epoch_});
        queued = true;
    }
    if (queued) wake_.notify_all();
    return found;
}

std::pair<int, int> TextureCache::columnPixels(const Job& job) {
    int cw = columnWidth(job.h);
    if (job.w <= cw) return {0, job.w};
    int x0 = job.column * cw;
    return {x0, std::min(job.w, x0 + cw)};
}

size_t TextureCache::columnBytes(const Job& job) {
    auto [x0, x1] = columnPixels(job);
    return static_cast<size_t>(std::max(1, x1 - x0)) * static_cast<size_t>(std::max(1, job.h)) * 4;
}

SDL_Rect TextureCache::visiblePart(const SDL_Surface* s, int width) {
    width = std::clamp(width, 0, s->w);
    SDL_Rect all{0, 0, width, s->h};
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s)) return all;
    const Uint32 mask = s->format->Amask;
    int left = width, right = -1, top = s->h, bottom = -1;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        int x = 0;
        while (x < width && !(row[x] & mask)) ++x;
        if (x == width) continue; // a wholly transparent row
        left = std::min(left, x);
        int r = width - 1;
        while (r > right && !(row[r] & mask)) --r;
        right = std::max(right, r);
        top = std::min(top, y);
        bottom = y;
    }
    if (right < 0) return {0, 0, 0, 0};
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(width - 1, right + 1);
    bottom = std::min(s->h - 1, bottom + 1);
    return {left, top, right - left + 1, bottom - top + 1};
}

TextureCache::Done TextureCache::finished(Job&& job, SDL_Surface* surface, size_t ahead) const {
    SDL_Rect content{0, 0, 0, 0};
    bool opaque = false;
    if (surface) {
        int cw = columnWidth(job.h);
        int width = job.w <= cw ? surface->w : std::min(job.w, (job.column + 1) * cw) - job.column * cw;
        content = visiblePart(surface, width);
        opaque = content.w == std::min(width, surface->w) && content.h == surface->h && allOpaque(surface, content.w);
    }
    Done d{std::move(job.key), job.w, job.h, job.column, surface, job.epoch, ahead, content};
    d.urgent = job.urgent;
    d.opaque = opaque;
    return d;
}

bool TextureCache::allOpaque(const SDL_Surface* s, int width) {
    if (s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s)) return false;
    // A picture cut into columns may come out a shade short of opaque along its
    // outer edge (the cut SVG's own antialiasing): 98 % hides what is under it.
    const Uint32 mask = s->format->Amask, least = (250u << s->format->Ashift) & mask;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < width; ++x)
            if ((row[x] & mask) < least) return false;
    }
    return true;
}

SDL_Surface* TextureCache::rasterise(const Job& job) const {
    std::string path = artDir_ + "/" + job.key + ".svg";
    int cw = columnWidth(job.h);
    if (job.w <= cw) { // one column: the file as it is
        SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
        if (!rw) return nullptr;
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, job.w, job.h);
        SDL_RWclose(rw);
        return s;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    int x0 = job.column * cw, x1 = std::min(job.w, x0 + cw);
    std::string part = svgColumns(text.str(), static_cast<double>(x0) / job.w, static_cast<double>(x1) / job.w);
    if (part.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(part.data(), static_cast<int>(part.size()));
    SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, x1 - x0, job.h) : nullptr;
    if (rw) SDL_RWclose(rw);
    return s;
}

void TextureCache::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || ((!urgent_.empty() || !later_.empty()) && ahead_ < kAheadBytes); });
        if (stop_) return;
        ++running_;
        Done d = runNext(lock);
        --running_;
        done_.push_back(std::move(d));
        idle_.notify_all();
    }
}

TextureCache::Done TextureCache::runNext(std::unique_lock<std::mutex>& lock) {
    std::deque<Job>& q = urgent_.empty() ? later_ : urgent_;
    Job job = std::move(q.front());
    q.pop_front();
    job.urgent = &q == &urgent_;
    size_t ahead = columnBytes(job);
    ahead_ += ahead;
    lock.unlock();
    SDL_Surface* surface = rasterise(job);
    Done d = finished(std::move(job), surface, ahead);
    lock.lock();
    return d;
}

#ifdef __EMSCRIPTEN__
bool TextureCache::browserRasterises() {
    if (browser_ < 0) {
        // The bitmap goes into the texture through WebGL, under SDL's own renderer.
        SDL_RendererInfo info;
        bool gles = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "opengles2";
        browser_ = gles && mg_bitmap_available() ? 1 : 0;
    }
    return browser_ == 1;
}

void TextureCache::startInBrowser(Job&& job, size_t ahead) {
    // A wide picture's columns come one after another: its file is read once for them.
    if (job.key != lastFile_.first) {
        lastFile_ = {job.key, std::string()};
        // In one read: a stream's character by character copy costs a large picture milliseconds.
        if (std::FILE* f = std::fopen((artDir_ + "/" + job.key + ".svg").c_str(), "rb")) {
            if (std::fseek(f, 0, SEEK_END) == 0) {
                long size = std::ftell(f);
                if (size > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
                    lastFile_.second.resize(static_cast<size_t>(size));
                    if (std::fread(lastFile_.second.data(), 1, lastFile_.second.size(), f) != lastFile_.second.size())
                        lastFile_.second.clear();
                }
            }
            std::fclose(f);
        }
    }
    auto [x0, x1] = columnPixels(job);
    std::string doc = lastFile_.second.empty() ? std::string()
                                               : svgColumns(lastFile_.second, static_cast<double>(x0) / job.w,
                                                            static_cast<double>(x1) / job.w, x1 - x0, job.h);
    if (doc.empty()) { // not a document the browser is given: ours decides, and says what is wrong
        SDL_Surface* surface = rasterise(job);
        Done d = finished(std::move(job), surface, ahead);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(d));
        return;
    }
    int id = nextBitmap_++;
    mg_bitmap_start(id, doc.data(), static_cast<int>(doc.size()), x1 - x0, job.h);
    browserJobs_.push_back({std::move(job), id, ahead, x1 - x0});
}

void TextureCache::readBakedIndex() {
    std::string text, why;
    // A page without baked pictures rasterises them all.
    if (readFileText(artDir_ + "/baked.json", text, why) != FileRead::Read) return;
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    try {
        bakedFolder_ = j.at("folder").get<std::string>();
        for (auto& [key, size] : j.at("pictures").items()) {
            baked_[key] = {size.at(0).get<int>(), size.at(1).get<int>()};
            if (size.size() > 2 && size.at(2).get<int>() == 1) opaque_.insert(key);
        }
    } catch (const nlohmann::json::exception& e) {
        Log::warning("the baked pictures' index " + artDir_ + "/baked.json is broken (" + e.what() +
                     "): every picture is rasterised");
        baked_.clear();
    }
}

const std::pair<int, int>* TextureCache::bakedFor(const std::string& key, int w, int h) const {
    auto it = baked_.find(key);
    if (it == baked_.end()) return nullptr;
    const auto [bw, bh] = it->second;
    bool fits = static_cast<float>(w) <= static_cast<float>(bw) * kBakedStretch &&
                static_cast<float>(h) <= static_cast<float>(bh) * kBakedStretch;
    return fits ? &it->second : nullptr;
}

void TextureCache::startBaked(Job&& job, size_t ahead, std::pair<int, int> size) {
    auto [x0, x1] = columnPixels(job);
    std::string url = bakedFolder_ + "/" + job.key + ".webp";
    int id = nextBitmap_++;
    mg_baked_start(id, url.c_str(), x0, x1 - x0, job.w, job.h, size.first, size.second);
    browserJobs_.push_back({std::move(job), id, ahead, x1 - x0, true});
}

size_t TextureCache::bakedInFlight() const {
    return static_cast<size_t>(std::count_if(browserJobs_.begin(), browserJobs_.end(), [](const BrowserJob& b) { return b.baked; }));
}

void TextureCache::collectFromBrowser() {
    for (size_t i = 0; i < browserJobs_.size();) {
        BrowserJob& b = browserJobs_[i];
        int state = mg_bitmap_state(b.id);
        if (state == 0) {
            ++i;
            continue;
        }
        if (state < 0 && b.baked) { // not served (offline before the copy was made): from the SVG
            mg_bitmap_drop(b.id);
            Job job = std::move(b.job);
            job.svg = true;
            std::lock_guard lock(mutex_);
            ahead_ -= std::min(ahead_, b.ahead);
            urgent_.push_front(std::move(job));
            browserJobs_.erase(browserJobs_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Done d;
        if (state > 0) {
            d = {std::move(b.job.key), b.job.w, b.job.h, b.job.column, nullptr, b.job.epoch, b.ahead, {0, 0, b.width, b.job.h}};
            d.bitmap = b.id;
            d.urgent = b.job.urgent;
        } else { // the browser could not draw it: ours decides, and says what is wrong
            mg_bitmap_drop(b.id);
            SDL_Surface* surface = rasterise(b.job);
            d = finished(std::move(b.job), surface, b.ahead);
        }
        browserJobs_.erase(browserJobs_.begin() + static_cast<std::ptrdiff_t>(i));
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(d));
    }
}

void TextureCache::takeBackFromBrowser() {
    std::lock_guard lock(mutex_);
    for (BrowserJob& b : browserJobs_) {
        mg_bitmap_drop(b.id);
        ahead_ -= std::min(ahead_, b.ahead);
        urgent_.push_front(std::move(b.job));
    }
    browserJobs_.clear();
}

void TextureCache::rasteriseHere(double seconds, bool here) {
    // The browser takes the large columns, a few at a time; small pictures, which
    // cost the browser more than they cost us (a document each), are made here.
    const bool browser = !here && browserRasterises();
    if (browser) collectFromBrowser();
    // What is drawn now first, then pictures ahead of need while time is left;
    // at least one picture a call, so that every frame makes progress.
    uint64_t start = SDL_GetPerformanceCounter();
    auto spent = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
    };
    bool madeOne = false;
    std::unique_lock lock(mutex_);
    for (;;) {
        // The browser keeps its bitmaps outside our memory, so more of them may wait.
        if (ahead_ >= (browser ? kBrowserAheadBytes : kAheadBytes) && madeOne) return;
        const bool timeLeft = seconds >= 0 && (!madeOne || spent() < seconds);
        const size_t baked = browser ? bakedInFlight() : 0;
        const bool slotLeft = browser && browserJobs_.size() - baked < kBrowserJobs && ahead_ < kBrowserAheadBytes;
        const bool bakedSlotLeft = browser && baked < kBakedJobs && ahead_ < kBrowserAheadBytes;
        auto bakedOf = [&](const Job& job) { return browser && !job.svg ? bakedFor(job.key, job.w, job.h) : nullptr; };
        std::deque<Job>* from = nullptr;
        std::deque<Job>::iterator next;
        for (std::deque<Job>* q : {&urgent_, &later_}) {
            next = std::find_if(q->begin(), q->end(), [&](const Job& job) {
                if (bakedOf(job)) return bakedSlotLeft;
                bool small = !browser || columnBytes(job) <= kHereBytes;
                return small ? timeLeft : slotLeft;
            });
            if (next != q->end()) {
                from = q;
                break;
            }
        }
        if (!from) return;
        Job job = std::move(*next);
        from->erase(next);
        job.urgent = from == &urgent_;
        size_t ahead = columnBytes(job);
        ahead_ += ahead;
        lock.unlock();
        if (const std::pair<int, int>* size = bakedOf(job)) {
            startBaked(std::move(job), ahead, *size);
        } else if (browser && ahead > kHereBytes) {
            startInBrowser(std::move(job), ahead);
        } else {
            SDL_Surface* surface = rasterise(job);
            Done d = finished(std::move(job), surface, ahead);
            lock.lock();
            done_.push_back(std::move(d));
            lock.unlock();
            madeOne = true;
        }
        lock.lock();
    }
}

bool TextureCache::uploadBitmap(Done& d, Picture* p) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, d.content.w,
                                       d.content.h);
    if (!t || SDL_GL_BindTexture(t, nullptr, nullptr) != 0) {
        // No way into the texture after all: from now on our rasteriser makes them.
        Log::warning(std::string("cannot upload the browser's pictures: ") + SDL_GetError());
        if (t) SDL_DestroyTexture(t);
        mg_bitmap_drop(d.bitmap);
        browser_ = 0;
        takeBackFromBrowser();
        std::lock_guard lock(mutex_);
        inFlight_.insert({d.key, d.w, d.h, d.column});
        urgent_.push_front({d.key, d.w, d.h, d.column, d.epoch});
        return false;
    }
    mg_bitmap_upload(d.bitmap);
    SDL_GL_UnbindTexture(t);
    Picture::Column* col = p ? &p->columns[static_cast<size_t>(d.column)] : nullptr;
    if (!col || broken_.count(d.key) || col->made()) { // its picture went meanwhile
        SDL_DestroyTexture(t);
        return true;
    }
    // The browser hands over an SVG's pixels premultiplied, whatever it is asked.
    SDL_SetTextureBlendMode(t, SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                          SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                          SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD));
    size_t bytes = static_cast<size_t>(d.content.w) * static_cast<size_t>(d.content.h) * 4;
    col->premultiplied = true;
    col->texture = t;
    col->bytes = bytes;
    col->used = std::max(col->used, frame_);
    col->x0 = col->u0;
    col->x1 = col->u1;
    col->y0 = 0;
    col->y1 = 1;
    bytes_ += bytes;
    return true;
}
#endif

bool TextureCache::opaque(const std::string& key) const { return opaque_.count(key) > 0; }

void TextureCache::startQueued() {
#ifdef __EMSCRIPTEN__
    rasteriseHere(-1); // the browser's part only: this frame's rasterising was done in upload()
#endif
}

void TextureCache::upload(size_t byteBudget, double seconds, bool drawnNowOnly) {
#ifdef __EMSCRIPTEN__
    rasteriseHere(kRasteriseSeconds);
#endif
    const uint64_t start = SDL_GetPerformanceCounter();
    std::vector<Done> ready;
    {
        std::lock_guard lock(mutex_);
        // What is drawn now goes up before the pictures made ahead of need.
        std::stable_partition(done_.begin(), done_.end(), [](const Done& d) { return d.urgent; });
        size_t taken = 0, bytes = 0;
        // At least one a call, so a column larger than the budget still arrives.
        while (taken < done_.size() && (!drawnNowOnly || done_[taken].urgent)) {
            const Done& d = done_[taken];
            size_t more = static_cast<size_t>(d.content.w) * static_cast<size_t>(d.content.h) * 4;
            if (taken > 0 && bytes + more > byteBudget) break;
            bytes += more;
            ++taken;
        }
        auto end = done_.begin() + static_cast<std::ptrdiff_t>(taken);
        for (auto d = done_.begin(); d != end; ++d) ahead_ -= std::min(ahead_, d->ahead);
        ready.assign(std::make_move_iterator(done_.begin()), std::make_move_iterator(end));
        done_.erase(done_.begin(), end);
    }
    if (!ready.empty()) wake_.notify_all(); // room for the workers to go on
    for (size_t i = 0; i < ready.size(); ++i) {
        Done& d = ready[i];
        if (i > 0 && static_cast<double>(SDL_GetPerformanceCounter() - start) >
                         seconds * static_cast<double>(SDL_GetPerformanceFrequency())) {
            std::lock_guard lock(mutex_); // out of time: the rest first next frame
            for (size_t j = ready.size(); j-- > i;) {
                ahead_ += ready[j].ahead;
                done_.insert(done_.begin(), std::move(ready[j]));
            }
            break;
        }
        if (d.epoch != epoch_) {
            if (d.surface) SDL_FreeSurface(d.surface);
#ifdef __EMSCRIPTEN__
            if (d.bitmap) mg_bitmap_drop(d.bitmap);
#endif
            continue;
        }
        {
            std::lock_guard lock(mutex_);
            inFlight_.erase({d.key, d.w, d.h, d.column});
        }
        Picture* p = find(d.key, d.w, d.h);
#ifdef __EMSCRIPTEN__
        if (d.bitmap) {
            uploadBitmap(d, p);
            continue;
        }
#endif
        if (d.surface && d.content.w <= 0) { // nothing to see in this column: no texture
            SDL_FreeSurface(d.surface);
            if (p && !broken_.count(d.key) && !p->columns[static_cast<size_t>(d.column)].made()) {
                Picture::Column& col = p->columns[static_cast<size_t>(d.column)];
                col.blank = true;
                col.used = std::max(col.used, frame_);
            }
            continue;
        }
        SDL_Texture* t = nullptr;
        if (d.surface) {
            // The kept part of the surface in place, without a copy.
            SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
                static_cast<Uint8*>(d.surface->pixels) + d.content.y * d.surface->pitch + d.content.x * 4, d.content.w,
                d.content.h, 32, d.surface->pitch, d.surface->format->format);
            if (part) {
                t = SDL_CreateTextureFromSurface(renderer_, part);
                SDL_FreeSurface(part);
            }
        }
        if (!t) {
            if (broken_.insert(d.key).second)
                Log::warning("cannot rasterise art " + artDir_ + "/" + d.key + ".svg: " + SDL_GetError());
            if (auto it = pictures_.find(d.key); it != pictures_.end()) { // a picture with a hole is no picture
                for (auto& q : it->second) drop(*q);
                pictures_.erase(it);
            }
            if (d.surface) SDL_FreeSurface(d.surface);
            continue;
        }
        size_t bytes = static_cast<size_t>(d.content.w) * static_cast<size_t>(d.content.h) * 4;
        const float surfaceW = static_cast<float>(d.surface->w), surfaceH = static_cast<float>(d.surface->h);
        SDL_FreeSurface(d.surface);
        if (!p || broken_.count(d.key) || p->columns[static_cast<size_t>(d.column)].made()) {
            SDL_DestroyTexture(t); // its picture went meanwhile
            continue;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        Picture::Column& col = p->columns[static_cast<size_t>(d.column)];
        col.texture = t;
        col.bytes = bytes;
        col.used = std::max(col.used, frame_);
        // Pixels of the surface to parts of the picture. A picture in columns
        // takes columnWidth(h) of its pixels a column, and the rasteriser's extra
        // pixel from rounding up is not drawn; a picture in one is all its surface.
        float perPixel = 1.0f / surfaceW;
        if (p->columns.size() > 1) {
            int cw = columnWidth(d.h);
            perPixel = (col.u1 - col.u0) / static_cast<float>(std::min(d.w, (d.column + 1) * cw) - d.column * cw);
        }
        col.x0 = col.u0 + static_cast<float>(d.content.x) * perPixel;
        col.x1 = std::min(col.u1, col.u0 + static_cast<float>(d.content.x + d.content.w) * perPixel);
        col.y0 = static_cast<float>(d.content.y) / surfaceH;
        col.y1 = static_cast<float>(d.content.y + d.content.h) / surfaceH;
        col.opaque = d.opaque;
        bytes_ += bytes;
        if (std::all_of(p->columns.begin(), p->columns.end(), [](const Picture::Column& c) { return c.opaque; }))
            opaque_.insert(d.key);
    }
}

const TextureCache::Picture* TextureCache::findMade(const std::string& key, int w, int h) {
    Picture* p = find(key, w, h);
    if (!p || !p->columns[0].texture) return nullptr;
    p->columns[0].used = frame_;
    return p;
}

const TextureCache::Picture* TextureCache::adoptMade(const std::string& key, int w, int h, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    size_t bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!t) {
        Log::warning("cannot make a texture for " + key + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Picture* p = find(key, w, h);
    if (!p) {
        p = &make(key, w, h);
        p->columns.resize(1);
        p->columns[0] = {};
    }
    drop(*p);
    p->columns[0].texture = t;
    p->columns[0].bytes = bytes;
    p->columns[0].used = frame_;
    bytes_ += bytes;
    return p;
}

void TextureCache::finishAll() {
    for (;;) {
#ifdef __EMSCRIPTEN__
        // Everything now, which the browser's rasterising cannot promise.
        takeBackFromBrowser();
        rasteriseHere(1e9, true);
#endif
        {
            // Everything made, or the workers waiting for their columns to be uploaded.
            std::unique_lock lock(mutex_);
            idle_.wait(lock, [this] {
                return (urgent_.empty() && later_.empty() && running_ == 0) || (!done_.empty() && ahead_ >= kAheadBytes);
            });
            if (done_.empty()) return;
        }
        upload(SIZE_MAX);
    }
}

bool TextureCache::pending() const {
    std::lock_guard lock(mutex_);
    return !inFlight_.empty();
}

void TextureCache::drop(Picture& p) {
    for (auto& col : p.columns) {
        if (col.texture) SDL_DestroyTexture(col.texture);
        col.texture = nullptr;
        col.blank = false;
        col.premultiplied = false;
        bytes_ -= std::min(bytes_, col.bytes);
        col.bytes = 0;
    }
}

void TextureCache::endFrame(uint64_t frames) {
    ++frame_;
    if (frame_ % 30 != 0) return; // often enough; the walk is cheap but not free
    if (frame_ > frames) evictUnusedSince(frame_ - frames);
}

void TextureCache::evictUnusedSince(uint64_t since) {
    std::lock_guard lock(mutex_);
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (pinned_.count(it->first)) {
            ++it;
            continue;
        }
        auto& list = it->second;
        std::erase_if(list, [&](auto& p) {
            bool left = false; // a column still kept, or on its way
            for (size_t i = 0; i < p->columns.size(); ++i) {
                auto& col = p->columns[i];
                if (col.made() && col.used < since) {
                    if (col.texture) SDL_DestroyTexture(col.texture);
                    col.texture = nullptr;
                    col.blank = false;
                    col.premultiplied = false;
                    bytes_ -= std::min(bytes_, col.bytes);
                    col.bytes = 0;
                }
                left = left || col.made() || inFlight_.count({it->first, p->w, p->h, static_cast<int>(i)});
            }
            return !left;
        });
        it = list.empty() ? pictures_.erase(it) : std::next(it);
    }
}

void TextureCache::clear() {
    {
        std::lock_guard lock(mutex_);
        ++epoch_;
        urgent_.clear();
        later_.clear();
        inFlight_.clear();
    }
    for (auto& [key, list] : pictures_)
        for (auto& p : list) drop(*p);
    pictures_.clear();
}

size_t TextureCache::pictures() const {
    size_t n = 0;
    for (auto& [key, list] : pictures_) n += list.size();
    return n;
}

} // namespace mg
