#pragma once
#include "shell/stage.h"

namespace game {

class Engine : public Stage {
    MG_CLASS(Engine)
public:
    void NextScene();
};

} // namespace game
