// The home scene as a child's grown-up plays it, and the child's garage at the
// end of the game. The home scene: wait for the logo, answer the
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
            co_await bot.seconds(0.17);
        } else {
            co_await bot.frames(1); // the logo is still over it
        }
        co_return true;
    }
    SceneObject* play = e.find("Play");
    Vec3 p = play ? play->position() : Vec3{};
    // At its place and still: the entrance's elastic swing passes the place on its
    // way, at moments a fast display samples and a slow one does not.
    bool resting = std::fabs(p.x - kPlayRest.x) < 0.01f && std::fabs(p.y - kPlayRest.y) < 0.01f &&
                   !e.tweens().running(*play, TweenKind::Move);
    if (resting && ready(play, bot)) {
        co_await bot.tap(*play);
        co_await bot.seconds(0.33);
    } else {
        co_await bot.frames(1);
    }
    co_return true;
}

StageStrategyRegistration reg(game::SceneRegistry::Home, &playHome);

// Waits up to `seconds` of game time for `o` to take a press.
Task<bool> whenReady(Bot& bot, const SceneObject* o, double seconds) {
    const double until = bot.engine.time() + seconds;
    while (!ready(o, bot) && bot.engine.time() < until) co_await bot.frames(1);
    co_return ready(o, bot);
}

} // namespace

Task<bool> visitGarage(Bot& bot) {
    Engine& e = bot.engine;
    SceneObject* door = e.find("GarageBtn");
    if (!co_await whenReady(bot, door, 15)) co_return false;
    co_await bot.tap(*door);
    // The shutter rolls up on the newest bike first.
    SceneObject* newest = e.find("GarageBike1");
    if (!co_await whenReady(bot, newest, 5)) co_return false;
    co_await bot.tap(*newest);
    co_await bot.seconds(3.0); // across and back
    SceneObject* close = e.find("GarageClose");
    if (!co_await whenReady(bot, close, 5)) co_return false;
    co_await bot.tap(*close);
    SceneObject* panel = e.find("GaragePanel");
    const double shut = e.time() + 3.0;
    while (panel && panel->activeSelf() && e.time() < shut) co_await bot.frames(1);
    co_return panel && !panel->activeSelf();
}
} // namespace mg
