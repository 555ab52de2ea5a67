#pragma once
// The fingers down besides the one pointer, kept by a backend between polls the
// same way whatever reports them: each keeps the touch number it took when it
// went down (from 1) for its whole life, and has its phase since the last poll.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/input/input.h"

namespace mg {

template <class Id> class OtherFingers {
public:
    bool has(Id id) const { return std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; }); }
    void down(Id id, Vec2 at) { fingers_.push_back({id, freeNumber(), at, TouchPhase::Began}); }
    // False, and nothing changed, when that finger is not down.
    bool move(Id id, Vec2 at) {
        Finger* f = find(id);
        if (!f) return false;
        f->at = at;
        if (f->phase != TouchPhase::Began) f->phase = TouchPhase::Moved;
        return true;
    }
    bool up(Id id, std::optional<Vec2> at = {}) {
        Finger* f = find(id);
        if (!f) return false;
        if (at) f->at = *at;
        f->phase = TouchPhase::Ended;
        return true;
    }
    void clear() { fingers_.clear(); }
    // The poll's end: the fingers join `st`'s touches (when `report`); the ended
    // ones go, the others stand still until they move again.
    void pass(InputState& st, bool report = true) {
        if (report)
            for (const Finger& f : fingers_) st.touches.push_back({f.number, f.at, f.phase});
        std::erase_if(fingers_, [](const Finger& f) { return f.phase == TouchPhase::Ended; });
        for (Finger& f : fingers_) f.phase = TouchPhase::Stationary;
    }

private:
    struct Finger {
        Id id;
        int number;
        Vec2 at;
        TouchPhase phase;
    };
    Finger* find(Id id) {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
        return it == fingers_.end() ? nullptr : &*it;
    }
    // The smallest number no finger holds: a number is free again only once its
    // finger's end has been passed on, so no two touches of one poll share it.
    int freeNumber() const {
        for (int n = 1;; ++n)
            if (std::none_of(fingers_.begin(), fingers_.end(), [n](const Finger& f) { return f.number == n; })) return n;
    }

    std::vector<Finger> fingers_;
};

} // namespace mg
