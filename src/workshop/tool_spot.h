#pragma once
// A spot on the bike where a tool goes: drawn only while its tool step waits for
// the tool (the step's flag in GameManager is set), so the child sees where to
// bring the tool that has just arrived. `step` names the flag: "Wranch1",
// "Drill1" to "Drill3", "Hammer1" to "Hammer5".
#include <string>

#include "platform/core/behaviour.h"

namespace game {

class ToolSpot : public mg::Behaviour {
    MG_CLASS(ToolSpot)
public:
    std::string step;

    void start() override { update(); }
    void update() override;

    // The flag of that name; false for a name that is none of them.
    static bool waiting(const std::string& step);
};

} // namespace game
