#pragma once
#include "shell/stage.h"

namespace game {

class SelectionS : public Stage {
    MG_CLASS(SelectionS)
public:
    // Stores the bike's colour number as given (1 to 4 have a colour) and goes on.
    void BikeSelect(int Num);
};

} // namespace game
