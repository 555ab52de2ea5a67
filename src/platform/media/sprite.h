#pragma once
#include <string>

namespace mg {

struct Colour {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// A sprite picked by name from its collection ("common", "bikes", ...). The art's
// own size gives the drawn size unless an explicit size is set (a stretched bar).
struct Sprite {
    std::string collection;
    std::string name;
    Colour colour;
    int order = 0;
    bool hasDrawSize = false;
    float width = 0, height = 0; // explicit draw size in world units when hasDrawSize
    // Where the object's position lies in the picture, 0..1 from the left and the
    // bottom. The middle, so that an object is touched where it stands; a bar
    // that grows to the right is pinned at its left edge.
    float pivotX = 0.5f, pivotY = 0.5f;
    // A shared material (its texture offset scrolls the picture); empty: none.
    std::string material;

    void setAlpha(float a) { colour = Colour{1, 1, 1, a}; }
    // Changes the picture within the collection; the drawn size follows the art
    // unless an explicit size is set.
    void setSprite(const std::string& spriteName);
    void setDrawSize(float w, float h) { hasDrawSize = true; width = w; height = h; }
};

} // namespace mg
