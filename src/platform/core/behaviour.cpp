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

namespace {

using Life = Behaviour::Life;
constexpr int kLeaving = static_cast<int>(Life::LeavingAsleep);

bool leaving(Life l) { return l >= Life::LeavingAsleep && l < Life::Retired; }
// Where it would be had no removal been asked for.
Life staying(Life l) { return leaving(l) ? static_cast<Life>(static_cast<int>(l) - kLeaving) : l; }
Life keepLeaving(Life from, Life to) { return leaving(from) ? static_cast<Life>(static_cast<int>(to) + kLeaving) : to; }
bool live(Life l) { return staying(l) == Life::Enabled || staying(l) == Life::Running; }

} // namespace

bool Behaviour::isActiveAndEnabled() const { return live(life_); }
bool Behaviour::started() const { return staying(life_) == Life::Running || staying(life_) == Life::Paused; }
bool Behaviour::removalPending() const { return leaving(life_) || life_ == Life::Retired; }
bool Behaviour::hooksReach() const { return life_ == Life::Enabled || life_ == Life::Running; }

bool Behaviour::requestRemoval() {
    if (removalPending()) return false;
    life_ = static_cast<Life>(static_cast<int>(life_) + kLeaving);
    return true;
}

// Each hook runs once the state says it has: a hook that turns the behaviour off
// again, or asks for its removal, sees where it is now.
void Behaviour::syncEnabledState() {
    if (object_->loading_ || life_ == Life::Retired) return;
    bool active = object_->activeInHierarchy();
    if (active && staying(life_) == Life::Asleep) {
        life_ = keepLeaving(life_, Life::Awake);
        awake();
    }
    bool want = active && enabled_ && !leaving(life_);
    if (want && !live(life_)) {
        life_ = staying(life_) == Life::Paused ? Life::Running : Life::Enabled;
        onEnable();
    } else if (!want && live(life_)) {
        life_ = keepLeaving(life_, staying(life_) == Life::Running ? Life::Paused : Life::Awake);
        onDisable();
    }
}

// Leaves the frame's lists for good: onDisable if it was live, and its delayed
// calls and routines end without running (the scheduler drops them all in one
// pass before the behaviour is freed: Engine::flushRemovals).
void Behaviour::retire() {
    if (life_ == Life::Retired) return;
    if (live(life_)) {
        life_ = keepLeaving(life_, staying(life_) == Life::Running ? Life::Paused : Life::Awake);
        onDisable();
    }
    life_ = Life::Retired;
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
