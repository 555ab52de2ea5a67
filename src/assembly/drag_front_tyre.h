#pragma once
#include "assembly/drag_snap.h"

namespace game {

// A front-tyre part "TFPart" 1 to 5: snaps into "TyreFPart" with its number and
// then goes under "TB1", which the front-tyre stage counts. Its stage gives it no
// wobble, so it neither stops nor restarts one.
class DragFrontTyre : public DragSnap {
    MG_CLASS(DragFrontTyre)
    DragFrontTyre() : DragSnap(kTarget) {}
public:
    static constexpr SnapTarget kTarget{.part = "TFPart", .outline = "TyreFPart", .count = 5, .lockParent = "TB1"};
};

} // namespace game
