#pragma once
// The tween service. Guarantees:
// - one tween per object and kind: a new request replaces the running one of its
//   kind, which ends without its callback; a request identical to the running,
//   unpaused one is dropped;
// - the first step of a tween applies t = 0 (after its delay); a zero-length tween
//   completes on its first step, once, even when it loops;
// - a finished tween is gone before its callback runs, so the callback may make a
//   request of the same kind on the same object;
// - tweens of a destroyed object end silently, paused ones too; stop, pause,
//   resume and start on an object being destroyed do nothing;
// - a callback is not delivered when its tween's object or its receiver is to be
//   destroyed at the end of the frame (an earlier callback of the batch may ask);
// - no heap allocation per request or completion once the service's arrays
//   have grown.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/object_ref.h"
#include "platform/tween/tween_request.h"

namespace mg {

class Engine;

// One started tween: its object, its kind and the serial its service gave it, so
// that a handle kept after the tween ended (finished, replaced, stopped, its
// object destroyed) never reaches the tween that took its place. Empty (false)
// when the request was refused or dropped.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit operator bool() const { return serial_ != 0; }

private:
    friend class TweenService;
    TweenHandle(ObjectRef target, TweenKind kind, uint64_t serial) : target_(target), kind_(kind), serial_(serial) {}
    ObjectRef target_;
    TweenKind kind_ = TweenKind::Move;
    uint64_t serial_ = 0;
};

class TweenService {
public:
    explicit TweenService(Engine& engine) : engine_(engine) {}

    // Empty when the request was refused (bad speed) or dropped (identical).
    TweenHandle start(const TweenRequest& request);
    // The handle's tween is still there (running or paused).
    bool alive(const TweenHandle& handle) const;
    // Ends the handle's tween without its callback; nothing when it has ended.
    void stop(const TweenHandle& handle);
    void stop(SceneObject& object);
    void pause(SceneObject& object);
    void resume(SceneObject& object);
    bool running(const SceneObject& object, TweenKind kind) const;
    bool paused(const SceneObject& object, TweenKind kind) const;
    size_t count() const { return live_; }
    void reserve(size_t n);

    // Advances every tween by dt game seconds, then delivers completion callbacks.
    void update(float dt);

private:
    struct Tween {
        ObjectRef target;
        EaseFn ease;       // nullptr: linear, without the call
        float delayLeft;
        float elapsed;
        float duration;
        Vec3 from, to;
        TweenKind kind;
        LoopMode loop;
        Space space;
        uint8_t axes;      // bit 0 x, 1 y, 2 z
        bool started;
        bool backwards;    // ping-pong on its way back
        bool paused;
        bool fresh;        // made since the last step: its first step spends no time
        bool dead;
        float speed;       // > 0: duration is measured when the tween starts
    };
    struct Cold {
        TweenRequest request; // as asked, for the identical-request rule
        ObjectRef callbackTarget;
        uint64_t serial; // the handle's
    };
    int32_t slotOf(const TweenHandle& handle) const;
    struct Pending {
        MessageId method;
        ObjectRef tweened;
        ObjectRef target;
        MessageArg arg;
    };

    int32_t slotOf(const SceneObject& object, TweenKind kind) const;
    int32_t& slotEntry(const ObjectRef& target, TweenKind kind);
    SceneObject* resolve(const ObjectRef& ref) const; // through our engine's table, no global lookup
    void kill(size_t i);
    void begin(Tween& t, SceneObject& object);
    void apply(const Tween& t, SceneObject& object, float factor) const;
    Vec3 read(const Tween& t, const SceneObject& object) const;
    void compact();

    Engine& engine_;
    std::vector<Tween> tweens_;
    std::vector<Cold> cold_;
    std::vector<Pending> pending_;
    // By object table index: the tween of each kind (move, scale, rotate); -1 none.
    // An entry is trusted only when that tween is alive and its target is the very
    // object asking, since table slots are reused.
    std::vector<std::array<int32_t, 3>> byObject_;
    size_t live_ = 0;
    uint64_t serial_ = 0;
};

} // namespace mg
