#include "platform/core/object_ref.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace mg {

ObjectRef::ObjectRef(const SceneObject* object) {
    if (object && !object->destroyed()) *this = Engine::current()->objects().refOf(*object);
}

SceneObject* ObjectRef::get() const {
    if (generation_ == 0) return nullptr;
    Engine* e = Engine::current();
    return e ? e->objects().get(index_, generation_) : nullptr;
}

} // namespace mg
