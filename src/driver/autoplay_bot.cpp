/*
 * Turns plays, coroutines that press and wait, into engine frames. A wait leaves its handle and a
 * frame count in the Bot; Play::frame resumes the play once that count is zero, then steps the
 * engine and takes one off. The Bot has a single waiting place, so it can run one play at a time.
 */
#include "driver/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/backend/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"

namespace mg {

bool Bot::ended() const { return engine.app().quitRequested; }

void Bot::advance(long long n) {
    for (long long i = 0; i < n && !ended(); ++i) engine.step(dt);
}

int Bot::framesFor(double s) const {
    // At dt 1/60, 0.17 s is 10.2 frames and gives 10; 0.001 s rounds to 0 and is raised to 1,
    // since a wait for 0 would not suspend.
    return std::max(1, static_cast<int>(std::lround(s / static_cast<double>(dt))));
}

bool Bot::finish(Task<bool> play) {
    Play p(*this, std::move(play));
    while (!ended() && p.frame()) {
    }
    return p.ended() ? p.result() : true; // the game ended itself: so does the play
}

bool Play::frame() {
    if (play_.done()) return false;
    if (bot_.owed == 0) {
        // The handle is taken out before the play runs, because its next wait stores a new one
        // there.
        if (started_) resumer_.next = std::exchange(bot_.waiting, {});
        else play_.startWith(resumer_);
        started_ = true;
        resumer_.run();
        if (play_.done()) return false;
        // Not ended, so it waits for frames: every other wait is for a play that does.
    }
    bot_.engine.step(bot_.dt);
    --bot_.owed;
    return true;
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
    // Another collider hit instead, or no hit, makes the object unreachable.
    auto hit = engine.physics().raycast(ray, std::numeric_limits<float>::infinity());
    return hit && hit->object == &o;
}

bool Bot::pressAt(const Vec3& world, int finger) {
    if (!onScreen(world)) return false;
    input.down(engine.worldToScreen(world), finger);
    return true;
}

void Bot::moveTo(const Vec3& world, int finger) { input.move(engine.worldToScreen(world), finger); }

bool Bot::press(const SceneObject& o) { return pressAt(o.position()); }

void Bot::release(int finger) { input.up(finger); }

// `o` is read before the first frame only: the frames may take it away.
Task<bool> Bot::tap(const SceneObject& o) {
    if (!press(o)) co_return false;
    co_await frames(1);
    release();
    co_await frames(1);
    co_return true;
}

Task<bool> Bot::drag(const SceneObject& o, Vec3 to, int steps) {
    // Copied before the first wait, so the later moves need not read the object.
    Vec3 from = o.position();
    if (!pressAt(from)) co_return false;
    for (int i = 1; i <= steps; ++i) {
        // With 12 steps from x 0 to 6, the first move goes to 0.5 and the last to 6.
        float k = static_cast<float>(i) / static_cast<float>(steps);
        moveTo({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0});
        co_await frames(1);
    }
    release();
    co_await frames(1);
    co_return true;
}

namespace {
// Zeroed before any constructor runs, so strategies registered from other files during start-up
// are not wiped.
StageStrategy gStrategies[10] = {};
}

StageStrategyRegistration::StageStrategyRegistration(int sceneIndex, StageStrategy strategy) {
    // An index outside 0 to 9 is ignored, and a second registration replaces the first.
    if (sceneIndex >= 0 && sceneIndex < 10) gStrategies[sceneIndex] = strategy;
}

StageStrategy stageStrategy(int sceneIndex) {
    return sceneIndex >= 0 && sceneIndex < 10 ? gStrategies[sceneIndex] : nullptr;
}

} // namespace mg
