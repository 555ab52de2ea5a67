#include "shell/game_manager.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<GameManager> g_instance;

// A field added to the class without a line in forEachField breaks the build
// here: the binding names every field, and the list must count as many.
[[maybe_unused]] void bindsEveryField(GameManager& g) {
    [[maybe_unused]] auto& [f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17] = g;
}
constexpr int kBoundFields = 17;
static_assert(GameManager::fieldCount() == kBoundFields, "GameManager::forEachField misses a field");
} // namespace

GameManager& GameManager::Instance() {
    if (!g_instance) g_instance.reset(new GameManager());
    return *g_instance;
}

bool GameManager::exists() { return g_instance != nullptr; }

void GameManager::destroyForTests() { g_instance.reset(); }

std::string GameManager::bikeSprite(int bikeClr) {
    switch (bikeClr) {
    case 1: return "BlueBike";
    case 2: return "GreenBike";
    case 3: return "PinkBike";
    case 4: return "RedBike";
    default: return "";
    }
}

} // namespace game
