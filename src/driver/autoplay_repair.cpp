// The repair bay played as a child would: press whichever of the hook and the
// tables is switched on (only one ever is), then wait for the moves it starts.
#include "driver/autoplay_bot.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/scene_registry.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {

Task<bool> playRepair(Bot& bot) {
    for (const char* name : {"Hook", "Table1", "Table2", "Table3"}) {
        SceneObject* o = bot.engine.find(name);
        auto* button = o ? o->get<game::VornButton>() : nullptr;
        if (!button || !button->enabled() || button->buttonDown || !bot.reachable(*o)) continue;
        co_await bot.tap(*o);
        co_await bot.seconds(0.17);
        co_return true;
    }
    co_return false; // moving by itself, or done: the next button is the generic bot's
}

StageStrategyRegistration reg(game::SceneRegistry::Repair, &playRepair);

} // namespace
} // namespace mg
