/*
 * Loads flat JSON files of texts into two maps, English and the chosen language, and looks keys up
 * in that order of fallback, chosen first.
 */
#include "platform/i18n/texts.h"

#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"

namespace mg {

bool Texts::readFile(const std::string& path, std::map<std::string, std::string>& into, std::string& why) {
    into.clear();
    std::string text, fault;
    if (readFileText(path, text, fault) != FileRead::Read) {
        why = "cannot read " + path;
        return false;
    }
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an object
    // either, so one test catches both.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        why = path + ": not a JSON object";
        return false;
    }
    for (auto& [key, value] : j.items()) {
        if (!value.is_string()) {
            // Drops the entries read so far, so a faulty file contributes nothing.
            into.clear();
            why = path + ": the value of \"" + key + "\" is not a text";
            return false;
        }
        into[key] = value.get<std::string>();
    }
    return true;
}

bool Texts::load(const std::string& langDir, int language, std::string& why) {
    dir_ = langDir;
    std::string englishWhy;
    bool ok = readFile(dir_ + "/en.json", english_, englishWhy);
    if (!use(language, why)) ok = false;
    if (!englishWhy.empty()) why = englishWhy + (why.empty() ? "" : "; " + why);
    return ok;
}

bool Texts::use(int language, std::string& why) {
    if (language < 0 || language >= static_cast<int>(kLanguages.size())) language = kEnglish;
    // Set before code() is called below, which reads it. It stays set if the file fails; chosen_
    // is then empty and get() falls back to English.
    language_ = language;
    if (language == kEnglish) {
        chosen_.clear();
        return true;
    }
    return readFile(dir_ + "/" + std::string(code()) + ".json", chosen_, why);
}

const std::string& Texts::get(const std::string& key) const {
    if (auto it = chosen_.find(key); it != chosen_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    // This is the caller's own string, so the reference lasts no longer than the argument.
    return key;
}

} // namespace mg
