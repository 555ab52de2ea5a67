#pragma once
#include "platform/core/behaviour.h"

namespace game {

// Keeps the music object, and with it the music, alive across scene loads. The
// home scene brings its music object again on every visit; that copy removes
// itself as soon as it is created, so the music already playing goes on.
class BgSoundController : public mg::Behaviour {
    MG_CLASS(BgSoundController)
public:
    // The keeper that survives scene loads; null until the first one wakes.
    static inline BgSoundController* instance = nullptr;

    ~BgSoundController() override;
    void awake() override;
};

} // namespace game
