#include "assembly/back_tyre.h"

#include "platform/services/rating_prompt.h"
#include "shell/scene_registry.h"

namespace game {

MG_BEHAVIOUR(BackTyre) {
    info.message<&BackTyre::NextScene>("NextScene").message<&BackTyre::home>("home");
}

void BackTyre::NextScene() {
    if (mg::RatingPrompt* r = engine().rating()) r->countEvent();
    load(SceneRegistry::FrontTyre);
}

} // namespace game
