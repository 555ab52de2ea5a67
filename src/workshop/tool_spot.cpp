/*
 * Each update turns the state of one GameManager flag into the sprite's opacity, so a spot appears
 * and vanishes without any message from the stage.
 */
#include "workshop/tool_spot.h"

#include "platform/core/scene_object.h"
#include "shell/game_manager.h"

namespace game {

MG_BEHAVIOUR(ToolSpot) { info.field<&ToolSpot::step>("step"); }

bool ToolSpot::waiting(const std::string& step) {
    // Member pointers let the flag be read afresh at each call. The match is exact: "Drill2" reads
    // GameManager::Drill2, while "Drill" matches nothing.
    static constexpr struct {
        const char* name;
        bool GameManager::*flag;
    } kFlags[] = {{"Wranch1", &GameManager::Wranch1}, {"Drill1", &GameManager::Drill1},
                  {"Drill2", &GameManager::Drill2},   {"Drill3", &GameManager::Drill3},
                  {"Hammer1", &GameManager::Hammer1}, {"Hammer2", &GameManager::Hammer2},
                  {"Hammer3", &GameManager::Hammer3}, {"Hammer4", &GameManager::Hammer4},
                  {"Hammer5", &GameManager::Hammer5}};
    for (const auto& f : kFlags)
        if (step == f.name) return GameManager::Instance().*f.flag;
    return false;
}

void ToolSpot::update() {
    // Only alpha changes, so a hidden spot keeps its object and position.
    if (mg::Sprite* s = object().sprite()) s->setAlpha(waiting(step) ? 1.0f : 0.0f);
}

} // namespace game
