/*
 * Controls the home scene: its start-up, the menu's entrance, the consent panel, and the ways out
 * to a stage or a web address. On start, a stored consent answer leads to the banner after a
 * second, while a missing one brings up the panel, whose buttons both end in answered(). The
 * panel, the menu buttons, ExitDialog::exitcheck and the advert-free notice are changed together
 * whenever the panel opens or closes by a press. Accepting personalised adverts and opening an
 * address both pass through the parental gate, so their work runs in a callback, possibly after
 * this scene has gone.
 */
#include "shell/main_menu.h"

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/backend/app_services.h"
#include "platform/services/settings.h"
#include "shell/advert_free_screens.h"
#include "shell/concent_and_policy.h"
#include "shell/exit_dialog.h"
#include "shell/garage.h"
#include "shell/menu_buttons.h"
#include "shell/parental_gate.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"

namespace game {

// "Banner_Ad" is also reached through invoke() and "BtnsM" through the title's tween, both by
// string, so these names must match those calls.
MG_BEHAVIOUR(MainMenu) {
    info.field<&MainMenu::privacyBtnCheck>("privacyBtnCheck")
        .field<&MainMenu::storeUrl>("storeUrl")
        .field<&MainMenu::websiteUrl>("websiteUrl")
        .message<&MainMenu::Play>("Play")
        .message<&MainMenu::rate>("rate")
        .message<&MainMenu::weblink>("weblink")
        .message<&MainMenu::okBtn>("okBtn")
        .message<&MainMenu::Decline>("Decline")
        .message<&MainMenu::privacyBtn>("privacyBtn")
        .message<&MainMenu::StartMenuObjects>("StartMenuObjects")
        .message<&MainMenu::BtnsM>("BtnsM")
        .message<&MainMenu::Banner_Ad>("Banner_Ad");
}

// States what the home scene must contain, with the parts and the behaviour each object needs. An
// entry names one behaviour, which is why MenuObj appears twice. The list is built on the first
// call and shared afterwards.
const std::vector<RequiredObject>& MainMenu::requiredObjects() {
    constexpr unsigned kButton = RequiredObject::Sprite | RequiredObject::Collider | RequiredObject::Button;
    static const std::vector<RequiredObject> list = [] {
        std::vector<RequiredObject> l = {
            // the menu and its music
            {"MenuObj", RequiredObject::Any, "MainMenu"},
            {"MenuObj", RequiredObject::Any, "ConcentAndPolicy"},
            {"Title", RequiredObject::Sprite},
            {"Play", kButton},
            {"rate", kButton},
            {"privacybtn", kButton},
            {"BgSound", RequiredObject::Audio, "BgSoundController"},
            // the consent and privacy panels
            {"ConsentPanel", RequiredObject::Sprite | RequiredObject::Collider},
            {"OkBtn", kButton},
            {"NoBtn", kButton},
            {"PrivacyPanel", RequiredObject::Sprite | RequiredObject::Collider},
            {"PrivacyOk", kButton},
            // the exit dialog
            {"ExitDialog", RequiredObject::Any, "ExitDialog"},
            {"YesBtn", kButton},
            {"NoExit", kButton},
            // the logo
            {"Logo", RequiredObject::Any, "Logo"},
            {"Tovi", RequiredObject::Sprite},
            {"Zep", RequiredObject::Sprite},
            {"Brannik", RequiredObject::Sprite},
            {"HatAnim", RequiredObject::Sprite | RequiredObject::Animator},
            {"MainMenu"},
            // the scrolling background's particles
            {"collision", RequiredObject::Particles},
            {"partical1", RequiredObject::Particles},
            // the parents' corner
            {"CornerObj", RequiredObject::Any, "ParentsCorner"},
            {"CornerBtn", kButton},
            {"webBtn", kButton},
            {"ParentsPanel", RequiredObject::Sprite | RequiredObject::Collider},
            {"SoundSwitch", kButton},
            {"HelpSwitch", kButton},
            {"TapSwitch", kButton},
            {"CornerDone", kButton},
            {"GarageEmptyBtn", kButton},
            {"GarageConfirm", RequiredObject::Sprite | RequiredObject::Collider},
            {"ConfirmYes", kButton},
            {"ConfirmNo", kButton},
            // the child's garage
            {"GarageObj", RequiredObject::Any, "Garage"},
            {"GarageBtn", kButton},
            {"GaragePanel", RequiredObject::Sprite | RequiredObject::Collider},
            {"GarageShutter", RequiredObject::Sprite | RequiredObject::Audio},
            {"GarageClose", kButton},
            {"GarageGhost", RequiredObject::Sprite},
            {"GarageVoice", RequiredObject::Audio},
        };
        // The range comes from Garage::kKept, so raising that constant also asks the scene for
        // more bikes.
        RequiredObject::numbered(l, "GarageBike", 1, Garage::kKept, kButton | RequiredObject::Audio);
        return l;
    }();
    return list;
}

namespace {
// The buttons the consent panel and the corner put to rest.
constexpr const char* kPanelButtons[] = {"privacybtn", "Play", "rate"};
} // namespace

void MainMenu::start() {
    // The screen setup, every time the home scene starts.
    mg::AppServices& app = engine().app();
    app.setFullScreen(false);
    engine().setMultiTouch(false);
    app.setSleepTimeoutNever();

    // Music that is already playing is left alone, so it does not start over.
    if (mg::SceneObject* music = find("BgSound"))
        if (mg::AudioSource* a = music->audio(); a && !a->isPlaying()) a->play();

    // Started whether or not consent has been given, so the entrance also runs behind an open
    // consent panel.
    StartMenuObjects();

    mg::SceneObject* panel = privacyBtnCheck.get();
    // Only the answered branch schedules the banner. In the other one adverts wait for answered(),
    // which schedules it itself.
    if (ConcentAndPolicy::answered(engine().settings())) {
        invoke("Banner_Ad", 1.0f);
        if (panel) panel->setActive(false);
        ExitDialog::exitcheck = true;
    } else {
        if (panel) panel->setActive(true);
        ExitDialog::exitcheck = false;
        // Told last, once the panel is up, so a listener looking at the scene finds it in its new
        // state.
        AdvertFreeScreens::changed(engine());
    }
}

void MainMenu::update() {
    engine().app().setOrientation(mg::Orientation::LandscapeLeft);
}

void MainMenu::Play() { load(SceneRegistry::Selection); }

void MainMenu::StartMenuObjects() {
    if (mg::SceneObject* title = find("Title"))
        engine().tweens().start({.target = title,
                                 .kind = mg::TweenKind::Move,
                                 .x = 0.0f,
                                 .y = 1.22f,
                                 .duration = 1.0f,
                                 .delay = 0.5f,
                                 .curve = mg::EaseCurve::OutBounce,
                                 .onComplete = "BtnsM",
                                 .onCompleteTarget = &object()});
}

// The targets here are the buttons' resting places, so moving a button in the scene changes only
// where it sets off from. Play and rate run independently, and nothing waits for either to finish.
void MainMenu::BtnsM() {
    if (mg::SceneObject* play = find("Play"))
        engine().tweens().start({.target = play,
                                 .kind = mg::TweenKind::Move,
                                 .x = -0.3008382f,
                                 .y = -0.4878074f,
                                 .duration = 1.0f,
                                 .delay = 0.1f,
                                 .curve = mg::EaseCurve::OutElastic});
    if (mg::SceneObject* r = find("rate"))
        engine().tweens().start({.target = r,
                                 .kind = mg::TweenKind::Move,
                                 .x = 2.07f,
                                 .y = -1.52f,
                                 .duration = 1.0f,
                                 .delay = 0.3f,
                                 .curve = mg::EaseCurve::OutElastic});
}

// The answer is stored the moment it is given (by okBtn or Decline), so a Play
// pressed within the second that follows cannot lose it; only the start of the
// adverts waits. ConsentSet is never written here: a "no" given earlier stays.
// The banner waits while a screen it must not cover is up (a consent panel
// opened again meanwhile, the gate).
void MainMenu::Banner_Ad() {
    // Without a network instance the menu works on without adverts. Otherwise the network is
    // initialised before its banner is asked for.
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) {
        ads->InitializeAds();
        ads->showBanner();
    }
}

// Personalised adverts are a grown-up's choice: the gate first, and nothing is
// stored unless it is passed. The panel stays up meanwhile; NO is always there.
void MainMenu::okBtn() {
    // The gate answers later, when the scene may already have been left. The callback therefore
    // holds a reference it looks up again instead of a pointer to this menu, and does nothing if
    // the object has gone.
    mg::ObjectRef self = object().ref();
    ParentalGate::ask(engine(), [self] {
        if (mg::SceneObject* o = self.get())
            if (MainMenu* menu = o->get<MainMenu>()) {
                // Stored before answered() schedules the banner, so the choice is in the settings
                // by the time the adverts are initialised.
                ConcentAndPolicy::storeAnswer(menu->engine().settings(), 1);
                menu->answered();
            }
    });
}

void MainMenu::Decline() { answered(); }

// Shared end of both consent buttons, and the reverse of privacyBtn(): the panel goes, the menu
// buttons wake, the exit check is allowed again. The notice comes last so that listeners find all
// of this done.
void MainMenu::answered() {
    invoke("Banner_Ad", 1.0f);
    if (mg::SceneObject* panel = privacyBtnCheck.get()) panel->setActive(false);
    setMenuButtons(true);
    ExitDialog::exitcheck = true;
    AdvertFreeScreens::changed(engine());
}

// Reopens the consent panel over a running menu. The banner is hidden before the panel appears,
// and it comes back through answered(), a second after the panel is dismissed. What was stored
// earlier is not touched here.
void MainMenu::privacyBtn() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    if (mg::SceneObject* panel = privacyBtnCheck.get()) panel->setActive(true);
    setMenuButtons(false);
    ExitDialog::exitcheck = false;
    AdvertFreeScreens::changed(engine());
}

std::optional<Hint> MainMenu::hint() const {
    const mg::SceneObject* play = find("Play");
    const VornButton* b = play ? play->get<VornButton>() : nullptr;
    // A Play button whose behaviour is switched off gets no hint, even when its collider could
    // still take a press; otherwise the hand would point at a button that does not respond.
    if (!b || !b->enabled()) return std::nullopt;
    // Offered while Play is still moving, so the line is not held back until the elastic tween
    // settles.
    return tapWhenInView(play, "VoiceHome");
}

void MainMenu::setMenuButtons(bool on) { switchButtons(engine(), kPanelButtons, on); }

bool MainMenu::openable(const std::string& url) {
    for (const char* scheme : {"https://", "market://"}) {
        const std::string s = scheme;
        if (url.size() <= s.size() || url.compare(0, s.size(), s) != 0) continue;
        // Checks the whole address, not just the part after the scheme. The casts make bytes above
        // 0x7f count as large values whether or not char is signed.
        for (char c : url)
            if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7f || c == '"' || c == '\\')
                return false;
        return true;
    }
    return false;
}

void MainMenu::leaveTo(const std::string& url) {
    // Checked before the gate: an address that cannot be opened changes nothing.
    if (!openable(url)) {
        mg::Log::warning("not opening \"" + url + "\": only https and store addresses are opened");
        return;
    }
    mg::Engine& e = engine();
    // The address is copied into the callback and the menu itself is not captured, so the callback
    // still works if the home scene has gone by the time the gate is passed. It does need the
    // engine to outlive the gate.
    ParentalGate::ask(e, [&e, url] { e.app().openUrl(url); });
}

void MainMenu::rate() { leaveTo(storeUrl); }

void MainMenu::weblink() { leaveTo(websiteUrl); }

namespace {
// Built during static initialisation, before any scene runs. The list sits behind a function with
// a local static, so it is complete however early it is asked for, and each caller gets its own
// copy.
StageRegistration registeredMainMenu(SceneRegistry::Home, "MainMenu",
    [] { return std::vector<RequiredObject>(MainMenu::requiredObjects()); });
} // namespace

} // namespace game
