#pragma once
// The idle hand: when the child has done nothing for kIdleSeconds while a stage
// offers a hint (see hint_source.h), a hand shows the gesture once, presses the
// subject and glides to where it goes, or taps or holds it, and fades, saying
// the stage's line. Any touch hides it at once and starts the idle spell again;
// a new hint (the stage moved on) does too. Shows start at most every
// kRepeatSeconds.
//
// The hand is this behaviour's own object (the scene's "Hint"): it has no
// collider and is drawn above everything, so it never takes a press, and it
// moves nothing but itself. The stage's line is also said the first frame a
// hint carrying it is offered, which is the frame the child can first act.
#include <optional>
#include <set>
#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "shell/hint_source.h"
#include "shell/voice_line.h"

namespace mg {
class Engine;
}

namespace game {

class IdleHint : public mg::Behaviour {
    MG_CLASS(IdleHint)
public:
    static constexpr float kIdleSeconds = 6.0f;
    static constexpr float kRepeatSeconds = 10.0f;
    static constexpr int kOrder = 900; // above every scene sprite and the loading panel
    // Where the fingertip is in the hand picture (0..1 from the left and the bottom),
    // as tools/art/hint.py draws it: the object's position is where the finger presses.
    static constexpr float kTipX = 0.36f, kTipY = 0.94f;

    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;

    // The hint being shown now, if any.
    const std::optional<Hint>& shown() const { return shown_; }
    // The last line said, and the frame it was said in (0: none yet).
    const std::string& lastVoice() const { return lastVoice_; }
    uint64_t voiceFrame() const { return voiceFrame_; }
    // The first hint any source of the scene offers now.
    std::optional<Hint> offered() const;
    // The scene's IdleHint, if it has one.
    static const IdleHint* in(const mg::Engine& engine);

private:
    void show(const Hint& hint);
    void hide();
    void animate();
    void say(const char* clip);
    float durationOf(Hint::Gesture g) const;

    std::optional<Hint> last_;  // what was offered in the previous frame
    std::optional<Hint> shown_;
    std::set<std::string> said_; // lines said on their first offer this visit
    float idle_ = 0;
    float showT_ = 0;
    double lastShow_ = -1e9;
    std::string lastVoice_;
    uint64_t voiceFrame_ = 0;
    VoiceLine voice_;
};

} // namespace game
