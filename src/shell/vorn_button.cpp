/*
 * Turns a pointer press on a scene object into feedback, messages and callbacks. start() fills in
 * what the scene left unset, update() watches for a press and starts the press() routine, and that
 * routine runs across frames until the pointer is lifted and the feedback is over. buttonDown
 * links the two: while it is set, update() looks for no new press, so the button follows one
 * pointer at a time.
 */
#include "shell/vorn_button.h"

#include <limits>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"

namespace game {

MG_BEHAVIOUR(VornButton) {
    info.field<&VornButton::viewCamera>("viewCamera")
        .field<&VornButton::ObjectNumber>("ObjectNumber")
        .field<&VornButton::buttonDownSprite>("buttonDownSprite")
        .field<&VornButton::buttonUpSprite>("buttonUpSprite")
        .field<&VornButton::buttonPressedSprite>("buttonPressedSprite")
        .field<&VornButton::buttonDownSound>("buttonDownSound")
        .field<&VornButton::buttonUpSound>("buttonUpSound")
        .field<&VornButton::buttonPressedSound>("buttonPressedSound")
        .field<&VornButton::targetObject>("targetObject")
        .field<&VornButton::TouchDown>("TouchDown")
        .field<&VornButton::TouchUp>("TouchUp")
        .field<&VornButton::targetScale>("targetScale")
        .field<&VornButton::scaleTime>("scaleTime")
        .field<&VornButton::pressedWaitTime>("pressedWaitTime");
}

namespace {
// The result only tells whether the sprite can be shown: -1 for an empty name or one the loaded
// catalog lacks, else the ordinal. Before the catalog is loaded a name is accepted unchecked.
// showSprite() compares the id with -1 and then sets the sprite by name.
int resolveSprite(const mg::Sprite& s, const std::string& name, int ordinal) {
    if (name.empty()) return -1;
    auto& art = mg::ArtCatalog::instance();
    if (art.loaded() && !art.has(s.collection, name)) return -1;
    return ordinal;
}
} // namespace

void VornButton::start() {
    mg::SceneObject& self = object();
    // A camera set beforehand is kept. Otherwise the nearest one wins, from the object itself up
    // through its parents, with the main camera as the last resort.
    if (!viewCamera) {
        for (mg::SceneObject* o = &self; o; o = o->parent())
            if (o->camera()) {
                viewCamera = o->ref();
                break;
            }
        if (!viewCamera) viewCamera = engine().mainCamera();
    }
    sprite = self.sprite();
    if (sprite) {
        buttonDownSpriteId = resolveSprite(*sprite, buttonDownSprite, 0);
        buttonUpSpriteId = resolveSprite(*sprite, buttonUpSprite, 1);
        buttonPressedSpriteId = resolveSprite(*sprite, buttonPressedSprite, 2);
    }
    // Presses are found through the collider, so a button without one gets a box of its sprite's
    // size, or 1 by 1 without a sprite.
    if (!self.collider()) {
        mg::Collider& c = self.addCollider(mg::ColliderKind::Box3D);
        c.size = {sprite ? sprite->width : 1.0f, sprite ? sprite->height : 1.0f, 0.2f};
    }
    if (!self.audio() && (!buttonDownSound.empty() || !buttonUpSound.empty() || !buttonPressedSound.empty()))
        self.addAudio().playOnAwake = false;
}

bool VornButton::over(mg::Vec2 screen) const {
    mg::SceneObject* cam = viewCamera.get();
    mg::Ray ray = cam ? engine().screenRay(*cam, screen) : engine().screenRay(screen);
    // Infinity sets no limit on the distance between camera and button.
    return engine().physics().raycast(object(), ray, std::numeric_limits<float>::infinity()).has_value();
}

void VornButton::update() {
    if (buttonDown) return;
    const mg::InputState& in = engine().input();
    if (engine().multiTouch()) {
        for (const mg::Touch& t : in.touches)
            if (t.phase == mg::TouchPhase::Began && engine().pressReaches(object(), t.position, viewCamera.get())) {
                // The return keeps two fingers that land in the same frame from starting two
                // routines.
                startRoutine(press(t.finger));
                return;
            }
    }
    // The finger number -1 stands for the plain pointer; pointerActive() reads it that way.
    if (in.pressed && engine().pressReaches(object(), in.pressPosition, viewCamera.get())) startRoutine(press(-1));
}

bool VornButton::pointerActive(int finger, mg::Vec2& at) const {
    const mg::InputState& in = engine().input();
    if (finger == -1) {
        at = in.pointer;
        return in.held;
    }
    // A finger that is no longer in the list counts as lifted, just like one that ended or was
    // canceled, so a press cannot wait for it forever.
    for (const mg::Touch& t : in.touches)
        if (t.finger == finger && t.phase != mg::TouchPhase::Ended && t.phase != mg::TouchPhase::Canceled) {
            at = t.position;
            return true;
        }
    return false;
}

// One frame of a scale change on real time; true once it has landed on `to`.
bool VornButton::scaleStep(double began, float from, float to) {
    double e = engine().realtime() - began;
    // Tested before the division, so a scaleTime of 0 lands at once, and the last step sets `to`
    // exactly.
    if (e >= scaleTime) {
        object().localScale = restScale_ * to;
        return true;
    }
    // Halfway, at 0.025 of 0.05 seconds, a change from 1.0 to 1.1 gives 1.05. The factor
    // multiplies the rest scale, not the current one, so steps do not add up.
    float k = from + (to - from) * static_cast<float>(e / scaleTime);
    object().localScale = restScale_ * k;
    return false;
}

void VornButton::playSound(const std::string& clip) {
    if (mg::AudioSource* a = object().audio(); a && !clip.empty()) a->playOneShot(clip);
}

void VornButton::showSprite(int id, const std::string& name) {
    if (id != -1 && sprite) sprite->setSprite(name);
}

void VornButton::sendMessage(const std::string& name) {
    mg::SceneObject* target = targetObject.get();
    if (name.empty() || !target) return;
    // A receiver cannot be sent the number 0: it gets a message without an argument.
    mg::MessageArg arg = ObjectNumber != 0 ? mg::MessageArg::ofInt(ObjectNumber) : mg::MessageArg::none();
    engine().send(*target, mg::MessageId(name), arg);
}

void VornButton::raise(std::vector<ButtonEvent>& list, VornButton& self) {
    // The size is read at each turn, so a callback appended during the walk is still reached in
    // it.
    for (size_t i = 0; i < list.size(); ++i) list[i](self);
}

mg::Routine VornButton::press(int finger) {
    buttonDown = true;
    bool pressed = true;
    // Taken before the first scale step. Taken later, the enlarged size would count as the rest
    // size and the button would grow with each press.
    restScale_ = object().localScale;
    // Sound, sprite and TouchDown wait until the growth has landed; a targetScale of 1.0 skips it
    // and spends no frame.
    if (targetScale != 1.0f)
        for (double t0 = engine().realtime(); !scaleStep(t0, 1.0f, targetScale);) co_await mg::nextFrame();
    playSound(buttonDownSound);
    showSprite(buttonDownSpriteId, buttonDownSprite);
    if (!TouchDown.empty() && targetObject) {
        ++downsSent_;
        sendMessage(TouchDown);
    }
    raise(ButtonDownEvent, *this);

    // A quick tap may be lifted while the button still grows. The loop then never runs, `pressed`
    // is still true, and the tap counts as a click.
    for (mg::Vec2 at; pointerActive(finger, at);) {
        bool hit = over(at);
        if (pressed && !hit) { // slid off: feedback only, no message
            if (targetScale != 1.0f)
                for (double t0 = engine().realtime(); !scaleStep(t0, targetScale, 1.0f);) co_await mg::nextFrame();
            playSound(buttonUpSound);
            showSprite(buttonUpSpriteId, buttonUpSprite);
            raise(ButtonUpEvent, *this);
            pressed = false;
        } else if (!pressed && hit) { // came back: no second touch-down
            if (targetScale != 1.0f)
                for (double t0 = engine().realtime(); !scaleStep(t0, 1.0f, targetScale);) co_await mg::nextFrame();
            playSound(buttonDownSound);
            showSprite(buttonDownSpriteId, buttonDownSprite);
            raise(ButtonDownEvent, *this);
            pressed = true;
        }
        // Raised once for each frame the pointer is held over the button, including the first.
        if (pressed) raise(ButtonAutoFireEvent, *this);
        co_await mg::nextFrame();
    }

    // After a release off the button nothing is left to do here, as the slide-off branch has
    // already set the scale, sound and sprite back.
    if (pressed) { // lifted over the button: a click
        if (targetScale != 1.0f)
            for (double t0 = engine().realtime(); !scaleStep(t0, targetScale, 1.0f);) co_await mg::nextFrame();
        playSound(buttonPressedSound);
        showSprite(buttonPressedSpriteId, buttonPressedSprite);
        if (targetObject && !TouchUp.empty()) {
            ++upsSent_;
            sendMessage(TouchUp);
        }
        raise(ButtonUpEvent, *this);
        raise(ButtonPressedEvent, *this);
        // The message or a callback above may have switched the object off; the wait and the
        // return to the up sprite are then skipped.
        if (object().activeInHierarchy()) {
            // buttonDown is still set during this wait, so a second tap within pressedWaitTime
            // (0.3 seconds by default) starts no press.
            co_await mg::waitRealSeconds(pressedWaitTime);
            showSprite(buttonUpSpriteId, buttonUpSprite);
        }
    }
    buttonDown = false;
}

} // namespace game
