#include "platform/services/rating_prompt.h"

#include "platform/services/settings.h"

namespace mg {
namespace {
const char* kEvents = "rating.events";
const char* kLaunches = "rating.launches";
const char* kDone = "rating.done";
const char* kLastShown = "rating.lastShownDay";
} // namespace

RatingPrompt::RatingPrompt(Settings& settings, Rules rules) : settings_(settings), rules_(rules) {}

void RatingPrompt::countLaunch() { settings_.setInt(kLaunches, settings_.getInt(kLaunches) + 1); }

void RatingPrompt::countEvent() { settings_.setInt(kEvents, settings_.getInt(kEvents) + 1); }

bool RatingPrompt::requestPrompt(long long nowDays) {
    ++requests_;
    if (showing_ || settings_.getInt(kDone) == 1) return false;
    if (settings_.getInt(kEvents) < rules_.minEvents || settings_.getInt(kLaunches) < rules_.minLaunches) return false;
    if (settings_.has(kLastShown) && nowDays - settings_.getInt(kLastShown) < rules_.daysBetween) return false;
    settings_.setInt(kLastShown, static_cast<int>(nowDays));
    showing_ = true;
    return true;
}

void RatingPrompt::answer(Answer a) {
    showing_ = false;
    if (a != Answer::Later) settings_.setInt(kDone, 1);
}

} // namespace mg
