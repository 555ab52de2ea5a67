#pragma once
#include <cstdlib>
#include <string>

namespace mg {

// The game's data folder, found the way the driver finds it.
inline std::string sdlDataDir() {
    if (const char* env = std::getenv("MOTOGARAGE_DATA")) return env;
    return MG_DATA_DIR;
}

} // namespace mg
