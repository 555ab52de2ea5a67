#include "assembly/drag_base.h"

#include <algorithm>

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

void DragBase::onPointerDown() {
    // Where the finger went down: a move in the same frame comes after the press.
    offset = object().position() - pointerWorld(engine().input().pressPosition);
    if (gate()) pickUp();
    ActionDownEvent.raise();
}

void DragBase::onPointerDrag() {
    follow(pointerWorld(engine().input().pointer) + offset);
    if (gate()) targetTest();
    ActionMoveEvent.raise();
}

void DragBase::onPointerUp() {
    engine().setCursorVisible(true);
    if (gate()) putBack();
    ActionUpEvent.raise();
}

} // namespace game
