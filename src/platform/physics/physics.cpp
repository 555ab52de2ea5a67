/*
 * Tests axis-aligned boxes against rays and against each other, working out the world boxes afresh
 * from position and scale at each query. Ray queries keep no state. The step compares the pairs
 * that overlap now with those of the step before, held in touching_, so a contact is reported
 * once, when it begins. Objects that are inactive, or whose collider is missing or disabled, take
 * no part.
 */
#include "platform/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace mg {
namespace {
// Index in the high 32 bits, generation in the low, so two objects that share an index but not a
// generation have different keys.
uint64_t key(const SceneObject& o) {
    ObjectRef r = o.ref();
    return (static_cast<uint64_t>(r.index()) << 32) | r.generation();
}
bool usable(const SceneObject& o) { return o.collider() && o.collider()->enabled && o.activeInHierarchy(); }
} // namespace

Bounds Physics::bounds(const SceneObject& o, const Collider& c) {
    Vec3 s = o.lossyScale();
    // A mirrored object has a negative scale, which would put min above max and break the
    // comparisons in intersect and step.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    Vec3 centre = o.position() + mul(c.centre, s);
    Vec3 half = mul(c.size, s) * 0.5f;
    if (c.kind == ColliderKind::Box2D) half.z = 0;
    return {centre - half, centre + half};
}

std::optional<float> Physics::intersect(const Ray& ray, const Bounds& b, float maxDistance) {
    // Starting at 0 leaves out boxes behind the origin and makes a ray that starts inside a box
    // hit at distance 0.
    float tmin = 0, tmax = maxDistance;
    const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
    const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
    const float lo[3] = {b.min.x, b.min.y, b.min.z};
    const float hi[3] = {b.max.x, b.max.y, b.max.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces cannot be divided by its direction; it can hit only
        // if it already runs between them, edges included.
        if (d[a] == 0.0f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return std::nullopt;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        // The ray is in the box where its three per-axis intervals overlap. From z = -10 straight
        // along +z, a flat box at z = 0 is entered and left at 10, and an empty overlap is a miss.
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

std::optional<RaycastHit> Physics::raycast(const SceneObject& only, const Ray& ray, float maxDistance) const {
    if (!usable(only)) return std::nullopt;
    auto t = intersect(ray, bounds(only, *only.collider()), maxDistance);
    if (!t) return std::nullopt;
    return RaycastHit{const_cast<SceneObject*>(&only), *t, ray.origin + ray.direction * *t};
}

// Nearest hit; at equal distance (flat 2D art in one plane) the sprite drawn on
// top wins, as a child would expect.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance) const {
    std::optional<RaycastHit> best;
    int bestOrder = 0;
    engine_.forEachObject([&](SceneObject& o) {
        if (!usable(o)) return;
        auto t = intersect(ray, bounds(o, *o.collider()), maxDistance);
        if (!t) return;
        int order = o.sprite() ? o.sprite()->order : 0;
        if (!best || *t < best->distance || (*t == best->distance && order > bestOrder)) {
            best = RaycastHit{&o, *t, ray.origin + ray.direction * *t};
            bestOrder = order;
        }
    });
    return best;
}

bool Physics::pressReaches(const SceneObject& target, const Ray& ray) const {
    auto hit = raycast(target, ray, kPressReach);
    // The second ray stops short of the target by the margin, so neither the target nor art in its
    // plane blocks it. With the target at 10, a collider at 9.995 does not block but one at 9.98
    // does.
    return hit && !raycast(ray, hit->distance - kPressMargin);
}

SceneObject* Physics::pressTarget(const Ray& ray) const {
    struct Hit {
        SceneObject* object;
        float distance;
        int order;
    };
    std::vector<Hit> hits;
    float front = kPressReach;
    engine_.forEachObject([&](SceneObject& o) {
        if (!usable(o)) return;
        auto t = intersect(ray, bounds(o, *o.collider()), kPressReach);
        if (!t) return;
        hits.push_back({&o, *t, o.sprite() ? o.sprite()->order : 0});
        front = std::min(front, *t);
    });
    // Reached: nothing nearer than distance - margin, which is pressReaches' second ray.
    const Hit* best = nullptr;
    for (const Hit& h : hits) {
        // The nearest hit alone settles what is reached. With hits at 10 (order 1), 10.005 (order
        // 5) and 12 (order 9), the last is out of reach and the second wins.
        if (!(h.distance - kPressMargin < front)) continue;
        if (!best || h.order > best->order || (h.order == best->order && h.distance < best->distance)) best = &h;
    }
    return best ? best->object : nullptr;
}

// An object still overlapping at the next step counts as newly met, and its contact is reported
// again.
void Physics::forget(const SceneObject& o) {
    uint64_t k = key(o);
    std::erase_if(touching_, [k](const auto& p) { return p.first == k || p.second == k; });
}

void Physics::step() {
    std::vector<SceneObject*> bodies;
    engine_.forEachObject([&](SceneObject& o) {
        if (usable(o)) bodies.push_back(&o);
    });
    std::set<std::pair<uint64_t, uint64_t>> now;
    for (size_t i = 0; i < bodies.size(); ++i) {
        for (size_t j = i + 1; j < bodies.size(); ++j) {
            SceneObject& a = *bodies[i];
            SceneObject& b = *bodies[j];
            const Collider& ca = *a.collider();
            const Collider& cb = *b.collider();
            // One trigger is enough, and both sides are then told.
            if (!ca.trigger && !cb.trigger) continue;
            if (ca.kind != cb.kind) continue; // 2D and 3D bodies live in different worlds
            Bounds ba = bounds(a, ca), bb = bounds(b, cb);
            // Boxes that just share an edge overlap too. Depth counts for 3D pairs only, so 2D
            // boxes meet whatever their z.
            bool overlap = ba.min.x <= bb.max.x && bb.min.x <= ba.max.x && ba.min.y <= bb.max.y && bb.min.y <= ba.max.y;
            if (ca.kind == ColliderKind::Box3D) overlap = overlap && ba.min.z <= bb.max.z && bb.min.z <= ba.max.z;
            if (!overlap) continue;
            // By value: std::minmax of temporaries hands back dangling references.
            const uint64_t ka = key(a), kb = key(b);
            // Smaller key first, so a pair is the same entry whichever object the walk meets
            // first.
            const std::pair<uint64_t, uint64_t> pair{std::min(ka, kb), std::max(ka, kb)};
            now.insert(pair);
            if (!touching_.count(pair)) enters_.push_back({a.ref(), b.ref()});
        }
    }
    // Pairs that have parted drop out here, so meeting again is a new enter.
    touching_.swap(now);
    // Delivered after the step; either side may be gone by the time it is its turn.
    std::vector<std::pair<ObjectRef, ObjectRef>> enters;
    enters.swap(enters_);
    for (auto& [ra, rb] : enters) {
        for (int side = 0; side < 2; ++side) {
            SceneObject* self = (side == 0 ? ra : rb).get();
            SceneObject* other = (side == 0 ? rb : ra).get();
            if (!self || !other) continue;
            // The size and the element are read anew each turn, as a handler may add behaviours
            // and so move the list's storage.
            for (size_t i = 0; i < self->behaviours().size(); ++i) {
                Behaviour* bh = self->behaviours()[i].get();
                if (bh->isActiveAndEnabled() && !bh->removalPending()) bh->onTriggerEnter(*other);
            }
        }
    }
}

} // namespace mg
