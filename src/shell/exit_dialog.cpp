#include "shell/exit_dialog.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/backend/app_services.h"
#include "shell/parental_gate.h"
#include "shell/vorn_button.h"

namespace game {

MG_BEHAVIOUR(ExitDialog) {
    info.message<&ExitDialog::BtnYes>("BtnYes").message<&ExitDialog::BtnNo>("BtnNo");
}

namespace {
void switchButton(mg::Engine& e, const char* name, bool on, bool withCollider) {
    mg::SceneObject* o = e.find(name);
    if (!o) return;
    if (VornButton* b = o->get<VornButton>()) b->setEnabled(on);
    if (withCollider)
        if (mg::Collider* c = o->collider()) c->enabled = on;
}
} // namespace

void ExitDialog::slideTo(float x) {
    engine().tweens().start({.target = &object(),
                             .kind = mg::TweenKind::Move,
                             .to = mg::Vec3{x, 0, 0},
                             .duration = 0.3f,
                             .curve = mg::EaseCurve::OutQuad});
}

void ExitDialog::update() {
    if (!engine().input().back || !exitcheck) return;
    // The grown-ups' gate lies over everything; the key waits until it is answered.
    if (ParentalGate* gate = ParentalGate::of(engine()); gate && gate->isOpen()) return;
    // Again while open: the same request is dropped and the buttons stay off.
    slideTo(0);
    switchButton(engine(), "privacybtn", false, false);
    switchButton(engine(), "Play", false, true);
    switchButton(engine(), "rate", false, true);
}

void ExitDialog::BtnYes() { engine().app().quit(); }

void ExitDialog::BtnNo() {
    slideTo(10);
    switchButton(engine(), "privacybtn", true, false);
    switchButton(engine(), "Play", true, true);
    switchButton(engine(), "rate", true, true);
}

} // namespace game
