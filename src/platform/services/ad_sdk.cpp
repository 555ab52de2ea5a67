/*
 * Maps advert formats and events to string literals, which stay valid for the whole run and must
 * not be freed.
 */
#include "platform/services/ad_sdk.h"

namespace mg {

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    }
    // The switch has no default label, so compilers can warn when a new format lacks a case.
    return "?";
}

const char* adEventName(AdEvent event) {
    switch (event) {
    case AdEvent::Loaded: return "loaded";
    case AdEvent::FailedToLoad: return "failed to load";
    case AdEvent::Opening: return "opening";
    case AdEvent::Closed: return "closed";
    case AdEvent::LeftApplication: return "left application";
    case AdEvent::FailedToShow: return "failed to show";
    case AdEvent::EarnedReward: return "earned reward";
    }
    // The enumerators run from 0 to 6, so a stray value such as 7 ends here.
    return "?";
}

} // namespace mg
