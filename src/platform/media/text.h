#pragma once
// Words drawn at run time in the language of the run, inside a box: what a
// picture used to carry baked in. The box is the room the layout gives the
// text (world units, centred on the object, before its scale); the letters are
// `size` high and shrink to fit a long translation, down to kMinFit of it; the
// test of the language files holds every text to that floor.
#include <algorithm>
#include <string>

#include "platform/media/sprite.h"

namespace mg {

class Texts;

struct Text {
    static constexpr float kMinFit = 0.7f;
    enum class Align { Centre, Left };

    std::string key;     // the key in the language files; empty: `literal` is shown as it is
    std::string literal; // a text made at run time (a countdown, the gate's number words)
    float width = 1, height = 0.4f;
    float size = 0.3f; // the font's line height in world units
    Colour colour{0.169f, 0.176f, 0.259f, 1};
    Colour outline{0, 0, 0, 0}; // alpha 0: none
    int order = 0;
    Align align = Align::Centre;

    // The share of `size` a line is drawn at so that its width at full size,
    // `natural`, fits `box`: 1 when it fits, less down to kMinFit.
    static float fitScale(float natural, float box) {
        return natural <= box || natural <= 0 ? 1.0f : std::max(kMinFit, box / natural);
    }
    static bool fits(float natural, float box) { return natural * kMinFit <= box; }

    // What the object shows with these texts (null: the key itself).
    const std::string& shown(const Texts* texts) const;
    void setKey(std::string k) { key = std::move(k); literal.clear(); }
    void setLiteral(std::string s) { key.clear(); literal = std::move(s); }
};

} // namespace mg
