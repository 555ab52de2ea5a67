#pragma once
#include <cstdint>

namespace mg {

class SceneObject;
class ObjectTable;

// A handle to a scene object that knows when its object is gone: a slot index
// plus the slot's generation at the time the handle was made, resolved through
// the object table of the engine that made it. A handle is resolved only while
// that engine lives; the behaviours, tweens and calls that hold handles all go
// with it.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const SceneObject* object); // NOLINT: handles are made from objects freely
    SceneObject* get() const;
    explicit operator bool() const { return get() != nullptr; }
    SceneObject* operator->() const { return get(); }
    bool isNull() const { return generation_ == 0; }
    friend bool operator==(const ObjectRef&, const ObjectRef&) = default;

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

private:
    friend class ObjectTable;
    ObjectRef(const ObjectTable* table, uint32_t index, uint32_t generation)
        : table_(table), index_(index), generation_(generation) {}
    const ObjectTable* table_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0; // 0: null
};

} // namespace mg
