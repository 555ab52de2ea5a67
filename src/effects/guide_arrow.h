#pragma once

namespace mg {
class Engine;
}

namespace game {

// The guide arrow, the scene object "Arrow": the two operations every guiding
// stage shares. The stages' own downArrow(pX, pY) is pointDown.
class GuideArrow {
public:
    // Shows the arrow at (pX, pY, 0) with a fresh DownArrowEffect in place of any
    // arrow effect it had. The new effect starts its bob from there at the start of
    // the next frame; calling this twice in one frame leaves one effect, bobbing
    // from the second place.
    static void pointDown(mg::Engine& engine, float pX, float pY);
    // Makes the arrow invisible; its effect keeps moving it meanwhile.
    static void hide(mg::Engine& engine);
};

} // namespace game
