#pragma once

namespace mg {
class Engine;
}

namespace game {

// The assembly stages' last step: "NextBtn" waits off screen and slides in to its
// resting place near the lower right corner.
struct NextButtonSlide {
    static constexpr float kRestX = 3.540993f;
    static constexpr float kRestY = -1.49251f;
    static void start(mg::Engine& engine, float delay);
};

} // namespace game
