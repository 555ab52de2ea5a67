/*
 * Runs delayed calls and then coroutine steps, each against its own due time. An entry ends by
 * having its owner set to null; a later sweep destroys its coroutine, if it has one, and erases
 * it, so indices hold while behaviour code runs. The scheduler owns a coroutine from start until
 * it finishes or is swept.
 */
#include "platform/core/scheduler.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace mg {

void Scheduler::invoke(Behaviour& owner, MessageId method, double due) { calls_.push_back({&owner, method, due}); }

// Takes the coroutine out of the Routine and runs its first step at once; one that finishes there
// is never stored.
void Scheduler::start(Behaviour& owner, Routine routine, double gameNow, double realNow) {
    Running r{&owner, routine.release(), 0, WaitState::None};
    if (!r.handle) return;
    if (resume(r, gameNow, realNow)) routines_.push_back(r);
}

// Runs one step of the routine; false once it has finished (and was destroyed).
bool Scheduler::resume(Running& r, double gameNow, double realNow) {
    r.handle.resume();
    if (r.handle.done()) {
        r.handle.destroy();
        r.handle = {};
        return false;
    }
    const WaitState& w = r.handle.promise().wait;
    r.kind = w.kind;
    // Counted from the time of this step: a wait of 0.5 game seconds begun at 12 is due at 12.5.
    // Frame waits ignore the value.
    r.due = w.kind == WaitState::RealSeconds ? realNow + w.seconds : gameNow + w.seconds;
    return true;
}

void Scheduler::cancelRoutines(const Behaviour& owner) {
    // Only marked here: the routine may be the one running right now.
    for (auto& r : routines_)
        if (r.owner == &owner) r.owner = nullptr;
}

void Scheduler::dropRetired() {
    for (auto& c : calls_)
        if (c.owner && c.owner->retired()) c.owner = nullptr;
    for (auto& r : routines_)
        if (r.owner && r.owner->retired()) r.owner = nullptr;
    std::erase_if(calls_, [](const Call& c) { return c.owner == nullptr; });
    // The entries hold plain handles, so erasing one would leak its coroutine unless it is
    // destroyed first.
    for (auto& r : routines_)
        if (!r.owner && r.handle) r.handle.destroy();
    std::erase_if(routines_, [](const Running& r) { return r.owner == nullptr; });
}

Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
}

void Scheduler::step(double gameNow, double realNow) {
    // Delayed calls: those due now, in the order they were made.
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        // Copied because delivery may add calls and move the vector. The stored owner is cleared
        // first, so the sweep below drops the call.
        Call c = calls_[i];
        if (!c.owner || c.owner->retired() || c.due > gameNow) continue;
        calls_[i].owner = nullptr;
        c.owner->engine().deliver(*c.owner, c.method, MessageArg::none());
    }
    std::erase_if(calls_, [](const Call& c) { return c.owner == nullptr; });

    n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!routines_[i].owner) continue;
        // An inactive object, or one under an inactive parent, ends its routines for good; they do
        // not resume on reactivation.
        if (routines_[i].owner->retired() || !routines_[i].owner->object().activeInHierarchy()) {
            routines_[i].owner = nullptr;
            continue;
        }
        Running r = routines_[i];
        bool due = r.kind == WaitState::Frame || r.kind == WaitState::None ||
                   (r.kind == WaitState::RealSeconds ? realNow >= r.due : gameNow >= r.due);
        if (!due) continue;
        // Work on a copy: the step may start new routines, which grows the vector.
        bool alive = resume(r, gameNow, realNow);
        if (!alive) {
            // resume has destroyed the coroutine through the copy, so the stored handle is cleared
            // or the sweep would destroy it again.
            routines_[i].handle = {};
            routines_[i].owner = nullptr;
        } else if (routines_[i].owner) {
            // Written back only while the stored owner stands. If the step cancelled its own
            // routines, the copy would bring the old owner back; left alone, the entry is swept
            // below.
            routines_[i] = r;
        }
    }
    for (auto& r : routines_)
        if (!r.owner && r.handle) r.handle.destroy();
    std::erase_if(routines_, [](const Running& r) { return r.owner == nullptr; });
}

} // namespace mg
