// The parts collection played as a child would: take a spare part that can be
// taken and drag it into the collector.
#include "assembly/drag.h"
#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"

namespace mg {
namespace {

bool playParts(Bot& bot) {
    SceneObject* collector = bot.engine.find("Collector");
    if (!collector) return false;
    for (SceneObject* part : bot.engine.findWithTag("Parts")) {
        auto* drag = part->get<game::Drag>();
        if (!drag || !drag->started() || !part->collider() || !bot.reachable(*part)) continue;
        bot.drag(*part, collector->position());
        bot.frames(10);
        return true;
    }
    return false;
}

StageStrategyRegistration reg(game::SceneRegistry::PartsCollect, &playParts);

} // namespace
} // namespace mg
