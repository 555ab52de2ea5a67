/*
 * Declares a stage whose own step leads to another scene.
 */
#pragma once
#include "shell/stage.h"

namespace game {

class DamageBike : public Stage {
    MG_CLASS(DamageBike)
public:
    void NextScene();
};

} // namespace game
