#pragma once
// The four hold-to-move direction buttons "Up", "Down", "Right" and "Left" that
// steer a hook and the carriage carrying it (the workshop hoist, the truck crane).
// A press starts one linear move to the direction's limit; a release pauses it.
#include "platform/core/math.h"

namespace mg {
class Engine;
class SceneObject;
}

namespace game {

class DirectionPad {
public:
    // Units per second, whatever the frame rate: the pace the hoist and the crane
    // were tuned at, 60 frames a second.
    static constexpr float kSpeed = 55.0f / 60.0f;

    // What the buttons steer: the hook moves along its local y, the carriage that
    // carries it along its local x, each between two limits: the y of the scene's
    // points "HookTop" and "HookBottom", the x of "CarriageRight" and "CarriageLeft"
    // (the places the hook and the carriage stop at, in their parents' space).
    struct Rig {
        const char* hook;
        const char* carriage;
    };
    static constexpr const char* kPoints[4] = {"HookTop", "HookBottom", "CarriageRight", "CarriageLeft"};
    // The hook's top and bottom, the carriage's right and left, in the running scene.
    static float hookTop(const mg::Engine& engine);
    static float hookBottom(const mg::Engine& engine);
    enum class Direction { Up, Down, Right, Left };
    // A touch-down of a direction button: one move of the hook or the carriage
    // to that direction's limit.
    static void press(mg::Engine& engine, const Rig& rig, Direction direction);
    // A touch-up: pauses the hook (Stop1s) or the carriage (Stop2s), unless the
    // game's stop flag of that axis says an automatic move must run on.
    static void releaseHook(mg::Engine& engine, const Rig& rig);
    static void releaseCarriage(mg::Engine& engine, const Rig& rig);

    // One move of `object` along its local `axis` (0 x, 1 y) to `limit`, at kSpeed.
    // A move equal to a paused one still starts: the tween service drops only a
    // request identical to a running, unpaused one.
    static void move(mg::Engine& engine, mg::SceneObject& object, int axis, float limit);
    // A release: pauses the object's moves unless `keepMoving` (the stage's stop flag).
    static void release(mg::Engine& engine, mg::SceneObject& object, bool keepMoving);

    // disableB: each button loses its wobble, its tweens and its turn, then the four
    // buttons and then their colliders go off.
    static void disable(mg::Engine& engine) { switchAll(engine, false); }
    // enableB: each button gets a new wobble, then the four buttons and then their
    // colliders go on.
    static void enable(mg::Engine& engine) { switchAll(engine, true); }
    // The four buttons and then their colliders on or off, their wobble left be.
    static void switchButtons(mg::Engine& engine, bool on);

    static constexpr const char* kNames[4] = {"Up", "Down", "Right", "Left"};

private:
    static void switchAll(mg::Engine& engine, bool on);
};

} // namespace game
