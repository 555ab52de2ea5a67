/*
 * Keeps a table, by build index, of the stage that claims each scene, and loads scenes against it.
 * The StageRegistration constructors fill the table; sceneRequirements() hands out an entry only
 * when exactly one stage claimed it, and registrationFaults() reports the indices where that
 * fails. loadStageScene() loads first and checks afterwards, because the objects can be found only
 * once they are in the engine.
 */
#include "shell/scene_requirements.h"

#include <array>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/scenefile/scene_loader.h"
#include "shell/scene_registry.h"

namespace game {
namespace {

struct Registry {
    std::array<SceneRequirements, SceneRegistry::Count> scenes{};
    // Counted past one, so that a double claim can be told from a single one.
    std::array<int, SceneRegistry::Count> claims{};
    std::vector<int> outside; // indices outside the build list
};

// Built on first use: registrations run during static initialisation, in no
// order across files.
Registry& registry() {
    static Registry r;
    return r;
}

} // namespace

StageRegistration::StageRegistration(int buildIndex, const char* controller,
                                     std::vector<RequiredObject> (*objects)()) {
    Registry& r = registry();
    // Such an index would reach past the arrays. It is noted for registrationFaults() instead of
    // thrown, since an exception during static initialisation ends the program.
    if (buildIndex < 0 || buildIndex >= SceneRegistry::Count) {
        r.outside.push_back(buildIndex);
        return;
    }
    // The test sees the count before this claim: the first claim finds 0 and stores its entry, a
    // second finds 1 and leaves that entry alone. The count is then 2, and sceneRequirements()
    // refuses the index.
    if (r.claims[buildIndex]++ == 0) r.scenes[buildIndex] = {controller, objects};
}

const SceneRequirements* sceneRequirements(int index) {
    // The range tests come first because they guard the array access.
    if (index < 0 || index >= SceneRegistry::Count || registry().claims[index] != 1) return nullptr;
    return &registry().scenes[index];
}

std::vector<std::string> registrationFaults() {
    const Registry& r = registry();
    std::vector<std::string> faults;
    for (int i = 0; i < SceneRegistry::Count; ++i) {
        if (r.claims[i] == 0) faults.push_back("build index " + std::to_string(i) + ": no stage registered");
        else if (r.claims[i] > 1)
            faults.push_back("build index " + std::to_string(i) + ": " + std::to_string(r.claims[i]) +
                             " stages registered");
    }
    for (int i : r.outside) faults.push_back("build index " + std::to_string(i) + ": not in the build list");
    return faults;
}

void loadStageScene(const mg::SceneLoader& loader, mg::Engine& engine, int index) {
    std::string file = loader.fileFor(index);
    if (file.empty())
        throw mg::SceneError(loader.dir() + ": no scene file for build index " + std::to_string(index));
    // The checks below throw with the scene already loaded into the engine.
    loader.loadFile(engine, file);
    const SceneRequirements* needs = sceneRequirements(index);
    if (!needs) throw mg::SceneError(file + ": no stage registered for build index " + std::to_string(index));
    bool controller = false;
    engine.forEachObject([&](const mg::SceneObject& o) {
        for (auto& b : o.behaviours()) controller = controller || b->classInfo().name() == needs->controller;
    });
    if (!controller) throw mg::SceneError(file + ": no object carries the stage controller " + needs->controller);
    std::vector<std::string> missing = RequiredObject::missing(engine, needs->objects());
    if (!missing.empty()) throw mg::SceneError(file + ": " + missing.front() + " (" + needs->controller + " needs it)");
}

} // namespace game
