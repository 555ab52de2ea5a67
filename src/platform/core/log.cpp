/*
 * Sends a line to the console and then to the registered sinks in the order they were added,
 * sharing one sink list and echo flag across the process.
 */
#include "platform/core/log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace mg {
namespace {
struct SinkEntry {
    int id;
    Log::Sink sink;
};
std::vector<SinkEntry>& sinks() {
    // Built on first use, so a sink can be added even while other files' statics are still being
    // initialised.
    static std::vector<SinkEntry> s;
    return s;
}
bool g_echoInfo = true;
int g_nextId = 1;
} // namespace

void Log::write(LogLevel level, std::string_view text) {
    if (level != LogLevel::Info || g_echoInfo) {
        FILE* out = level == LogLevel::Info ? stdout : stderr;
        const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
        // A string_view need not end in a zero byte, so its length goes in as the precision.
        std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
    }
    for (auto& s : sinks()) s.sink(level, text);
}

int Log::addSink(Sink sink) {
    int id = g_nextId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::removeSink(int id) {
    auto& s = sinks();
    for (auto it = s.begin(); it != s.end(); ++it)
        if (it->id == id) { s.erase(it); return; }
}

void Log::setConsole(bool echoInfo) { g_echoInfo = echoInfo; }

size_t Log::sinkCount() { return sinks().size(); }

} // namespace mg
