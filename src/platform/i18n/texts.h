#pragma once
// The texts the game shows, in the language of the run: data/lang/<code>.json,
// one flat JSON object of key -> text per language. English is always loaded
// too, so that a key a translation lacks still shows something readable; the
// test of the files keeps that from happening in a release.
#include <map>
#include <string>

#include "platform/i18n/language.h"

namespace mg {

class Texts {
public:
    // Texts with no files: every key reads as itself (engines in tests).
    Texts() = default;
    // Reads English and `language` from `langDir`; a file that cannot be used
    // is reported (in `why`) and leaves that language's keys to English.
    bool load(const std::string& langDir, int language, std::string& why);
    // Switches to another language, read from the same folder.
    bool use(int language, std::string& why);

    int language() const { return language_; }
    std::string_view code() const { return kLanguages[static_cast<size_t>(language_)].code; }
    // The text of `key`: the language's, else English, else the key itself.
    const std::string& get(const std::string& key) const;

    // One language file: false with the reason for a file that is not a flat
    // object of strings.
    static bool readFile(const std::string& path, std::map<std::string, std::string>& into, std::string& why);

private:
    std::string dir_;
    int language_ = kEnglish;
    std::map<std::string, std::string> english_, chosen_;
};

} // namespace mg
