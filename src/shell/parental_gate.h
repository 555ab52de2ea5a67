#pragma once
// The grown-ups' gate in front of every way out of the app (the store, the
// website, the rating prompt's stars), of the parents' corner and of a consent
// to personalised adverts. Four digits are written as words in the run's
// language, each over the slot it fills ("SEVEN TWO FIVE ONE"); a grown-up types
// them on a keypad of 0 to 9. A young child who cannot
// read passes only by chance, and chance is made rare: one in 10,000 for four
// random keys, and after three wrong answers the gate refuses for a minute,
// twice as long after each further three. Passing runs the action once; closing
// (its button or the back key) runs nothing.
//
// The gate builds its own objects the first time it is asked for and keeps them
// across scene loads, so any scene can ask, and the wait outlives a closed gate;
// it opens in front of the scene's camera and swallows every press while it is up.
#include <array>
#include <functional>
#include <string>

#include "platform/core/behaviour.h"

namespace mg {
class Engine;
class SceneObject;
} // namespace mg

namespace game {

class ParentalGate : public mg::Behaviour {
    MG_CLASS(ParentalGate)
public:
    static constexpr int kDigits = 4;
    static constexpr int kTriesBeforeWait = 3;
    static constexpr double kFirstWait = 60.0;
    // The doubling stops here, so a grown-up who mistypes often waits an hour at most.
    static constexpr double kLongestWait = 64 * 60.0;
    using Action = std::function<void()>;
    using Challenge = std::array<int, kDigits>;

    // Opens the gate; `onPass` runs once if a grown-up passes. Ignored while the
    // gate is already up (the first request stands).
    static void ask(mg::Engine& engine, Action onPass);
    // The gate of this engine, or null before the first ask.
    static ParentalGate* of(const mg::Engine& engine);
    // Whether this engine's gate is up.
    static bool isUp(const mg::Engine& engine);

    bool isOpen() const;
    const Challenge& challenge() const { return challenge_; }
    // "SEVEN, TWO, FIVE, ONE": what the card asks for.
    std::string words() const;
    int entered() const { return entered_; }
    int wrongInARow() const { return wrongInARow_; }
    // Seconds of the wait still to run (0: the keys take presses).
    double waitLeft() const;
    // The key object that types `digit`.
    mg::SceneObject* key(int digit) const;

    void update() override;
    // Cancels: nothing runs.
    void Close();

private:
    void open(Action onPass);
    void newChallenge();
    void press(int digit);
    void showEntry();
    void showWait();
    void followCamera();
    void findParts();

    // The gate's own objects, found once: it owns them for the life of the process.
    struct Parts {
        std::array<mg::SceneObject*, 10> keys{};
        std::array<mg::SceneObject*, kDigits> words{}, slots{};
        std::array<mg::SceneObject*, 1> ask{}; // the line that asks
        std::array<mg::SceneObject*, 4> time{};
        mg::SceneObject* colon = nullptr;
        mg::SceneObject* wrong = nullptr;
        mg::SceneObject* wait = nullptr;
    } parts_;
    Action onPass_;
    Challenge challenge_{};
    Challenge typed_{};
    int entered_ = 0;
    int wrongInARow_ = 0;
    int waits_ = 0;          // waits served since the last pass: each doubles the next
    double waitUntil_ = -1;  // game time the keys take presses again
    int pressedKey_ = -1; // the digit under the finger, drawn pressed
    bool wrongShown_ = false;
};

} // namespace game
