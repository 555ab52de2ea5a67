#include "shell/voice_line.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/services/settings.h"
#include "settings/corner_settings.h"

namespace game {

bool VoiceLine::soundOn(const mg::Engine& engine) {
    return CornerSettings::soundOn(engine);
}

bool VoiceLine::say(mg::Engine& engine, mg::AudioSource& through, const std::string& clip) {
    if (!soundOn(engine)) return false;
    through.playOneShot(clip);
    // A line over a line keeps the volumes taken before the first.
    if (ducked_.empty())
        engine.forEachObject([&](const mg::SceneObject& o) {
            mg::AudioSource* a = o.audio();
            if (!a || a == &through || !a->loop || !a->isPlaying()) return;
            ducked_.emplace_back(o.ref(), a->volume);
            a->setVolume(a->volume * kDuck);
        });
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
