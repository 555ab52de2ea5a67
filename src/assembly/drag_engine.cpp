#include "assembly/drag_engine.h"

#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"

namespace game {

MG_BEHAVIOUR(DragEngine) {
    info.field<&DragEngine::offset>("offset")
        .field<&DragEngine::pos>("pos")
        .field<&DragEngine::Sort>("Sort")
        .field<&DragEngine::Scl>("Scl");
}

int DragEngine::partNumber() const {
    int current = GameManager::Instance().enginePart;
    return object().name() == "Engine" + std::to_string(current) ? current : 0;
}

std::string DragEngine::outlineName(int number) const { return "EngineP" + std::to_string(number); }

void DragEngine::pickUp() {
    ButtonEffect::stopWobble(object());
    setOutlineAlpha(0.5f);
    lift();
}

void DragEngine::putBack() {
    object().add<ButtonEffect>();
    setOutlineAlpha(0);
    restore();
}

// By message, so the part does not depend on the stage's class.
void DragEngine::afterLockIn() {
    static const mg::MessageId kAgainD("AgainD");
    if (mg::SceneObject* stage = engine().find("Engine")) engine().send(*stage, kAgainD);
}

} // namespace game
