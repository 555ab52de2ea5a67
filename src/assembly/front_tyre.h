#pragma once
#include <vector>

#include "platform/core/routine.h"
#include "shell/required_object.h"
#include "shell/stage.h"

namespace game {

// The front-tyre stage: five parts "TFPart" 1 to 5 dragged onto "TyreFPart" 1 to
// 5, without wobble; once "TB1" holds the five, the next button slides in.
class FrontTyre : public Stage {
    MG_CLASS(FrontTyre)
public:
    static constexpr int kParts = 5;

    bool FirstTyre = false; // true until the next button has slid in

    void start() override;
    void update() override;
    void NextScene();

    static const std::vector<RequiredObject>& requiredObjects();

private:
    mg::Routine box1Set();
};

} // namespace game
