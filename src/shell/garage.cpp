/*
 * Keeps the finished bikes in the settings and shows them behind a shutter on the home scene.
 * Opening reads the stored bikes afresh, stands them in their places and raises the shutter;
 * closing lowers it and then hides the panel. A tapped bike rides out at one side and returns from
 * the other. Each animation step is a tween whose completion message calls the next, while
 * closing_ and riding_ turn away repeated presses.
 */
#include "shell/garage.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/media/audio_source.h"
#include "platform/services/settings.h"
#include "shell/exit_dialog.h"
#include "shell/game_manager.h"

namespace game {

// The last four are sent by the tweens below under these exact names; an altered name breaks the
// chain at that step.
MG_BEHAVIOUR(Garage) {
    info.field<&Garage::panel>("panel")
        .message<&Garage::OpenGarage>("OpenGarage")
        .message<&Garage::CloseGarage>("CloseGarage")
        .message<&Garage::RideBike>("RideBike")
        .message<&Garage::ShutterUp>("ShutterUp")
        .message<&Garage::ShutterDown>("ShutterDown")
        .message<&Garage::BikeBack>("BikeBack")
        .message<&Garage::BikeHome>("BikeHome");
}

namespace {
std::string colourKey(int slot) { return "GarageColour" + std::to_string(slot); }
std::string dayKey(int slot) { return "GarageDay" + std::to_string(slot); }
std::string bikeName(int slot) { return "GarageBike" + std::to_string(slot); }

constexpr float kShutterRise = 6.2f; // past the top of the view
constexpr float kShutterSeconds = 0.8f;
constexpr float kRideX = 6.6f; // past the side of the view
constexpr float kRideSeconds = 1.2f;
// Added to the sprite's order when a ride starts and taken off once when it ends.
constexpr int kRideOrder = 5;
} // namespace

// The result is in slot order, newest first, but its indexes need not match the slots. If slot 2
// is damaged, the bike of slot 3 comes second.
std::vector<Garage::Bike> Garage::bikes(const mg::Settings& settings) {
    std::vector<Bike> out;
    for (int slot = 1; slot <= kKept; ++slot) {
        const bool hasColour = settings.has(colourKey(slot)), hasDay = settings.has(dayKey(slot));
        // Neither key means an empty slot, which is normal and gets no warning. One key alone, a
        // colour outside 1 to 4 or a negative day is logged and left out.
        if (!hasColour && !hasDay) continue;
        Bike b{settings.getInt(colourKey(slot)), settings.getInt(dayKey(slot))};
        if (hasColour && hasDay && b.colour >= 1 && b.colour <= 4 && b.day >= 0) {
            out.push_back(b);
        } else {
            mg::Log::warning("garage: bike " + std::to_string(slot) + " in the settings is not whole; it is left out");
        }
    }
    return out;
}

// Puts the new bike in slot 1 and moves the others down, dropping the oldest when all slots are
// taken. As the whole list is rewritten, damaged slots are closed up: with 1 and 3 whole and 2
// broken, the old bikes end in 2 and 3.
void Garage::keep(mg::Settings& settings, Bike bike) {
    std::vector<Bike> all = bikes(settings);
    all.insert(all.begin(), bike);
    if (all.size() > kKept) all.resize(kKept);
    std::map<std::string, int> set;
    std::vector<std::string> gone;
    for (int slot = 1; slot <= kKept; ++slot) {
        if (slot <= static_cast<int>(all.size())) {
            const Bike& b = all[static_cast<size_t>(slot - 1)];
            set[colourKey(slot)] = b.colour;
            set[dayKey(slot)] = static_cast<int>(b.day);
        } else {
            // Slots past the end lose both keys, so no half entry stays behind to be warned about
            // again.
            gone.push_back(colourKey(slot));
            gone.push_back(dayKey(slot));
        }
    }
    settings.update(set, gone);
}

// Clears every slot without reading it, so damaged entries go as well.
void Garage::empty(mg::Settings& settings) {
    std::vector<std::string> gone;
    for (int slot = 1; slot <= kKept; ++slot) {
        gone.push_back(colourKey(slot));
        gone.push_back(dayKey(slot));
    }
    settings.update({}, gone);
}

// Null also covers a slot out of range, so callers that check the result may index restX_ and
// riding_ with the slot afterwards.
mg::SceneObject* Garage::bike(int slot) const { return slot >= 1 && slot <= kKept ? find(bikeName(slot)) : nullptr; }

// The panel stays active while the shutter comes down, so this is still true during closing;
// closing_ tells the two apart.
bool Garage::isOpen() const {
    const mg::SceneObject* p = panel.get();
    return p && p->activeSelf();
}

// The resting places must be noted before any ride or shutter move, since later moves return to
// them.
void Garage::start() {
    for (int slot = 1; slot <= kKept; ++slot)
        if (mg::SceneObject* b = bike(slot)) restX_[static_cast<size_t>(slot)] = b->localPosition.x;
    if (mg::SceneObject* s = find("GarageShutter")) shutterClosedY_ = s->localPosition.y;
    if (mg::SceneObject* p = panel.get()) p->setActive(false);
}

// takeBack() comes last in the condition, so the key is taken only when the garage is open and not
// already closing.
void Garage::update() {
    voice_.update(engine().deltaTime());
    // The back key rolls the shutter down, as it closes any screen over the menu.
    if (isOpen() && !closing_ && engine().takeBack()) CloseGarage();
}

void Garage::standBikes() {
    const std::vector<Bike> all = bikes(engine().settings());
    for (int slot = 1; slot <= kKept; ++slot) {
        mg::SceneObject* b = bike(slot);
        if (!b) continue;
        const bool here = slot <= static_cast<int>(all.size());
        b->setActive(here);
        // Order matters: the ride's state and sprite order are undone, then the tween is stopped,
        // and only then is the place restored, so a running move cannot carry the bike off again.
        BikeHome(slot); // a ride cut short by the shutter
        engine().tweens().stop(*b);
        b->localPosition.x = restX_[static_cast<size_t>(slot)];
        // The test of here comes first because it guards the index into the list.
        if (here && b->sprite()) b->sprite()->setSprite(GameManager::bikeSprite(all[static_cast<size_t>(slot - 1)].colour));
    }
    if (mg::SceneObject* ghost = find("GarageGhost")) ghost->setActive(all.empty());
}

// The panel must be active before the menu is put to rest, because setMenu also makes the banner
// rule look at the open screens. A press while the garage is closing does nothing, as the panel is
// still active.
void Garage::OpenGarage() {
    mg::SceneObject* p = panel.get();
    if (!p || p->activeSelf()) return;
    p->setActive(true);
    closing_ = false;
    standBikes();
    ExitDialog::setMenu(engine(), false);
    if (mg::SceneObject* shutter = find("GarageShutter")) {
        // Each opening starts from the closed height, wherever the last move left the shutter. A
        // shutter closed at y 0 would rise to 6.2.
        shutter->localPosition.y = shutterClosedY_;
        if (mg::AudioSource* a = shutter->audio()) a->play();
        engine().tweens().start({.target = shutter,
                                 .kind = mg::TweenKind::Move,
                                 .y = shutterClosedY_ + kShutterRise,
                                 .duration = kShutterSeconds,
                                 .curve = mg::EaseCurve::OutQuad,
                                 .space = mg::Space::Local,
                                 .onComplete = "ShutterUp",
                                 .onCompleteTarget = &object()});
    }
}

void Garage::ShutterUp() {
    if (mg::SceneObject* v = find("GarageVoice"))
        if (mg::AudioSource* a = v->audio()) voice_.say(engine(), *a, "VoiceGarage");
}

void Garage::CloseGarage() {
    if (!isOpen() || closing_) return;
    closing_ = true;
    mg::SceneObject* shutter = find("GarageShutter");
    // Without a shutter no tween would report the end, so the last step is called directly;
    // otherwise the panel would stay up and the menu at rest.
    if (!shutter) {
        ShutterDown();
        return;
    }
    if (mg::AudioSource* a = shutter->audio()) a->play();
    engine().tweens().start({.target = shutter,
                             .kind = mg::TweenKind::Move,
                             .y = shutterClosedY_,
                             .duration = kShutterSeconds,
                             .curve = mg::EaseCurve::OutBounce,
                             .space = mg::Space::Local,
                             .onComplete = "ShutterDown",
                             .onCompleteTarget = &object()});
}

// The mirror of opening: the panel goes off before setMenu, so the banner rule no longer sees it.
void Garage::ShutterDown() {
    closing_ = false;
    if (mg::SceneObject* p = panel.get()) p->setActive(false);
    voice_.restore();
    ExitDialog::setMenu(engine(), true);
}

void Garage::RideBike(int slot) {
    mg::SceneObject* b = bike(slot);
    // A second tap during a ride is refused; it would raise the sprite order by 5 again, while
    // BikeHome lowers it only once.
    if (!b || !b->activeInHierarchy() || closing_ || riding_[static_cast<size_t>(slot)]) return;
    riding_[static_cast<size_t>(slot)] = true;
    // In front of the bikes it passes.
    if (mg::Sprite* sp = b->sprite()) sp->order += kRideOrder;
    if (mg::AudioSource* a = b->audio()) a->play();
    ride(*b, slot, kRideX, mg::EaseCurve::InQuad, "BikeBack");
}

// The slot travels with the completion message, so one pair of handlers serves all the bikes. Only
// x is given, in the parent's space.
void Garage::ride(mg::SceneObject& b, int slot, float toX, mg::EaseCurve curve, const char* then) {
    engine().tweens().start({.target = &b,
                             .kind = mg::TweenKind::Move,
                             .x = toX,
                             .duration = kRideSeconds,
                             .curve = curve,
                             .space = mg::Space::Local,
                             .onComplete = then,
                             .onCompleteTarget = &object(),
                             .onCompleteArg = mg::MessageArg::ofInt(slot)});
}

// Round the world and back: in from the other side to its own place.
void Garage::BikeBack(int slot) {
    mg::SceneObject* b = bike(slot);
    if (!b) return;
    // The jump from 6.6 to -6.6 happens out of view. The bike sped up on its way out and slows
    // into its place, 2.4 seconds for the whole trip.
    b->localPosition.x = -kRideX;
    ride(*b, slot, restX_[static_cast<size_t>(slot)], mg::EaseCurve::OutQuad, "BikeHome");
}

// Called at the end of a ride and also for every bike on opening, so it does nothing unless that
// slot is riding.
void Garage::BikeHome(int slot) {
    if (slot < 1 || slot > kKept || !riding_[static_cast<size_t>(slot)]) return;
    riding_[static_cast<size_t>(slot)] = false;
    if (mg::SceneObject* b = bike(slot); b && b->sprite()) b->sprite()->order -= kRideOrder;
}

} // namespace game
