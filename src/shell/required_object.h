#pragma once
// What a stage controller expects of its scene: the objects it finds by name and
// the component each needs. The controllers check nothing at run time (a missing
// object is a broken scene), so every scene file is held to its list by a test.
#include <initializer_list>
#include <string>
#include <vector>

namespace mg {
class Engine;
}

namespace game {

struct RequiredObject {
    enum Need : unsigned { Any = 0, Sprite = 1, Collider = 2, Button = 4, Camera = 8, Audio = 16, Particles = 32, Animator = 64,
                         Point = 128 };

    std::string name;
    unsigned needs = Any;
    std::string behaviour = {}; // a behaviour class the object must carry, if any
    // With `Point`, `name` is no object but a point of the scene's "points" block.

    // Appends a `Point` entry for each name.
    static void points(std::vector<RequiredObject>& list, std::initializer_list<const char*> names);

    // Appends prefix + i for i in [from, to].
    static void numbered(std::vector<RequiredObject>& list, const std::string& prefix, int from, int to,
                         unsigned needs);
    // The reward burst's objects: particle systems "TaskP" 1 to 13, audio sources
    // "Front" 1 to 7 and "Task" 1 to 5.
    static void rewardObjects(std::vector<RequiredObject>& list);
    // One line per object or point that is missing, or object that lacks what it
    // needs ("object \"Hook\" has no sprite"); empty when all is there.
    static std::vector<std::string> missing(const mg::Engine& engine, const std::vector<RequiredObject>& list);
};

} // namespace game
