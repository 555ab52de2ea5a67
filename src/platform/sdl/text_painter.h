#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace mg {

// Text through SDL2_ttf in the game's bold font, at real pixel sizes so that it
// stays sharp on high-density screens.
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
    // After a change of resolution.
    void clearTextures();

private:
    TTF_Font* font(int px);

    std::string fontPath_;
    bool ttfStarted_ = false;
    std::map<int, TTF_Font*> fonts_;
    struct Cached {
        SDL_Texture* texture;
        int w, h;
    };
    std::map<std::tuple<std::string, int, uint32_t>, Cached> textures_;
};

} // namespace mg
