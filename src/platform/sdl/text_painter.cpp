#include "platform/sdl/text_painter.h"

#include <cmath>
#include <filesystem>

#include "platform/core/file_text.h"
#include "platform/core/log.h"

namespace mg {

TextPainter::TextPainter(const std::string& dataDir) {
    for (std::string p : {dataDir + "/fonts/MotoRound-Bold.ttf", std::string("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf")}) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
            fontPath_ = p;
            break;
        }
    }
    if (fontPath_.empty()) {
        Log::warning("no font found: texts are not drawn");
        return;
    }
    std::string why;
    if (readFileText(fontPath_, fontData_, why) != FileRead::Read) {
        Log::warning("cannot read font " + fontPath_ + ": " + why + ": texts are not drawn");
        fontPath_.clear();
        return;
    }
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        Log::warning(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        fontPath_.clear();
    }
}

TextPainter::~TextPainter() {
    clearTextures();
    if (font_) TTF_CloseFont(font_);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::font(int px, int outline) {
    // One face for every size and outline: opening one parses the font's tables,
    // milliseconds a size on a phone, where changing its size is a little arithmetic.
    if (!font_ && !fontFailed_) {
        SDL_RWops* rw = SDL_RWFromConstMem(fontData_.data(), static_cast<int>(fontData_.size()));
        font_ = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!font_) {
            Log::warning("cannot open font " + fontPath_ + ": " + TTF_GetError());
            fontFailed_ = true;
            return nullptr;
        }
        // The font's hinting program makes a glyph four times dearer, a page's first
        // frames most of all, for no gain at these sizes with smoothed edges.
        TTF_SetFontHinting(font_, TTF_HINTING_NONE);
        px_ = px;
    }
    if (!font_) return nullptr;
    if (px != px_ && TTF_SetFontSize(font_, px) == 0) px_ = px;
    if (outline != outline_) {
        TTF_SetFontOutline(font_, outline);
        outline_ = outline;
    }
    return px == px_ ? font_ : nullptr;
}

int TextPainter::width(const std::string& text, int px) {
    auto key = std::make_pair(text, px);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    TTF_Font* f = ok() ? font(std::max(4, px)) : nullptr;
    int w = 0, h = 0;
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    if (widths_.size() > 512) widths_.clear(); // bounded, as the textures are
    widths_.emplace(std::move(key), w);
    return w;
}

// The letters over their outline: the outline font's line, the plain line drawn
// on it `outlinePx` in from its corner, as SDL_ttf means the two to meet.
SDL_Surface* TextPainter::outlined(const std::string& text, int px, SDL_Color colour, SDL_Color outline, int outlinePx) {
    if (outlinePx <= 0) return line(text, px, colour);
    TTF_Font* back = font(std::max(4, px), outlinePx);
    SDL_Surface* under = back ? TTF_RenderUTF8_Blended(back, text.c_str(), outline) : nullptr;
    SDL_Surface* over = line(text, px, colour);
    if (!under || !over) {
        if (under) SDL_FreeSurface(under);
        return over;
    }
    SDL_SetSurfaceBlendMode(over, SDL_BLENDMODE_BLEND);
    SDL_Rect at{outlinePx, outlinePx, over->w, over->h};
    SDL_BlitSurface(over, nullptr, under, &at);
    SDL_FreeSurface(over);
    return under;
}

void TextPainter::drawLine(SDL_Renderer* r, const std::string& text, float x, float cy, int px, float scale,
                           SDL_Color colour, SDL_Color outline, int outlinePx, bool left, float stretch) {
    if (!ok() || text.empty()) return;
    auto rgba = [](SDL_Color c) { return (uint32_t(c.r) << 24) | (uint32_t(c.g) << 16) | (uint32_t(c.b) << 8) | c.a; };
    auto key = std::make_tuple(text, px, rgba(colour), rgba(outline), outlinePx);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* s = outlined(text, px, colour, outline, outlinePx);
        if (!s) return;
        Cached c{SDL_CreateTextureFromSurface(r, s), s->w, s->h};
        SDL_FreeSurface(s);
        if (!c.texture) return;
        // Labels change rarely; a bound keeps a counter or a typo from growing the cache forever.
        if (textures_.size() > 256) clearTextures();
        it = textures_.emplace(key, c).first;
    }
    float w = static_cast<float>(it->second.w) / scale * stretch, h = static_cast<float>(it->second.h) / scale * stretch;
    float pad = static_cast<float>(outlinePx) / scale * stretch;
    SDL_FRect dst{left ? x - pad : x - w / 2, cy - h / 2, w, h};
    SDL_RenderCopyF(r, it->second.texture, nullptr, &dst);
}

SDL_Surface* TextPainter::line(const std::string& text, int px, SDL_Color colour) {
    if (!ok() || text.empty()) return nullptr;
    TTF_Font* f = font(std::max(4, px));
    return f ? TTF_RenderUTF8_Blended(f, text.c_str(), colour) : nullptr;
}

void TextPainter::drawCentred(SDL_Renderer* r, const std::string& text, float cx, float cy, float height, float scale,
                              SDL_Color colour) {
    drawLine(r, text, cx, cy, static_cast<int>(std::lround(height * scale)), scale, colour, SDL_Color{}, 0, false);
}

void TextPainter::clearTextures() {
    for (auto& [key, c] : textures_) SDL_DestroyTexture(c.texture);
    textures_.clear();
}

} // namespace mg
