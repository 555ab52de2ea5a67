#pragma once
#include <vector>

#include "platform/core/routine.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The back-tyre stage: five parts "TBPart" 1 to 5 dragged onto their outlines
// "TyreBPart" 1 to 5; once "TF1" holds the five, the rating prompt is asked for
// and the next button slides in.
class BackTyre : public Stage {
    MG_CLASS(BackTyre)
public:
    static constexpr int kParts = 5;

    bool FirstTyre = false; // true until the next button has slid in

    void start() override;
    void update() override;
    // Counts one custom event with the rating prompt, then on to the front tyre.
    void NextScene();

    static const std::vector<RequiredObject>& requiredObjects();

private:
    mg::Routine box1Set();
};

} // namespace game
