// How a run's language is chosen: the command line, then the grown-ups' pick,
// then the first of the system's languages the game speaks, then English.
#include "platform/i18n/language.h"

#include <gtest/gtest.h>

namespace mg {
namespace {

// Places in the game's language list, which must keep this order: en, de, fr, es, it, pt, nl, pl.
// Number 4, Italian, is not used here, and 8 is the first number past the end.
constexpr int en = 0, de = 1, fr = 2, es = 3, pt = 5, nl = 6, pl = 7;

TEST(Language, TheChoiceFollowsForcedThenPickedThenPreferredThenEnglish) {
    struct Row {
        const char* name;
        LanguageChoice choice;
        int want;
    };
    // Fields left out stay unset, so each row sets just the sources it is about. In the row with
    // unknown languages, ja-JP and zh-Hant-TW are skipped and pl-PL wins over the later de.
    const Row rows[] = {
        {"nothing known", {}, en},
        {"the system's first", {.preferred = {"de-DE", "fr-FR"}}, de},
        {"a region the game has no file for", {.preferred = {"pt-BR"}}, pt},
        {"underscores and upper case, as desktops write them", {.preferred = {"NL_be.UTF-8"}}, nl},
        {"unknown ones are passed over", {.preferred = {"ja-JP", "zh-Hant-TW", "pl-PL", "de"}}, pl},
        {"none spoken", {.preferred = {"ja", "ko-KR", ""}}, en},
        {"a subtag is not a language", {.preferred = {"-de", "x-fr"}}, en},
        {"the grown-ups' pick beats the system", {.picked = es, .preferred = {"de"}}, es},
        {"a picked number no language has is passed over", {.picked = 8, .preferred = {"fr"}}, fr},
        {"a negative pick too", {.picked = -1}, en},
        {"forced beats both", {.forced = nl, .picked = es, .preferred = {"de"}}, nl},
        {"forced English stays English", {.forced = en, .picked = pl, .preferred = {"pl"}}, en},
    };
    for (const Row& row : rows) EXPECT_EQ(chooseLanguage(row.choice), row.want) << row.name;
}

// A code must match in full and in lower case. A locale is cut at its first separator and its case
// ignored, so "DE-at" gives de, while "english" has no separator and is not taken for en.
TEST(Language, CodesAreExactForTheCommandLineAndLooseForLocales) {
    EXPECT_EQ(languageOfCode("de"), de);
    EXPECT_EQ(languageOfCode("DE"), std::nullopt);
    EXPECT_EQ(languageOfCode("de-DE"), std::nullopt);
    EXPECT_EQ(languageOfCode(""), std::nullopt);
    EXPECT_EQ(languageOfLocale("DE-at"), de);
    EXPECT_EQ(languageOfLocale("fr@euro"), fr);
    EXPECT_EQ(languageOfLocale("english"), std::nullopt);
    EXPECT_EQ(supportedCodes(), "en, de, fr, es, it, pt, nl, pl");
}

} // namespace
} // namespace mg
