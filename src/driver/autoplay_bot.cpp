#include "driver/autoplay_bot.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace mg {

void Bot::frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(dt);
}

bool Bot::onScreen(const Vec3& p) const {
    Vec2 s = engine.worldToScreen(p);
    // Written so that NaN is outside.
    return s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(engine.screenWidth()) &&
           s.y < static_cast<float>(engine.screenHeight());
}

bool Bot::reachable(const SceneObject& o) const {
    if (!onScreen(o.position())) return false;
    Ray ray = engine.screenRay(engine.worldToScreen(o.position()));
    auto hit = engine.physics().raycast(ray, std::numeric_limits<float>::infinity());
    return hit && hit->object == &o;
}

bool Bot::pressAt(const Vec3& world) {
    if (!onScreen(world)) return false;
    input.down(engine.worldToScreen(world));
    return true;
}

void Bot::moveTo(const Vec3& world) { input.move(engine.worldToScreen(world)); }

bool Bot::press(const SceneObject& o) { return pressAt(o.position()); }

void Bot::release() { input.up(); }

bool Bot::tap(const SceneObject& o) {
    if (!press(o)) return false;
    frames(1);
    release();
    frames(1);
    return true;
}

bool Bot::drag(const SceneObject& o, const Vec3& to, int steps) {
    Vec3 from = o.position();
    if (!pressAt(from)) return false;
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
        frames(1);
    }
    release();
    frames(1);
    return true;
}

namespace {
StageStrategy gStrategies[10] = {};
}

StageStrategyRegistration::StageStrategyRegistration(int sceneIndex, StageStrategy strategy) {
    if (sceneIndex >= 0 && sceneIndex < 10) gStrategies[sceneIndex] = strategy;
}

StageStrategy stageStrategy(int sceneIndex) {
    return sceneIndex >= 0 && sceneIndex < 10 ? gStrategies[sceneIndex] : nullptr;
}

} // namespace mg
