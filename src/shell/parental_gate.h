#pragma once
// The grown-ups' gate in front of every way out of the app (the store, the
// website, the rating prompt's stars) and of the parents' corner. A number is
// written in words; of three keys showing digits, the matching one must be held
// for three seconds. A young child who cannot read does not pass by tapping
// around: a wrong key closes the gate, a short hold starts the count again.
// Passing runs the action once; closing or failing runs nothing.
//
// The gate builds its own objects the first time it is asked for and keeps them
// across scene loads, so any scene can ask; it opens in front of the scene's
// camera and swallows every press while it is up.
#include <array>
#include <functional>

#include "platform/core/behaviour.h"

namespace mg {
class Engine;
class SceneObject;
} // namespace mg

namespace game {

class ParentalGate : public mg::Behaviour {
    MG_CLASS(ParentalGate)
public:
    static constexpr float kHoldSeconds = 3.0f;
    static constexpr int kKeys = 3;
    using Action = std::function<void()>;

    // Opens the gate; `onPass` runs once if a grown-up passes. Ignored while the
    // gate is already up (the first request stands).
    static void ask(mg::Engine& engine, Action onPass);
    // The gate of this engine, or null before the first ask.
    static ParentalGate* of(const mg::Engine& engine);

    bool isOpen() const;
    int answer() const { return answer_; }
    // The digit shown on key i (1-based, as the key objects are named).
    int digitOn(int key) const { return digits_[static_cast<size_t>(key - 1)]; }
    // The key object that shows the answer.
    mg::SceneObject* answerKey() const;
    float heldFor() const { return held_; }

    void update() override;
    // Cancels: nothing runs.
    void Close();

private:
    void open(Action onPass);
    void followCamera();
    int keyUnder(mg::Vec2 screen, bool& onClose) const;
    void showHold();

    Action onPass_;
    int answer_ = 0;
    std::array<int, kKeys> digits_{};
    int holding_ = 0; // the key being held (1-based), 0: none
    float held_ = 0;
    bool closing_ = false; // failed or cancelled: closes when the finger lifts
    bool bannerWasShown_ = false;
};

} // namespace game
