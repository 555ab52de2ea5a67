#pragma once
#include "platform/core/math.h"

namespace mg {

enum class ColliderKind : uint8_t { Box2D, Box3D };

// Axis-aligned box in the object's space, scaled by the object's world scale.
// A 2D box has no depth: it lies in its object's z plane.
struct Collider {
    ColliderKind kind = ColliderKind::Box2D;
    Vec3 size{1, 1, 0};
    Vec3 centre;
    bool trigger = false;
    bool enabled = true;
    bool pendingRemoval = false;
};

} // namespace mg
