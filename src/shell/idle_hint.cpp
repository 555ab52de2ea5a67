/*
 * Runs the idle hand from one per-frame update. It takes the scene's current offer, speaks a line
 * the first time that line turns up, and compares the offer with the previous frame's; a touch, a
 * change or no offer resets the idle clock and puts the hand away. Otherwise the clock runs until
 * a show is due, and animate() then works out the whole pose from showT_ and the subject's
 * position, with no other state between frames. awake() has to come first, as it provides the
 * sprite and the audio source.
 */
#include "shell/idle_hint.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(IdleHint) { (void)info; }

namespace {
constexpr float kFadeIn = 0.3f, kPress = 0.25f, kFadeOut = 0.4f;
constexpr float kGlide = 1.2f, kHold = 1.25f, kTapGap = 0.2f;
constexpr float kPressedScale = 0.8f;

// 0 before a, 1 after b, eased in and out between.
float phase(float t, float a, float b) {
    if (t <= a) return 0;
    if (t >= b) return 1;
    // Reached only when a < t < b, so the span divided by is positive; halfway through, u = 0.5
    // gives 0.5.
    float u = (t - a) / (b - a);
    return u * u * (3 - 2 * u);
}
} // namespace

void IdleHint::awake() {
    mg::SceneObject& self = object();
    // The hand takes no input, whatever the scene gave it.
    if (self.collider()) self.removeCollider();
    mg::Sprite& s = self.sprite() ? *self.sprite() : self.addSprite();
    if (s.collection.empty()) {
        s.collection = "hint";
        s.setSprite("Hand");
    }
    s.order = kOrder;
    s.pivotX = kTipX;
    s.pivotY = kTipY;
    s.setAlpha(0);
    // say() dereferences the audio source unchecked, so it has to exist before the first update.
    self.addAudio();
}

void IdleHint::start() { hide(); }

void IdleHint::onDisable() { voice_.restore(); }

std::optional<Hint> IdleHint::offered() const {
    std::optional<Hint> found;
    engine().forEachObject([&](const mg::SceneObject& o) {
        if (found || !o.activeInHierarchy()) return;
        for (auto& b : o.behaviours()) {
            if (b->removalPending() || !b->enabled()) continue;
            if (auto* source = dynamic_cast<const HintSource*>(b.get()))
                if (std::optional<Hint> h = source->hint(); h && h->subject.get()) {
                    found = h;
                    return;
                }
        }
    });
    return found;
}

const IdleHint* IdleHint::in(const mg::Engine& engine) {
    const IdleHint* found = nullptr;
    engine.forEachObject([&](const mg::SceneObject& o) {
        if (!found)
            if (const IdleHint* h = o.get<IdleHint>(); h && !h->removalPending()) found = h;
    });
    return found;
}

// A drag lasts 2.4 s, a tap 1.4 s and a hold 2.45 s. animate() places the fade-out by this total,
// so its press and release times must be kept in step with these sums.
float IdleHint::durationOf(Hint::Gesture g) const {
    switch (g) {
    case Hint::Gesture::Drag: return kFadeIn + kPress + kGlide + kPress + kFadeOut;
    case Hint::Gesture::Tap: return kFadeIn + kPress + kPress + kTapGap + kFadeOut;
    case Hint::Gesture::Hold: return kFadeIn + kPress + kHold + kPress + kFadeOut;
    }
    return 0;
}

void IdleHint::update() {
    float dt = engine().deltaTime();
    voice_.update(dt);
    const mg::InputState& in = engine().input();
    std::optional<Hint> now = offered();
    // Done before the touch check, so a new line is spoken even with a finger down.
    if (now && now->voice && said_.insert(now->voice).second) say(now->voice);

    bool touched = in.pressed || in.held || in.released;
    // Hint equality leaves out the voice, so a new line for the same gesture does not restart the
    // idle clock.
    bool moved = !(now == last_);
    last_ = now;
    if (touched || moved || !now) {
        idle_ = 0;
        if (shown_) hide();
        return;
    }
    if (shown_) {
        showT_ += dt;
        if (showT_ >= durationOf(shown_->gesture)) hide();
        else animate();
        return;
    }
    idle_ += dt;
    // idle_ keeps its value when a show ends, so an untouched scene repeats the gesture 10 s after
    // the last show began, not after another idle spell.
    if (idle_ >= kIdleSeconds && engine().time() - lastShow_ >= kRepeatSeconds) show(*now);
}

void IdleHint::show(const Hint& hint) {
    shown_ = hint;
    showT_ = 0;
    lastShow_ = engine().time();
    say(hint.voice);
    animate();
}

void IdleHint::hide() {
    shown_.reset();
    if (mg::Sprite* s = object().sprite()) s->setAlpha(0);
    object().localScale = {1, 1, 1};
}

void IdleHint::say(const char* clip) {
    if (!clip) return;
    if (voice_.say(engine(), *object().audio(), clip)) {
        lastVoice_ = clip;
        voiceFrame_ = engine().frame();
    }
}

// The hand's pose at showT_: where the finger is, how far it is pressed, how
// visible it is.
void IdleHint::animate() {
    mg::SceneObject* subject = shown_->subject.get();
    if (!subject) return hide();
    mg::Vec3 from = subject->position();
    mg::Vec3 to = shown_->to.value_or(from);
    float t = showT_;
    float total = durationOf(shown_->gesture);
    float down = kFadeIn, up = 0; // when the press starts, when the release starts
    float along = 0;
    switch (shown_->gesture) {
    case Hint::Gesture::Drag:
        up = down + kPress + kGlide;
        along = phase(t, down + kPress, up);
        break;
    case Hint::Gesture::Tap: up = down + kPress; break;
    case Hint::Gesture::Hold: up = down + kPress + kHold; break;
    }
    // For a tap, the press runs from 0.3 to 0.55 s and the release from 0.55 to 0.8 s; at 0.55 the
    // product is 1 and the hand is at its smallest, 0.8.
    float pressed = phase(t, down, down + kPress) * (1 - phase(t, up, up + kPress));
    float alpha = phase(t, 0, kFadeIn) * (1 - phase(t, total - kFadeOut, total));
    mg::Vec3 at = from + (to - from) * along;
    object().setPosition({at.x, at.y, 0});
    float scale = 1 - (1 - kPressedScale) * pressed;
    object().localScale = {scale, scale, 1};
    if (mg::Sprite* s = object().sprite()) s->setAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

} // namespace game
