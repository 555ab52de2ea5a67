// Settings text in: a parse either refuses it or gives values that survive a
// write and a read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/services/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = mg::Settings::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!values) return 0;
    auto again = mg::Settings::parse(mg::Settings::serialise(*values));
    if (!again || *again != *values) std::abort();
    return 0;
}
