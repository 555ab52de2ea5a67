#include "platform/sdl/text_painter.h"

#include <cmath>
#include <filesystem>

#include "platform/core/log.h"

namespace mg {

TextPainter::TextPainter(const std::string& dataDir) {
    for (std::string p : {dataDir + "/fonts/DejaVuSans-Bold.ttf", std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")}) {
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
    ttfStarted_ = TTF_Init() == 0;
    if (!ttfStarted_) {
        Log::warning(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        fontPath_.clear();
    }
}

TextPainter::~TextPainter() {
    clearTextures();
    for (auto& [px, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* TextPainter::font(int px) {
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
    if (!f) Log::warning("cannot open font " + fontPath_ + ": " + TTF_GetError());
    fonts_[px] = f;
    return f;
}

SDL_Surface* TextPainter::line(const std::string& text, int px, SDL_Color colour) {
    if (!ok() || text.empty()) return nullptr;
    TTF_Font* f = font(std::max(4, px));
    return f ? TTF_RenderUTF8_Blended(f, text.c_str(), colour) : nullptr;
}

void TextPainter::drawCentred(SDL_Renderer* r, const std::string& text, float cx, float cy, float height, float scale,
                              SDL_Color colour) {
    int px = static_cast<int>(std::lround(height * scale));
    uint32_t rgba = (uint32_t(colour.r) << 24) | (uint32_t(colour.g) << 16) | (uint32_t(colour.b) << 8) | colour.a;
    auto key = std::make_tuple(text, px, rgba);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        SDL_Surface* s = line(text, px, colour);
        if (!s) return;
        Cached c{SDL_CreateTextureFromSurface(r, s), s->w, s->h};
        SDL_FreeSurface(s);
        if (!c.texture) return;
        // Labels change rarely; a bound keeps a counter or a typo from growing the cache forever.
        if (textures_.size() > 256) clearTextures();
        it = textures_.emplace(key, c).first;
    }
    float w = static_cast<float>(it->second.w) / scale, h = static_cast<float>(it->second.h) / scale;
    SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_RenderCopyF(r, it->second.texture, nullptr, &dst);
}

void TextPainter::clearTextures() {
    for (auto& [key, c] : textures_) SDL_DestroyTexture(c.texture);
    textures_.clear();
}

} // namespace mg
