#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mg {

// Persisted integer settings by key. With a file, every write is on disk when it
// returns: a temporary file of its own (mkstemp, beside the settings file) is
// written, flushed and renamed over the old one, so a crash or a second instance
// writing at the same time leaves some whole version, never half of one.
//
// Only a regular file (or a missing one) is read and written; a symlink is
// followed to its target. Anything else (a folder, a FIFO, a device), a file that
// cannot be read and a corrupt file are reported once and the defaults (no keys)
// are used. A corrupt file is replaced by the next write; a file that could not
// be read or is not a regular file is never written: changes stay in memory.
class Settings {
public:
    Settings() = default; // in memory only
    explicit Settings(std::string path);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    void setInt(const std::string& key, int value);
    // Keys that belong together, written in one save: a crash leaves all or none.
    void setInts(std::initializer_list<std::pair<std::string, int>> values);
    // The same, with keys to remove in that save too.
    void update(const std::map<std::string, int>& set, const std::vector<std::string>& remove);
    void remove(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& path() const { return path_; }
    // False when changes stay in memory (see above).
    bool persistent() const { return !target_.empty(); }

    // Serialised form: a JSON object of integers.
    static std::optional<std::map<std::string, int>> parse(const std::string& text);
    static std::string serialise(const std::map<std::string, int>& values);

    // For tests that interrupt a save part-way: called at each stage of it.
    enum class SaveStage { TempCreated, TempWritten, TempSynced };
    static void setSaveHook(std::function<void(SaveStage)> hook);

private:
    bool save() const;

    std::string path_;   // as given
    std::string target_; // the file written: path_ with symlinks resolved; empty: memory only
    std::map<std::string, int> values_;
};

} // namespace mg
