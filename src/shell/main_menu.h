#pragma once
#include "shell/stage.h"

namespace game {

class MainMenu : public Stage {
    MG_CLASS(MainMenu)
public:
    void start() override;
    void update() override;
    void Play();
};

} // namespace game
