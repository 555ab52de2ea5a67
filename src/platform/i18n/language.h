#pragma once
// The languages the game speaks and how one is chosen for a run: a forced one
// (the command line), else the one a grown-up picked in the game, else the
// first of the system's preferred languages the game speaks, else English.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg {

struct Language {
    std::string_view code; // ISO 639-1, lower case: the file data/lang/<code>.json
    std::string_view name; // in its own language, for the switch that picks it
};

// Their order is the stored number of a picked language: add new ones at the end.
inline constexpr std::array<Language, 8> kLanguages{{
    {"en", "English"},
    {"de", "Deutsch"},
    {"fr", "Français"},
    {"es", "Español"},
    {"it", "Italiano"},
    {"pt", "Português"},
    {"nl", "Nederlands"},
    {"pl", "Polski"},
}};
inline constexpr int kEnglish = 0;

// The language of an exact code ("de"), or none.
std::optional<int> languageOfCode(std::string_view code);
// The language of a locale as systems and browsers name them ("de-AT", "pt_BR",
// "FR", "zh-Hant-TW"): its first subtag, in any case; or none.
std::optional<int> languageOfLocale(std::string_view locale);
// "en, de, fr, ...": for messages that name the codes.
std::string supportedCodes();

struct LanguageChoice {
    std::optional<int> forced;          // --lang
    std::optional<int> picked;          // the grown-ups' switch, as the settings keep it
    std::vector<std::string> preferred; // the system's locales, most wanted first
};
int chooseLanguage(const LanguageChoice& choice);

} // namespace mg
