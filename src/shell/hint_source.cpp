#include "shell/hint_source.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

namespace {
bool inView(const mg::SceneObject& o) {
    const mg::Engine& engine = o.engine();
    mg::Vec2 at = engine.worldToScreen(o.position());
    return at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(engine.screenWidth()) &&
           at.y <= static_cast<float>(engine.screenHeight());
}
} // namespace

std::optional<Hint> HintSource::tapWhenStill(const mg::SceneObject* button, std::optional<mg::Vec3> rest,
                                             const char* voice) {
    if (!button || !button->activeInHierarchy() || !button->collider() || !inView(*button)) return std::nullopt;
    if (button->engine().tweens().running(*button, mg::TweenKind::Move)) return std::nullopt;
    if (rest) {
        mg::Vec3 at = button->position();
        if (std::fabs(at.x - rest->x) > 0.01f || std::fabs(at.y - rest->y) > 0.01f) return std::nullopt;
    }
    return Hint{.subject = button, .gesture = Hint::Gesture::Tap, .voice = voice};
}

std::optional<Hint> HintSource::tapWhenInView(const mg::SceneObject* button, const char* voice) {
    if (!button || !button->activeInHierarchy() || !button->collider() || !inView(*button)) return std::nullopt;
    return Hint{.subject = button, .gesture = Hint::Gesture::Tap, .voice = voice};
}

} // namespace game
