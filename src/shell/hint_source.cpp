#include "shell/hint_source.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

namespace {
// A finger pressing at the middle of the object gets it: it is in view, takes
// presses, and nothing in front (a panel, a logo) takes them instead.
bool pressable(const mg::SceneObject* o) {
    if (!o || !o->activeInHierarchy() || !o->collider() || !o->collider()->enabled) return false;
    mg::Engine& engine = o->engine();
    mg::Vec2 at = engine.worldToScreen(o->position());
    if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(engine.screenWidth()) ||
        at.y > static_cast<float>(engine.screenHeight()))
        return false;
    return engine.physics().pressTarget(engine.screenRay(at)) == o;
}
} // namespace

std::optional<Hint> HintSource::tapWhenStill(const mg::SceneObject* button, std::optional<mg::Vec3> rest,
                                             const char* voice) {
    if (!pressable(button)) return std::nullopt;
    if (button->engine().tweens().running(*button, mg::TweenKind::Move)) return std::nullopt;
    if (rest) {
        mg::Vec3 at = button->position();
        if (std::fabs(at.x - rest->x) > 0.01f || std::fabs(at.y - rest->y) > 0.01f) return std::nullopt;
    }
    return Hint{.subject = button, .gesture = Hint::Gesture::Tap, .voice = voice};
}

std::optional<Hint> HintSource::tapWhenInView(const mg::SceneObject* button, const char* voice) {
    if (!pressable(button)) return std::nullopt;
    return Hint{.subject = button, .gesture = Hint::Gesture::Tap, .voice = voice};
}

} // namespace game
