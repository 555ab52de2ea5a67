#pragma once
#include "platform/core/behaviour.h"

namespace game {

// The back key's dialog on the home scene: it slides in from x 10 when the back
// key goes down while the menu allows it (exitcheck), Yes quits, No slides it out
// again and gives the menu its buttons back.
class ExitDialog : public mg::Behaviour {
    MG_CLASS(ExitDialog)
public:
    // The back key may open the dialog; the menu sets it, and it outlives scene loads.
    static inline bool exitcheck = false;

    void update() override;
    void BtnYes();
    void BtnNo();

private:
    void slideTo(float x);
};

} // namespace game
