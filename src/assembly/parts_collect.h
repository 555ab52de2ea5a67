#pragma once
#include <vector>

#include "platform/core/routine.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The parts-collection stage: spare parts (tag "Parts") lie round a running
// conveyor belt; the child drags each onto the collector, whose trigger
// (CollisionScript) rewards the child and puts the part on the belt under "P".
// When "P" holds all the parts the next button slides in, once per visit.
class PartsCollect : public Stage {
    MG_CLASS(PartsCollect)
public:
    static constexpr int kParts = 19;
    static constexpr float kNextX = 3.87f, kNextY = -0.78f;

    bool item_Parts = false; // true until the next button has slid in

    void start() override;
    void update() override;
    void NextScene();
    // Called by a part when it is picked up: the arrow points down at (pX, pY).
    void downArrow(float pX, float pY);

    static const std::vector<RequiredObject>& requiredObjects();

private:
    mg::Routine all_D();
};

} // namespace game
