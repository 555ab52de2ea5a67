#include "shell/hint_source.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

std::optional<Hint> HintSource::tapWhenStill(const mg::SceneObject* button, std::optional<mg::Vec3> rest,
                                             const char* voice) {
    if (!button || !button->activeInHierarchy() || !button->collider()) return std::nullopt;
    if (button->engine().tweens().running(*button, mg::TweenKind::Move)) return std::nullopt;
    if (rest) {
        mg::Vec3 at = button->position();
        if (std::fabs(at.x - rest->x) > 0.01f || std::fabs(at.y - rest->y) > 0.01f) return std::nullopt;
    }
    return Hint{.subject = button, .gesture = Hint::Gesture::Tap, .voice = voice};
}

} // namespace game
