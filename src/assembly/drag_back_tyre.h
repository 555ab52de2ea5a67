#pragma once
#include "assembly/drag_snap.h"

namespace game {

// A back-tyre part "TBPart" 1 to 5: snaps into "TyreBPart" with its number and
// then goes under "TF1", which the back-tyre stage counts. It wobbles while it
// rests.
class DragBackTyre : public DragSnap {
    MG_CLASS(DragBackTyre)
    DragBackTyre() : DragSnap(kTarget) {}
public:
    static constexpr SnapTarget kTarget{.part = "TBPart", .outline = "TyreBPart", .count = 5, .lockParent = "TF1",
                                        .wobbles = true};
};

} // namespace game
