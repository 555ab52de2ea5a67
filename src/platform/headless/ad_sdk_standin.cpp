/*
 * Simulates an advert network on the game's clock. Calls such as load() and show() put events on
 * one queue; pump() takes out those that are due, updates the advert's state and runs the handlers
 * subscribed to it. An advert becomes loaded, and leaves the screen, only on delivery, whereas
 * show() marks it on screen at once. Due times count from now_, which pump() alone moves, so
 * nothing completes between pumps. Adverts are looked up by handle on each call, and a handle that
 * is no longer found is mostly ignored.
 */
#include "platform/headless/ad_sdk_standin.h"

#include <algorithm>

namespace mg {
namespace {
// Ten steps of 0.1 add up to 0.9999999999999999, just short of an event due at 1.0; the slack
// delivers it in that frame rather than the one after.
constexpr double kDueSlack = 1e-9; // frame times are sums of floats
}

std::optional<AdFill> adFillFromName(std::string_view name) {
    if (name == "fill") return AdFill::Fill;
    if (name == "nofill") return AdFill::NoFill;
    if (name == "fail") return AdFill::Fail;
    return std::nullopt;
}

void AdSdkStandIn::initialize(std::function<void()> onComplete) {
    ++initializeCalls_;
    // The empty handle and Loaded only fill the fields: a set onInitialised is what marks this
    // entry, and cancel() and destroy() test for it so as to leave it queued.
    Pending p{now_ + timing_.initialise, seq_++, {}, AdEvent::Loaded, {}, std::move(onComplete)};
    queue_.push_back(std::move(p));
}

AdHandle AdSdkStandIn::create(AdFormat format, const std::string& unitId) {
    // Numbers count up and are not handed out again after destroy(), so an old handle does not
    // find a later advert.
    AdHandle h{nextAd_++, format};
    ads_.push_back({h, unitId});
    ++created_[static_cast<int>(format)];
    return h;
}

AdHandle AdSdkStandIn::createBanner(const std::string& unitId, BannerSize size, BannerPosition position) {
    AdHandle h = create(AdFormat::Banner, unitId);
    // create() has just appended this advert, so it is the last entry. The reference holds only
    // until ads_ next changes.
    Ad& ad = ads_.back();
    ad.size = size;
    ad.position = position;
    return h;
}

AdSdkStandIn::Ad* AdSdkStandIn::findAd(AdHandle h) {
    for (Ad& a : ads_)
        if (a.handle == h) return &a;
    return nullptr;
}

const AdSdkStandIn::Ad* AdSdkStandIn::findAd(AdHandle h) const {
    for (const Ad& a : ads_)
        if (a.handle == h) return &a;
    return nullptr;
}

void AdSdkStandIn::queue(AdHandle ad, AdEvent event, double delay, AdEventInfo info) {
    // seq_ settles the order of events with equal due times and tells pump() which ones were
    // queued after it began.
    queue_.push_back({now_ + delay, seq_++, ad, event, std::move(info), {}});
}

void AdSdkStandIn::cancel(AdHandle ad, AdEvent event) {
    std::erase_if(queue_, [&](const Pending& p) { return p.ad == ad && p.event == event && !p.onInitialised; });
}

void AdSdkStandIn::load(AdHandle h, const AdRequest& request) {
    Ad* ad = findAd(h);
    if (!ad) return;
    // A new load supersedes one still under way.
    cancel(h, AdEvent::Loaded);
    cancel(h, AdEvent::FailedToLoad);
    // An advert that was ready stops being so here, and isLoaded() stays false until the new
    // outcome is delivered.
    ad->loaded = false;
    // Recorded before the outcome is chosen, so requests that will fail count too.
    requests_.push_back({h, ad->unitId, request, now_});
    if (requests_.size() > kHistory) requests_.pop_front();
    if (offline_) {
        queue(h, AdEvent::FailedToLoad, timing_.load, {.message = "Network error: no internet connection"});
        return;
    }
    switch (fill_) {
    case AdFill::Fill: queue(h, AdEvent::Loaded, timing_.load); break;
    case AdFill::NoFill: queue(h, AdEvent::FailedToLoad, timing_.load, {.message = "No fill"}); break;
    case AdFill::Fail: queue(h, AdEvent::FailedToLoad, timing_.load, {.message = "Network error"}); break;
    }
}

bool AdSdkStandIn::isLoaded(AdHandle h) const {
    const Ad* ad = findAd(h);
    return ad && ad->loaded;
}

std::optional<AdHandle> AdSdkStandIn::showing() const {
    for (const Ad& a : ads_)
        if (a.onScreen) return a.handle;
    return std::nullopt;
}

std::optional<double> AdSdkStandIn::closesIn() const {
    auto h = showing();
    if (!h) return std::nullopt;
    // While a pump is delivering, the close may be overdue but still queued: due at 1.5 with now_
    // at 1.6 reads as 0, not -0.1.
    for (const Pending& p : queue_)
        if (p.ad == *h && p.event == AdEvent::Closed && !p.onInitialised) return std::max(0.0, p.due - now_);
    return std::nullopt;
}

void AdSdkStandIn::show(AdHandle h) {
    Ad* ad = findAd(h);
    if (!ad) return;
    // Recorded before the readiness test, so the history holds attempts, including those that fail
    // or are ignored.
    shows_.push_back({h, ad->unitId, now_});
    if (shows_.size() > kHistory) shows_.pop_front();
    if (h.format == AdFormat::Banner) {
        // A banner may be shown before it has loaded; isVisible() then turns true once Loaded is
        // delivered.
        ad->hidden = false;
        return;
    }
    // Only one full-screen advert is up at a time. onScreen is set below without waiting for a
    // pump, so a second show() in the same frame already finds the screen taken.
    bool ready = ad->loaded && !showing();
    if (h.format == AdFormat::Rewarded && (!ready || rewardedShow_ == RewardedShow::FailToShow)) {
        queue(h, AdEvent::FailedToShow, 0, {.message = ready ? "Internal error" : "Ad is not ready"});
        return;
    }
    if (!ready) return; // an interstitial that is not ready is ignored, as networks do
    ad->loaded = false; // a shown advert is used up
    ad->onScreen = true;
    queue(h, AdEvent::Opening, 0);
    if (h.format == AdFormat::Rewarded && rewardedShow_ == RewardedShow::WatchToEnd)
        queue(h, AdEvent::EarnedReward, timing_.showFor, {.rewardType = "coins", .rewardAmount = 1});
    // Queued after the reward because both fall due together and the lower seq goes first: shown
    // at 2.0 with showFor 1.0, Opening is due at 2.0, then EarnedReward and Closed at 3.0, in that
    // order.
    queue(h, AdEvent::Closed, timing_.showFor);
}

void AdSdkStandIn::closeShowing() {
    auto h = showing();
    if (!h) return;
    // The timed close is replaced by the immediate one below, so handlers hear a single Closed.
    // The advert still counts as showing until that is delivered.
    cancel(*h, AdEvent::Closed);
    // A reward that is not yet due is not earned.
    std::erase_if(queue_, [&](const Pending& p) {
        // The same slack as in pump(): a reward that pump() would already deliver stays queued.
        return p.ad == *h && p.event == AdEvent::EarnedReward && p.due > now_ + kDueSlack;
    });
    queue(*h, AdEvent::Closed, 0);
}

void AdSdkStandIn::leaveApplication(AdHandle h) {
    if (!findAd(h) || h.format == AdFormat::Rewarded) return;
    // A banner opens its landing page over the game first and closes when the player returns.
    if (h.format == AdFormat::Banner) queue(h, AdEvent::Opening, 0);
    // All the events here are due at once, so the order of these calls is the order of delivery.
    queue(h, AdEvent::LeftApplication, 0);
    if (h.format == AdFormat::Banner) queue(h, AdEvent::Closed, 0);
}

void AdSdkStandIn::hide(AdHandle h) {
    Ad* ad = findAd(h);
    if (ad && h.format == AdFormat::Banner) ad->hidden = true;
}

void AdSdkStandIn::destroy(AdHandle h) {
    // Destroying the advert on screen frees the screen at once, and its queued Closed goes with
    // it, so no handler hears a close.
    std::erase_if(ads_, [&](const Ad& a) { return a.handle == h; });
    std::erase_if(subs_, [&](const Sub& s) { return s.ad == h.id; });
    std::erase_if(queue_, [&](const Pending& p) { return p.ad == h && !p.onInitialised; });
}

AdSubscription AdSdkStandIn::subscribe(AdHandle h, AdEvent event, AdHandler handler) {
    // Real subscriptions are numbered from 1, so 0 means none, and unsubscribing it removes
    // nothing.
    if (!findAd(h)) return 0;
    AdSubscription id = nextSub_++;
    subs_.push_back({id, h.id, event, std::move(handler)});
    return id;
}

void AdSdkStandIn::unsubscribe(AdSubscription id) {
    std::erase_if(subs_, [&](const Sub& s) { return s.id == id; });
}

void AdSdkStandIn::deliver(Pending& p) {
    if (p.onInitialised) {
        initialised_ = true;
        p.onInitialised();
        return;
    }
    Ad* ad = findAd(p.ad);
    if (!ad) return;
    // The state changes before the handlers run: a Loaded handler can show the advert straight
    // away, and a Closed handler can show another one.
    switch (p.event) {
    case AdEvent::Loaded: ad->loaded = true; break;
    case AdEvent::FailedToLoad: ad->loaded = false; break;
    case AdEvent::Closed: ad->onScreen = false; break;
    default: break;
    }
    // Handlers may unsubscribe or destroy; each one is checked just before its call.
    std::vector<AdSubscription> ids;
    // Ids are collected rather than iterators, which a handler that changes subs_ would
    // invalidate. A subscription added during these calls first hears a later event.
    for (const Sub& s : subs_)
        if (s.ad == p.ad.id && s.event == p.event) ids.push_back(s.id);
    for (AdSubscription id : ids) {
        auto it = std::find_if(subs_.begin(), subs_.end(), [&](const Sub& s) { return s.id == id; });
        if (it == subs_.end()) continue;
        AdHandler handler = it->handler; // the call may erase the entry
        handler(p.info);
    }
}

void AdSdkStandIn::pump(double now) {
    // Set before delivery, so calls from handlers count from this pump and not from the event's
    // due time: a failure due at 0.6 but pumped at 1.0, followed by a reload taking 0.5, completes
    // at 1.5.
    now_ = now;
    const uint64_t limit = seq_; // events raised by the handlers below wait for the next pump
    for (;;) {
        // The search restarts for each event because handlers may add or erase entries. The
        // earliest due wins, then the lowest seq.
        auto next = queue_.end();
        for (auto it = queue_.begin(); it != queue_.end(); ++it) {
            if (it->seq >= limit || it->due > now + kDueSlack) continue;
            if (next == queue_.end() || it->due < next->due || (it->due == next->due && it->seq < next->seq)) next = it;
        }
        if (next == queue_.end()) return;
        // Taken out of the queue before delivery, as a handler may change queue_ and leave a
        // reference into it dangling.
        Pending p = std::move(*next);
        queue_.erase(next);
        deliver(p);
    }
}

std::vector<std::string> AdSdkStandIn::requestedUnits(AdFormat format) const {
    std::vector<std::string> out;
    for (const auto& r : requests_)
        if (r.ad.format == format) out.push_back(r.unitId);
    return out;
}

std::vector<std::string> AdSdkStandIn::shownUnits(AdFormat format) const {
    std::vector<std::string> out;
    for (const auto& s : shows_)
        if (s.ad.format == format) out.push_back(s.unitId);
    return out;
}

bool AdSdkStandIn::isVisible(AdHandle h) const {
    const Ad* ad = findAd(h);
    return ad && h.format == AdFormat::Banner && ad->loaded && !ad->hidden;
}

int AdSdkStandIn::alive(AdFormat format) const {
    return static_cast<int>(std::count_if(ads_.begin(), ads_.end(), [&](const Ad& a) { return a.handle.format == format; }));
}

std::string AdSdkStandIn::unitOf(AdHandle h) const {
    const Ad* ad = findAd(h);
    return ad ? ad->unitId : std::string();
}

std::optional<BannerPosition> AdSdkStandIn::bannerPosition(AdHandle h) const {
    const Ad* ad = findAd(h);
    if (!ad || h.format != AdFormat::Banner) return std::nullopt;
    return ad->position;
}

} // namespace mg
