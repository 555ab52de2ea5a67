/*
 * Drives a drag-the-parts stage from its PartStageSpec. start resets the counter, hides the
 * outlines, fades the parts still to come and launches box1Set, which arms the parts after the
 * delay. The end is reached either by update counting the children of placedParent or by advance
 * passing the last number, and both lead to done. The flag behind waiting_ ties these together:
 * start sets it, done clears it, update stops counting once it is clear, and hint then turns from
 * the parts to the next button.
 */
#include "assembly/part_stage.h"

#include <string>

#include "assembly/next_button_slide.h"
#include "effects/button_effect.h"
#include "effects/scale_btn_effect.h"
#include "platform/core/engine.h"
#include "platform/services/rating_prompt.h"

namespace game {
namespace {
std::string numbered(const char* prefix, int i) { return prefix + std::to_string(i); }

constexpr float kShakeDegrees = 14.0f, kShakeSeconds = 0.6f;

// A part that a finger can move now: it has a drag behaviour that is staying, and
// it is not on its way anywhere by itself (gliding onto its outline, say).
bool movable(const mg::SceneObject* part) {
    if (!part || !part->activeInHierarchy() || !part->collider()) return false;
    if (part->engine().tweens().running(*part, mg::TweenKind::Move)) return false;
    // Removal takes effect at the end of the frame, so a part just locked in can still list its
    // drag behaviour; removalPending rules it out.
    for (auto& b : part->behaviours())
        if (!b->removalPending() && dynamic_cast<const DragBase*>(b.get())) return true;
    return false;
}
} // namespace

void PartStage::start() {
    *waiting_ = true;
    // The counter is reset before the fading loop and box1Set, which both read it.
    if (spec_.current) *spec_.current() = 1;
    if (spec_.outlines)
        for (int i = 1; i <= spec_.count; ++i)
            if (mg::SceneObject* o = find(numbered(spec_.outlines, i)); o && o->sprite()) o->sprite()->setAlpha(0);
    // With the counter at 1, parts 2 to count are faded and part 1 stays as the scene draws it.
    if (spec_.current && spec_.parts)
        for (int i = *spec_.current() + 1; i <= spec_.count; ++i)
            if (mg::SceneObject* p = find(numbered(spec_.parts, i)); p && p->sprite())
                p->sprite()->setAlpha(kWaitingAlpha);
    startRoutine(box1Set());
}

mg::Routine PartStage::box1Set() {
    co_await mg::waitSeconds(spec_.armDelay);
    if (!spec_.parts) {
        // Only the parts there at this moment become draggable.
        for (mg::SceneObject* part : engine().findWithTag(spec_.partsTag)) makeDraggable(*part);
    } else if (spec_.current) {
        // In a one-at-a-time stage only the current part is armed here; the later ones are armed
        // by advance.
        if (mg::SceneObject* part = find(numbered(spec_.parts, *spec_.current()))) makeDraggable(*part);
    } else {
        for (int i = 1; i <= spec_.count; ++i)
            if (mg::SceneObject* part = find(numbered(spec_.parts, i))) makeDraggable(*part);
    }
}

void PartStage::makeDraggable(mg::SceneObject& part) {
    // Undoes the waiting fade set in start. Stages without a counter never fade their parts, so
    // their alpha is left alone.
    if (spec_.current && part.sprite()) part.sprite()->setAlpha(1);
    spec_.addDrag(part);
    if (spec_.effect == PartEffect::Wobble) part.add<ButtonEffect>();
    else if (spec_.effect == PartEffect::Pulse) part.add<ScaleBtnEffect>();
}

void PartStage::update() {
    answerWaitingPress();
    // Once done has cleared the flag the count is skipped; otherwise a full parent would start the
    // slide again on every frame.
    if (!spec_.placedParent || !*waiting_) return;
    mg::SceneObject* placed = find(spec_.placedParent);
    if (placed && placed->childCount() == spec_.count) done();
}

// Needs a spec with a current function, since it writes through that pointer. With ten parts,
// placing part 9 makes the counter 10 and arms part 10; placing that one makes it 11 and ends the
// stage.
void PartStage::advance() {
    int& part = *spec_.current();
    ++part;
    if (part <= spec_.count) {
        if (mg::SceneObject* next = find(numbered(spec_.parts, part))) makeDraggable(*next);
    } else {
        done();
    }
}

void PartStage::answerWaitingPress() {
    const mg::InputState& in = engine().input();
    if (!spec_.current || !spec_.parts || !in.pressed) return;
    mg::SceneObject* hit = engine().physics().pressTarget(engine().screenRay(in.pressPosition));
    const std::string prefix = spec_.parts;
    // The name has to begin with the prefix, and a part that can already be dragged is left to its
    // drag behaviour.
    if (!hit || hit->name().rfind(prefix, 0) != 0 || movable(hit)) return;
    const std::string number = hit->name().substr(prefix.size());
    // With prefix "Engine", the object "Engine" leaves nothing and "EngineP3" leaves "P3"; both
    // are dropped here, because std::stoi would throw on them.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return;
    const int n = std::stoi(number);
    // While part 4 is current, a press on 5 to 10 gets the shake; 4 itself and the placed parts 1
    // to 3 give no answer.
    if (n <= *spec_.current() || n > spec_.count) return;
    // Tipped one way, it shakes itself back upright.
    hit->localRotation.z = kShakeDegrees;
    engine().tweens().start({.target = hit,
                             .kind = mg::TweenKind::Rotate,
                             .z = 0.0f,
                             .duration = kShakeSeconds,
                             .curve = mg::EaseCurve::OutElastic,
                             .space = mg::Space::Local});
    if (spec_.notYet)
        if (mg::SceneObject* sound = find(spec_.notYet); sound && sound->audio()) sound->audio()->play();
}

void PartStage::done() {
    if (spec_.askRating)
        if (mg::RatingPrompt* rating = engine().rating()) rating->requestPrompt();
    // The slide is started before the flag is cleared, so by the time hint looks at the button its
    // move has been requested.
    NextButtonSlide::start(engine(), spec_.nextDelay);
    *waiting_ = false;
}

void PartStage::NextScene() {
    if (spec_.countRating)
        if (mg::RatingPrompt* rating = engine().rating()) rating->countEvent();
    load(spec_.nextScene);
}

// Gives no hint while nothing can be moved, as during the arming delay or while the current part
// glides home. A hint also needs a destination, so a stage with neither an outline nor a drop
// target for the part has none.
std::optional<Hint> PartStage::hint() const {
    if (!*waiting_) return tapWhenStill(find("NextBtn"), NextButtonSlide::rest(engine()));
    const mg::SceneObject* part = nullptr;
    const mg::SceneObject* to = nullptr;
    if (!spec_.parts) {
        for (mg::SceneObject* p : engine().findWithTag(spec_.partsTag))
            if (movable(p)) {
                part = p;
                break;
            }
        to = spec_.dropTarget ? find(spec_.dropTarget) : nullptr;
    } else {
        // With a counter, first and last are the same number and just that part is tried. Without
        // one, the search runs from 1 to count and stops at the first movable part, so with 1 and
        // 2 placed it picks 3.
        int first = spec_.current ? *spec_.current() : 1;
        int last = spec_.current ? first : spec_.count;
        for (int i = first; i <= last && !part; ++i)
            if (mg::SceneObject* p = find(numbered(spec_.parts, i)); movable(p)) {
                part = p;
                to = spec_.outlines ? find(numbered(spec_.outlines, i)) : nullptr;
            }
    }
    if (!part || !to) return std::nullopt;
    return Hint{.subject = part, .to = to->position(), .gesture = Hint::Gesture::Drag, .voice = spec_.voice};
}

// Mirrors the lookups by name above, so a new name in the spec needs an entry here too. Parts
// found by tag have no prefix and are not listed.
std::vector<RequiredObject> PartStage::requiredObjects(const PartStageSpec& spec) {
    std::vector<RequiredObject> l;
    if (spec.parts)
        RequiredObject::numbered(l, spec.parts, 1, spec.count, RequiredObject::Sprite | RequiredObject::Collider);
    if (spec.outlines) RequiredObject::numbered(l, spec.outlines, 1, spec.count, RequiredObject::Sprite);
    if (spec.placedParent) l.push_back({spec.placedParent});
    if (spec.notYet) l.push_back({spec.notYet, RequiredObject::Audio});
    l.push_back({"NextBtn", RequiredObject::Button});
    RequiredObject::points(l, {NextButtonSlide::kPoint});
    RequiredObject::rewardObjects(l);
    return l;
}

} // namespace game
