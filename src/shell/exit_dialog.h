#pragma once
#include "platform/core/behaviour.h"

namespace mg {
class Engine;
}

namespace game {

// The back key's dialog on the home scene: it slides in from x 10 when the back
// key goes down while the menu can answer it (exitcheck, and no other screen over
// the menu: the gate, the corner, the logo). While it is up it is the only thing
// that takes presses: every menu button rests. Yes quits, No slides it out again
// and gives the menu its buttons back.
class ExitDialog : public mg::Behaviour {
    MG_CLASS(ExitDialog)
public:
    // The back key may open the dialog; the menu sets it, and it outlives scene loads.
    static inline bool exitcheck = false;
    // The menu buttons that rest while the dialog is up (with their colliders).
    static constexpr const char* kMenuButtons[] = {"privacybtn", "Play", "rate", "CornerBtn", "webBtn", "GarageBtn"};

    // A screen over the menu (the corner, the garage) puts its buttons and the
    // back key to rest, and gives them back when it goes.
    static void setMenu(mg::Engine& engine, bool on);
    // Whether the scene's exit dialog is up (or on its way in).
    static bool isUp(const mg::Engine& engine);
    bool isOpen() const { return open_; }

    void update() override;
    void BtnYes();
    void BtnNo();

private:
    void slideTo(float x);
    bool open_ = false;
};

} // namespace game
