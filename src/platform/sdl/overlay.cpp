/*
 * Paints the test adverts and the rating prompt over the scene and turns presses on them into
 * closing, answering or following. The constructor lays manifest values over built-in defaults;
 * afterwards every call asks the engine afresh what is showing, so nothing here goes stale when an
 * advert closes. Drawing goes banner, prompt, full-screen advert, and hit testing goes the other
 * way, so what is painted last gets the press first. A press is resolved by hit, and its target is
 * handed back to tap on release.
 */
#include "platform/sdl/overlay.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/i18n/texts.h"
#include "platform/media/art_catalog.h"
#include "platform/media/text.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/services/rating_prompt.h"
#include "platform/sdl/placeholder.h"
#include "platform/sdl/text_painter.h"
#include "platform/sdl/texture_cache.h"

namespace mg {
namespace {

constexpr float kLogicalW = 1280, kLogicalH = 720;
// The 1280 by 720 screen is thus about 10.67 by 6 units. Layout positions have y up and the screen
// has y down, which is why conversions below subtract y.
constexpr float kPixelsPerUnit = 120; // logical pixels per world unit at the game's camera
constexpr float kBannerW = 512, kBannerH = 80;

bool inside(const SDL_FRect& r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

} // namespace

Overlay::Overlay(const std::string& manifestPath) {
    // Five stars centred at x -2 to 2, with gaps of 0.2 between them. They are set before the file
    // is read because each early return below leaves them in use.
    for (int i = 0; i < 5; ++i) stars_.push_back({-2.0f + static_cast<float>(i), -0.1f, 0.8f, 0.8f});
    std::string text, why;
    if (readFileText(manifestPath, text, why) != FileRead::Read) return;
    // The false argument makes bad JSON come back as a discarded value instead of an exception,
    // which matters because this call stands outside the try.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.contains("layouts") || !j["layouts"].contains("ratePrompt")) return;
    const auto& rp = j["layouts"]["ratePrompt"];
    try {
        if (const auto& ad = j["layouts"].value("interstitial", nlohmann::json::object()); ad.is_object()) {
            // Each missing coordinate falls back to the member's present value, so a manifest may
            // move the mark along one axis only.
            if (ad.contains("close")) close_ = {ad["close"].value("x", close_.x), ad["close"].value("y", close_.y)};
            if (ad.contains("countdown")) {
                ringRadius_ = ad["countdown"].value("r", ringRadius_);
                ringWidth_ = ad["countdown"].value("width", ringWidth_);
            }
        }
        if (rp.contains("texts")) rateWords_ = linesOf(rp["texts"]);
        if (j["layouts"].contains("adTexts")) {
            bannerWords_ = linesOf(j["layouts"]["adTexts"].value("banner", nlohmann::json()));
            interstitialWords_ = linesOf(j["layouts"]["adTexts"].value("interstitial", nlohmann::json()));
        }
        // One size serves all the stars; the manifest gives only their centres.
        float size = rp.value("starSize", 0.8f);
        if (rp.contains("stars") && rp["stars"].is_array()) {
            stars_.clear();
            for (const auto& s : rp["stars"]) stars_.push_back({s.value("x", 0.0f), s.value("y", 0.0f), size, size});
        }
        if (rp.contains("later")) {
            const auto& l = rp["later"];
            later_ = {l.value("x", 0.0f), l.value("y", -1.3f), l.value("w", 1.8f), l.value("h", 0.64f)};
        }
    } catch (const nlohmann::json::exception&) {
        // A malformed layout keeps the defaults above, which match the art.
    }
}

std::vector<Overlay::Line> Overlay::linesOf(const nlohmann::json& rows) {
    std::vector<Line> out;
    if (!rows.is_array()) return out;
    auto colour = [](const std::string& hex) {
        // "#FFD166" becomes 0xFFD166, and the casts to Uint8 keep the low byte of each shift: 255,
        // 209, 102. A string that is not seven characters long gives black.
        unsigned v = hex.size() == 7 ? static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16)) : 0;
        return SDL_Color{static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
    };
    // Whether a line is outlined depends on the key being present, not on its colour, so an
    // explicit black outline differs from none.
    for (const auto& r : rows)
        out.push_back({r.value("key", ""), r.value("x", 0.0f), r.value("y", 0.0f), r.value("w", 1.0f),
                       r.value("size", 0.3f), colour(r.value("colour", "#000000")), colour(r.value("outline", "#000000")),
                       r.contains("outline")});
    return out;
}

// The lines over a picture drawn in `at`, scaled with it and shrunk to their
// boxes as the scene's texts are.
void Overlay::words(const Engine& engine, const Draw& d, const std::string& key, const SDL_FRect& at,
                    const std::vector<Line>& lines) const {
    if (!d.issue || lines.empty()) return;
    // "ads/Banner" splits into collection "ads" and name "Banner".
    auto slash = key.find('/');
    auto art = ArtCatalog::instance().size(key.substr(0, slash), key.substr(slash + 1));
    if (!art || !(art->w > 0)) return;
    const float k = at.w / art->w; // logical pixels a picture unit
    const Texts* texts = engine.textsIfSet();
    for (const Line& l : lines) {
        const std::string& s = texts ? texts->get(l.key) : l.key;
        // Letter height in real pixels: size 0.3 at k = 120 and scale 1.5 gives 54. Lines under 4
        // pixels are left out.
        int full = static_cast<int>(std::lround(l.size * k * d.scale));
        if (full < 4) continue;
        // The width is measured at full size and turned back into picture units, because the box
        // width l.w is in those units.
        float natural = static_cast<float>(d.text.width(s, full)) / (k * d.scale);
        int px = std::max(4, static_cast<int>(std::lround(full * Text::fitScale(natural, l.w))));
        // The outline follows the shrunken size: 54 pixels give 3.78, rounded to 4, and small text
        // still gets 1.
        int outline = l.outlined ? std::max(1, static_cast<int>(std::lround(px * 0.07f))) : 0;
        d.text.drawLine(d.renderer, s, at.x + at.w / 2 + l.x * k, at.y + at.h / 2 - l.y * k, px, d.scale, l.colour,
                        l.outline, outline, false);
    }
}

AdSdkStandIn* Overlay::ads(const Engine& engine) { return dynamic_cast<AdSdkStandIn*>(engine.ads()); }

std::optional<AdHandle> Overlay::visibleBanner(const AdSdkStandIn& sdk) {
    // The stand-in numbers its adverts from 1 in creation order, across formats,
    // and a handle matches only its own format: this finds the newest banner on screen.
    int total = sdk.created(AdFormat::Banner) + sdk.created(AdFormat::Interstitial) + sdk.created(AdFormat::Rewarded);
    // Counting down from the total meets the newest first. An id that belongs to another format is
    // simply not visible as a banner and is passed over.
    for (int id = total; id >= 1; --id)
        if (AdHandle h{static_cast<uint32_t>(id), AdFormat::Banner}; sdk.isVisible(h)) return h;
    return std::nullopt;
}

std::optional<SDL_FRect> Overlay::bannerRect(const Engine& engine) const {
    AdSdkStandIn* sdk = ads(engine);
    if (!sdk) return std::nullopt;
    auto h = visibleBanner(*sdk);
    if (!h) return std::nullopt;
    bool bottom = sdk->bannerPosition(*h) == BannerPosition::Bottom;
    // Centred across the screen, so x is 384; y is 640 at the bottom and 0 otherwise.
    return SDL_FRect{(kLogicalW - kBannerW) / 2, bottom ? kLogicalH - kBannerH : 0, kBannerW, kBannerH};
}

// 720 by 432 pixels at (280, 144). Hit testing and drawing both take the card from here, so they
// cannot drift apart.
SDL_FRect Overlay::rateCard() {
    float w = 6.0f * kPixelsPerUnit, h = 3.6f * kPixelsPerUnit;
    return {(kLogicalW - w) / 2, (kLogicalH - h) / 2, w, h};
}

Overlay::Target Overlay::hit(const Engine& engine, Vec2 p) const {
    if (AdSdkStandIn* sdk = ads(engine); sdk && sdk->showing()) return Target::Interstitial;
    if (const RatingPrompt* rating = engine.rating(); rating && rating->showing()) {
        SDL_FRect card = rateCard();
        float cx = card.x + card.w / 2, cy = card.y + card.h / 2;
        auto within = [&](const Box& b) {
            // Turns a centre-based, y-up box into a top-left, y-down rectangle. The default first
            // star (-2, -0.1, 0.8 wide and high) becomes x 352, y 324, 96 by 96 pixels.
            SDL_FRect r{cx + (b.x - b.w / 2) * kPixelsPerUnit, cy - (b.y + b.h / 2) * kPixelsPerUnit, b.w * kPixelsPerUnit,
                        b.h * kPixelsPerUnit};
            return inside(r, p);
        };
        for (const Box& s : stars_)
            if (within(s)) return Target::RateStar;
        if (within(later_)) return Target::RateLater;
        return Target::RateOutside; // the prompt is modal: the game waits behind it
    }
    if (auto banner = bannerRect(engine); banner && inside(*banner, p)) return Target::Banner;
    return Target::None;
}

void Overlay::tap(Engine& engine, Target pressed, Vec2 releaseAt) {
    Target now = hit(engine, releaseAt);
    switch (pressed) {
    case Target::Interstitial:
        // Anywhere on the screen; a press cancelled off it closes nothing.
        if (AdSdkStandIn* sdk = ads(engine); sdk && inside({0, 0, kLogicalW, kLogicalH}, releaseAt)) sdk->closeShowing();
        break;
    case Target::RateStar:
        // All stars share one target, so a press may slide from one star to another and still
        // count. A RateStar result also means hit has just found a prompt, so rating() is not null
        // here.
        if (now == Target::RateStar) engine.rating()->answer(RatingPrompt::Answer::Rate);
        break;
    case Target::RateLater:
        if (now == Target::RateLater) engine.rating()->answer(RatingPrompt::Answer::Later);
        break;
    case Target::Banner:
        if (AdSdkStandIn* sdk = ads(engine); sdk && now == Target::Banner)
            if (auto h = visibleBanner(*sdk)) sdk->leaveApplication(*h); // what following a real advert's link reports
        break;
    // The press is used up without any effect.
    case Target::RateOutside:
    case Target::None: break;
    }
}

bool Overlay::back(Engine& engine) {
    // The advert is tried before the prompt because it is painted above it; one key press
    // dismisses one thing.
    if (AdSdkStandIn* sdk = ads(engine); sdk && sdk->showing()) {
        sdk->closeShowing();
        return true;
    }
    if (RatingPrompt* rating = engine.rating(); rating && rating->showing()) {
        rating->answer(RatingPrompt::Answer::Later);
        return true;
    }
    return false;
}

bool Overlay::picture(const Draw& d, const std::string& key, const SDL_FRect& at, const std::string& label) const {
    int w = static_cast<int>(std::lround(at.w * d.scale)), h = static_cast<int>(std::lround(at.h * d.scale));
    const TextureCache::Picture* p = nullptr;
    bool ready = true;
    if (d.textures.hasArt(key)) {
        TextureCache::Found f = d.textures.get(key, w, h, true);
        p = f.picture;
        // A picture that does not yet cover the wanted size is still drawn below, but the frame is
        // reported as not ready.
        ready = f.picture && f.covers;
    } else {
        // Missing art gets a generated picture, looked up by label and pixel size so that it is
        // built only when none is found. It counts as ready at once.
        std::string made = "#overlay/" + label;
        p = d.textures.findMade(made, w, h);
        if (!p) p = d.textures.adoptMade(made, w, h, makePlaceholder(w, h, label, d.text));
    }
    if (p && d.issue) drawPicture(d.renderer, *p, at);
    return ready;
}

// `left`, 0 to 1: the part of the showing time still to run, as a yellow arc
// from the top, clockwise, over the ring's track in the art.
void Overlay::countdown(const Draw& d, float left) const {
    constexpr int kSegments = 72;
    constexpr float kTurn = 6.2831853f;
    // Rounded up so that a part segment is still drawn: 0.51 of the ring is 36.72, hence 37
    // segments, the last cut short at `end`.
    const int n = static_cast<int>(std::ceil(std::clamp(left, 0.0f, 1.0f) * kSegments));
    if (n == 0 || !d.issue) return;
    const float cx = kLogicalW / 2 + close_.x * kPixelsPerUnit, cy = kLogicalH / 2 - close_.y * kPixelsPerUnit;
    // The manifest radius is the middle of the band; the defaults give 85.8 and 101.4 pixels.
    const float r0 = (ringRadius_ - ringWidth_ / 2) * kPixelsPerUnit, r1 = (ringRadius_ + ringWidth_ / 2) * kPixelsPerUnit;
    const SDL_Color colour{255, 209, 102, 255};
    std::vector<SDL_Vertex> v;
    v.reserve(static_cast<size_t>(n) * 6);
    // Sine for x and minus cosine for y put angle 0 at the top, and a quarter turn lands on the
    // right.
    auto at = [&](float r, float a) { return SDL_Vertex{{cx + r * std::sin(a), cy - r * std::cos(a)}, colour, {0, 0}}; };
    const float end = std::clamp(left, 0.0f, 1.0f) * kTurn;
    for (int i = 0; i < n; ++i) {
        float a0 = kTurn * static_cast<float>(i) / kSegments, a1 = std::min(end, kTurn * static_cast<float>(i + 1) / kSegments);
        SDL_Vertex q[4] = {at(r0, a0), at(r1, a0), at(r1, a1), at(r0, a1)};
        // Two triangles per segment sharing a diagonal, which makes the six vertices reserved
        // above.
        for (int k : {0, 1, 2, 0, 2, 3}) v.push_back(q[k]);
    }
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(d.renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

bool Overlay::draw(const Engine& engine, const Draw& d) const {
    bool ready = true;
    if (auto banner = bannerRect(engine)) {
        // `&=` does not short-circuit, so each showing picture is requested even when an earlier
        // one is not ready.
        ready &= picture(d, "ads/Banner", *banner, "TEST AD - BANNER");
        words(engine, d, "ads/Banner", *banner, bannerWords_);
    }
    if (const RatingPrompt* rating = engine.rating(); rating && rating->showing()) {
        // A translucent veil dims the game and the banner, which is already painted, behind the
        // modal prompt.
        if (d.issue) {
            SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(d.renderer, 20, 22, 40, 110);
            SDL_FRect all{0, 0, kLogicalW, kLogicalH};
            SDL_RenderFillRectF(d.renderer, &all);
        }
        ready &= picture(d, "ads/RatePrompt", rateCard(), "RATE THIS GAME");
        words(engine, d, "ads/RatePrompt", rateCard(), rateWords_);
    }
    if (AdSdkStandIn* sdk = ads(engine); sdk && sdk->showing()) {
        SDL_FRect all{0, 0, kLogicalW, kLogicalH};
        ready &= picture(d, "ads/Interstitial", all, "TEST AD");
        words(engine, d, "ads/Interstitial", all, interstitialWords_);
        // The test on showFor guards the division; 1.5 left of 5 gives 0.3 of the ring.
        if (auto left = sdk->closesIn(); left && sdk->timing().showFor > 0)
            countdown(d, static_cast<float>(*left / sdk->timing().showFor));
    }
    return ready;
}

} // namespace mg
