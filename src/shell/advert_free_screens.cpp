#include "shell/advert_free_screens.h"

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/exit_dialog.h"
#include "shell/logo.h"
#include "shell/parental_gate.h"
#include "shell/scene_registry.h"

namespace game {

namespace {
bool shown(const mg::Engine& e, const char* name) {
    const mg::SceneObject* o = e.find(name);
    return o && o->activeInHierarchy();
}

// The facade learns of the rule from here, so the advert layer needs no shell header.
const bool installed = (MobAdsNetwork::bannerBlocked = &AdvertFreeScreens::up, true);
} // namespace

bool AdvertFreeScreens::up(const mg::Engine& engine) {
    if (ParentalGate::isUp(engine)) return true;
    // The other screens belong to the home scene.
    if (engine.sceneIndex() != SceneRegistry::Home) return false;
    for (const char* panel : {"ParentsPanel", "ConsentPanel", "PrivacyPanel", "GaragePanel"})
        if (shown(engine, panel)) return true;
    return ExitDialog::isUp(engine) || Logo::isPlaying(engine);
}

void AdvertFreeScreens::changed(mg::Engine&) {
    (void)installed;
    if (MobAdsNetwork* ads = MobAdsNetwork::instance) ads->applyBannerRule();
}

} // namespace game
