#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace mg {

enum class LogLevel { Info, Warning, Error };

// One process-wide log: plain lines. A sink sees every line with its level; the
// driver adds one that writes "<frame> <text>" to its --log file.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view text) { write(LogLevel::Info, text); }
    static void warning(std::string_view text) { write(LogLevel::Warning, text); }
    static void error(std::string_view text) { write(LogLevel::Error, text); }
    static void write(LogLevel level, std::string_view text);

    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    static size_t sinkCount();
    // Console echo of info lines (errors and warnings always reach stderr).
    static void setConsole(bool echoInfo);
};

} // namespace mg
