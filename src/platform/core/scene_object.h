#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/core/object_ref.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/particles.h"
#include "platform/media/sprite.h"
#include "platform/media/text.h"
#include "platform/physics/collider.h"

namespace mg {

class Engine;

// A node of the scene: name, tag, active flag, transform, children, optional
// components and behaviours. Objects are created and destroyed by the Engine.
class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return *engine_; }
    ObjectRef ref() const { return ObjectRef(this); }
    bool destroyed() const { return destroyed_; }
    // Destroyed, or to be at the end of this frame (itself or through a parent).
    bool destroying() const;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    // Transform. Rotation is Euler degrees; world rotation adds the parents' angles,
    // which is exact for the turns about z that a 2D game makes.
    Vec3 localPosition;
    Vec3 localRotation;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Vec3 rotation() const;
    void setRotation(const Vec3& worldEuler);
    Vec3 lossyScale() const;
    Affine worldMatrix() const;
    Vec3 right() const; // the object's x axis in world space, normalised

    SceneObject* parent() const { return parent_; }
    // Keeps the world position (and turn) by default, as the stages expect.
    void setParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<SceneObject*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    std::string path() const;

    // Components (at most one of each kind).
    Sprite* sprite() const { return sprite_.get(); }
    Sprite& addSprite();
    Text* text() const { return text_.get(); }
    Text& addText();
    Collider* collider() const { return collider_ && !collider_->pendingRemoval ? collider_.get() : nullptr; }
    Collider& addCollider(ColliderKind kind);
    void removeCollider(); // takes effect at the end of the frame
    Camera* camera() const { return camera_.get(); }
    Camera& addCamera();
    AudioSource* audio() const { return audio_.get(); }
    AudioSource& addAudio();
    ParticleSystem* particles() const { return particles_.get(); }
    ParticleSystem& addParticles();
    Animator* animator() const { return animator_.get(); }
    Animator& addAnimator();

    // Behaviours. Adding runs awake/onEnable at once (when the object is active);
    // removal takes effect at the end of the frame.
    template <class T> T& add() { return static_cast<T&>(addBehaviour(T::staticClassInfo())); }
    Behaviour& addBehaviour(const ClassInfo& info);
    // First behaviour of the class that is not marked for removal.
    template <class T> T* get() const { return static_cast<T*>(find(T::staticClassInfo())); }
    Behaviour* find(const ClassInfo& info) const;
    template <class T> bool remove() { return removeBehaviour(get<T>()); }
    bool removeBehaviour(Behaviour* b);
    const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return behaviours_; }

private:
    friend class Engine;
    friend class ObjectTable;
    friend class Behaviour;
    void propagateActive();
    void retirePending();
    void flushRemovals();

    Engine* engine_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    bool doomed_ = false; // Engine::destroy was asked for it
    bool loading_ = false; // created by a scene load; lifecycle waits for the load to finish
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<Text> text_;
    std::unique_ptr<Collider> collider_;
    std::unique_ptr<Camera> camera_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<ParticleSystem> particles_;
    std::unique_ptr<Animator> animator_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

} // namespace mg
