/*
 * Asks for the advert consent once and starts the adverts when an answer is stored. Both buttons
 * end in one shared step that saves, hides the panel and starts the adverts; Accept reaches it
 * through the parental gate. Panel changes made after the start are reported to the banner rule.
 */
#include "shell/concent_and_policy.h"

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/settings.h"
#include "shell/advert_free_screens.h"
#include "shell/parental_gate.h"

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

bool ConcentAndPolicy::answered(const mg::Settings& settings) {
    return settings.getInt("Concent") == 1 && settings.has("ConsentSet");
}

// Both keys go in one call because answered() needs the pair.
void ConcentAndPolicy::storeAnswer(mg::Settings& settings, int consent) {
    settings.setInts({{"Concent", 1}, {"ConsentSet", consent}});
}

void ConcentAndPolicy::start() {
    // Whatever the answer was: it is not asked again.
    if (answered(engine().settings())) {
        initializeAds();
        show(consentPanel, false);
    } else {
        show(consentPanel, true);
    }
}

// The answer is stored before the adverts start, and the panel is hidden before the banner rule is
// told, since that rule looks at which panels are active.
void ConcentAndPolicy::answer(int consent) {
    storeAnswer(engine().settings(), consent);
    show(consentPanel, false);
    initializeAds();
    AdvertFreeScreens::changed(engine());
}

void ConcentAndPolicy::Accept() {
    // The gate may answer after this object has gone, so the callback holds a reference and looks
    // the component up again instead of keeping this.
    mg::ObjectRef self = object().ref();
    ParentalGate::ask(engine(), [self] {
        if (mg::SceneObject* o = self.get())
            if (ConcentAndPolicy* c = o->get<ConcentAndPolicy>()) c->answer(1);
    });
}
void ConcentAndPolicy::Decline() { answer(0); }
void ConcentAndPolicy::ShowPrivacy() {
    show(privacyPanel, true);
    AdvertFreeScreens::changed(engine());
}

void ConcentAndPolicy::PrivacyOkay() {
    show(privacyPanel, false);
    AdvertFreeScreens::changed(engine());
}

} // namespace game
