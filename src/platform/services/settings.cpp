#include "platform/services/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "platform/core/log.h"

namespace mg {

Settings::Settings(std::string path) : path_(std::move(path)) {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return; // first run: no file yet
    std::stringstream buf;
    buf << in.rdbuf();
    auto parsed = parse(buf.str());
    if (!parsed) {
        Log::warning("settings file " + path_ + " is unreadable or corrupt; using defaults");
        return;
    }
    values_ = std::move(*parsed);
}

std::optional<std::map<std::string, int>> Settings::parse(const std::string& text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    std::map<std::string, int> out;
    for (auto& [k, v] : j.items()) {
        if (!v.is_number_integer()) return std::nullopt;
        auto n = v.get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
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

void Settings::remove(const std::string& key) {
    if (values_.erase(key)) save();
}

bool Settings::save() const {
    if (path_.empty()) return true;
    std::string tmp = path_ + ".tmp";
    std::string text = serialise(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    for (size_t done = 0; ok && done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        Log::error("could not write settings file " + path_ + ": " + std::strerror(errno));
        std::remove(tmp.c_str());
    }
    return ok;
}

} // namespace mg
