/*
 * Supplies the data and registration for the engine parts' drag behaviour. The current-number
 * function reads enginePart on every call, so when the stage raises it from 3 to 4, "Engine4"
 * passes and "Engine3" no longer does.
 */
#include "assembly/drag_engine.h"

#include "shell/game_manager.h"

namespace game {

const SnapTarget DragEngine::kTarget{.part = "Engine",
                                     .outline = "EngineP",
                                     .count = 10,
                                     .wobbles = true,
                                     .current = [] { return GameManager::Instance().enginePart; },
                                     .notifyObject = "Engine",
                                     .notifyMessage = "AgainD"};

MG_BEHAVIOUR(DragEngine) { DragSnap::describe<DragEngine>(info); }

} // namespace game
