/*
 * Steps a strip of bikes sideways and turns a pick into a stored colour number and a scene load.
 * The arrow handlers change the step count Up, slide() turns it into a target position, and hint()
 * uses it to name the bike in the middle. The handlers check no range themselves: switching off
 * the arrow at each end is what keeps Up between 0 and kLastBike, so start() zeroes the count and
 * switches Back off together.
 */
#include "selection/selection_s.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#include "shell/vorn_button.h"

namespace game {

MG_BEHAVIOUR(SelectionS) {
    info.field<&SelectionS::Up>("Up").field<&SelectionS::Down>("Down");
    LoadingGate::describe<SelectionS>(info);
    info.message<&SelectionS::NextMover>("NextMover")
        .message<&SelectionS::BackMover>("BackMover")
        .message<&SelectionS::BikeSelect>("BikeSelect");
}

const std::vector<RequiredObject>& SelectionS::requiredObjects() {
    static const std::vector<RequiredObject> list = {
        {"Bikes"},
        {"Next", RequiredObject::Sprite | RequiredObject::Button},
        {"Back", RequiredObject::Sprite | RequiredObject::Button},
    };
    return list;
}

void SelectionS::start() {
    gate_.open();
    Up = 0;
    Down = 0;
    // slide() measures every target from this x, so it is read before the strip first moves.
    if (mg::SceneObject* bikes = find("Bikes")) stripStartX_ = bikes->position().x;
    if (mg::SceneObject* back = find("Back")) {
        if (auto* b = back->get<VornButton>()) b->setEnabled(false);
        if (back->sprite()) back->sprite()->colour.a = 0.5f; // keeps the scene's tint
    }
}

void SelectionS::setArrow(mg::SceneObject* arrow, bool on) {
    if (!arrow) return;
    if (auto* b = arrow->get<VornButton>()) b->setEnabled(on);
    if (arrow->sprite()) arrow->sprite()->setAlpha(on ? 1.0f : 0.5f);
}

void SelectionS::NextMover() {
    ++Up;
    --Down;
    // From Up 2 a press gives 3, the last bike, and Next goes off; Back is already on from the
    // earlier steps.
    if (Up == kLastBike) setArrow(find("Next"), false);
    else setArrow(find("Back"), true);
    slide();
}

void SelectionS::BackMover() {
    --Up;
    ++Down;
    if (Down == 0) setArrow(find("Back"), false);
    else setArrow(find("Next"), true);
    slide();
}

// The target follows from the step count, not from where the strip happens to be:
// a press during a running slide must still end with a bike in the middle.
void SelectionS::slide() {
    mg::SceneObject* bikes = find("Bikes");
    if (!bikes) return;
    // With a start x of 0, Up 2 gives the target -20: the strip moves left to bring later bikes
    // in.
    engine().tweens().start({.target = bikes,
                             .kind = mg::TweenKind::Move,
                             .x = stripStartX_ - kBikeSpacing * static_cast<float>(Up),
                             .duration = 0.5f,
                             .curve = mg::EaseCurve::OutElastic});
}

std::optional<Hint> SelectionS::hint() const {
    if (gate_.blocks()) return gate_.hint();
    const mg::SceneObject* bikes = find("Bikes");
    if (!bikes || engine().tweens().running(*bikes, mg::TweenKind::Move)) return std::nullopt;
    // Up counts from 0 but the names from 1, so Up 2 looks for "Bike3".
    return tapWhenStill(find("Bike" + std::to_string(Up + 1)), std::nullopt, "VoiceSelection");
}

void SelectionS::BikeSelect(int Num) {
    // Stored before the load, because ChosenBike reads the number only once, when it starts.
    GameManager::Instance().BikeClr = Num;
    load(SceneRegistry::BackTyre);
}

namespace {
StageRegistration registeredSelectionS(SceneRegistry::Selection, "SelectionS",
    [] { return std::vector<RequiredObject>(SelectionS::requiredObjects()); });
} // namespace

} // namespace game
