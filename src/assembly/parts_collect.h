#pragma once
#include <vector>

#include "assembly/part_stage.h"

namespace game {

// The parts-collection stage: spare parts (tag "Parts") lie round a running
// conveyor belt and become draggable (Drag, with a pulse) a second after the
// start; the child drags each onto the collector, whose trigger
// (CollisionScript) rewards the child and puts the part on the belt under "P".
// When "P" holds all nineteen the next button slides in, once per visit, and
// leads on to the final showcase.
class PartsCollect : public PartStage {
    MG_CLASS(PartsCollect)
    PartsCollect();
public:
    static constexpr int kParts = 19;

    bool item_Parts = false; // true until the next button has slid in

    // Sets the belt running, then what every part stage does.
    void start() override;
    // Called by a part when it is picked up: the arrow points down at (pX, pY).
    void downArrow(float pX, float pY);

    static const PartStageSpec kSpec;
    static std::vector<RequiredObject> requiredObjects();
};

} // namespace game
