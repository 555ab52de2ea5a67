/*
 * Turns pointers to members into plain function pointers at compile time, so that code holding
 * only a Behaviour& can set a field or call a handler of the concrete class. The body after
 * MG_BEHAVIOUR runs on a new ClassInfo, and its message and field calls fill the tables. At run
 * time Engine::deliver asks the behaviour's classInfo for an entry, checks the argument against
 * the kind it wants and calls its function.
 */
#pragma once
// Run-time type information of behaviours: the editor fields a scene file may set
// and the messages that can be delivered by name. Names are interned once into
// MessageIds; each class keeps a table indexed by id, so delivery is an array
// lookup, never a string compare.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object_ref.h"

namespace mg {

class Behaviour;
class SceneObject;

class MessageId {
public:
    MessageId() = default;
    MessageId(std::string_view name); // NOLINT: a name interns to its id
    // C++ applies only one user-defined conversion implicitly, so without this overload a literal
    // could not be passed where a MessageId is expected. The pointer must not be null, since
    // string_view reads up to the terminator.
    MessageId(const char* name) : MessageId(std::string_view(name)) {} // NOLINT
    MessageId(const std::string& name) : MessageId(std::string_view(name)) {} // NOLINT
    bool empty() const { return value_ == 0; }
    uint32_t value() const { return value_; }
    const std::string& name() const;
    friend bool operator==(MessageId, MessageId) = default;

private:
    uint32_t value_ = 0; // 0: no message
};

// Engine::deliver indexes its error texts by these values, so a new kind or another order needs
// the same change there.
enum class ArgKind : uint8_t { None, Int, Float, Object };

struct MessageArg {
    ArgKind kind = ArgKind::None;
    int i = 0;
    float f = 0;
    ObjectRef object;

    static MessageArg none() { return {}; }
    static MessageArg ofInt(int v) { return {ArgKind::Int, v, 0, {}}; }
    static MessageArg ofFloat(float v) { return {ArgKind::Float, 0, v, {}}; }
    static MessageArg ofObject(ObjectRef o) { return {ArgKind::Object, 0, 0, o}; }
    // Compares all the members, so ofInt(1) and ofFloat(1) differ. The factories leave unused
    // members at their defaults, which keeps equal arguments equal.
    friend bool operator==(const MessageArg&, const MessageArg&) = default;
};

using MessageFn = void (*)(Behaviour&, const MessageArg&);
// A null fn marks an id this class does not handle.
struct MessageEntry {
    MessageFn fn = nullptr;
    // Engine::deliver checks this before calling fn. A None handler accepts whatever was sent and
    // ignores it, and a Float handler also accepts an Int, so ofInt(3) arrives as 3.0f.
    ArgKind wants = ArgKind::None;
};

// Same order as the alternatives of FieldValue: Vec3 is number 4 in both.
enum class FieldType : uint8_t { Bool, Int, Float, String, Vec3, Object, StringList };
const char* fieldTypeName(FieldType t);

using FieldValue = std::variant<bool, int, float, std::string, Vec3, ObjectRef, std::vector<std::string>>;
using FieldSetter = void (*)(Behaviour&, const FieldValue&);

struct FieldInfo {
    std::string name;
    FieldType type;
    FieldSetter set;
};

namespace detail {
// Left undefined, so describing a field of an unsupported type fails to compile. A new type needs
// an enumerator, a FieldValue alternative and a specialization here.
template <class T> struct FieldTraits;
template <> struct FieldTraits<bool> { static constexpr FieldType type = FieldType::Bool; };
template <> struct FieldTraits<int> { static constexpr FieldType type = FieldType::Int; };
template <> struct FieldTraits<float> { static constexpr FieldType type = FieldType::Float; };
template <> struct FieldTraits<std::string> { static constexpr FieldType type = FieldType::String; };
template <> struct FieldTraits<Vec3> { static constexpr FieldType type = FieldType::Vec3; };
template <> struct FieldTraits<ObjectRef> { static constexpr FieldType type = FieldType::Object; };
template <> struct FieldTraits<std::vector<std::string>> { static constexpr FieldType type = FieldType::StringList; };

template <class M> struct MemberTraits;
template <class C, class T> struct MemberTraits<T C::*> {
    using Class = C;
    using Type = T;
};

// Only the four signatures below match. A const, noexcept or value-returning method does not
// compile as a message.
template <class M> struct MethodTraits;
template <class C> struct MethodTraits<void (C::*)()> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::None;
};
template <class C> struct MethodTraits<void (C::*)(int)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Int;
};
template <class C> struct MethodTraits<void (C::*)(float)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Float;
};
template <class C> struct MethodTraits<void (C::*)(SceneObject*)> {
    using Class = C;
    static constexpr ArgKind kind = ArgKind::Object;
};
} // namespace detail

// Describing calls need a non-const ClassInfo, while lookups hand out const ones, so the tables
// stay as the describing body left them.
class ClassInfo {
public:
    using Factory = std::unique_ptr<Behaviour> (*)();

    ClassInfo(std::string name, Factory factory);

    const std::string& name() const { return name_; }
    std::unique_ptr<Behaviour> create() const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* field(std::string_view name) const;
    const MessageEntry* find(MessageId id) const {
        // Ids are shared by all classes, so a table may be shorter than an id or have gaps. With 5
        // entries, id 9 stops at the size test, before the index is used.
        return id.value() < handlers_.size() && handlers_[id.value()].fn ? &handlers_[id.value()] : nullptr;
    }
    bool hasMessage(MessageId id) const { return find(id) != nullptr; }

    static const ClassInfo* byName(std::string_view name);
    static std::vector<const ClassInfo*> all();

    template <auto M> ClassInfo& message(std::string_view name) {
        using Tr = detail::MethodTraits<decltype(M)>;
        using C = typename Tr::Class;
        // M is a template argument, so the lambda captures nothing and converts to a plain
        // function pointer.
        MessageFn fn = [](Behaviour& b, const MessageArg& a) {
            // Unchecked cast: an entry may only be called on a behaviour whose own classInfo
            // supplied it.
            C& self = static_cast<C&>(b);
            if constexpr (Tr::kind == ArgKind::None) (self.*M)();
            else if constexpr (Tr::kind == ArgKind::Int) (self.*M)(a.i);
            else if constexpr (Tr::kind == ArgKind::Float) (self.*M)(a.f);
            else (self.*M)(a.object.get());
        };
        addMessage(MessageId(name), {fn, Tr::kind});
        return *this;
    }

    template <auto M> ClassInfo& field(std::string_view name) {
        using Tr = detail::MemberTraits<decltype(M)>;
        using C = typename Tr::Class;
        using T = typename Tr::Type;
        // std::get needs exactly T and throws std::bad_variant_access otherwise; an int is not
        // widened for a float field.
        FieldSetter set = [](Behaviour& b, const FieldValue& v) { static_cast<C&>(b).*M = std::get<T>(v); };
        // Names are not compared here, so describing one twice leaves two entries.
        fields_.push_back({std::string(name), detail::FieldTraits<T>::type, set});
        return *this;
    }

private:
    void addMessage(MessageId id, MessageEntry entry);

    std::string name_;
    Factory factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MessageEntry> handlers_;
};

// Registers a behaviour class once, at static initialisation:
//   MG_BEHAVIOUR(BackTyre) { info.message<&BackTyre::NextScene>("NextScene"); }
// The class declares `const ClassInfo& classInfo() const override;` via MG_CLASS.
#define MG_CLASS(Type)                                                                                     \
public:                                                                                                    \
    static const ::mg::ClassInfo& staticClassInfo();                                                       \
    const ::mg::ClassInfo& classInfo() const override { return staticClassInfo(); }                        \
                                                                                                           \
private:

// The function-local static builds the info on first use, so a call from another file's static
// initialisation works too. The info is never deleted, which keeps references to it valid until
// exit. The factory needs a default constructor, which may be private because the lambda sits
// inside a member of Type.
#define MG_BEHAVIOUR(Type)                                                                                 \
    static void mgDescribe_##Type(::mg::ClassInfo& info);                                                  \
    const ::mg::ClassInfo& Type::staticClassInfo() {                                                       \
        static ::mg::ClassInfo* info = [] {                                                                \
            auto* ci = new ::mg::ClassInfo(#Type, [] { return std::unique_ptr<::mg::Behaviour>(new Type); }); \
            mgDescribe_##Type(*ci);                                                                        \
            return ci;                                                                                     \
        }();                                                                                               \
        return *info;                                                                                      \
    }                                                                                                      \
    [[maybe_unused]] static const ::mg::ClassInfo& mgRegistered_##Type = Type::staticClassInfo();          \
    static void mgDescribe_##Type([[maybe_unused]] ::mg::ClassInfo& info)

} // namespace mg
