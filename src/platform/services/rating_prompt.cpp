#include "platform/services/rating_prompt.h"

#include <chrono>

#include "platform/services/settings.h"

namespace mg {
namespace {
const char* kEvents = "rating.events";
const char* kLaunches = "rating.launches";
const char* kDone = "rating.done";
const char* kLastShown = "rating.lastShownDay";

long long systemDays() {
    using namespace std::chrono;
    return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}
// Counted on the stored value, so that two games counting at once both count.
// Counters saturate: a stored count at the top of the int range stays there
// rather than wrapping to a negative count that would never show the prompt.
void countUp(Settings& settings, const char* key) { settings.increment(key); }
} // namespace

RatingPrompt::RatingPrompt(Settings& settings, Rules rules) : settings_(settings), rules_(rules), clock_(systemDays) {}

void RatingPrompt::countLaunch() { countUp(settings_, kLaunches); }

void RatingPrompt::countEvent() { countUp(settings_, kEvents); }

int RatingPrompt::events() const { return settings_.getInt(kEvents); }
int RatingPrompt::launches() const { return settings_.getInt(kLaunches); }
bool RatingPrompt::done() const { return settings_.getInt(kDone) == 1; }

bool RatingPrompt::requestPrompt() { return requestPrompt(clock_()); }

bool RatingPrompt::requestPrompt(long long nowDays) {
    ++requests_;
    if (showing_ || done()) return false;
    if (events() < rules_.minEvents || launches() < rules_.minLaunches) return false;
    if (settings_.has(kLastShown) && nowDays - settings_.getInt(kLastShown) < rules_.daysBetween) return false;
    settings_.setInt(kLastShown, static_cast<int>(nowDays));
    showing_ = true;
    ++shown_;
    return true;
}

void RatingPrompt::answer(Answer a) {
    if (!showing_) return;
    showing_ = false;
    auto rate = [this] {
        settings_.setInt(kDone, 1);
        if (rateAction_) rateAction_();
    };
    if (a == Answer::Rate && gate_) gate_(rate);
    else if (a == Answer::Rate) rate();
    else if (a == Answer::Never) settings_.setInt(kDone, 1);
}

} // namespace mg
