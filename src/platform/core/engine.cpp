#include "platform/core/engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/behaviour.h"
#include "platform/core/scene_object.h"
#include "platform/services/ad_sdk.h"
#include "platform/services/app_services.h"
#include "platform/services/settings.h"

namespace mg {
namespace {
Engine* g_current = nullptr;
Settings g_memorySettings;
AppServices g_headlessApp;
} // namespace

ObjectRef ObjectTable::refOf(const SceneObject& o) const { return ObjectRef(o.slot_, o.generation_); }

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
    previous_ = g_current;
    g_current = this;
    settings_ = &g_memorySettings;
    app_ = &g_headlessApp;
}

Engine::~Engine() {
    for (SceneObject* o : std::vector<SceneObject*>(roots_)) destroyNow(*o);
    for (SceneObject* o : std::vector<SceneObject*>(kept_)) destroyNow(*o);
    flushRemovals();
    g_current = previous_;
}

Engine* Engine::current() { return g_current; }

void Engine::attachRoot(SceneObject& o) { roots_.push_back(&o); }

void Engine::detachRoot(SceneObject& o) {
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

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    doomed_.push_back(&object);
    removalsPending_ = true;
}

void Engine::destroyNow(SceneObject& o) {
    if (o.destroyed_) return;
    for (SceneObject* c : std::vector<SceneObject*>(o.children_)) destroyNow(*c);
    for (auto& b : o.behaviours_) {
        b->retire();
        b->pendingRemoval_ = true;
    }
    o.destroyed_ = true;
    if (o.parent_) std::erase(o.parent_->children_, &o);
    else detachRoot(o);
    o.parent_ = nullptr;
    physics_.forget(o);
    table_.erase(o);
    doomed_.push_back(&o); // freed by flushRemovals, after the frame's lists let go of it
    removalsPending_ = true;
}

void Engine::flushRemovals() {
    if (!removalsPending_) return;
    removalsPending_ = false;
    // Objects asked to be destroyed during the frame go first, with their children.
    for (size_t i = 0; i < doomed_.size(); ++i)
        if (!doomed_[i]->destroyed_) destroyNow(*doomed_[i]);
    std::erase_if(order_, [](Behaviour* b) { return b->pendingRemoval_; });
    table_.forEach([](SceneObject& o) { o.flushRemovals(); });
    std::sort(doomed_.begin(), doomed_.end());
    doomed_.erase(std::unique(doomed_.begin(), doomed_.end()), doomed_.end());
    for (SceneObject* o : doomed_) delete o;
    doomed_.clear();
}

void Engine::unloadScene() {
    for (SceneObject* o : std::vector<SceneObject*>(roots_)) destroyNow(*o);
    flushRemovals();
    pressed_ = {};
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
    SceneObject* none = nullptr;
    (void)none;
    float w = static_cast<float>(config_.screenWidth), h = static_cast<float>(config_.screenHeight);
    return {{(s.x / w * 2.0f - 1.0f) * 3.0f * w / h, (1.0f - s.y / h * 2.0f) * 3.0f, -10}, {0, 0, 1}};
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
        if (!b->started_ && b->liveEnabled_ && !b->pendingRemoval_) {
            b->started_ = true;
            b->start();
        }
    }
}

// Press, drag and release go to the object whose collider was under the pointer
// when it went down, for as long as that object keeps its collider.
void Engine::pointerEvents() {
    auto sendTo = [](SceneObject& o, void (Behaviour::*hook)()) {
        for (size_t i = 0; i < o.behaviours_.size(); ++i) {
            Behaviour* b = o.behaviours_[i].get();
            if (b->liveEnabled_ && !b->pendingRemoval_) (b->*hook)();
        }
    };
    if (input_.pressed) {
        pressed_ = {};
        if (auto hit = physics_.raycast(screenRay(input_.pressPosition), std::numeric_limits<float>::infinity())) {
            pressed_ = ObjectRef(hit->object);
            sendTo(*hit->object, &Behaviour::onPointerDown);
        }
    }
    SceneObject* p = pressed_.get();
    if (p && !(p->collider() && p->collider()->enabled && p->activeInHierarchy())) {
        pressed_ = {};
        p = nullptr;
    }
    if (!p) return;
    if (input_.released) {
        pressed_ = {};
        sendTo(*p, &Behaviour::onPointerUp);
    } else if (input_.held && !input_.pressed) {
        sendTo(*p, &Behaviour::onPointerDrag);
    }
}

void Engine::step(float dt, float dtReal) {
    ++frame_;
    delta_ = dt;
    time_ += dt;
    realtime_ += dtReal;
    // SDK events arrive between frames, before this frame's input.
    if (ads_) ads_->pump(time_);
    walking_ = true;

    if (inputSource_) inputSource_->poll(input_);
    startBehaviours();
    pointerEvents();

    fixedClock_ += dt;
    while (fixedClock_ >= config_.fixedStep) {
        fixedClock_ -= config_.fixedStep;
        const size_t n = order_.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = order_[i];
            if (b->started_ && b->liveEnabled_ && !b->pendingRemoval_) b->fixedUpdate();
        }
        physics_.step();
    }

    const size_t n = order_.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = order_[i];
        if (b->started_ && b->liveEnabled_ && !b->pendingRemoval_) b->update();
    }

    scheduler_.step(time_, realtime_);
    tweens_.update(dt);
    stepAnimators(dt);
    walking_ = false;
    flushRemovals();

    if (pendingScene_ >= 0) {
        int next = pendingScene_;
        pendingScene_ = -1;
        loadSceneNow(next);
    }
    if (renderer_) renderer_->render(*this);
}

// Sprite animators: the frame shown follows the clip's time; a clip that is not
// looping stops on its last frame and then calls its completed handler, after
// the walk over the objects (a handler may add or remove objects).
void Engine::stepAnimators(float dt) {
    std::vector<std::pair<ObjectRef, MessageId>> done;
    forEachObject([&](SceneObject& o) {
        Animator* a = o.animator();
        if (!a || !a->playing || a->frames.empty() || !o.activeInHierarchy()) return;
        a->elapsed += dt;
        const int n = static_cast<int>(a->frames.size());
        int f = static_cast<int>(a->elapsed * a->fps);
        bool finished = !a->loop && f >= n;
        f = a->loop ? f % n : std::min(f, n - 1);
        if (f != a->frame || a->elapsed <= dt) {
            a->frame = f;
            if (Sprite* s = o.sprite()) s->setSprite(a->frames[static_cast<size_t>(f)]);
        }
        if (finished) {
            a->playing = false;
            if (!a->onComplete.empty()) done.emplace_back(a->handlerTarget, a->onComplete);
        }
    });
    for (auto& [target, message] : done)
        if (SceneObject* t = target.get()) send(*t, message);
}

} // namespace mg
