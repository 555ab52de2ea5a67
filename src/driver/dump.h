#pragma once
#include <string>

namespace mg {

class Engine;

// The state dump of the driver: frame, time, scene, game state, settings, ads and
// every object with its components.
std::string dumpState(const Engine& engine);
bool writeDump(const Engine& engine, const std::string& path);

} // namespace mg
