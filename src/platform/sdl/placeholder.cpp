#include "platform/sdl/placeholder.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/sdl/text_painter.h"

namespace mg {
namespace {

struct Rgb {
    float r, g, b;
};

// A pastel from the label, so that each missing picture keeps its own colour.
Rgb softColour(const std::string& label) {
    // The same label gives the same hue within a run; std::hash promises no more than that.
    float hue = static_cast<float>(std::hash<std::string>{}(label) % 360);
    float s = 0.55f, l = 0.80f;
    // With these constants c is 0.22 and m 0.69, so channels stay between 0.69 and 0.91, light
    // enough for the dark ink. Hue 90 gives 0.80, 0.91, 0.69.
    float c = (1 - std::fabs(2 * l - 1)) * s;
    float hp = hue / 60.0f;
    float x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    Rgb rgb = hp < 1 ? Rgb{c, x, 0} : hp < 2 ? Rgb{x, c, 0} : hp < 3 ? Rgb{0, c, x}
              : hp < 4 ? Rgb{0, x, c} : hp < 5 ? Rgb{x, 0, c} : Rgb{c, 0, x};
    float m = l - c / 2;
    return {rgb.r + m, rgb.g + m, rgb.b + m};
}

// Signed distance from (px, py) to a rounded rectangle centred at the origin.
float roundedBoxDistance(float px, float py, float halfW, float halfH, float radius) {
    // Negative inside, zero on the edge, positive outside. Only points beyond both straight sides
    // of the inner box use the corner arc.
    float qx = std::fabs(px) - halfW + radius, qy = std::fabs(py) - halfH + radius;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

} // namespace

SDL_Surface* makePlaceholder(int w, int h, const std::string& label, TextPainter& text) {
    w = std::max(w, 8);
    h = std::max(h, 8);
    // The caller receives this surface, or null if it cannot be created.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Rgb fill = softColour(label);
    Rgb edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f};
    float halfW = static_cast<float>(w) / 2, halfH = static_cast<float>(h) / 2;
    float radius = std::min(halfW, halfH) * 0.3f;
    float border = std::max(2.0f, std::min(halfW, halfH) * 0.06f);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
        uint8_t* row = px + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            // Sampled at pixel centres; the box is one pixel smaller on each side to leave room
            // for the soft edge.
            float d = roundedBoxDistance(static_cast<float>(x) + 0.5f - halfW, static_cast<float>(y) + 0.5f - halfH,
                                         halfW - 1, halfH - 1, radius);
            float cover = std::clamp(0.5f - d, 0.0f, 1.0f);      // antialiased outer edge
            float inner = std::clamp(0.5f - (d + border), 0.0f, 1.0f); // 1 inside the border
            Rgb c{edge.r + (fill.r - edge.r) * inner, edge.g + (fill.g - edge.g) * inner, edge.b + (fill.b - edge.b) * inner};
            uint8_t* p = row + x * 4;
            p[0] = static_cast<uint8_t>(c.r * 255);
            p[1] = static_cast<uint8_t>(c.g * 255);
            p[2] = static_cast<uint8_t>(c.b * 255);
            p[3] = static_cast<uint8_t>(cover * 255);
        }
    }
    // The label, shrunk until it fits inside the border.
    int textPx = std::max(6, std::min(h / 3, 48));
    SDL_Color ink{43, 45, 66, 255};
    // Each try makes a new surface, freed on both paths. Sizes fall 48, 36, 27, 20, 15, 11, 8, 6,
    // and 6 is accepted at any width, so the loop ends.
    for (SDL_Surface* t = text.line(label, textPx, ink); t; t = text.line(label, textPx, ink)) {
        if (t->w <= w - 2 * static_cast<int>(border) - 4 || textPx <= 6) {
            SDL_Rect dst{(w - t->w) / 2, (h - t->h) / 2, t->w, t->h};
            SDL_SetSurfaceBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(t, nullptr, s, &dst);
            SDL_FreeSurface(t);
            break;
        }
        SDL_FreeSurface(t);
        textPx = std::max(6, textPx * 3 / 4);
    }
    return s;
}

} // namespace mg
