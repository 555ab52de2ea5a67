#pragma once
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

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }
    bool removalPending() const { return pendingRemoval_; }
    bool retired() const { return retired_; } // gone for good; freed at the end of the frame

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

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool liveEnabled_ = false; // onEnable has run without a matching onDisable
    bool pendingRemoval_ = false;
    bool holdsPointer_ = false; // took the current press: its drags and release come here
    bool retired_ = false;
};

} // namespace mg
