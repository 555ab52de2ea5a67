#include "platform/services/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace mg {
namespace {

using json = nlohmann::json;

std::function<void(Settings::SaveStage)>& saveHook() {
    static std::function<void(Settings::SaveStage)> hook;
    return hook;
}

void reached(Settings::SaveStage stage) {
    if (saveHook()) saveHook()(stage);
}

enum class Read { Missing, Ok, Refused };

// Reads a regular file whole. O_NONBLOCK keeps a FIFO from blocking the open;
// the fstat then refuses it.
Read readRegular(const std::string& path, std::string& text, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return Read::Missing;
        why = std::strerror(errno);
        return Read::Refused;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return Read::Refused;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return Read::Refused;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return Read::Ok;
}

std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A save's temporary file: the settings file's name, a dot and mkstemp's six
// letters or digits.
bool isTemporaryOf(const std::string& name, const std::string& file) {
    if (name.size() != file.size() + 7 || name.compare(0, file.size(), file) != 0 || name[file.size()] != '.')
        return false;
    return std::all_of(name.begin() + static_cast<long>(file.size()) + 1, name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Held for a whole save: instances sharing the folder take turns, so each reads
// the file that the one before it wrote. A killed holder lets go with its death.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_ < 0) return;
        while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_); // releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

// Under the lock no save of another instance is under way, so a temporary of
// ours that is there now was left by a save that died.
void removeStaleTemporaries(const std::string& target) {
    std::string folder = folderOf(target), file = nameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (!isTemporaryOf(name, file)) continue;
        std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    ::closedir(dir);
}

// Writes `text` to a temporary beside `target`, flushes it and renames it over
// `target`. False with errno's reason in `err`.
bool replaceFile(const std::string& target, const std::string& text, bool hooks, int& err) {
    std::string tmp = target + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        err = errno;
        return false;
    }
    ::fchmod(fd, 0644);
    if (hooks) reached(Settings::SaveStage::TempCreated);
    bool ok = true;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
        else err = errno;
    }
    if (ok && hooks) reached(Settings::SaveStage::TempWritten);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && hooks) reached(Settings::SaveStage::TempSynced);
    if (ok && std::rename(tmp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

// Collects the top-level keys of a JSON object; a key whose value is anything but
// a whole number in the int range is dropped. The keys count only when the
// object closes: the text of one cut short may hold a number cut short too.
class TopLevelInts : public json::json_sax_t {
public:
    bool null() override { return scalar(false, 0); }
    bool boolean(bool) override { return scalar(false, 0); }
    bool number_integer(json::number_integer_t v) override { return scalar(v >= INT_MIN && v <= INT_MAX, v); }
    bool number_unsigned(json::number_unsigned_t v) override {
        // Read as signed it would wrap (2^64 - 1 as -1).
        return scalar(v <= static_cast<json::number_unsigned_t>(INT_MAX), static_cast<long long>(v));
    }
    bool number_float(json::number_float_t, const string_t&) override { return scalar(false, 0); }
    bool string(string_t&) override { return scalar(false, 0); }
    bool binary(binary_t&) override { return scalar(false, 0); }
    bool start_object(std::size_t) override { return open(true); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(false); }
    bool end_array() override { return close(); }
    bool key(string_t& k) override {
        if (depth_ == 1) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    std::map<std::string, int> values;
    std::vector<std::string> dropped;
    bool closed = false; // the top-level object ended

private:
    bool scalar(bool good, long long v) {
        if (depth_ == 1) keep(good, static_cast<int>(good ? v : 0));
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0 && !object) return false; // not an object at all
        if (depth_ == 1) keep(false, 0);
        ++depth_;
        return true;
    }
    bool close() {
        if (--depth_ == 0) closed = true;
        return true;
    }
    // A later value of the same key wins, as in any JSON reader.
    void keep(bool good, int v) {
        if (good) {
            values[key_] = v;
            dropped.erase(std::remove(dropped.begin(), dropped.end(), key_), dropped.end());
        } else {
            values.erase(key_);
            if (std::find(dropped.begin(), dropped.end(), key_) == dropped.end()) dropped.push_back(key_);
        }
    }

    int depth_ = 0;
    std::string key_;
};

// Nothing worth a copy: an empty file (one a full disk cut to nothing, say).
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// A key as the log shows it: quoted, with control characters escaped.
std::string shown(const std::string& key) { return json(key).dump(-1, ' ', false, json::error_handler_t::replace); }

} // namespace

void Settings::setSaveHook(std::function<void(SaveStage)> hook) { saveHook() = std::move(hook); }

Settings::Settings(std::string path) : path_(std::move(path)) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A symlink is followed, so that saving replaces its target, not the link.
    fs::path resolved = fs::weakly_canonical(fs::path(path_), ec);
    std::string target = ec ? path_ : resolved.string();

    std::string text, why;
    switch (readRegular(target, text, why)) {
    case Read::Missing: // first run: no file yet
        target_ = target;
        return;
    case Read::Refused:
        Log::warning("settings file " + path_ + " cannot be read (" + why + "); using defaults, changes are not saved");
        return;
    case Read::Ok: break;
    }
    target_ = target;
    Parsed parsed = parse(text);
    if (blank(text)) {
        Log::warning("settings file " + path_ + " is empty; using defaults");
    } else if (!parsed.whole) {
        Log::warning("settings file " + path_ + " is corrupt; " +
                     (parsed.values.empty() ? std::string("using defaults")
                                            : "keeping the " + std::to_string(parsed.values.size()) + " keys it holds") +
                     ", a copy goes to " + path_ + ".corrupt");
    }
    for (const std::string& key : parsed.dropped)
        Log::warning("settings file " + path_ + ": key " + shown(key) +
                     " is not a whole number in the int range; it takes its default");
    values_ = std::move(parsed.values);
}

Settings::Parsed Settings::parse(const std::string& text) {
    TopLevelInts keys;
    bool whole = json::sax_parse(text, &keys, json::input_format_t::json, true);
    Parsed out;
    out.whole = whole && keys.closed;
    if (keys.closed) {
        out.values = std::move(keys.values);
        out.dropped = std::move(keys.dropped);
    }
    return out;
}

std::string Settings::serialise(const std::map<std::string, int>& values) {
    json j = json::object();
    for (auto& [k, v] : values) j[k] = v;
    return j.dump(1) + "\n";
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

bool Settings::setInt(const std::string& key, int value) { return change({{Change::Op::Set, key, value}}); }

bool Settings::setInts(std::initializer_list<std::pair<std::string, int>> values) {
    return update(std::map<std::string, int>(values.begin(), values.end()), {});
}

bool Settings::update(const std::map<std::string, int>& set, const std::vector<std::string>& remove) {
    std::vector<Change> changes;
    // A key to remove goes from the file too, though another instance wrote it.
    for (const std::string& key : remove)
        if (!set.count(key)) changes.push_back({Change::Op::Remove, key});
    for (const auto& [key, value] : set) changes.push_back({Change::Op::Set, key, value});
    return changes.empty() || change(std::move(changes));
}

bool Settings::increment(const std::string& key) { return change({{Change::Op::Increment, key}}); }

bool Settings::remove(const std::string& key) { return !has(key) || change({{Change::Op::Remove, key}}); }

void Settings::apply(std::map<std::string, int>& values, const Change& c) {
    switch (c.op) {
    case Change::Op::Set: values[c.key] = c.value; break;
    case Change::Op::Remove: values.erase(c.key); break;
    case Change::Op::Increment: {
        int& n = values[c.key];
        if (n < INT_MAX) ++n;
        break;
    }
    }
}

bool Settings::change(std::vector<Change> changes) {
    for (Change& c : changes) {
        c.seq = ++seq_;
        apply(values_, c);
        if (!persistent()) continue;
        pending_.push_back(c);
        if (keepUnshared_) unshared_.push_back(c);
    }
    if (pending_.empty() || holding_) return true;
    if (!save(pending_)) return false;
    pending_.clear();
    return true;
}

void Settings::holdWrites(bool hold) {
    holding_ = hold;
    if (!hold && !pending_.empty() && save(pending_)) pending_.clear();
}

uint64_t Settings::reapplyUnshared() {
    if (unshared_.empty()) return 0;
    // Every change not yet written is among them.
    if (save(unshared_)) pending_.clear();
    return unshared_.back().seq;
}

void Settings::shared(uint64_t mark) {
    std::erase_if(unshared_, [mark](const Change& c) { return c.seq <= mark; });
}

bool Settings::save(const std::vector<Change>& changes) {
    if (target_.empty()) return true;
    // Something other than a regular file may have appeared there since start-up
    // (a link among them: replacing it would cut it).
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::error("could not write settings file " + path_ + ": not a regular file");
        return false;
    }
    FolderLock lock(folderOf(target_));
    removeStaleTemporaries(target_);
    // The file as it is now: another instance may have written it since.
    std::string text, why;
    std::map<std::string, int> now;
    switch (readRegular(target_, text, why)) {
    case Read::Missing: break;
    case Read::Refused: // something other than a regular file appeared there
        Log::error("could not write settings file " + path_ + ": " + why);
        return false;
    case Read::Ok: {
        Parsed parsed = parse(text);
        now = std::move(parsed.values);
        int err = 0;
        if (!parsed.whole && !blank(text) && !replaceFile(target_ + ".corrupt", text, false, err)) {
            Log::error("could not keep a copy of the corrupt settings file " + path_ + ": " + std::strerror(err));
            return false;
        }
        break;
    }
    }
    for (const Change& c : changes) apply(now, c);
    int err = 0;
    if (!replaceFile(target_, serialise(now), true, err)) {
        Log::error("could not write settings file " + path_ + ": " + std::strerror(err));
        return false;
    }
    values_ = std::move(now);
    return true;
}

} // namespace mg
