#pragma once
#include "shell/stage.h"

namespace game {

class PartsCollect : public Stage {
    MG_CLASS(PartsCollect)
public:
    void NextScene();
};

} // namespace game
