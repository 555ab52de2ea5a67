#pragma once
// The autoplay bot's hands and eyes, shared by the scenes' own play strategies.
// A strategy may read the scene to decide where to press, never move an object.
#include <vector>

#include "platform/core/math.h"

namespace mg {

class Engine;
class SceneObject;
class ScriptedInput;

struct Bot {
    Engine& engine;
    ScriptedInput& input;
    float dt;
    int colour = 0; // the bike the selection should choose, 1 to 4; 0: the first in reach

    void frames(int n);
    bool onScreen(const Vec3& p) const;
    // What a finger at the object's place would touch first.
    bool reachable(const SceneObject& o) const;
    void tap(const SceneObject& o);
    void drag(const SceneObject& o, const Vec3& to, int steps = 12);
    // Holds the finger on `o` until `done` says so (or `maxFrames` pass), then lifts it.
    template <class Done> void hold(const SceneObject& o, Done done, int maxFrames);
    void press(const SceneObject& o);
    void release();
};

// A scene's own play step: does one thing a child would do next and returns
// true, or returns false to let the generic bot (drag a part, press a wanted
// button) act. Registered once per scene build index.
using StageStrategy = bool (*)(Bot& bot);
struct StageStrategyRegistration {
    StageStrategyRegistration(int sceneIndex, StageStrategy strategy);
};
StageStrategy stageStrategy(int sceneIndex);

template <class Done> void Bot::hold(const SceneObject& o, Done done, int maxFrames) {
    press(o);
    for (int i = 0; i < maxFrames && !done(); ++i) frames(1);
    release();
}

} // namespace mg
