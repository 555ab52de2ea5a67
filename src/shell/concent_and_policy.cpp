#include "shell/concent_and_policy.h"

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/settings.h"

namespace game {

MG_BEHAVIOUR(ConcentAndPolicy) {
    info.field<&ConcentAndPolicy::consentPanel>("consentPanel")
        .field<&ConcentAndPolicy::privacyPanel>("privacyPanel")
        .message<&ConcentAndPolicy::Accept>("Accept")
        .message<&ConcentAndPolicy::Decline>("Decline")
        .message<&ConcentAndPolicy::ShowPrivacy>("ShowPrivacy")
        .message<&ConcentAndPolicy::PrivacyOkay>("PrivacyOkay");
}

namespace {
void show(const mg::ObjectRef& ref, bool on) {
    if (mg::SceneObject* o = ref.get()) o->setActive(on);
}
void initializeAds() {
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->InitializeAds();
}
} // namespace

void ConcentAndPolicy::start() {
    // Whatever the answer was: it is not asked again.
    if (engine().settings().has("ConsentSet")) {
        initializeAds();
        show(consentPanel, false);
    } else {
        show(consentPanel, true);
    }
}

void ConcentAndPolicy::answer(int consent) {
    engine().settings().setInt("ConsentSet", consent);
    show(consentPanel, false);
    initializeAds();
}

void ConcentAndPolicy::Accept() { answer(1); }
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() { show(privacyPanel, true); }
void ConcentAndPolicy::PrivacyOkay() { show(privacyPanel, false); }

} // namespace game
