#pragma once
// The screens no advert may cover: the grown-ups' gate, the parents' corner, the
// consent and privacy panels, the exit dialog, the child's garage and the opening
// logo. A banner is a way out of the app, so it never shows over a screen meant
// for a grown-up, nor over the logo or the garage. This is the one place that
// knows which screens those are; the ad facade asks it before every showing (a
// banner it creates is hidden before its load can show it), and a screen that
// opens or closes tells it at once, so no frame draws a banner over one.
namespace mg {
class Engine;
}

namespace game {

class AdvertFreeScreens {
public:
    static bool up(const mg::Engine& engine);
    // A screen opened or closed: the facade puts its banner away or back now.
    static void changed(mg::Engine& engine);
};

} // namespace game
