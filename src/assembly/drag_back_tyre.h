#pragma once
#include "assembly/drag_snap.h"

namespace game {

// A back-tyre part "TBPart" 1 to 5: snaps into "TyreBPart" with its number and
// then goes under "TF1", which the back-tyre stage counts. It wobbles while it
// rests: the wobble stops when it is picked up and starts afresh when it is put
// back.
class DragBackTyre : public DragSnap {
    MG_CLASS(DragBackTyre)

protected:
    int partNumber() const override;
    std::string outlineName(int number) const override;
    const char* lockParent() const override { return "TF1"; }
    void pickUp() override;
    void putBack() override;
};

} // namespace game
