// The autoplay bot's way through the truck-loading stage (scene 9): it works the
// crane with the four direction buttons as a child would, one hold at a time.
// It reads where the hook, the bikes and the truck are; it only ever presses.
#include <cmath>

#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"
#include "repair/truck_stage.h"
#include "shell/direction_pad.h"
#include "shell/scene_registry.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {

constexpr double kMaxHold = 8; // seconds: longer than any crossing of the yard

bool buttonsOn(const Engine& engine) {
    SceneObject* left = engine.find("Left");
    auto* b = left ? left->get<game::VornButton>() : nullptr;
    return b && b->enabled() && left->collider() && left->collider()->enabled;
}

SceneObject* carriedBike(const SceneObject& hook) {
    for (SceneObject* c : hook.children())
        if (c->tag() == "Bikes") return c;
    return nullptr;
}

// The middle of the top of the next bike still waiting (it still has its collider).
bool nextBike(const Engine& engine, Vec3& at) {
    bool found = false;
    float best = 0;
    const SceneObject* hook = engine.find("Hook");
    for (SceneObject* b : engine.findWithTag("Bikes")) {
        if (!b->collider() || !b->activeInHierarchy() || !hook) continue;
        Bounds box = Physics::bounds(*b, *b->collider());
        Vec3 mid{(box.min.x + box.max.x) / 2, box.max.y, 0};
        float d = std::fabs(mid.x - hook->position().x);
        if (!found || d < best) {
            found = true;
            best = d;
            at = mid;
        }
    }
    return found;
}

// Holds a direction button until `done`, or until the crane takes over.
template <class Done> Task<> holdButton(Bot& bot, const char* name, Done done) {
    SceneObject* button = bot.engine.find(name);
    if (!button || !bot.reachable(*button)) {
        co_await bot.frames(1);
        co_return;
    }
    co_await bot.hold(*button, [&] { return done() || !buttonsOn(bot.engine); }, bot.framesFor(kMaxHold));
    co_await bot.seconds(0.1); // the button's release routine sends its touch-up
}

Task<bool> playTruck(Bot& bot) {
    Engine& engine = bot.engine;
    SceneObject* stageObject = engine.find("DamagePart");
    auto* stage = stageObject ? stageObject->get<game::DamageBike>() : nullptr;
    SceneObject* hook = engine.find("Hook");
    if (!stage || !hook) co_return false;
    // The gate's button and, once the truck has left, the next button: the generic
    // bot presses those.
    if (stage->gate().state() != game::LoadingGate::State::Closed || !stage->move3) co_return false;
    if (!buttonsOn(engine)) {
        co_await bot.frames(1); // the crane or the truck is moving on its own
        co_return true;
    }
    if (carriedBike(*hook)) {
        // Over to the truck; the hook meets it above the deck.
        co_await holdButton(bot, "Right", [] { return false; });
        co_return true;
    }
    Vec3 bike;
    if (!nextBike(engine, bike)) co_return false;
    float dx = bike.x - hook->position().x;
    if (std::fabs(dx) > 0.15f) {
        // Line the hook up over the bike, lifting it clear first if it hangs low.
        if (hook->position().y < bike.y + 0.6f) {
            co_await holdButton(bot, "Up", [&] { return hook->position().y >= bike.y + 0.8f; });
            co_return true;
        }
        co_await holdButton(bot, dx > 0 ? "Right" : "Left", [&] {
            float now = bike.x - hook->position().x;
            return std::fabs(now) < 0.08f || (now > 0) != (dx > 0);
        });
        co_return true;
    }
    if (hook->localPosition.y <= game::DirectionPad::hookBottom(bot.engine) + 0.01f) {
        // Down at the bottom without a touch: up a little and try again.
        co_await holdButton(bot, "Up", [&] { return hook->localPosition.y > game::DirectionPad::hookBottom(bot.engine) + 0.5f; });
        co_return true;
    }
    // Straight down onto it: the crane takes over at the touch.
    co_await holdButton(bot, "Down", [] { return false; });
    co_return true;
}

StageStrategyRegistration reg(game::SceneRegistry::Truck, &playTruck);

} // namespace
} // namespace mg
