#pragma once
#include "platform/core/math.h"
#include "platform/tween/tween_service.h"

namespace mg {
class Engine;
}

namespace game {

// A stage's last step: "NextBtn" waits off screen and slides in to its resting
// place (the assembly stages': near the lower right corner), overshooting a
// little on the way (ease-out elastic, 1 s).
struct NextButtonSlide {
    static constexpr mg::Vec3 kRest{3.540993f, -1.49251f, 0};
    // `space`: the space `rest` is given in (a button riding on a moving camera
    // slides in the camera's).
    static void start(mg::Engine& engine, mg::Vec3 rest, float delay, mg::Space space = mg::Space::World);
};

} // namespace game
