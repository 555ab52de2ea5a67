#pragma once
#include "assembly/part_stage.h"

namespace game {

// The back-tyre stage: five parts "TBPart" 1 to 5 dragged onto their outlines
// "TyreBPart" 1 to 5, with a wobble; once "TF1" holds the five, the rating
// prompt is asked for and the next button slides in half a second later.
// NextScene counts one custom event with the rating prompt, then on to the
// front tyre.
class BackTyre : public PartStage {
    MG_CLASS(BackTyre)
    BackTyre();
public:
    bool FirstTyre = false; // true until the next button has slid in
    static const PartStageSpec kSpec;
};

} // namespace game
