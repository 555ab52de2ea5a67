#pragma once
#include "platform/core/math.h"
#include "platform/tween/tween_service.h"

namespace mg {
class Engine;
}

namespace game {

// A stage's last step: "NextBtn" waits off screen and slides in to its resting
// place, the scene's point "NextRest", overshooting a little on the way
// (ease-out elastic, 1 s).
struct NextButtonSlide {
    static constexpr const char* kPoint = "NextRest";
    static mg::Vec3 rest(const mg::Engine& engine);
    // `space`: the space the scene gives the point in (a button riding on a
    // moving camera slides in the camera's).
    static void start(mg::Engine& engine, float delay, mg::Space space = mg::Space::World);
};

} // namespace game
