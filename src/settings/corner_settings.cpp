/*
 * Turns stored numbers into switch states and a language choice. The two helpers hold the nonzero
 * rule, and the engine one falls back to the default when there is no store. Each switch has a
 * store and an engine overload that must pass the same key and default.
 */
#include "settings/corner_settings.h"

#include "platform/core/engine.h"
#include "platform/i18n/language.h"
#include "platform/services/settings.h"

namespace game {
namespace {

bool on(const mg::Settings& s, const char* key, bool fallback) { return s.getInt(key, fallback ? 1 : 0) != 0; }

bool on(const mg::Engine& engine, const char* key, bool fallback) {
    const mg::Settings* s = engine.settingsIfSet();
    return s ? on(*s, key, fallback) : fallback;
}

} // namespace

bool CornerSettings::soundOn(const mg::Settings& settings) { return on(settings, kSound, true); }
bool CornerSettings::placingHelp(const mg::Settings& settings) { return on(settings, kPlacingHelp, false); }
bool CornerSettings::tapToPlace(const mg::Settings& settings) { return on(settings, kTapToPlace, false); }
std::optional<int> CornerSettings::pickedLanguage(const mg::Settings& settings) {
    // Zero is a valid language number, so only this check tells a stored 0 from no choice. With
    // five languages, 0 to 4 pass and 5 reads as absent.
    if (!settings.has(kLanguage)) return std::nullopt;
    int n = settings.getInt(kLanguage);
    if (n < 0 || n >= static_cast<int>(mg::kLanguages.size())) return std::nullopt;
    return n;
}
bool CornerSettings::soundOn(const mg::Engine& engine) { return on(engine, kSound, true); }
bool CornerSettings::placingHelp(const mg::Engine& engine) { return on(engine, kPlacingHelp, false); }
bool CornerSettings::tapToPlace(const mg::Engine& engine) { return on(engine, kTapToPlace, false); }

} // namespace game
