#pragma once
// The three switches of the parents' corner, as the settings store keeps them:
// the one place their keys and defaults are written. The corner (shell) flips
// them; the stages and the voice read them. It sits below both, so neither
// reaches into the other for a key.
//
// "Sound" (absent: on) silences music, effects and the stages' spoken lines;
// "PlacingHelp" (absent: off) lets a part let go near its outline glide onto it;
// "TapToPlace" (absent: off) lets a tap pick a part up and a second put it down.
// Every switch reads the same way: any stored value but 0 is on.
// "Language" (absent: the system's) is the number of the language a grown-up
// picked (platform/i18n/language.h); a number no language has reads as absent.
#include <optional>

namespace mg {
class Engine;
class Settings;
} // namespace mg

namespace game {

struct CornerSettings {
    static constexpr const char* kSound = "Sound";
    static constexpr const char* kPlacingHelp = "PlacingHelp";
    static constexpr const char* kTapToPlace = "TapToPlace";
    static constexpr const char* kLanguage = "Language";

    static bool soundOn(const mg::Settings& settings);
    static bool placingHelp(const mg::Settings& settings);
    static bool tapToPlace(const mg::Settings& settings);
    static std::optional<int> pickedLanguage(const mg::Settings& settings);
    // The engine's store says so (no store: the default).
    static bool soundOn(const mg::Engine& engine);
    static bool placingHelp(const mg::Engine& engine);
    static bool tapToPlace(const mg::Engine& engine);
};

} // namespace game
