#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace game {

// Blinks its object's sprite at random: hidden for a random 0 to 1 seconds, shown
// for another, for ever. The routine belongs to the behaviour and ends with it.
class BlinkEffect : public mg::Behaviour {
    MG_CLASS(BlinkEffect)
public:
    void start() override;

private:
    mg::Routine blink();
    void setAlpha(float alpha);

    float time = 0; // the last interval drawn, seconds
};

} // namespace game
