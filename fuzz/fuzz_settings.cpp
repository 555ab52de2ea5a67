// Settings text in: the keys a parse keeps survive a write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto parsed = mg::Settings::parse(std::string(reinterpret_cast<const char*>(data), size));
    auto again = mg::Settings::parse(mg::Settings::serialise(parsed.values));
    if (!again.whole || !again.dropped.empty() || again.values != parsed.values) std::abort();
    return 0;
}
