/*
 * Keeps the scene tree with each node's transform, components and behaviours. World values are not
 * cached: each query walks up the parents, so a changed local value shows at once. Active changes
 * travel the other way, down the tree, and let each behaviour sync its own state. Removal goes in
 * steps: a request marks the item and tells the engine, retirePending retires the marked
 * behaviours, and flushRemovals frees them.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace mg {

SceneObject::SceneObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::destroying() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->doomed_ || o->destroyed_) return true;
    return false;
}

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    propagateActive();
}

void SceneObject::propagateActive() {
    if (loading_) return;
    // Indexed, with the size read on each pass, because enabling a behaviour can run code that
    // adds behaviours or children and moves the vector.
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->syncEnabledState();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->propagateActive();
}

Affine SceneObject::worldMatrix() const {
    Affine m = Affine::trs(localPosition, localRotation, localScale);
    return parent_ ? parent_->worldMatrix() * m : m;
}

// An object's own turn and scale do not move its origin, so the parent's matrix is enough.
Vec3 SceneObject::position() const { return parent_ ? parent_->worldMatrix().apply(localPosition) : localPosition; }

void SceneObject::setPosition(const Vec3& world) {
    // Under a parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
    localPosition = parent_ ? parent_->worldMatrix().inverse().apply(world) : world;
}

Vec3 SceneObject::rotation() const { return parent_ ? parent_->rotation() + localRotation : localRotation; }

void SceneObject::setRotation(const Vec3& world) { localRotation = parent_ ? world - parent_->rotation() : world; }

Vec3 SceneObject::lossyScale() const { return parent_ ? mul(parent_->lossyScale(), localScale) : localScale; }

Vec3 SceneObject::right() const {
    Vec3 r = worldMatrix().applyLinear({1, 0, 0});
    float len = length(r);
    // A zero x scale leaves no direction to normalise, so the plain x axis stands in.
    return len > 0 ? r * (1.0f / len) : Vec3{1, 0, 0};
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Starts at the new parent itself, so parenting an object to itself is refused too.
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return; // would make a cycle
    // Read before relinking, since these walk the old parent chain.
    Vec3 wp = position(), wr = rotation(), ws = lossyScale();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    else engine_->detachRoot(*this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else engine_->attachRoot(*this);
    if (keepWorld) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent scale of 2 gives local 3. A zero parent axis cannot be
        // divided out, so the world value is stored as it is.
        localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    }
    // The object's own flag has not changed, but its new ancestors may switch it on or off.
    if (wasActive != activeInHierarchy()) propagateActive();
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

Text& SceneObject::addText() {
    if (!text_) text_ = std::make_unique<Text>();
    return *text_;
}

Sprite& SceneObject::addSprite() {
    if (!sprite_) sprite_ = std::make_unique<Sprite>();
    return *sprite_;
}

Collider& SceneObject::addCollider(ColliderKind kind) {
    // A collider waiting for removal is replaced at once, so adding one in the same frame starts
    // afresh. A live one keeps its size and only changes kind.
    if (!collider_ || collider_->pendingRemoval) {
        collider_ = std::make_unique<Collider>();
        collider_->size = kind == ColliderKind::Box3D ? Vec3{1, 1, 1} : Vec3{1, 1, 0};
    }
    collider_->kind = kind;
    return *collider_;
}

void SceneObject::removeCollider() {
    if (collider_ && !collider_->pendingRemoval) {
        collider_->pendingRemoval = true;
        engine_->markRemoval();
    }
}

Camera& SceneObject::addCamera() {
    if (!camera_) camera_ = std::make_unique<Camera>();
    return *camera_;
}

AudioSource& SceneObject::addAudio() {
    if (!audio_) {
        audio_ = std::make_unique<AudioSource>();
        audio_->attach(engine_->audio());
    }
    return *audio_;
}

ParticleSystem& SceneObject::addParticles() {
    if (!particles_) particles_ = std::make_unique<ParticleSystem>();
    return *particles_;
}

Animator& SceneObject::addAnimator() {
    if (!animator_) animator_ = std::make_unique<Animator>();
    return *animator_;
}

Behaviour& SceneObject::addBehaviour(const ClassInfo& info) {
    std::unique_ptr<Behaviour> b = info.create();
    // The owner is set and the behaviour stored before it is registered and synced, so code run
    // from there can reach its object and be found on it. The reference outlives vector growth
    // because the vector holds pointers.
    b->object_ = this;
    Behaviour& ref = *b;
    behaviours_.push_back(std::move(b));
    engine_->registerBehaviour(ref);
    if (!loading_) ref.syncEnabledState();
    return ref;
}

Behaviour* SceneObject::find(const ClassInfo& info) const {
    // Compares the address of the class info, so only that exact class matches.
    for (auto& b : behaviours_)
        if (&b->classInfo() == &info && !b->removalPending()) return b.get();
    return nullptr;
}

bool SceneObject::removeBehaviour(Behaviour* b) {
    if (!b || &b->object() != this || !b->requestRemoval()) return false;
    engine_->markRemoval();
    return true;
}

// Retired behaviours stay in the list until flushRemovals, which leaves time for other holders,
// such as the scheduler, to drop their pointers.
void SceneObject::retirePending() {
    for (auto& b : behaviours_)
        if (b->removalPending()) b->retire();
}

// End of frame, once retirePending has run: behaviours and a collider marked for
// removal go now.
void SceneObject::flushRemovals() {
    if (collider_ && collider_->pendingRemoval) collider_.reset();
    // Tests for retired, not merely marked: a removal asked for after retirePending waits for the
    // next round.
    std::erase_if(behaviours_, [](const std::unique_ptr<Behaviour>& b) { return b->retired(); });
}

} // namespace mg
