#pragma once
// What each scene's stage needs of its scene file, by build index: checked for
// every scene when the driver starts (the web page checks each scene as it loads
// it, before its first frame), so a scene that lacks an object its stage finds
// by name is refused instead of leaving the game stuck later.
//
// Each stage registers itself from its own file (a `StageRegistration` at
// namespace scope), so the shell knows no stage: a build index that no stage
// claims, or that two claim, is refused at start-up the same way.
#include <string>
#include <vector>

#include "shell/required_object.h"

namespace mg {
class Engine;
class SceneLoader;
} // namespace mg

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

// Loads the scene of build index `index` into `engine` and holds it to what its
// stage needs: a SceneError naming the file and what is wrong or missing when it
// cannot be played. Objects kept across loads are seen too; none carries a stage
// controller or an object a stage finds by name in another scene.
void loadStageScene(const mg::SceneLoader& loader, mg::Engine& engine, int index);

} // namespace game
