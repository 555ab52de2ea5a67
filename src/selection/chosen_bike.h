#pragma once
#include <string>

#include "platform/core/behaviour.h"

namespace game {

// Shows the bike in the colour the child chose (GameManager::BikeClr): when it
// starts, its object's sprite becomes "BlueBike", "GreenBike", "PinkBike" or
// "RedBike" in the sprite's own collection. A number without a colour leaves the
// sprite as the scene has it. The loading panels' bike carries it.
class ChosenBike : public mg::Behaviour {
    MG_CLASS(ChosenBike)
public:
    void start() override;

    // The sprite for a colour number, or "" for a number without a colour.
    static std::string spriteFor(int bikeClr);
};

} // namespace game
