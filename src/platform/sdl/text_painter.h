#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>

namespace mg {

// Text through SDL2_ttf in the game's one font (it covers every language the
// game speaks), at real pixel sizes so that it stays sharp on high-density screens.
class TextPainter {
public:
    // The packaged font, else the system's copy of it.
    explicit TextPainter(const std::string& dataDir);
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    bool ok() const { return !fontPath_.empty(); }
    // A new surface (the caller frees it) of one line of text `px` pixels high; nullptr without a font.
    SDL_Surface* line(const std::string& text, int px, SDL_Color colour);
    // Draws one line centred on (cx, cy) in logical pixels, `height` logical pixels
    // high, at `scale` real pixels per logical pixel; the texture is cached.
    void drawCentred(SDL_Renderer* r, const std::string& text, float cx, float cy, float height, float scale,
                     SDL_Color colour);
    // The width in pixels of one line at `px` (0 without a font).
    int width(const std::string& text, int px);
    // One line `px` real pixels high with an optional outline `outlinePx` wide,
    // its left edge (left) or middle at `x` and its middle at `cy`, in logical
    // pixels; the texture is cached.
    // `stretch` scales the drawn line (an object scaled a little, drawn from one texture).
    void drawLine(SDL_Renderer* r, const std::string& text, float x, float cy, int px, float scale, SDL_Color colour,
                  SDL_Color outline, int outlinePx, bool left, float stretch = 1);
    // After a change of resolution.
    void clearTextures();

private:
    // The font at `px` pixels with an outline `outline` wide, until the next call.
    TTF_Font* font(int px, int outline = 0);
    SDL_Surface* outlined(const std::string& text, int px, SDL_Color colour, SDL_Color outline, int outlinePx);

    std::string fontPath_;
    std::string fontData_; // the file, read once: the face reads its tables from it
    bool ttfStarted_ = false;
    // The one face, at the size and outline last asked for.
    TTF_Font* font_ = nullptr;
    bool fontFailed_ = false;
    int px_ = 0, outline_ = 0;
    struct Cached {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<std::tuple<std::string, int, uint32_t, uint32_t, int>, Cached> textures_;
    // Every text is measured each frame to fit its box; the font lays a line out once.
    std::map<std::pair<std::string, int>, int> widths_;
};

} // namespace mg
