#pragma once
// What every drag behaviour shares: grab, follow and release of the part under
// the finger, and the three notifications. Per touch the engine calls
// onPointerDown once, onPointerDrag every later frame the pointer stays down,
// and onPointerUp once, for as long as the part keeps its collider.
//
// A member passes a gate (its part's name or tag) before its pick-up, target test
// and put-back run. Follow is not gated: a part that fails its gate still moves
// with the finger and raises the notifications, and nothing else happens.
//
// A release is decided only after a physics step has run since the part last
// moved (at once when one has, else in the first frame after one), so that a
// trigger target (the collector) always sees where the finger left the part.
//
// With tap-to-place on (tap_to_place.h), a touch that ends where it began leaves
// the part picked up instead of putting it back; the next press elsewhere is its
// one follow and target test (with the notifications), and the release comes in
// the first frame after it that has run a physics step, as a drag's up comes
// after its moves, so trigger targets see the part too. A press on the picked
// part puts it back; while a part is picked no other part takes a touch. A member
// that overrides update or fixedUpdate calls this one.
#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace game {

class DragBase : public mg::Behaviour {
public:
    // A list of parameterless callbacks, raised in the order they subscribed.
    class Event {
    public:
        using Callback = std::function<void()>;
        // Returns the token that unsubscribe takes.
        int subscribe(Callback callback);
        void unsubscribe(int token);
        // A callback may subscribe or unsubscribe; that counts from the next raise.
        void raise();
        bool empty() const { return entries_.empty(); }

    private:
        struct Entry {
            int token;
            Callback callback;
        };
        std::vector<Entry> entries_;
        int next_ = 1;
    };

    // The part's world position minus the pointer's world point at the press.
    mg::Vec3 offset;
    // Raised last in grab, follow and release, also in the frame a part locks in.
    Event ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    ~DragBase() override;
    void onPointerDown() final;
    void onPointerDrag() final;
    void onPointerUp() final;
    void update() override;
    void fixedUpdate() override;

    // The part of this engine's scene that a tap picked up, waiting for the tap
    // that places it; nullptr: none.
    static DragBase* picked(const mg::Engine& engine);

protected:
    virtual bool gate() const { return true; }
    virtual void pickUp() {}
    // Puts the part at p, the pointer world point plus the offset: at the world
    // position (p.x, p.y, 0), so a dragged part lies in the plane z = 0.
    virtual void follow(const mg::Vec3& p);
    // After follow, every drag frame.
    virtual void targetTest() {}
    virtual void putBack() {}

    // The pointer through the main camera, in world units (depth is the camera's).
    mg::Vec3 pointerWorld(mg::Vec2 screen) const;

private:
    void release();

    mg::Vec2 pressAt_;
    bool ignoring_ = false; // this touch began while another part was picked
    bool placing_ = false;  // let go (or placed by a tap): released once physics has seen it there
    bool stepped_ = false;  // a physics step has run since the part last moved
    bool picked_ = false;   // a tap picked it up (at most one part of a scene at a time)
};

} // namespace game
