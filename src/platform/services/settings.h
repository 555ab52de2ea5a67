#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mg {

// Persisted integer settings by key. With a file, every write is on disk when it
// returns: a temporary file of its own (mkstemp, beside the settings file) is
// written, flushed and renamed over the old one, so a crash leaves some whole
// version, never half of one.
//
// Several instances may share the file (two games, two pages of the web build).
// A write merges: under a lock on the settings file's folder it reads the file as
// it is now and writes it back with only this instance's changes applied (a
// counter counts up from the stored value), so no instance undoes another's
// update. Temporaries that a killed save left behind are removed at the next save.
//
// Only a regular file (or a missing one) is read and written; a symlink is
// followed to its target. Anything else (a folder, a FIFO, a device) and a file
// that cannot be read are reported once and the defaults (no keys) are used;
// such a file is never written: changes stay in memory. In a file that is read, a
// key whose value is not a whole number in the int range is reported and dropped;
// the other keys are kept. A file that is not one whole JSON object is reported
// and copied beside itself (`<file>.corrupt`) before the next write replaces it;
// the keys of an object followed by trailing text are kept, anything else falls
// back to the defaults.
class Settings {
public:
    Settings() = default; // in memory only
    explicit Settings(std::string path);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    int getInt(const std::string& key, int fallback = 0) const;
    // Every change is made in memory at once. Each returns false when the store
    // is a file and this save of it failed: the change then stays in memory and
    // is written with the next save that succeeds. True otherwise (written, held
    // by holdWrites, or memory only).
    bool setInt(const std::string& key, int value);
    // Keys that belong together, written in one save: a crash leaves all or none.
    bool setInts(std::initializer_list<std::pair<std::string, int>> values);
    // The same, with keys to remove in that save too.
    bool update(const std::map<std::string, int>& set, const std::vector<std::string>& remove);
    // One more (a missing key counts from 0), stopping at the top of the int range.
    bool increment(const std::string& key);
    bool remove(const std::string& key);
    const std::map<std::string, int>& all() const { return values_; }
    const std::string& path() const { return path_; }
    // False when changes stay in memory (see above).
    bool persistent() const { return !target_.empty(); }

    // Serialised form: a JSON object of integers.
    struct Parsed {
        std::map<std::string, int> values; // the good keys
        std::vector<std::string> dropped;  // keys whose value is not a whole number in the int range
        bool whole = false;                // the text is one JSON object and nothing else
    };
    static Parsed parse(const std::string& text);
    static std::string serialise(const std::map<std::string, int>& values);

    // For a file that other instances see only through copies taken now and then
    // (the web page's storage, shared by its tabs). With it on, the changes since
    // the last copy are kept. A copy goes: holdWrites(true) (changes wait in
    // memory), the file is brought to what the storage holds now,
    // reapplyUnshared() writes the changes over it and returns a mark, the file
    // is copied to the storage, shared(mark) forgets the changes it holds, and
    // holdWrites(false) writes what waited.
    void keepUnshared(bool on) { keepUnshared_ = on; }
    bool hasUnshared() const { return !unshared_.empty(); }
    void holdWrites(bool hold);
    uint64_t reapplyUnshared();
    void shared(uint64_t mark);

    // For tests that interrupt a save part-way: called at each stage of it.
    enum class SaveStage { TempCreated, TempWritten, TempSynced };
    static void setSaveHook(std::function<void(SaveStage)> hook);

private:
    struct Change {
        enum class Op { Set, Remove, Increment } op;
        std::string key;
        int value = 0;
        uint64_t seq = 0;
    };
    static void apply(std::map<std::string, int>& values, const Change& change);
    bool change(std::vector<Change> changes);
    bool save(const std::vector<Change>& changes);

    std::string path_;   // as given
    std::string target_; // the file written: path_ with symlinks resolved; empty: memory only
    std::map<std::string, int> values_;
    std::vector<Change> pending_; // not yet written (the last write failed)
    bool keepUnshared_ = false;
    bool holding_ = false;
    std::vector<Change> unshared_;
    uint64_t seq_ = 0;
};

} // namespace mg
