#pragma once
// The window build's picture of a particle system: each play throws a short
// burst of the system's sprite out of the object's place, slowing, falling a
// little and fading over the system's lifetime. The bursts are computed from
// game time and their own seeded generator, never the game's, so a scripted run
// draws the same frames every time and drawing changes nothing in the game.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"

namespace mg {

class Engine;

class ParticleBursts {
public:
    struct Particle {
        Vec2 position; // world units
        float alpha;   // 1 at the start, 0 at the end of the lifetime
        float scale;   // of the sprite's own size
        float angle;   // degrees about z
    };
    struct Burst {
        std::string sprite; // "collection/name"
        int order;
        Vec3 origin;
        double start;
        float lifetime;
        float speed;
        int count;
        uint32_t seed;
    };

    // Looks at every particle system of the scene; a play since the last look starts a burst.
    void watch(const Engine& engine);
    // Drops the bursts that have ended by `now` and forgets objects that are gone.
    void prune(double now);
    const std::vector<Burst>& bursts() const { return bursts_; }
    // The particles of a burst at game time `now`.
    static void particles(const Burst& burst, double now, std::vector<Particle>& out);

private:
    struct Seen {
        int plays;
        uint32_t generation;
    };
    std::unordered_map<uint32_t, Seen> seen_; // by object slot
    std::vector<Burst> bursts_;
    uint32_t serial_ = 0;
};

} // namespace mg
