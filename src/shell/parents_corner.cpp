#include "shell/parents_corner.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/backend/audio_device.h"
#include "platform/i18n/texts.h"
#include "platform/services/settings.h"
#include "settings/corner_settings.h"
#include "shell/exit_dialog.h"
#include "shell/garage.h"
#include "shell/parental_gate.h"

namespace game {
namespace {
constexpr const char* kNotKept = "ParentsPanel.notKept";
} // namespace

MG_BEHAVIOUR(ParentsCorner) {
    info.field<&ParentsCorner::panel>("panel")
        .message<&ParentsCorner::OpenCorner>("OpenCorner")
        .message<&ParentsCorner::SoundToggle>("SoundToggle")
        .message<&ParentsCorner::HelpToggle>("HelpToggle")
        .message<&ParentsCorner::TapToggle>("TapToggle")
        .message<&ParentsCorner::LanguageToggle>("LanguageToggle")
        .message<&ParentsCorner::CloseCorner>("CloseCorner")
        .message<&ParentsCorner::AskEmptyGarage>("AskEmptyGarage")
        .message<&ParentsCorner::EmptyGarage>("EmptyGarage")
        .message<&ParentsCorner::KeepGarage>("KeepGarage");
}

void ParentsCorner::applySound(mg::Engine& engine) {
    if (mg::AudioDevice* audio = engine.audio()) audio->setMuted(!CornerSettings::soundOn(engine.settings()));
}

void ParentsCorner::start() {
    if (mg::SceneObject* p = panel.get()) p->setActive(false);
    KeepGarage();
    applySound(engine());
}

// The back key closes the corner, as a platform's back key closes a dialog.
void ParentsCorner::update() {
    mg::SceneObject* p = panel.get();
    if (!p || !p->activeSelf() || !engine().takeBack()) return;
    // The question in front first, then the corner.
    if (mg::SceneObject* q = find("GarageConfirm"); q && q->activeSelf()) KeepGarage();
    else CloseCorner();
}

void ParentsCorner::OpenCorner() {
    mg::ObjectRef self = object().ref();
    ParentalGate::ask(engine(), [self] {
        // The scene may have changed while the gate was up.
        if (mg::SceneObject* o = self.get())
            if (ParentsCorner* corner = o->get<ParentsCorner>()) {
                if (mg::SceneObject* p = corner->panel.get()) p->setActive(true);
                corner->showNotKept(false);
                corner->showSwitches();
                corner->setMenu(false);
            }
    });
}

void ParentsCorner::CloseCorner() {
    mg::SceneObject* p = panel.get();
    if (!p || !p->activeSelf()) return;
    KeepGarage();
    p->setActive(false);
    setMenu(true);
}

void ParentsCorner::AskEmptyGarage() {
    if (mg::SceneObject* q = find("GarageConfirm")) q->setActive(true);
}

void ParentsCorner::EmptyGarage() {
    Garage::empty(engine().settings());
    KeepGarage();
}

void ParentsCorner::KeepGarage() {
    if (mg::SceneObject* q = find("GarageConfirm")) q->setActive(false);
}

// A grown-up who flips a switch sees that it did not hold, not only the log.
void ParentsCorner::showNotKept(bool on) {
    if (mg::SceneObject* o = find(kNotKept)) o->setActive(on);
}

void ParentsCorner::flip(const char* key, bool now) {
    mg::Settings& s = engine().settings();
    const bool kept = s.setInt(key, now ? 0 : 1);
    showNotKept(!kept);
    if (kept) return;
    mg::Log::error(std::string("the setting ") + key + " could not be kept");
    // Both changes wait for the next save that works, which leaves the old value.
    (void)s.setInt(key, now ? 1 : 0);
}

void ParentsCorner::SoundToggle() {
    flip(CornerSettings::kSound, CornerSettings::soundOn(engine().settings()));
    applySound(engine());
    showSwitches();
}

void ParentsCorner::HelpToggle() {
    flip(CornerSettings::kPlacingHelp, CornerSettings::placingHelp(engine().settings()));
    showSwitches();
}

void ParentsCorner::TapToggle() {
    flip(CornerSettings::kTapToPlace, CornerSettings::tapToPlace(engine().settings()));
    showSwitches();
}

void ParentsCorner::LanguageToggle() {
    mg::Texts* texts = engine().textsIfSet();
    if (!texts) return;
    int next = (texts->language() + 1) % static_cast<int>(mg::kLanguages.size());
    mg::Settings& s = engine().settings();
    const bool had = s.has(CornerSettings::kLanguage);
    const int old = s.getInt(CornerSettings::kLanguage);
    const bool kept = s.setInt(CornerSettings::kLanguage, next);
    showNotKept(!kept);
    if (!kept) {
        mg::Log::error(std::string("the setting ") + CornerSettings::kLanguage + " could not be kept");
        // The language stays what is kept.
        if (had) (void)s.setInt(CornerSettings::kLanguage, old);
        else (void)s.remove(CornerSettings::kLanguage);
        return;
    }
    std::string why;
    if (!texts->use(next, why)) mg::Log::warning("texts: " + why);
}

void ParentsCorner::showSwitches() {
    const mg::Settings& s = engine().settings();
    // The sprite shows the knob's side, and the word beside it says which.
    auto show = [&](const std::string& name, bool on) {
        if (mg::SceneObject* o = find(name); o && o->sprite()) o->sprite()->setSprite(on ? "SwitchOn" : "SwitchOff");
        if (mg::SceneObject* w = find(name + "On")) w->setActive(on);
        if (mg::SceneObject* w = find(name + "Off")) w->setActive(!on);
    };
    show("SoundSwitch", CornerSettings::soundOn(s));
    show("HelpSwitch", CornerSettings::placingHelp(s));
    show("TapSwitch", CornerSettings::tapToPlace(s));
}

// While the corner is up the menu's buttons and the back key rest, as under the
// consent panel.
void ParentsCorner::setMenu(bool on) { ExitDialog::setMenu(engine(), on); }

} // namespace game
