#pragma once
#include "shell/stage.h"

namespace game {

class Final : public Stage {
    MG_CLASS(Final)
public:
    void Home();
    void Replay();
    // The game-state reset that ends a play-through.
    void res();
};

} // namespace game
