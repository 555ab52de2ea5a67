/*
 * Plays a spoken line and lowers the looping sources under it for a fixed time. say() notes each
 * volume before lowering it, update() counts the time down, and restore() hands the volumes back,
 * at the end of the count or when called directly.
 */
#include "shell/voice_line.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/i18n/texts.h"
#include "platform/services/settings.h"
#include "settings/corner_settings.h"

namespace game {

bool VoiceLine::soundOn(const mg::Engine& engine) {
    return CornerSettings::soundOn(engine);
}

std::string VoiceLine::clipIn(const mg::Engine& engine, const std::string& clip) {
    const mg::Texts* texts = engine.textsIfSet();
    if (!texts || texts->language() == mg::kEnglish) return clip;
    return std::string(texts->code()) + "/" + clip;
}

bool VoiceLine::say(mg::Engine& engine, mg::AudioSource& through, const std::string& clip) {
    if (!soundOn(engine)) return false;
    through.playOneShot(clipIn(engine, clip));
    // A line over a line keeps the volumes taken before the first.
    if (ducked_.empty())
        engine.forEachObject([&](const mg::SceneObject& o) {
            mg::AudioSource* a = o.audio();
            if (!a || a == &through || !a->loop || !a->isPlaying()) return;
            // The object is kept by reference, as it may be gone by the time restore() looks it
            // up.
            ducked_.emplace_back(o.ref(), a->volume);
            a->setVolume(a->volume * kDuck);
        });
    // Each line starts the count afresh: with 1 second left, a new line makes it 3 again.
    left_ = kLongest;
    return true;
}

void VoiceLine::update(float dt) {
    if (left_ <= 0) return;
    left_ -= dt;
    if (left_ <= 0) restore();
}

void VoiceLine::restore() {
    for (auto& [ref, volume] : ducked_)
        if (mg::SceneObject* o = ref.get(); o && o->audio()) o->audio()->setVolume(volume);
    ducked_.clear();
    left_ = 0;
}

} // namespace game
