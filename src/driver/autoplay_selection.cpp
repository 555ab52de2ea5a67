// The bike selection as a child with a favourite colour plays it: slide the strip
// with the arrows until that bike is in front, then press it. Without a wish the
// generic bot presses the first bike in reach.
#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {

// The first active button with this touch-up action (and number, when not 0).
SceneObject* button(Engine& e, const char* action, int number = 0) {
    SceneObject* found = nullptr;
    e.forEachObject([&](SceneObject& o) {
        auto* b = o.get<game::VornButton>();
        if (found || !b || !o.activeInHierarchy() || b->TouchUp != action) return;
        if (number == 0 || b->ObjectNumber == number) found = &o;
    });
    return found;
}

bool pressable(const SceneObject* o, const Bot& bot) {
    if (!o || !o->collider() || !o->collider()->enabled) return false;
    auto* b = o->get<game::VornButton>();
    return b && b->enabled() && bot.reachable(*o);
}

Task<bool> playSelection(Bot& bot) {
    if (bot.colour < 1 || bot.colour > 4) co_return false;
    Engine& e = bot.engine;
    SceneObject* wanted = button(e, "BikeSelect", bot.colour);
    if (!wanted) co_return false;
    if (pressable(wanted, bot)) {
        co_await bot.tap(*wanted);
        co_await bot.seconds(0.33);
        co_return true;
    }
    // Another bike in front: the strip is down and waits for an arrow.
    bool otherInFront = false;
    for (int n = 1; n <= 4; ++n)
        if (n != bot.colour && pressable(button(e, "BikeSelect", n), bot)) otherInFront = true;
    if (!otherInFront) co_return false; // the loading gate is still up: the generic bot lets the child in
    SceneObject* camera = e.mainCamera();
    float centre = camera ? camera->position().x : 0;
    SceneObject* arrow = button(e, wanted->position().x > centre ? "NextMover" : "BackMover");
    if (pressable(arrow, bot)) co_await bot.tap(*arrow);
    co_await bot.seconds(0.5); // the strip slides one bike
    co_return true;
}

StageStrategyRegistration reg(game::SceneRegistry::Selection, &playSelection);

} // namespace
} // namespace mg
