#pragma once
#include <string>

namespace mg {

class Settings;

// The rate-this-game prompt. It shows only when its own conditions are met: enough
// custom events counted and enough launches, never again once the player has
// answered, and not more often than every few days. Its counters live in the
// settings store under "rating.*" keys.
class RatingPrompt {
public:
    struct Rules {
        int minEvents = 2;
        int minLaunches = 1;
        int daysBetween = 3;
    };
    RatingPrompt(Settings& settings, Rules rules);
    explicit RatingPrompt(Settings& settings) : RatingPrompt(settings, Rules{}) {}
    virtual ~RatingPrompt() = default;

    void countLaunch();
    void countEvent();
    // Shows the prompt if the conditions are met; true when it is shown.
    bool requestPrompt(long long nowDays);
    bool showing() const { return showing_; }
    // The player's answer: rate (opens the store), later, or never.
    enum class Answer { Rate, Later, Never };
    void answer(Answer a);
    int requests() const { return requests_; }

private:
    Settings& settings_;
    Rules rules_;
    bool showing_ = false;
    int requests_ = 0;
};

} // namespace mg
