#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/services/ad_sdk.h"
#include "platform/backend/app_services.h"
#include "platform/services/settings.h"

namespace mg {
namespace {
Settings g_memorySettings;
AppServices g_headlessApp;
} // namespace

ObjectRef ObjectTable::refOf(const SceneObject& o) const { return ObjectRef(this, o.slot_, o.generation_); }

void ObjectTable::insert(SceneObject& o) {
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[i].object = &o;
    o.slot_ = i;
    o.generation_ = slots_[i].generation;
}

void ObjectTable::erase(SceneObject& o) {
    Slot& s = slots_[o.slot_];
    if (s.object != &o) return;
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1; // 0 is the null handle
    free_.push_back(o.slot_);
}

Engine::Engine(Config config) : config_(config), tweens_(*this), physics_(*this), random_(config.seed) {
    settings_ = &g_memorySettings;
    app_ = &g_headlessApp;
}

Engine::~Engine() {
    destroyRoots(roots_);
    destroyRoots(kept_);
    flushRemovals();
}

void Engine::attachRoot(SceneObject& o) { roots_.push_back(&o); }

void Engine::detachRoot(SceneObject& o) {
    listWork_ += roots_.size() + kept_.size();
    std::erase(roots_, &o);
    std::erase(kept_, &o);
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto* o = new SceneObject(*this, std::move(name));
    table_.insert(*o);
    o->parent_ = parent;
    if (parent) parent->children_.push_back(o);
    else roots_.push_back(o);
    return *o;
}

SceneObject& Engine::createLoading(std::string name, SceneObject* parent) {
    SceneObject& o = createObject(std::move(name), parent);
    o.loading_ = true;
    loaded_.push_back(&o);
    return o;
}

// Wakes a finished scene load: awake and onEnable of every active behaviour, in
// the order of the file.
void Engine::finishLoading() {
    std::vector<SceneObject*> batch;
    batch.swap(loaded_);
    for (SceneObject* o : batch) o->loading_ = false;
    for (SceneObject* o : batch)
        for (size_t i = 0; i < o->behaviours_.size(); ++i) o->behaviours_[i]->syncEnabledState();
}

void Engine::registerBehaviour(Behaviour& b) { order_.push_back(&b); }

void Engine::keepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    if (std::find(kept_.begin(), kept_.end(), root) != kept_.end()) return;
    std::erase(roots_, root);
    kept_.push_back(root);
}

Engine::Counts Engine::counts() const {
    Counts c;
    table_.forEach([&](SceneObject&) { ++c.objects; });
    c.behaviours = order_.size();
    c.tweens = tweens_.count();
    c.delayedCalls = scheduler_.delayedCalls();
    c.routines = scheduler_.routines();
    c.logSinks = Log::sinkCount();
    c.triggerPairs = physics_.contacts();
    return c;
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_ || object.doomed_) return;
    object.doomed_ = true;
    doomed_.push_back(&object);
    removalsPending_ = true;
}

// `detach`: take it out of its parent's children or the root lists. Objects that
// go with their parent, or with the whole list they are in, skip that: the list is
// dropped in one go, which keeps unloading linear in the number of objects.
void Engine::destroyNow(SceneObject& o, bool detach) {
    if (o.destroyed_) return;
    std::vector<SceneObject*> children;
    children.swap(o.children_);
    for (SceneObject* c : children) destroyNow(*c, false);
    for (auto& b : o.behaviours_) {
        b->retire();
    }
    o.destroyed_ = true;
    if (detach) {
        if (o.parent_) {
            listWork_ += o.parent_->children_.size();
            std::erase(o.parent_->children_, &o);
        } else {
            detachRoot(o);
        }
    }
    o.parent_ = nullptr;
    if (o.collider_) physics_.forget(o); // only colliders touch
    table_.erase(o);
    // Freed by flushRemovals, after the frame's lists let go of it; once, even when
    // Engine::destroy listed it already.
    if (!o.doomed_) doomed_.push_back(&o);
    o.doomed_ = true;
    removalsPending_ = true;
}

void Engine::destroyRoots(std::vector<SceneObject*>& list) {
    std::vector<SceneObject*> batch;
    batch.swap(list);
    for (SceneObject* o : batch) destroyNow(*o, false);
}

void Engine::flushRemovals() {
    if (!removalsPending_) return;
    removalsPending_ = false;
    // Objects asked to be destroyed during the frame go first, with their children.
    for (size_t i = 0; i < doomed_.size(); ++i)
        if (!doomed_[i]->destroyed_) destroyNow(*doomed_[i]);
    table_.forEach([](SceneObject& o) { o.retirePending(); });
    // Only retired behaviours go: one an onDisable above marked after its object's
    // turn, and an object such a handler asked to destroy, wait for the next flush.
    scheduler_.dropRetired(); // before any behaviour is freed
    std::erase_if(order_, [](Behaviour* b) { return b->retired(); });
    table_.forEach([](SceneObject& o) { o.flushRemovals(); });
    size_t kept = 0;
    for (SceneObject* o : doomed_) {
        if (o->destroyed_) delete o;
        else doomed_[kept++] = o;
    }
    doomed_.resize(kept);
    if (kept) removalsPending_ = true;
}

void Engine::unloadScene() {
    destroyRoots(roots_);
    flushRemovals();
    pressed_ = {};
    points_.clear();
}

void Engine::loadSceneNow(int index) {
    unloadScene();
    sceneIndex_ = index;
    if (builder_) builder_(*this, index);
    finishLoading();
}

SceneObject* Engine::find(std::string_view name) const {
    SceneObject* active = nullptr;
    SceneObject* inactive = nullptr;
    auto f = [&](SceneObject& o) {
        if (active || o.name() != name) return;
        if (o.activeInHierarchy()) active = &o;
        else if (!inactive) inactive = &o;
    };
    forEachObject(f);
    return active ? active : inactive;
}

std::vector<SceneObject*> Engine::findWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto f = [&](SceneObject& o) {
        if (o.tag() == tag && o.activeInHierarchy()) out.push_back(&o);
    };
    forEachObject(f);
    return out;
}

SceneObject* Engine::mainCamera() const {
    SceneObject* found = nullptr;
    SceneObject* any = nullptr;
    auto f = [&](SceneObject& o) {
        if (found || !o.camera() || !o.activeInHierarchy()) return;
        if (o.camera()->main) found = &o;
        else if (!any) any = &o;
    };
    forEachObject(f);
    return found ? found : any;
}

bool Engine::deliver(Behaviour& b, MessageId message, const MessageArg& arg) {
    const MessageEntry* e = b.classInfo().find(message);
    if (!e) return false;
    switch (e->wants) {
    case ArgKind::None: e->fn(b, arg); return true;
    case ArgKind::Int:
        if (arg.kind == ArgKind::Int) { e->fn(b, arg); return true; }
        break;
    case ArgKind::Float:
        if (arg.kind == ArgKind::Float) { e->fn(b, arg); return true; }
        if (arg.kind == ArgKind::Int) { e->fn(b, MessageArg::ofFloat(static_cast<float>(arg.i))); return true; }
        break;
    case ArgKind::Object:
        if (arg.kind == ArgKind::Object) { e->fn(b, arg); return true; }
        break;
    }
    static const char* kNames[] = {"no", "an integer", "a number", "an object"};
    Log::error("message \"" + message.name() + "\" of " + b.classInfo().name() + " on \"" + b.object().name() +
               "\" needs " + kNames[static_cast<int>(e->wants)] + " argument");
    return true;
}

void Engine::send(SceneObject& object, MessageId message, const MessageArg& arg) {
    bool received = false;
    // By index: a handler may add behaviours (removals wait for the end of the frame).
    for (size_t i = 0; i < object.behaviours_.size(); ++i)
        received = deliver(*object.behaviours_[i], message, arg) || received;
    if (!received)
        Log::error("no behaviour of \"" + object.name() + "\" has the message \"" + message.name() + "\"");
}

Ray Engine::screenRay(const SceneObject& cam, Vec2 s) const {
    float halfH = cam.camera() ? cam.camera()->halfHeight : 3.0f;
    float w = static_cast<float>(config_.screenWidth), h = static_cast<float>(config_.screenHeight);
    float halfW = halfH * w / h;
    Vec3 c = cam.position();
    return {{c.x + (s.x / w * 2.0f - 1.0f) * halfW, c.y + (1.0f - s.y / h * 2.0f) * halfH, c.z}, {0, 0, 1}};
}

Ray Engine::screenRay(Vec2 s) const {
    if (SceneObject* cam = mainCamera()) return screenRay(*cam, s);
    float w = static_cast<float>(config_.screenWidth), h = static_cast<float>(config_.screenHeight);
    return {{(s.x / w * 2.0f - 1.0f) * 3.0f * w / h, (1.0f - s.y / h * 2.0f) * 3.0f, -10}, {0, 0, 1}};
}

bool Engine::pressReaches(const SceneObject& target, Vec2 screen, const SceneObject* camera) const {
    return physics_.pressReaches(target, camera ? screenRay(*camera, screen) : screenRay(screen));
}

Vec3 Engine::screenToWorld(Vec2 s) const { return screenRay(s).origin; }

Vec2 Engine::worldToScreen(const Vec3& p) const {
    SceneObject* cam = mainCamera();
    float halfH = cam && cam->camera() ? cam->camera()->halfHeight : 3.0f;
    Vec3 c = cam ? cam->position() : Vec3{};
    float w = static_cast<float>(config_.screenWidth), h = static_cast<float>(config_.screenHeight);
    float halfW = halfH * w / h;
    return {((p.x - c.x) / halfW + 1.0f) * 0.5f * w, (1.0f - (p.y - c.y) / halfH) * 0.5f * h};
}

void Engine::startBehaviours() {
    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = order_[i];
        if (b->life_ == Behaviour::Life::Enabled) {
            b->life_ = Behaviour::Life::Running;
            b->start();
        }
    }
}

// The press goes to the object the press reaches on top (Physics::pressTarget);
// its drags and release go to the behaviours that took the press, for as long as
// the object keeps its collider. A behaviour added to the object meanwhile (a
// stage arming its parts while a finger is already down) waits for the next press.
void Engine::pointerEvents() {
    auto letGo = [](SceneObject* o) {
        if (o)
            for (auto& b : o->behaviours_) b->holdsPointer_ = false;
    };
    auto sendTo = [](SceneObject& o, void (Behaviour::*hook)()) {
        for (size_t i = 0; i < o.behaviours_.size(); ++i) {
            Behaviour* b = o.behaviours_[i].get();
            if (b->holdsPointer_ && b->hooksReach()) (b->*hook)();
        }
    };
    auto holds = [](const SceneObject* o) { return o->collider() && o->collider()->enabled && o->activeInHierarchy(); };
    // A release in a frame that ends held belongs to an earlier press: the finger
    // came up and went down again between two frames.
    const bool releasedNow = input_.released && !(input_.pressed && input_.held);
    if (input_.pressed) {
        // A press that begins while another is held ends that one first, so its
        // object hears the release (a dragged part goes back, a button lets go).
        if (SceneObject* old = pressed_.get()) {
            pressed_ = {};
            if (holds(old)) sendTo(*old, &Behaviour::onPointerUp);
            letGo(old);
        }
        pressed_ = {};
        if (SceneObject* hit = physics_.pressTarget(screenRay(input_.pressPosition))) {
            pressed_ = ObjectRef(hit);
            // By index, and only those there now: a handler may add behaviours.
            const size_t n = hit->behaviours_.size();
            for (size_t i = 0; i < n; ++i) {
                Behaviour* b = hit->behaviours_[i].get();
                if (!b->hooksReach()) continue;
                b->holdsPointer_ = true;
                b->onPointerDown();
            }
        }
    }
    SceneObject* p = pressed_.get();
    if (p && !holds(p)) {
        letGo(p);
        pressed_ = {};
        p = nullptr;
    }
    if (!p) return;
    if (releasedNow) {
        pressed_ = {};
        sendTo(*p, &Behaviour::onPointerUp);
        letGo(p);
    } else if (input_.held && !input_.pressed) {
        sendTo(*p, &Behaviour::onPointerDrag);
    }
}

// Handlers run after the walk, since they may add or destroy objects; one whose
// object an earlier handler doomed is not called, nor one whose clip was started
// again meanwhile.
void Engine::stepAnimators(float dt) {
    forEachObject([&](SceneObject& o) {
        Animator* a = o.animator();
        if (a && a->playing && o.activeInHierarchy() && a->advance(dt, o.sprite())) animated_.push_back(o.ref());
    });
    for (size_t i = 0; i < animated_.size(); ++i) {
        SceneObject* o = animated_[i].get();
        if (!o || o->destroying() || !o->animator() || o->animator()->playing) continue;
        Animator& a = *o->animator();
        if (a.onCompleted) {
            Animator::Completed handler = a.onCompleted; // the handler may replace itself
            handler(a, a.clip);
        } else if (!a.onComplete.empty()) {
            SceneObject* target = a.handlerTarget.isNull() ? o : a.handlerTarget.get();
            if (target && !target->destroying()) send(*target, a.onComplete, MessageArg::ofObject(o));
        }
    }
    animated_.clear();
}

void Engine::step(float dt, float dtReal) {
    ++frame_;
    delta_ = dt;
    time_ += dt;
    realtime_ += dtReal;
    // SDK events arrive between frames, before this frame's input.
    if (ads_) ads_->pump(time_);

    if (inputSource_) inputSource_->poll(input_);
    startBehaviours();
    pointerEvents();

    fixedClock_ += dt;
    while (fixedClock_ >= config_.fixedStep) {
        fixedClock_ -= config_.fixedStep;
        const size_t n = order_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = order_[i];
            if (b->running()) b->fixedUpdate();
        }
        physics_.step();
    }

    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = order_[i];
        if (b->running()) b->update();
    }

    scheduler_.step(time_, realtime_);
    stepAnimators(dt);
    tweens_.update(dt);
    flushRemovals();

    bool loaded = false;
    if (pendingScene_ >= 0) {
        int next = pendingScene_;
        pendingScene_ = -1;
        loadSceneNow(next);
        loaded = true;
    }
    // A scene loaded just now has not started: it is drawn first in the next
    // frame, after its behaviours' start (the screen keeps the last frame).
    if (renderer_ && !loaded) renderer_->render(*this);
}

} // namespace mg
