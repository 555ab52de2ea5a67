/*
 * Builds lists of the objects and points a scene must hold, and compares such a list with what an
 * engine has loaded. The builders append to the caller's list, so several can fill one list in
 * turn. missing() then looks each entry up by name and goes on after a fault, so one call covers
 * the whole list.
 */
#include "shell/required_object.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/vorn_button.h"

namespace game {

void RequiredObject::numbered(std::vector<RequiredObject>& list, const std::string& prefix, int from, int to,
                              unsigned needs) {
    // Both ends count: "Front" from 1 to 7 gives seven entries, Front1 to Front7. A `from` above
    // `to` appends nothing.
    for (int i = from; i <= to; ++i) list.push_back({prefix + std::to_string(i), needs});
}

void RequiredObject::rewardObjects(std::vector<RequiredObject>& list) {
    numbered(list, "TaskP", 1, 13, Particles);
    numbered(list, "Front", 1, 7, Audio);
    numbered(list, "Task", 1, 5, Audio);
}

void RequiredObject::points(std::vector<RequiredObject>& list, std::initializer_list<const char*> names) {
    for (const char* n : names) list.push_back({n, Point});
}

std::vector<std::string> RequiredObject::missing(const mg::Engine& engine, const std::vector<RequiredObject>& list) {
    std::vector<std::string> out;
    for (const RequiredObject& r : list) {
        // A point is looked up apart from the objects, so other bits set beside Point are not
        // looked at.
        if (r.needs & Point) {
            if (!engine.hasPoint(r.name)) out.push_back("point \"" + r.name + "\" is missing");
            continue;
        }
        mg::SceneObject* o = engine.find(r.name);
        if (!o) {
            out.push_back("object \"" + r.name + "\" is missing");
            continue;
        }
        // Each component is tested on its own: an entry with Sprite | Audio (1 + 16 = 17) can give
        // two lines for one object.
        auto lacks = [&](unsigned need, bool has, const char* what) {
            if ((r.needs & need) && !has) out.push_back("object \"" + r.name + "\" has no " + what);
        };
        lacks(Sprite, o->sprite() != nullptr, "sprite");
        lacks(Collider, o->collider() != nullptr, "collider");
        lacks(Button, o->get<VornButton>() != nullptr, "VornButton");
        lacks(Camera, o->camera() != nullptr, "camera");
        lacks(Audio, o->audio() != nullptr, "audio source");
        lacks(Particles, o->particles() != nullptr, "particle system");
        lacks(Animator, o->animator() != nullptr, "sprite animator");
        if (!r.behaviour.empty()) {
            bool has = false;
            for (auto& b : o->behaviours()) has = has || b->classInfo().name() == r.behaviour;
            if (!has) out.push_back("object \"" + r.name + "\" has no " + r.behaviour);
        }
    }
    return out;
}

} // namespace game
