// The parts collection played as a child would: take a spare part that can be
// taken and drag it into the collector.
#include "assembly/drag.h"
#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"

namespace mg {
namespace {

Task<bool> playParts(Bot& bot) {
    SceneObject* collector = bot.engine.find("Collector");
    if (!collector) co_return false;
    for (SceneObject* part : bot.engine.findWithTag("Parts")) {
        auto* drag = part->get<game::Drag>();
        if (!drag || !drag->started() || !part->collider() || !bot.reachable(*part)) continue;
        co_await bot.drag(*part, collector->position(), bot.framesFor(0.2));
        co_await bot.seconds(0.17);
        co_return true;
    }
    co_return false;
}

StageStrategyRegistration reg(game::SceneRegistry::PartsCollect, &playParts);

} // namespace
} // namespace mg
