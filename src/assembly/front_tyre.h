#pragma once
#include "shell/stage.h"

namespace game {

class FrontTyre : public Stage {
    MG_CLASS(FrontTyre)
public:
    void NextScene();
};

} // namespace game
