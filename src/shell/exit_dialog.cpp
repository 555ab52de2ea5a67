#include "shell/exit_dialog.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/backend/app_services.h"
#include "shell/advert_free_screens.h"
#include "shell/menu_buttons.h"

namespace game {

MG_BEHAVIOUR(ExitDialog) {
    info.message<&ExitDialog::BtnYes>("BtnYes").message<&ExitDialog::BtnNo>("BtnNo");
}

bool ExitDialog::isUp(const mg::Engine& engine) {
    const mg::SceneObject* o = engine.find("ExitDialog");
    const ExitDialog* d = o ? o->get<ExitDialog>() : nullptr;
    return d && d->isOpen();
}

void ExitDialog::setMenu(mg::Engine& engine, bool on) {
    switchButtons(engine, kMenuButtons, on);
    exitcheck = on;
    AdvertFreeScreens::changed(engine);
}

void ExitDialog::slideTo(float x) {
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Move,
                             .to = mg::Vec3{x, 0, 0},
                             .duration = 0.3f,
                             .curve = mg::EaseCurve::OutQuad});
}

void ExitDialog::update() {
    if (!engine().input().back || !exitcheck) return;
    // Open already: the key again changes nothing. Another screen over the menu
    // (the gate, the corner, the garage, the logo): the key is that screen's, or
    // rests until the menu is there to answer.
    if (open_ || AdvertFreeScreens::up(engine())) return;
    if (!engine().takeBack()) return;
    open_ = true;
    slideTo(0);
    switchButtons(engine(), kMenuButtons, false);
    AdvertFreeScreens::changed(engine());
}

void ExitDialog::BtnYes() { engine().app().quit(); }

void ExitDialog::BtnNo() {
    if (!open_) return;
    open_ = false;
    slideTo(10);
    switchButtons(engine(), kMenuButtons, true);
    AdvertFreeScreens::changed(engine());
}

} // namespace game
