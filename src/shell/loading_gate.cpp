/*
 * Steps a loading panel from opening to dismissal: open() starts the fill, progress() is polled
 * every frame and grows the bar until the gate completes, and close() then accepts one press. The
 * owner's isOk is shared by reference and serves as the filling flag, so a controller that writes
 * to it changes the gate's course.
 */
#include "shell/loading_gate.h"

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/backend/app_services.h"

namespace game {
namespace {
void show(const mg::ObjectRef& ref, bool on) {
    if (mg::SceneObject* o = ref.get()) o->setActive(on);
}
} // namespace

void LoadingGate::open() {
    if (options_.multiTouchOff) engine().setMultiTouch(false);
    show(Obj_, true);
    isOk_ = true;
    state_ = State::Filling;
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->showBanner();
    if (mg::SceneObject* b = bar_.get(); b && b->sprite()) b->sprite()->setDrawSize(0, kHeight);
    // Decided once for the whole fill; losing or gaining the network later does not swap the
    // captions.
    adCaptionUp_ = engine().app().reachability() != mg::Reachability::NotReachable;
    if (adCaptionUp_) show(loadingad_, true);
    else show(loading_, true);
}

bool LoadingGate::progress() {
    if (!isOk_) {
        const MobAdsNetwork* ads = MobAdsNetwork::instance;
        if (adCaptionUp_ && state_ != State::NotStarted && !(ads && ads->interstitialUp())) {
            adCaptionUp_ = false;
            show(loadingad_, false);
        }
        return false;
    }
    mg::Log::info("progress bar working..");
    // The bar gains one unit of width per second, so it fills in about 3.8 s. Without a bar or its
    // sprite there is nothing to wait for, and the first call completes the gate.
    mg::Sprite* s = bar_.get() ? bar_->sprite() : nullptr;
    // Compare first, then grow: a frame that finds the bar not yet full adds its
    // whole delta, and the frame after it completes the gate.
    if (s && s->width <= kFullWidth) {
        s->setDrawSize(s->width + engine().deltaTime(), kHeight);
        return false;
    }
    mg::Log::info("in else");
    isOk_ = false;
    state_ = State::Completed;
    show(nextBtn_, true);
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) {
        ads->ShowInterstitial();
        if (options_.hideBannerWhenFull) ads->HideBanner();
    }
    return true;
}

bool LoadingGate::close(const std::function<void()>& stageSteps) {
    if (state_ != State::Completed) return false;
    // Set before the stage's steps run, so a close() made from inside them does nothing.
    state_ = State::Closed;
    if (options_.hideBannerOnClose)
        if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->HideBanner();
    if (stageSteps) stageSteps();
    show(Obj_, false);
    return true;
}

std::optional<Hint> LoadingGate::hint() const {
    if (state_ != State::Completed) return std::nullopt;
    return HintSource::tapWhenStill(nextBtn_.get());
}

} // namespace game
