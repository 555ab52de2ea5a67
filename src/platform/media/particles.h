#pragma once
#include <string>

namespace mg {

// A burst of sprites; the window build draws it, headless records the plays.
struct ParticleSystem {
    std::string sprite = "common/Star";
    int order = 60;
    int count = 24;
    float speed = 3.0f;
    float lifetime = 0.9f;
    int plays = 0;
    double lastPlayTime = -1;

    void play(double now) { ++plays; lastPlayTime = now; }
};

} // namespace mg
