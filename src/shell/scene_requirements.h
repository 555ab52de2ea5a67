#pragma once
// What each scene's stage needs of its scene file, by build index: checked for
// every scene when the driver starts, so a scene that lacks an object its stage
// finds by name is refused up front instead of leaving the game stuck later.
//
// Each stage registers itself from its own file (a `StageRegistration` at
// namespace scope), so the shell knows no stage: a build index that no stage
// claims, or that two claim, is refused at start-up the same way.
#include <string>
#include <vector>

#include "shell/required_object.h"

namespace game {

struct SceneRequirements {
    const char* controller = nullptr; // the stage controller that finds the objects
    std::vector<RequiredObject> (*objects)() = nullptr;
};

struct StageRegistration {
    StageRegistration(int buildIndex, const char* controller, std::vector<RequiredObject> (*objects)());
};

// The requirements of build index `index`; nullptr where no stage registered.
const SceneRequirements* sceneRequirements(int index);
// One line per build index that no stage or more than one registered for, or
// that lies outside the build list; empty when each scene has exactly one stage.
std::vector<std::string> registrationFaults();

} // namespace game
