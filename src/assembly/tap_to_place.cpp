/*
 * Keeps an on/off choice as an integer setting, where a missing value or 0 is off and any other is
 * on.
 */
#include "assembly/tap_to_place.h"

#include "platform/core/engine.h"
#include "platform/services/settings.h"

namespace game {

bool TapToPlace::on(const mg::Engine& engine) { return engine.settingsIfSet() && engine.settingsIfSet()->getInt(kKey, 0) != 0; }

bool TapToPlace::toggle(mg::Settings& settings) {
    bool now = settings.getInt(kKey, 0) == 0;
    settings.setInt(kKey, now ? 1 : 0);
    return now;
}

} // namespace game
