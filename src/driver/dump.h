#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {
class GameManager;
}

namespace mg {

class Engine;

// The state dump of the driver: frame, time, scene, game state, settings, ads and
// every object with its components.
std::string dumpState(const Engine& engine);
bool writeDump(const Engine& engine, const std::string& path);
// The dump's "game": every field of the game state by its exact name.
nlohmann::json gameStateJson(const game::GameManager& g);

} // namespace mg
