#include "shell/bg_sound_controller.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(BgSoundController) {}

BgSoundController::~BgSoundController() {
    if (instance == this) instance = nullptr; // the engine that kept it has ended
}

void BgSoundController::awake() {
    if (instance && instance != this) {
        // Hidden at once as well as destroyed: until the end of the frame the copy
        // still exists, and a lookup of the music object by name must find the kept
        // one (active objects are found first), not start this copy's music.
        object().setActive(false);
        engine().destroy(object());
        return;
    }
    instance = this;
    engine().keepAcrossLoads(object());
}

} // namespace game
