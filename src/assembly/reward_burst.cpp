#include "assembly/reward_burst.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {
namespace {
// The scenes are expected to hold every numbered object; a missing one is a scene
// fault, reported instead of crashing the stage.
mg::SceneObject* pick(mg::Engine& engine, const char* prefix, int count) {
    std::string name = prefix + std::to_string(engine.random().rangeInt(1, count + 1));
    mg::SceneObject* o = engine.find(name);
    if (!o) mg::Log::error("reward burst: no object \"" + name + "\"");
    return o;
}
} // namespace

void RewardBurst::play(mg::Engine& engine) {
    // All three draws happen whatever is missing, so the sequence never shifts.
    mg::SceneObject* particles = pick(engine, "TaskP", 13);
    mg::SceneObject* front = pick(engine, "Front", 7);
    mg::SceneObject* task = pick(engine, "Task", 5);
    if (particles && particles->particles()) particles->particles()->play(engine.time());
    if (front && front->audio()) front->audio()->play();
    if (task && task->audio()) task->audio()->play();
}

} // namespace game
