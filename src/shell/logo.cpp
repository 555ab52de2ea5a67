/*
 * Plays the opening sequence as a chain of callbacks: each word's scale tween names the message
 * that grows the next word, the last one starts the hat clip, the clip's completed handler slides
 * the menu panel in, and that tween ends in StartMenu(). playing_ spans the whole chain, and the
 * advert-free screens are told when it goes up and when it comes down. A flag kept for the life of
 * the process makes later home visits skip straight to the end position.
 */
#include "shell/logo.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/advert_free_screens.h"
#include "shell/main_menu.h"

namespace game {

// The tweens below name their next step by these strings, so renaming one means changing both
// places. LoadNextObject is left out because the clip handler calls it directly.
MG_BEHAVIOUR(Logo) {
    info.field<&Logo::playAtLaunch>("playAtLaunch")
        .message<&Logo::StartLogo>("StartLogo")
        .message<&Logo::ScaleZep>("ScaleZep")
        .message<&Logo::ScaleBrannik>("ScaleBrannik")
        .message<&Logo::AnimHat>("AnimHat")
        .message<&Logo::StartMenu>("StartMenu");
}

void Logo::start() {
    if (!playAtLaunch) return;
    if (!playedThisRun) {
        // Set as the chain begins, not when it ends, so leaving home halfway through still counts
        // as played.
        playedThisRun = true;
        StartLogo();
        return;
    }
    // Back home from a stage: the menu is where the chain would have left it.
    if (mg::SceneObject* menu = find("MainMenu")) menu->setPosition({0, 0, 0});
}

void Logo::grow(const char* word, const char* next) {
    mg::SceneObject* o = find(word);
    if (!o) return;
    engine().tweens().start({.target = o,
                             .kind = mg::TweenKind::Scale,
                             .x = 1.0f,
                             .y = 1.0f,
                             .duration = 0.5f,
                             .curve = mg::EaseCurve::OutElastic,
                             .onComplete = next,
                             .onCompleteTarget = &object()});
}

bool Logo::isPlaying(const mg::Engine& engine) {
    const mg::SceneObject* o = engine.find("Logo");
    const Logo* logo = o ? o->get<Logo>() : nullptr;
    return logo && logo->playing();
}

void Logo::StartLogo() {
    // Set before the notice below, so a listener that asks isPlaying() during it gets the new
    // answer.
    playing_ = true;
    AdvertFreeScreens::changed(engine());
    grow("Tovi", "ScaleZep");
}
void Logo::ScaleZep() { grow("Zep", "ScaleBrannik"); }
void Logo::ScaleBrannik() { grow("Brannik", "AnimHat"); }

void Logo::AnimHat() {
    mg::SceneObject* hat = find("HatAnim");
    if (!hat || !hat->animator()) return;
    mg::Animator& a = *hat->animator();
    a.play();
    // Replaces a handler set before: one call per completed clip. The logo may be
    // gone by then (the scene left mid-clip).
    mg::ObjectRef self = object().ref();
    a.setCompletedHandler([self](mg::Animator& animator, const std::string& clip) {
        if (mg::SceneObject* o = self.get())
            if (Logo* logo = o->get<Logo>()) logo->LoadNextObject(animator, clip);
    });
}

void Logo::LoadNextObject(mg::Animator&, const std::string&) {
    if (mg::SceneObject* menu = find("MainMenu"))
        engine().tweens().start({.target = menu,
                                 .kind = mg::TweenKind::Move,
                                 .to = mg::Vec3{0, 0, 0},
                                 .duration = 1.0f,
                                 .curve = mg::EaseCurve::Linear,
                                 .onComplete = "StartMenu",
                                 .onCompleteTarget = &object()});
}

void Logo::StartMenu() {
    playing_ = false;
    AdvertFreeScreens::changed(engine());
    // MainMenu::start() also begins this entrance, so on a visit with the logo StartMenuObjects()
    // runs twice and has to bear that.
    if (mg::SceneObject* menuObj = find("MenuObj"))
        if (MainMenu* menu = menuObj->get<MainMenu>()) menu->StartMenuObjects();
}

} // namespace game
