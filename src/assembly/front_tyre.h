#pragma once
#include "assembly/part_stage.h"

namespace game {

// The front-tyre stage: five parts "TFPart" 1 to 5 dragged onto "TyreFPart" 1 to
// 5, without wobble; once "TB1" holds the five, the next button slides in at
// once. NextScene goes on to the engine.
class FrontTyre : public PartStage {
    MG_CLASS(FrontTyre)
    FrontTyre();
public:
    bool FirstTyre = false; // true until the next button has slid in
    static const PartStageSpec kSpec;
};

} // namespace game
