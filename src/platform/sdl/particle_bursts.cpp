#include "platform/sdl/particle_bursts.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace mg {
namespace {

// A small generator of its own (xorshift), seeded per burst.
struct Draw {
    uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
};

constexpr float kGravity = 2.5f; // world units per second squared

} // namespace

void ParticleBursts::watch(const Engine& engine) {
    double now = engine.time();
    engine.forEachObject([&](SceneObject& o) {
        const ParticleSystem* ps = o.particles();
        if (!ps) return;
        ObjectRef ref = o.ref();
        auto [it, fresh] = seen_.try_emplace(ref.index(), Seen{0, ref.generation()});
        if (!fresh && it->second.generation != ref.generation()) it->second = Seen{0, ref.generation()};
        bool played = ps->plays > it->second.plays;
        it->second.plays = ps->plays;
        // Played long ago (before this renderer looked): nothing left to see.
        if (!played || ps->lastPlayTime < 0 || now - ps->lastPlayTime > ps->lifetime) return;
        uint32_t seed = 0x9E3779B9u * (++serial_) ^ static_cast<uint32_t>(ps->plays * 7919);
        bursts_.push_back({ps->sprite, ps->order, o.position(), ps->lastPlayTime, std::max(ps->lifetime, 0.05f),
                           ps->speed, std::clamp(ps->count, 0, 500), seed ? seed : 1u});
    });
}

void ParticleBursts::prune(double now) {
    std::erase_if(bursts_, [&](const Burst& b) { return now - b.start > b.lifetime; });
    if (seen_.size() > 4096) seen_.clear(); // slots are reused; a bound keeps a long session small
}

void ParticleBursts::particles(const Burst& b, double now, std::vector<Particle>& out) {
    out.clear();
    float t = static_cast<float>(now - b.start);
    if (t < 0 || t > b.lifetime) return;
    float k = t / b.lifetime;
    Draw draw{b.seed};
    for (int i = 0; i < b.count; ++i) {
        float dir = draw.next() * 6.2831853f;
        float speed = b.speed * (0.45f + 0.55f * draw.next());
        float spin = (draw.next() - 0.5f) * 720.0f;
        float size = 0.7f + 0.6f * draw.next();
        // Fast at first, then slowing: distance grows as t (1 - k/2).
        float dist = speed * t * (1.0f - 0.5f * k);
        out.push_back({{b.origin.x + std::cos(dir) * dist, b.origin.y + std::sin(dir) * dist - 0.5f * kGravity * t * t},
                       1.0f - k,
                       size * (1.0f - 0.4f * k),
                       spin * t});
    }
}

} // namespace mg
