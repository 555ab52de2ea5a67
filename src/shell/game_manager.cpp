#include "shell/game_manager.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<GameManager> g_instance;
}

GameManager& GameManager::Instance() {
    if (!g_instance) g_instance.reset(new GameManager());
    return *g_instance;
}

bool GameManager::exists() { return g_instance != nullptr; }

void GameManager::destroyForTests() { g_instance.reset(); }

} // namespace game
