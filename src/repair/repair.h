#pragma once
#include "shell/stage.h"

namespace game {

class Repair : public Stage {
    MG_CLASS(Repair)
public:
    void NextScene();
};

} // namespace game
