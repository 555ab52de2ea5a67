#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace game {

// A steady blink of its object's sprite: 0.2 s hidden, 0.2 s shown, for ever. The
// object keeps whatever alpha it has for the first 0.2 s.
class ReadyEffect : public mg::Behaviour {
    MG_CLASS(ReadyEffect)
public:
    void start() override;

private:
    mg::Routine blink();
    void setAlpha(float alpha);
};

} // namespace game
