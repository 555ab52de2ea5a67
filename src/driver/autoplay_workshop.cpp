// The autoplay bot's play of the workshop (scene 8), through the buttons and the
// tools as a child would: hold a direction button until the hanging part is
// level with its place, then hold the other one until it fits; tap the tool
// button that has slid in; drag the tool that waits until its working end is in
// its step's zone.
#include <string>

#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/direction_pad.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "shell/vorn_button.h"
#include "workshop/drag_bike.h"
#include "workshop/workshop_stage.h"

namespace mg {
namespace {

constexpr float kLevel = 0.05f; // close enough on one axis before turning to the other
constexpr double kMaxHold = 12; // seconds

Task<bool> steer(Bot& bot, game::Bike& bike) {
    Engine& e = bot.engine;
    game::GameManager& g = game::GameManager::Instance();
    SceneObject* part = e.find("Part" + std::to_string(g.index));
    SceneObject* place = e.find("BikeP" + std::to_string(g.index));
    if (!part || !place || !bike.buttonsOn()) co_return false;
    // The hoist takes one more frame's step after the finger lifts: let go that
    // much early.
    const float lead = game::DirectionPad::kSpeed * bot.dt;
    const float level = kLevel + lead;
    const float dy = part->position().y - place->position().y;
    const float dx = part->position().x - place->position().x;
    // A part that hangs a little below its place with the hook at its top is
    // as level as it gets: the fit's square takes it from there.
    SceneObject* hook = e.find("Hook");
    const bool atTop = hook && hook->localPosition.y >= game::DirectionPad::hookTop(e) - 1e-3f;
    const bool up = dy < -level && !(atTop && dy > -game::Bike::kFitTolerance / 2);
    const char* button = dy > level ? "Down" : up ? "Up" : dx > lead ? "Left" : dx < -lead ? "Right" : nullptr;
    if (!button) co_return false; // within a step of the place on both axes: the fit comes
    SceneObject* b = e.find(button);
    if (!b || !bot.reachable(*b)) co_return false;
    const bool vertical = button[0] == 'D' || button[0] == 'U';
    co_await bot.hold(*b, [&] {
        if (!g.Items) return true; // fitted
        const float ny = part->position().y - place->position().y;
        const float nx = part->position().x - place->position().x;
        return vertical ? (dy > 0 ? ny <= level : ny >= -level) : (dx > 0 ? nx <= lead : nx >= -lead);
    }, bot.framesFor(kMaxHold));
    co_await bot.seconds(0.13); // the release reaches the stage a few frames after the finger lifts
    co_return true;
}

Task<bool> workshop(Bot& bot) {
    Engine& e = bot.engine;
    SceneObject* stage = e.find("Bike");
    game::Bike* bike = stage ? stage->get<game::Bike>() : nullptr;
    if (!bike) co_return false;
    if (game::GameManager::Instance().Items && co_await steer(bot, *bike)) co_return true;
    for (const char* name : {"Tool1Btn", "Tool2Btn", "Tool3Btn"}) {
        SceneObject* b = e.find(name);
        auto* vb = b ? b->get<game::VornButton>() : nullptr;
        if (vb && vb->enabled() && bot.reachable(*b)) {
            co_await bot.tap(*b);
            co_await bot.seconds(0.17);
            co_return true;
        }
    }
    for (const char* name : {"Wranch", "Drill", "Hammer"}) {
        SceneObject* tool = e.find(name);
        auto* drag = tool ? tool->get<game::DragBike>() : nullptr;
        Vec3 zone;
        if (drag && drag->started() && game::DragBike::dropTarget(e, *tool, zone) && bot.reachable(*tool)) {
            co_await bot.drag(*tool, zone, bot.framesFor(0.4));
            co_await bot.seconds(0.17);
            co_return true;
        }
    }
    co_return false;
}

StageStrategyRegistration reg(game::SceneRegistry::Workshop, &workshop);

} // namespace
} // namespace mg
