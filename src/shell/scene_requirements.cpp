#include "shell/scene_requirements.h"

#include <array>
#include <string>

#include "shell/scene_registry.h"

namespace game {
namespace {

struct Registry {
    std::array<SceneRequirements, SceneRegistry::Count> scenes{};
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
    if (buildIndex < 0 || buildIndex >= SceneRegistry::Count) {
        r.outside.push_back(buildIndex);
        return;
    }
    if (r.claims[buildIndex]++ == 0) r.scenes[buildIndex] = {controller, objects};
}

const SceneRequirements* sceneRequirements(int index) {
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

} // namespace game
