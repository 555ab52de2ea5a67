#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/class_info.h"
#include "platform/core/routine.h"

namespace mg {

class Engine;
class SceneObject;

// A piece of game logic on a scene object. Hooks run in the order the Engine's
// frame defines (see engine.h). Subclasses declare MG_CLASS(Name) and register
// with MG_BEHAVIOUR(Name) in their .cpp.
class Behaviour {
public:
    virtual ~Behaviour();
    virtual const ClassInfo& classInfo() const = 0;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onPointerDown() {}
    virtual void onPointerDrag() {}
    virtual void onPointerUp() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const;

    // Where a behaviour is in its life. The hooks it has had decide it: awake once
    // its object is first active, onEnable/onDisable as it turns on and off, start
    // at the first frame it is on. Asking for its removal takes it to the Leaving
    // twin of where it is, so its onDisable still comes when the frame ends.
    enum class Life : std::uint8_t {
        Asleep,  // awake has not run: its object was never active
        Awake,   // awake ran; off, and never started
        Enabled, // onEnable ran; start comes at the next frame
        Running, // started and on: the frame's hooks reach it
        Paused,  // started, then turned off
        LeavingAsleep,
        LeavingAwake,
        LeavingEnabled,
        LeavingRunning,
        LeavingPaused,
        Retired, // gone for good; freed at the end of the frame
    };
    Life life() const { return life_; }

    bool enabled() const { return enabled_; } // what was asked for; see isActiveAndEnabled
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const;
    bool removalPending() const;
    bool retired() const { return life_ == Life::Retired; }

    // Conveniences for game code.
    SceneObject* find(std::string_view name) const;
    void invoke(MessageId method, float seconds);
    void startRoutine(Routine routine);
    void stopRoutines();

private:
    friend class Engine;
    friend class SceneObject;
    void syncEnabledState();
    void retire();
    bool requestRemoval();        // false when it is going already
    bool hooksReach() const;      // on and not going: input and triggers reach it
    bool running() const { return life_ == Life::Running; }

    SceneObject* object_ = nullptr;
    Life life_ = Life::Asleep;
    bool enabled_ = true;
    bool holdsPointer_ = false; // took the current press: its drags and release come here
};

} // namespace mg
