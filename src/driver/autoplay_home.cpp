// The home scene as a child's grown-up plays it: wait for the logo, answer the
// consent panel with NO (general adverts, the answer that needs no gate) when it
// is up, wait for the menu's entrance to settle
// and press Play. Only presses; the scene is read to know where and when.
#include <cmath>

#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {

// Where the entrance leaves the play button.
constexpr Vec3 kPlayRest{-0.3008382f, -0.4878074f, 0};

bool ready(const SceneObject* o, const Bot& bot) {
    if (!o || !o->activeInHierarchy() || !o->collider() || !o->collider()->enabled) return false;
    auto* b = o->get<game::VornButton>();
    return b && b->enabled() && !b->buttonDown && bot.reachable(*o);
}

Task<bool> playHome(Bot& bot) {
    Engine& e = bot.engine;
    SceneObject* no = e.find("NoBtn");
    if (no && no->activeInHierarchy()) {
        if (ready(no, bot)) {
            co_await bot.tap(*no);
            co_await bot.frames(10);
        } else {
            co_await bot.frames(1); // the logo is still over it
        }
        co_return true;
    }
    SceneObject* play = e.find("Play");
    Vec3 p = play ? play->position() : Vec3{};
    bool resting = std::fabs(p.x - kPlayRest.x) < 0.01f && std::fabs(p.y - kPlayRest.y) < 0.01f;
    if (resting && ready(play, bot)) {
        co_await bot.tap(*play);
        co_await bot.frames(20);
    } else {
        co_await bot.frames(1);
    }
    co_return true;
}

StageStrategyRegistration reg(game::SceneRegistry::Home, &playHome);

} // namespace
} // namespace mg
