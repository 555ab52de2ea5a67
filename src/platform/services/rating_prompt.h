#pragma once
#include <functional>
#include <string>

namespace mg {

class Settings;

// The rate-this-game prompt. It shows only when its own conditions are met: enough
// custom events counted and enough launches, never again once the player has
// answered rate or never, and not more often than every few days. Its counters
// live in the settings store under "rating.*" keys, so they outlive the process.
//
// Headless, a shown prompt is only recorded: showing() stays true until answer()
// is called. The window build draws it while showing() and passes the tap on.
class RatingPrompt {
public:
    struct Rules {
        int minEvents = 2;
        int minLaunches = 1;
        int daysBetween = 3;
    };
    // Days since the epoch; the system clock unless replaced.
    using DayClock = std::function<long long()>;

    RatingPrompt(Settings& settings, Rules rules);
    explicit RatingPrompt(Settings& settings) : RatingPrompt(settings, Rules{}) {}
    virtual ~RatingPrompt() = default;

    void setClock(DayClock clock) { clock_ = std::move(clock); }
    // What "rate" does besides closing (the window build opens the store page).
    void setRateAction(std::function<void()> action) { rateAction_ = std::move(action); }
    // Stands between a "rate" answer and the rate action: given the action, it
    // runs it only if it lets the player through. Until it does, the answer is
    // not recorded, so a refused rate changes nothing.
    using Gate = std::function<void(std::function<void()> pass)>;
    void setRateGate(Gate gate) { gate_ = std::move(gate); }

    void countLaunch();
    void countEvent();
    // Shows the prompt if the conditions are met; true when it is shown.
    bool requestPrompt();
    bool requestPrompt(long long nowDays);
    bool showing() const { return showing_; }
    // The player's answer: rate (opens the store), later, or never. Ignored
    // while the prompt is not showing.
    enum class Answer { Rate, Later, Never };
    void answer(Answer a);

    int requests() const { return requests_; }
    int shown() const { return shown_; }
    int events() const;
    int launches() const;
    bool done() const;

private:
    Settings& settings_;
    Rules rules_;
    DayClock clock_;
    std::function<void()> rateAction_;
    Gate gate_;
    bool showing_ = false;
    int requests_ = 0;
    int shown_ = 0;
};

} // namespace mg
