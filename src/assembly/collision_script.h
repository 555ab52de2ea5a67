#pragma once
#include "platform/core/behaviour.h"

namespace game {

// The belt's collector: a part (tag "Parts") that enters its trigger is taken.
// The child is rewarded, the part can no longer be grabbed, drops onto the belt
// under "P" and rides along it; anything else that enters is ignored.
class CollisionScript : public mg::Behaviour {
    MG_CLASS(CollisionScript)
public:
    // The belt's line under "P", and where the ride ends.
    static constexpr float kBeltY = -2.178977f;
    static constexpr float kBeltEndX = 6.47f;
    static constexpr float kBeltSpeed = 3.0f;

    void onTriggerEnter(mg::SceneObject& other) override;
};

} // namespace game
