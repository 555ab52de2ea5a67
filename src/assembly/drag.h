#pragma once
#include "assembly/drag_base.h"

namespace game {

// A loose part of the parts-collection stage (tag "Parts"): it only carries the
// part; the collector's trigger takes it. While held the part is full size above
// the others and the guide arrow points at the collector; let go elsewhere it
// goes back to its rest place, at scale 1, with a new pulse.
//
// The arrow is pointed with GuideArrow::pointDown, the very operation that
// PartsCollect::downArrow is, so the part needs no link to the stage class.
class Drag : public DragBase {
    MG_CLASS(Drag)
public:
    // The rest state, taken when the behaviour starts (scene values are
    // overwritten): local position and sprite sorting order.
    mg::Vec3 pos;
    int Sort = 0;

    // The scene point the guide arrow shows while a part is held: over the collector.
    static constexpr const char* kArrowPoint = "CollectorArrow";

    void start() override;

protected:
    bool gate() const override;
    void pickUp() override;
    void putBack() override;
};

} // namespace game
