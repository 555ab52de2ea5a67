/*
 * Keeps two program-wide tables, one numbering message names and one finding a ClassInfo by class
 * name. A message's number is also its index in a class's handler table, so names are compared
 * only when an id is made. Both tables are built on first use, so a ClassInfo can register during
 * static initialisation, whatever the order.
 */
#include "platform/core/class_info.h"

#include <map>

#include "platform/core/behaviour.h"
#include <unordered_map>

namespace mg {
namespace {
// Looked up by string_view without making a string: interning a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct Interner {
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> ids;
    // Slot 0 is the empty name, so the first name interned gets 1.
    std::vector<std::string> names{""};
};
Interner& interner() {
    static Interner i;
    return i;
}
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
} // namespace

MessageId::MessageId(std::string_view name) {
    if (name.empty()) return;
    auto& in = interner();
    auto it = in.ids.find(name);
    if (it != in.ids.end()) {
        value_ = it->second;
        return;
    }
    // Taken before the append, so the number equals the name's index, as name() needs.
    value_ = static_cast<uint32_t>(in.names.size());
    in.names.emplace_back(name);
    in.ids.emplace(std::string(name), value_);
}

// Interning a new name may move the strings: copy the result to keep it.
const std::string& MessageId::name() const { return interner().names[value_]; }

const char* fieldTypeName(FieldType t) {
    switch (t) {
    case FieldType::Bool: return "boolean";
    case FieldType::Int: return "integer";
    case FieldType::Float: return "number";
    case FieldType::String: return "string";
    case FieldType::Vec3: return "vector [x, y, z]";
    case FieldType::Object: return "object name";
    case FieldType::StringList: return "list of strings";
    }
    return "?";
}

ClassInfo::ClassInfo(std::string name, Factory factory) : name_(std::move(name)), factory_(factory) {
    // A later class of the same name replaces the earlier entry.
    registry()[name_] = this;
}

std::unique_ptr<Behaviour> ClassInfo::create() const { return factory_(); }

const FieldInfo* ClassInfo::field(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

void ClassInfo::addMessage(MessageId id, MessageEntry entry) {
    // Id 7 on an empty table makes 8 slots.
    if (handlers_.size() <= id.value()) handlers_.resize(id.value() + 1);
    handlers_[id.value()] = entry;
}

const ClassInfo* ClassInfo::byName(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    std::vector<const ClassInfo*> v;
    // Map order: sorted by name.
    for (auto& [n, c] : registry()) v.push_back(c);
    return v;
}

} // namespace mg
