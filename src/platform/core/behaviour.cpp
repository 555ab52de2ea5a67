#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace mg {

Behaviour::~Behaviour() = default;

Engine& Behaviour::engine() const { return object_->engine(); }

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    syncEnabledState();
}

bool Behaviour::isActiveAndEnabled() const { return liveEnabled_; }

void Behaviour::syncEnabledState() {
    if (object_->loading_ || retired_) return;
    bool active = object_->activeInHierarchy();
    if (active && !awoken_) {
        awoken_ = true;
        awake();
    }
    bool want = active && enabled_ && !pendingRemoval_;
    if (want && !liveEnabled_) {
        liveEnabled_ = true;
        onEnable();
    } else if (!want && liveEnabled_) {
        liveEnabled_ = false;
        onDisable();
    }
}

// Leaves the frame's lists for good: onDisable if it was live, and its delayed
// calls and routines end without running (the scheduler drops them all in one
// pass before the behaviour is freed: Engine::flushRemovals).
void Behaviour::retire() {
    if (retired_) return;
    if (liveEnabled_) {
        liveEnabled_ = false;
        onDisable();
    }
    retired_ = true;
}

SceneObject* Behaviour::find(std::string_view name) const { return engine().find(name); }

void Behaviour::invoke(MessageId method, float seconds) {
    engine().scheduler().invoke(*this, method, engine().time() + seconds);
}

void Behaviour::startRoutine(Routine routine) {
    engine().scheduler().start(*this, std::move(routine), engine().time(), engine().realtime());
}

void Behaviour::stopRoutines() { engine().scheduler().cancelRoutines(*this); }

} // namespace mg
