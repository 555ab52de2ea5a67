#include "platform/services/settings.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/log.h"

namespace mg {
namespace {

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
    auto parsed = parse(text);
    if (!parsed) {
        Log::warning("settings file " + path_ + " is corrupt; using defaults");
        return;
    }
    values_ = std::move(*parsed);
}

std::optional<std::map<std::string, int>> Settings::parse(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, int> out;
    for (auto& [k, v] : j.items()) {
        // An unsigned value read as signed would wrap (2^64 - 1 as -1).
        if (v.is_number_unsigned()) {
            if (v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
        } else if (!v.is_number_integer()) {
            return std::nullopt;
        }
        auto n = v.get<long long>();
        if (n < INT_MIN || n > INT_MAX) return std::nullopt;
        out[k] = static_cast<int>(n);
    }
    return out;
}

std::string Settings::serialise(const std::map<std::string, int>& values) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values) j[k] = v;
    return j.dump(1) + "\n";
}

int Settings::getInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

void Settings::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void Settings::setInts(std::initializer_list<std::pair<std::string, int>> values) {
    update(std::map<std::string, int>(values.begin(), values.end()), {});
}

void Settings::update(const std::map<std::string, int>& set, const std::vector<std::string>& remove) {
    for (const std::string& key : remove) values_.erase(key);
    for (const auto& [key, value] : set) values_[key] = value;
    save();
}

void Settings::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

bool Settings::save() const {
    if (target_.empty()) return true;
    // Something other than a regular file may have appeared there since start-up.
    struct stat st {};
    if (::lstat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Log::error("could not write settings file " + path_ + ": not a regular file");
        return false;
    }
    std::string tmp = target_ + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    bool ok = fd >= 0;
    int err = ok ? 0 : errno;
    if (ok) {
        ::fchmod(fd, 0644);
        reached(SaveStage::TempCreated);
    }
    std::string text = serialise(values_);
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
        else err = errno;
    }
    if (ok) reached(SaveStage::TempWritten);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) reached(SaveStage::TempSynced);
    if (ok && std::rename(tmp.c_str(), target_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        Log::error("could not write settings file " + path_ + ": " + std::strerror(err));
        if (fd >= 0) std::remove(tmp.c_str());
    }
    return ok;
}

} // namespace mg
