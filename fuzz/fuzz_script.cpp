// Driver script text in: the parser reports the first bad line or gives
// commands whose counts and points are in range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "driver/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<mg::ScriptError> error;
    auto commands = mg::parseScript(std::string(reinterpret_cast<const char*>(data), size), 60.0, error);
    if (error) return 0;
    for (const mg::ScriptCommand& c : commands)
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || std::fabs(c.x) > mg::kMaxCoordinate ||
            std::fabs(c.y) > mg::kMaxCoordinate || c.count < 0 || c.count > mg::kMaxRunFrames ||
            !std::isfinite(c.seconds) || c.seconds < 0 || c.seconds * 60.0 > mg::kMaxRunFrames + 1.0)
            std::abort();
    return 0;
}
