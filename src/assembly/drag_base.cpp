#include "assembly/drag_base.h"

#include <algorithm>

#include "assembly/tap_to_place.h"
#include "settings/corner_settings.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

int DragBase::Event::subscribe(Callback callback) {
    entries_.push_back({next_, std::move(callback)});
    return next_++;
}

void DragBase::Event::unsubscribe(int token) {
    std::erase_if(entries_, [token](const Entry& e) { return e.token == token; });
}

void DragBase::Event::raise() {
    if (entries_.empty()) return;
    std::vector<Entry> now = entries_; // a callback may change the list
    for (Entry& e : now)
        if (e.callback) e.callback();
}

mg::Vec3 DragBase::pointerWorld(mg::Vec2 screen) const { return engine().screenToWorld(screen); }

void DragBase::follow(const mg::Vec3& p) { object().setPosition({p.x, p.y, 0}); }

DragBase::~DragBase() = default;

// Looked up rather than kept: a part that goes takes its flag with it, and every
// engine has its own.
DragBase* DragBase::picked(const mg::Engine& engine) {
    DragBase* found = nullptr;
    engine.forEachObject([&](const mg::SceneObject& o) {
        for (const auto& b : o.behaviours())
            if (auto* d = dynamic_cast<DragBase*>(b.get()); d && d->picked_ && !found) found = d;
    });
    return found;
}

void DragBase::onPointerDown() {
    if (DragBase* held = picked(engine())) {
        ignoring_ = true;
        if (held == this) {
            picked_ = false;
            release();
        }
        return;
    }
    ignoring_ = false;
    placing_ = false; // caught again before its drop was decided: the new touch has it
    stepped_ = false;
    pressAt_ = engine().input().pressPosition;
    // Where the finger went down: a move in the same frame comes after the press.
    offset = object().position() - pointerWorld(pressAt_);
    if (gate()) pickUp();
    ActionDownEvent.raise();
}

void DragBase::onPointerDrag() {
    if (ignoring_) return;
    follow(pointerWorld(engine().input().pointer) + offset);
    stepped_ = false;
    if (gate()) targetTest();
    ActionMoveEvent.raise();
}

void DragBase::onPointerUp() {
    if (ignoring_) {
        ignoring_ = false;
        return;
    }
    mg::Vec2 at = engine().input().pointer;
    float dx = at.x - pressAt_.x, dy = at.y - pressAt_.y;
    if (CornerSettings::tapToPlace(engine()) && dx * dx + dy * dy < TapToPlace::kSlop * TapToPlace::kSlop) {
        picked_ = true; // stays lifted where it is
        return;
    }
    // The drop is decided once a physics step has seen the part where the finger
    // left it, so that a trigger under it (the collector) takes it first: the
    // finger may lift in the very next frame, before any step has run.
    if (!stepped_) {
        placing_ = true;
        return;
    }
    release();
}

void DragBase::fixedUpdate() { stepped_ = true; }

void DragBase::update() {
    if (placing_) {
        if (!stepped_) return;
        placing_ = false;
        release();
        return;
    }
    const mg::InputState& in = engine().input();
    // A press on the picked part itself has already put it back (onPointerDown).
    if (!picked_ || !in.pressed) return;
    picked_ = false;
    follow(pointerWorld(in.pressPosition));
    if (gate()) targetTest();
    ActionMoveEvent.raise();
    placing_ = !removalPending(); // a lock-in has taken it
    stepped_ = false;
}

void DragBase::release() {
    engine().setCursorVisible(true);
    if (gate()) putBack();
    ActionUpEvent.raise();
}

} // namespace game
