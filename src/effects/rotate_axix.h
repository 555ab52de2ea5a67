#pragma once
#include "platform/core/behaviour.h"

namespace game {

// Lets the player turn the object about its pivot with a finger: the angle
// between the object's x axis and the finger at the press is kept while it drags.
// Needs a collider to receive the pointer.
class RotateAxix : public mg::Behaviour {
    MG_CLASS(RotateAxix)
public:
    void onPointerDown() override;
    void onPointerDrag() override;

private:
    // Angle in degrees of the pointer about the object's pivot on the screen,
    // measured anticlockwise as the world's angles are.
    float pointerAngle(mg::Vec2 pointer) const;

    float baseAngle = 0; // degrees
};

} // namespace game
