#pragma once
#include <map>
#include <optional>
#include <string>

namespace mg {

// Persisted integer settings by key. With a file, every write is on disk when it
// returns: a temporary file is written, flushed and renamed over the old one, so
// a crash leaves the old file or the new one, never half of either. A corrupt or
// unreadable file is reported once and the defaults (no keys) are used; the next
// write replaces it.
class Settings {
public:
    Settings() = default; // in memory only
    explicit Settings(std::string path);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    void remove(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& path() const { return path_; }

    // Serialised form: a JSON object of integers.
    static std::optional<std::map<std::string, int>> parse(const std::string& text);
    static std::string serialise(const std::map<std::string, int>& values);

private:
    bool save() const;

    std::string path_;
    std::map<std::string, int> values_;
};

} // namespace mg
