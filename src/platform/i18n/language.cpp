/*
 * Maps codes and locale names to indexes into kLanguages, and picks the index for a run.
 */
#include "platform/i18n/language.h"

#include <cctype>

namespace mg {

std::optional<int> languageOfCode(std::string_view code) {
    for (size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].code == code) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> languageOfLocale(std::string_view locale) {
    std::string primary;
    for (char c : locale) {
        // Stops at the first separator, so "pt_BR" gives "pt" and "de_DE.UTF-8" gives "de". An
        // empty locale leaves an empty code, which matches no language.
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return languageOfCode(primary);
}

std::string supportedCodes() {
    std::string s;
    for (const Language& l : kLanguages) s += (s.empty() ? "" : ", ") + std::string(l.code);
    return s;
}

int chooseLanguage(const LanguageChoice& choice) {
    // An index outside the table, such as a stored 8 with eight languages, counts as no choice and
    // the next source decides.
    auto valid = [](const std::optional<int>& i) { return i && *i >= 0 && *i < static_cast<int>(kLanguages.size()); };
    if (valid(choice.forced)) return *choice.forced;
    if (valid(choice.picked)) return *choice.picked;
    for (const std::string& locale : choice.preferred)
        if (std::optional<int> l = languageOfLocale(locale)) return *l;
    return kEnglish;
}

} // namespace mg
