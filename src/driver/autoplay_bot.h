#pragma once
// The bot's hands and eyes: one finger on the screen, driven in world points.
// The autoplay bot, the scenes' own play strategies and the script runner all
// press through it, so a press lands only where a finger can: inside the view.
// A strategy may read the scene to decide where to press, never move an object.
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
    // The point lies inside the view of the scene's main camera.
    bool onScreen(const Vec3& p) const;
    // What a finger at the object's place would touch first.
    bool reachable(const SceneObject& o) const;

    // Each press below returns false, and presses nothing, where the point it
    // starts from is outside the view. Pointer events take effect in the next frame.
    // Down, one frame, up, one frame.
    bool tap(const SceneObject& o);
    // Down at the object, `steps` frames of even moves to `to` (z 0), up, one frame.
    // The moves may leave the view, as a finger may slide off the glass.
    bool drag(const SceneObject& o, const Vec3& to, int steps = 12);
    // Holds the finger on `o` until `done` says so (or `maxFrames` pass), then lifts it.
    template <class Done> bool hold(const SceneObject& o, Done done, int maxFrames);
    bool press(const SceneObject& o);
    bool pressAt(const Vec3& world);
    void moveTo(const Vec3& world);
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

template <class Done> bool Bot::hold(const SceneObject& o, Done done, int maxFrames) {
    if (!press(o)) return false;
    for (int i = 0; i < maxFrames && !done(); ++i) frames(1);
    release();
    return true;
}

} // namespace mg
