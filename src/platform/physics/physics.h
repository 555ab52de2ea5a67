#pragma once
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace mg {

class Engine;
class SceneObject;
struct Collider;

struct Ray {
    Vec3 origin;
    Vec3 direction; // normalised
};

struct RaycastHit {
    SceneObject* object = nullptr;
    float distance = 0;
    Vec3 point;
};

struct Bounds {
    Vec3 min, max;
};

// Box colliders without rotation, ray casts and trigger contacts. Trigger enters
// are found during the physics step and delivered after it.
class Physics {
public:
    explicit Physics(Engine& engine) : engine_(engine) {}

    static Bounds bounds(const SceneObject& object, const Collider& c);
    // Distance along the ray to the box, if it is hit within maxDistance.
    static std::optional<float> intersect(const Ray& ray, const Bounds& b, float maxDistance);
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
    std::optional<RaycastHit> raycast(const SceneObject& only, const Ray& ray, float maxDistance) const;

    // The one rule for what a press reaches, shared by the engine's pointer events
    // and the buttons: along the ray through the press point, a collider is reached
    // when it is hit within kPressReach and no collider lies in front of it by more
    // than kPressMargin. Flat art lies in one plane, so several can be reached.
    static constexpr float kPressReach = 100000000.0f;
    static constexpr float kPressMargin = 0.01f;
    bool pressReaches(const SceneObject& target, const Ray& ray) const;
    // Of the colliders a press reaches, the one drawn on top (highest sprite order;
    // then the nearest; then the first in the scene); none when nothing is hit.
    SceneObject* pressTarget(const Ray& ray) const;

    // Finds new trigger overlaps and delivers onTriggerEnter to both sides.
    void step();
    void forget(const SceneObject& object);
    size_t contacts() const { return touching_.size(); }

private:
    Engine& engine_;
    std::set<std::pair<uint64_t, uint64_t>> touching_;
    std::vector<std::pair<ObjectRef, ObjectRef>> enters_;
};

} // namespace mg
