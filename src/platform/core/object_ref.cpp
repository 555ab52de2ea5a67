/*
 * Makes handles from objects and resolves them through the object table; a null or destroyed
 * object gives a null handle.
 */
#include "platform/core/object_ref.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace mg {

ObjectRef::ObjectRef(const SceneObject* object) {
    if (object && !object->destroyed()) *this = object->engine().objects().refOf(*object);
}

SceneObject* ObjectRef::get() const { return table_ ? table_->get(index_, generation_) : nullptr; }

} // namespace mg
