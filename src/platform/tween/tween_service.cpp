#include "platform/tween/tween_service.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace mg {
namespace {
float axis(const Vec3& v, int a) { return a == 0 ? v.x : a == 1 ? v.y : v.z; }
void setAxis(Vec3& v, int a, float f) { (a == 0 ? v.x : a == 1 ? v.y : v.z) = f; }
} // namespace

void TweenService::reserve(size_t n) {
    tweens_.reserve(n);
    cold_.reserve(n);
    pending_.reserve(n);
}

int32_t TweenService::slotOf(const SceneObject& object, TweenKind kind) const {
    ObjectRef ref = object.ref();
    if (ref.isNull() || ref.index() >= byObject_.size()) return -1;
    int32_t s = byObject_[ref.index()][static_cast<int>(kind)];
    return s >= 0 && static_cast<size_t>(s) < tweens_.size() && !tweens_[s].dead && tweens_[s].target == ref ? s : -1;
}

int32_t& TweenService::slotEntry(const ObjectRef& target, TweenKind kind) {
    if (target.index() >= byObject_.size()) byObject_.resize(target.index() + 1, {-1, -1, -1});
    return byObject_[target.index()][static_cast<int>(kind)];
}

bool TweenService::running(const SceneObject& object, TweenKind kind) const {
    int32_t s = slotOf(object, kind);
    return s >= 0 && !tweens_[s].paused;
}

bool TweenService::paused(const SceneObject& object, TweenKind kind) const {
    int32_t s = slotOf(object, kind);
    return s >= 0 && tweens_[s].paused;
}

SceneObject* TweenService::resolve(const ObjectRef& ref) const {
    return engine_.objects().get(ref.index(), ref.generation());
}

void TweenService::kill(size_t i) {
    Tween& t = tweens_[i];
    if (t.dead) return;
    t.dead = true;
    --live_;
    // By index, not through the object: it may be gone already.
    if (int32_t& e = slotEntry(t.target, t.kind); e == static_cast<int32_t>(i)) e = -1;
}

int32_t TweenService::slotOf(const TweenHandle& h) const {
    if (!h) return -1;
    SceneObject* o = resolve(h.target_);
    int32_t s = o ? slotOf(*o, h.kind_) : -1;
    return s >= 0 && cold_[s].serial == h.serial_ ? s : -1;
}

bool TweenService::alive(const TweenHandle& handle) const { return slotOf(handle) >= 0; }

void TweenService::stop(const TweenHandle& handle) {
    if (int32_t s = slotOf(handle); s >= 0) kill(static_cast<size_t>(s));
}

TweenHandle TweenService::start(const TweenRequest& r) {
    // A destroyed object is on its way out; it takes no new tweens.
    if (!r.target || r.target->destroyed()) return {};
    if (r.speed && !(*r.speed > 0.0f)) {
        Log::error("tween on " + r.target->name() + " refused: a speed must be above zero");
        return {};
    }
    SceneObject& o = *r.target;
    int32_t old = slotOf(o, r.kind);
    if (old >= 0) {
        if (!tweens_[old].paused && cold_[old].request == r) return {};
        kill(static_cast<size_t>(old));
    }
    Tween t{};
    t.target = ObjectRef(&o);
    t.ease = r.curve == EaseCurve::Linear ? nullptr : easeFunction(r.curve);
    t.delayLeft = r.delay > 0 ? r.delay : 0;
    t.duration = r.duration > 0 ? r.duration : 0;
    t.kind = r.kind;
    t.loop = r.loop;
    t.space = r.kind == TweenKind::Scale ? Space::Local : r.space;
    t.speed = r.speed ? *r.speed : 0.0f;
    t.fresh = true;
    if (r.to) {
        t.to = *r.to;
        t.axes = 7;
    }
    if (r.x) { t.to.x = *r.x; t.axes |= 1; }
    if (r.y) { t.to.y = *r.y; t.axes |= 2; }
    if (r.z) { t.to.z = *r.z; t.axes |= 4; }
    slotEntry(t.target, r.kind) = static_cast<int32_t>(tweens_.size());
    tweens_.push_back(t);
    cold_.push_back({r, ObjectRef(r.onCompleteTarget ? r.onCompleteTarget : &o), ++serial_});
    ++live_;
    return TweenHandle(t.target, r.kind, serial_);
}

// A destroyed object's tweens already end on the next step; leave them alone.
void TweenService::stop(SceneObject& object) {
    if (object.destroyed()) return;
    for (int k = 0; k < 3; ++k)
        if (int32_t s = slotOf(object, static_cast<TweenKind>(k)); s >= 0) kill(static_cast<size_t>(s));
}

void TweenService::pause(SceneObject& object) {
    if (object.destroyed()) return;
    for (int k = 0; k < 3; ++k)
        if (int32_t s = slotOf(object, static_cast<TweenKind>(k)); s >= 0) tweens_[s].paused = true;
}

void TweenService::resume(SceneObject& object) {
    if (object.destroyed()) return;
    for (int k = 0; k < 3; ++k)
        if (int32_t s = slotOf(object, static_cast<TweenKind>(k)); s >= 0) tweens_[s].paused = false;
}

Vec3 TweenService::read(const Tween& t, const SceneObject& o) const {
    switch (t.kind) {
    case TweenKind::Move: return t.space == Space::World ? o.position() : o.localPosition;
    case TweenKind::Scale: return o.localScale;
    case TweenKind::Rotate: return t.space == Space::World ? o.rotation() : o.localRotation;
    }
    return {};
}

void TweenService::begin(Tween& t, SceneObject& o) {
    t.started = true;
    t.from = read(t, o);
    // Axes not asked for keep the value they have when the tween starts.
    for (int a = 0; a < 3; ++a)
        if (!(t.axes & (1 << a))) setAxis(t.to, a, axis(t.from, a));
    if (t.speed > 0) t.duration = length(t.to - t.from) / t.speed; // rotations: raw angle differences
}

void TweenService::apply(const Tween& t, SceneObject& o, float f) const {
    // Only the exact ends are pinned: elastic and back curves pass beyond them on
    // the way, and that overshoot must reach the object.
    Vec3 v = f == 1.0f ? t.to : f == 0.0f ? t.from : t.from + (t.to - t.from) * f;
    if (t.axes != 7) { // write only the asked axes, over whatever the others are now
        Vec3 cur = read(t, o);
        for (int a = 0; a < 3; ++a)
            if (!(t.axes & (1 << a))) setAxis(v, a, axis(cur, a));
    }
    switch (t.kind) {
    case TweenKind::Move:
        // A root's world position is its local one: skip the parent matrices.
        if (t.space == Space::World && o.parent()) o.setPosition(v);
        else o.localPosition = v;
        break;
    case TweenKind::Scale: o.localScale = v; break;
    case TweenKind::Rotate:
        if (t.space == Space::World && o.parent()) o.setRotation(v);
        else o.localRotation = v;
        break;
    }
}

void TweenService::update(float dt) {
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (t.dead) continue;
        SceneObject* o = resolve(t.target);
        if (!o) { // its object is gone: end quietly, paused or not
            kill(i);
            continue;
        }
        if (t.paused) continue;
        float step = t.fresh ? 0.0f : dt;
        t.fresh = false;
        if (!t.started) {
            t.delayLeft -= step;
            if (t.delayLeft > 0) continue;
            step = -t.delayLeft; // the part of this frame after the delay
            begin(t, *o);
        }
        t.elapsed += step;
        bool done = false;
        if (t.duration <= 0.0f) {
            done = true; // zero-length: lands once, even when it loops
        } else if (t.elapsed >= t.duration) {
            if (t.loop == LoopMode::None) {
                done = true;
            } else {
                float cycles = std::floor(t.elapsed / t.duration);
                t.elapsed -= cycles * t.duration;
                if (t.loop == LoopMode::PingPong && std::fmod(cycles, 2.0f) == 1.0f) t.backwards = !t.backwards;
            }
        }
        if (done) {
            apply(t, *o, 1.0f);
            const Cold& c = cold_[i];
            if (!c.request.onComplete.empty())
                pending_.push_back({c.request.onComplete, t.target, c.callbackTarget, c.request.onCompleteArg});
            kill(i);
            continue;
        }
        float p = t.elapsed / t.duration;
        if (t.backwards) p = 1.0f - p;
        apply(t, *o, t.ease ? t.ease(p) : p);
    }
    compact();
    // Callbacks last: the finished tweens are gone, and requests made here wait
    // for the next step. An earlier callback may have doomed an object of a later
    // one; a doomed object's tween ends silently, as if it had been destroyed.
    for (size_t i = 0; i < pending_.size(); ++i) {
        Pending p = pending_[i];
        SceneObject* tweened = resolve(p.tweened);
        SceneObject* target = resolve(p.target);
        if (tweened && target && !tweened->destroying() && !target->destroying())
            engine_.send(*target, p.method, p.arg);
    }
    pending_.clear();
}

void TweenService::compact() {
    if (live_ == tweens_.size()) return;
    size_t w = 0;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        if (tweens_[i].dead) continue;
        if (w != i) {
            tweens_[w] = tweens_[i];
            cold_[w] = cold_[i];
            if (int32_t& e = slotEntry(tweens_[w].target, tweens_[w].kind); e == static_cast<int32_t>(i))
                e = static_cast<int32_t>(w);
        }
        ++w;
    }
    tweens_.resize(w);
    cold_.resize(w);
}

} // namespace mg
