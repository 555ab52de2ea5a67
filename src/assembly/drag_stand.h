#pragma once
#include "assembly/drag_base.h"

namespace game {

// A free drag: the part follows the finger in the plane z = 0, with no target,
// no rest state and no effects.
class DragStand : public DragBase {
    MG_CLASS(DragStand)
};

} // namespace game
