/*
 * A stage controller that adds a step onward to Stage's home().
 */
#pragma once
#include "shell/stage.h"

namespace game {

class Bike : public Stage {
    MG_CLASS(Bike)
public:
    void NextScene();
};

} // namespace game
