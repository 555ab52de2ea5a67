#pragma once
#include "shell/stage.h"

namespace game {

class BackTyre : public Stage {
    MG_CLASS(BackTyre)
public:
    // Counts one custom event with the rating prompt, then on to the front tyre.
    void NextScene();
};

} // namespace game
