#pragma once
// What each scene's stage needs of its scene file, by build index: checked for
// every scene when the driver starts, so a scene that lacks an object its stage
// finds by name is refused up front instead of leaving the game stuck later.
#include <vector>

#include "shell/required_object.h"

namespace game {

struct SceneRequirements {
    const char* controller; // the stage controller that finds the objects
    std::vector<RequiredObject> (*objects)();
};

// The requirements of build index `index`; nullptr where the stage declares none.
const SceneRequirements* sceneRequirements(int index);

} // namespace game
