#pragma once
#include <SDL.h>

#include <string>

namespace mg {

class TextPainter;

// A tidy stand-in for a sprite without art: a rounded rectangle in a soft colour
// picked from the label, with the label written on it. The caller frees the surface.
SDL_Surface* makePlaceholder(int w, int h, const std::string& label, TextPainter& text);

} // namespace mg
