#pragma once
// What the platform's stand-ins put above the scene in the window build: the
// test advert's banner and full-screen placeholder, and the rating prompt. They
// live in screen space (logical 1280 x 720 pixels, y down), not in the world, and
// a press that lands on one goes to it and never reaches the game.
#include <SDL.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/services/ad_sdk.h"

namespace mg {

class Engine;
class TextureCache;
class TextPainter;
class AdSdkStandIn;

class Overlay {
public:
    // Reads the rating prompt's layout from the art manifest.
    explicit Overlay(const std::string& manifestPath);

    enum class Target { None, Banner, Interstitial, RateStar, RateLater, RateOutside };
    // What a press at this logical point would touch, topmost first.
    Target hit(const Engine& engine, Vec2 logical) const;
    // A press that began on an overlay has come up: the overlay acts on a tap
    // that ends on what it began on.
    void tap(Engine& engine, Target pressed, Vec2 releaseAt);
    // The back key closes a full-screen advert or puts the rating prompt off, as
    // on a phone; true when it did, and then the game does not see the key.
    bool back(Engine& engine);

    struct Draw {
        SDL_Renderer* renderer;
        TextureCache& textures;
        TextPainter& text;
        float scale; // real pixels per logical pixel
        bool issue = true; // false: only ask for the pictures, draw nothing
    };
    // Draws what is showing; false while a picture it needs is still on its way.
    bool draw(const Engine& engine, const Draw& d) const;

    // Logical rectangles, for drawing and for tests.
    std::optional<SDL_FRect> bannerRect(const Engine& engine) const;
    static SDL_FRect rateCard();

private:
    static AdSdkStandIn* ads(const Engine& engine);
    static std::optional<AdHandle> visibleBanner(const AdSdkStandIn& sdk);
    bool picture(const Draw& d, const std::string& key, const SDL_FRect& at, const std::string& label) const;
    void countdown(const Draw& d, float left) const;
    // A line of words over a stand-in's picture, in the run's language.
    struct Line {
        std::string key;
        float x, y, w, size; // picture units from its middle, y up
        SDL_Color colour, outline;
        bool outlined;
    };
    static std::vector<Line> linesOf(const nlohmann::json& rows);
    void words(const Engine& engine, const Draw& d, const std::string& key, const SDL_FRect& at,
               const std::vector<Line>& lines) const;
    std::vector<Line> rateWords_, bannerWords_, interstitialWords_;

    struct Box {
        float x, y, w, h; // centre and size in world units from the card's centre, y up
    };
    std::vector<Box> stars_;
    Box later_{0, -1.3f, 1.8f, 0.64f};
    // The full-screen advert's close mark, from the screen's centre (y up), and
    // the ring round it that empties as its showing time runs out.
    Vec2 close_{4.333f, 2.0f};
    float ringRadius_ = 0.78f, ringWidth_ = 0.13f;
};

} // namespace mg
