/*
 * Turns the JSON text of a scene into objects in an engine, in two passes. The first walks the
 * object tree from parent to child, creating each object and filling in its components and
 * behaviours on the way. The second sets the fields that refer to other objects, since such a
 * field may name an object further down the file. A Context goes along with the file name for
 * errors, the table of names and the references still to be set. A breach of the format throws a
 * SceneError at once, and nothing here removes the objects made before it.
 */
#include "platform/scenefile/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"

namespace mg {
namespace {
using nlohmann::json;
namespace fs = std::filesystem;

// The state of one loadText call. Its plain pointers to objects and behaviours must stay valid
// until the references are set at the end of that call.
struct Context {
    std::string file;
    Engine& engine;
    std::map<std::string, SceneObject*> byName;
    // A field to be set after the walk. The path is that of the object holding the field, so a
    // name that is not found is reported where it was written.
    struct Ref {
        Behaviour* behaviour;
        const FieldInfo* field;
        std::string target;
        std::string path;
    };
    std::vector<Ref> refs;

    // Builds messages such as: 03-x.json: object "Gate/Bar": field "sprite.order": number out of
    // range. An empty field leaves that part out, for errors about the object as a whole.
    [[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& what) const {
        std::string m = file + ": object \"" + path + "\"";
        if (!field.empty()) m += ": field \"" + field + "\"";
        throw SceneError(m + ": " + what);
    }
};

const char* typeName(const json& v) {
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a boolean";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "something else";
    }
}

// Without this check a misspelt key would be passed over and its default used in silence. A stray
// "ordr" inside a sprite is reported as "sprite.ordr"; with an empty where, the key stands alone.
void allowOnly(const Context& cx, const json& obj, const std::string& path, const std::string& where,
               std::initializer_list<const char*> keys) {
    for (auto& [k, v] : obj.items()) {
        bool ok = false;
        for (const char* key : keys) ok = ok || k == key;
        if (!ok) cx.fail(path, where.empty() ? k : where + "." + k, "unknown field");
    }
}

// Numbers are read through these two, so a value beyond float or int range is a
// field error rather than a conversion that overflows.
float toFloat(const Context& cx, const json& v, const std::string& path, const std::string& field) {
    double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        cx.fail(path, field, "number out of range");
    return static_cast<float>(d);
}

int toInt(const Context& cx, const json& v, const std::string& path, const std::string& field) {
    double d = v.get<double>();
    // Written as a negated range so that a NaN, for which both comparisons are false, fails as
    // well.
    if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()))
        cx.fail(path, field, "number out of range");
    // A number written with a fraction part is accepted when that part is zero: 4.0 gives 4, while
    // 4.5 is an error.
    if (v.is_number_float() && d != std::trunc(d)) cx.fail(path, field, "expected a whole number");
    return static_cast<int>(d);
}

// Only the z of def is used, when the list has two numbers; x and y must be given. A scale of [2,
// 3] read with {1, 1, 1} becomes (2, 3, 1) and keeps the object's depth.
Vec3 vec(const Context& cx, const json& v, const std::string& path, const std::string& field, Vec3 def = {}) {
    if (!v.is_array() || v.size() < 2 || v.size() > 3)
        cx.fail(path, field, std::string("expected [x, y] or [x, y, z], got ") + typeName(v));
    for (auto& e : v)
        if (!e.is_number()) cx.fail(path, field, std::string("expected numbers, got ") + typeName(e));
    return {toFloat(cx, v[0], path, field), toFloat(cx, v[1], path, field),
            v.size() == 3 ? toFloat(cx, v[2], path, field) : def.z};
}

// An absent key gives def, but a key that is present must hold the right type, so null is an error
// and not a way to ask for the default. The three readers below keep the same rule.
float num(const Context& cx, const json& o, const char* key, const std::string& path, const std::string& where, float def) {
    if (!o.contains(key)) return def;
    const json& v = o[key];
    if (!v.is_number()) cx.fail(path, where + "." + key, std::string("expected a number, got ") + typeName(v));
    return toFloat(cx, v, path, where + "." + key);
}

int whole(const Context& cx, const json& o, const char* key, const std::string& path, const std::string& where, int def) {
    if (!o.contains(key)) return def;
    const json& v = o[key];
    if (!v.is_number()) cx.fail(path, where + "." + key, std::string("expected a number, got ") + typeName(v));
    return toInt(cx, v, path, where + "." + key);
}

bool flag(const Context& cx, const json& o, const char* key, const std::string& path, const std::string& where, bool def) {
    if (!o.contains(key)) return def;
    const json& v = o[key];
    if (!v.is_boolean()) cx.fail(path, where + "." + key, std::string("expected a boolean, got ") + typeName(v));
    return v.get<bool>();
}

std::string str(const Context& cx, const json& o, const char* key, const std::string& path, const std::string& where,
                const std::string& def = "") {
    if (!o.contains(key)) return def;
    const json& v = o[key];
    if (!v.is_string()) cx.fail(path, where + "." + key, std::string("expected a string, got ") + typeName(v));
    return v.get<std::string>();
}

// Adds the components that the object's JSON has a key for. The sprite must come before the
// collider, which takes its size from the sprite when it has none of its own.
void components(Context& cx, SceneObject& o, const json& j, const std::string& path) {
    if (j.contains("sprite")) {
        const json& s = j["sprite"];
        if (!s.is_object()) cx.fail(path, "sprite", "expected an object");
        allowOnly(cx, s, path, "sprite", {"collection", "sprite", "order", "alpha", "size", "pivot", "material"});
        Sprite& sp = o.addSprite();
        sp.collection = str(cx, s, "collection", path, "sprite", "common");
        sp.order = whole(cx, s, "order", path, "sprite", 0);
        sp.colour.a = num(cx, s, "alpha", path, "sprite", 1);
        sp.material = str(cx, s, "material", path, "sprite", "");
        // Must be done before the setSprite call below, which leaves an explicit size alone and
        // otherwise looks up the art's. A third number is accepted but not used.
        if (s.contains("size")) {
            Vec3 v = vec(cx, s["size"], path, "sprite.size");
            sp.setDrawSize(v.x, v.y);
        }
        if (s.contains("pivot")) {
            Vec3 v = vec(cx, s["pivot"], path, "sprite.pivot");
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) cx.fail(path, "sprite.pivot", "expected values from 0 to 1");
            sp.pivotX = v.x;
            sp.pivotY = v.y;
        }
        std::string name = str(cx, s, "sprite", path, "sprite");
        // Art missing from the catalogue would leave the sprite without a size, so it is an error
        // unless the scene gives one. With no manifest loaded every name would be missing, so the
        // check is skipped.
        if (ArtCatalog::instance().loaded() && !name.empty() && !ArtCatalog::instance().has(sp.collection, name) &&
            !sp.hasDrawSize)
            cx.fail(path, "sprite.sprite", "no art \"" + sp.collection + "/" + name + "\"");
        sp.setSprite(name);
    }
    if (j.contains("text")) {
        const json& t = j["text"];
        if (!t.is_object()) cx.fail(path, "text", "expected an object");
        allowOnly(cx, t, path, "text", {"key", "box", "size", "colour", "outline", "order", "align"});
        Text& tx = o.addText();
        tx.key = str(cx, t, "key", path, "text");
        // With an empty key the text would show its literal, which a scene file has no field for.
        if (tx.key.empty()) cx.fail(path, "text.key", "expected the key of a text");
        if (t.contains("box")) {
            Vec3 v = vec(cx, t["box"], path, "text.box");
            if (!(v.x > 0 && v.y > 0)) cx.fail(path, "text.box", "expected a width and a height above 0");
            tx.width = v.x;
            tx.height = v.y;
        }
        tx.size = num(cx, t, "size", path, "text", tx.size);
        if (!(tx.size > 0)) cx.fail(path, "text.size", "expected a size above 0");
        // An absent or empty value keeps def with its alpha, so an outline not asked for stays at
        // alpha 0 and is not drawn; a given colour is opaque. For "#2b2d42" the red byte is 0x2b =
        // 43, and 43 / 255 is about 0.169.
        auto colour = [&](const char* key, Colour def) {
            std::string hex = str(cx, t, key, path, "text", "");
            if (hex.empty()) return def;
            unsigned v = 0;
            // The form is checked in full before the conversion, because std::stoul would take a
            // sign or leading spaces, stop quietly at the first wrong character, or throw an
            // exception that does not name the field.
            bool ok = hex.size() == 7 && hex[0] == '#' &&
                      hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
            if (ok) v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
            else cx.fail(path, std::string("text.") + key, "expected a colour as #rrggbb");
            return Colour{((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
        };
        tx.colour = colour("colour", tx.colour);
        tx.outline = colour("outline", tx.outline);
        tx.order = whole(cx, t, "order", path, "text", 0);
        std::string align = str(cx, t, "align", path, "text", "centre");
        if (align != "centre" && align != "left") cx.fail(path, "text.align", "expected \"centre\" or \"left\"");
        tx.align = align == "left" ? Text::Align::Left : Text::Align::Centre;
    }
    if (j.contains("collider")) {
        const json& c = j["collider"];
        if (!c.is_object()) cx.fail(path, "collider", "expected an object");
        allowOnly(cx, c, path, "collider", {"type", "size", "centre", "trigger", "enabled"});
        std::string type = str(cx, c, "type", path, "collider", "box2d");
        if (type != "box2d" && type != "box3d") cx.fail(path, "collider.type", "expected \"box2d\" or \"box3d\"");
        Collider& col = o.addCollider(type == "box3d" ? ColliderKind::Box3D : ColliderKind::Box2D);
        if (c.contains("size")) {
            // A size of two numbers leaves the depth to the kind: 1 for a 3D box, 0 for a 2D one.
            col.size = vec(cx, c["size"], path, "collider.size", {0, 0, type == "box3d" ? 1.0f : 0.0f});
        } else if (o.sprite()) { // the art's size
            // This is the sprite's drawn size, so a "size" given to the sprite counts here too.
            // With neither a size nor a sprite, the collider keeps the size it was created with.
            col.size = {o.sprite()->width, o.sprite()->height, type == "box3d" ? 0.2f : 0.0f};
        }
        if (c.contains("centre")) col.centre = vec(cx, c["centre"], path, "collider.centre");
        col.trigger = flag(cx, c, "trigger", path, "collider", false);
        col.enabled = flag(cx, c, "enabled", path, "collider", true);
    }
    if (j.contains("camera")) {
        const json& c = j["camera"];
        if (!c.is_object()) cx.fail(path, "camera", "expected an object");
        allowOnly(cx, c, path, "camera", {"halfHeight", "main"});
        Camera& cam = o.addCamera();
        cam.halfHeight = num(cx, c, "halfHeight", path, "camera", 3.0f);
        cam.main = flag(cx, c, "main", path, "camera", true);
    }
    if (j.contains("audio")) {
        const json& a = j["audio"];
        if (!a.is_object()) cx.fail(path, "audio", "expected an object");
        allowOnly(cx, a, path, "audio", {"clip", "loop", "playOnAwake", "volume"});
        AudioSource& src = o.addAudio();
        src.clip = str(cx, a, "clip", path, "audio");
        src.loop = flag(cx, a, "loop", path, "audio", false);
        src.playOnAwake = flag(cx, a, "playOnAwake", path, "audio", false);
        src.volume = num(cx, a, "volume", path, "audio", 1.0f);
    }
    if (j.contains("particles")) {
        const json& p = j["particles"];
        if (!p.is_object()) cx.fail(path, "particles", "expected an object");
        allowOnly(cx, p, path, "particles", {"sprite", "order", "count", "speed", "lifetime"});
        ParticleSystem& ps = o.addParticles();
        // The defaults are read from the new component itself, so the values in ParticleSystem's
        // declaration hold for keys left out.
        ps.sprite = str(cx, p, "sprite", path, "particles", ps.sprite);
        ps.order = whole(cx, p, "order", path, "particles", ps.order);
        ps.count = whole(cx, p, "count", path, "particles", ps.count);
        if (ps.count < 0) cx.fail(path, "particles.count", "expected a count of 0 or more");
        ps.speed = num(cx, p, "speed", path, "particles", ps.speed);
        ps.lifetime = num(cx, p, "lifetime", path, "particles", ps.lifetime);
    }
    if (j.contains("animator")) {
        const json& a = j["animator"];
        if (!a.is_object()) cx.fail(path, "animator", "expected an object");
        allowOnly(cx, a, path, "animator", {"frames", "fps", "loop"});
        Animator& an = o.addAnimator();
        // A missing or empty list is accepted and adds no frames. The names are not looked up in
        // the art catalogue here, unlike the sprite's own.
        if (a.contains("frames")) {
            if (!a["frames"].is_array()) cx.fail(path, "animator.frames", "expected a list of sprite names");
            for (auto& f : a["frames"]) {
                if (!f.is_string()) cx.fail(path, "animator.frames", "expected a list of sprite names");
                an.frames.push_back(f.get<std::string>());
            }
        }
        an.fps = num(cx, a, "fps", path, "animator", an.fps);
        an.loop = flag(cx, a, "loop", path, "animator", false);
    }
}

// Converts a JSON value to the type the behaviour's field declares, or fails naming the type
// expected and the type found. There is no conversion between types: the string "3" is not
// accepted for a number.
FieldValue fieldValue(Context& cx, const FieldInfo& f, const json& v, const std::string& path, const std::string& where) {
    // Does not return, since fail throws; the return type lets it stand as one branch of the
    // conditionals below.
    auto bad = [&](const char* expected) -> FieldValue {
        cx.fail(path, where, std::string("expected ") + expected + ", got " + typeName(v));
    };
    switch (f.type) {
    case FieldType::Bool: return v.is_boolean() ? FieldValue(v.get<bool>()) : bad("a boolean");
    case FieldType::Int:
        // Stricter than the whole numbers of components: 4.0 is stored as a floating-point number
        // in the JSON and is refused here.
        return v.is_number_integer() ? FieldValue(toInt(cx, v, path, where)) : bad("an integer");
    case FieldType::Float: return v.is_number() ? FieldValue(toFloat(cx, v, path, where)) : bad("a number");
    case FieldType::String: return v.is_string() ? FieldValue(v.get<std::string>()) : bad("a string");
    case FieldType::Vec3: return FieldValue(vec(cx, v, path, where));
    // Only the type is checked at this point. The empty reference is a placeholder that the caller
    // drops, as it queues the name to be looked up after the walk.
    case FieldType::Object: return v.is_string() ? FieldValue(ObjectRef()) : bad("an object name");
    case FieldType::StringList: {
        if (!v.is_array()) return bad("a list of strings");
        std::vector<std::string> out;
        for (auto& e : v) {
            if (!e.is_string()) return bad("a list of strings");
            out.push_back(e.get<std::string>());
        }
        return FieldValue(std::move(out));
    }
    }
    // Reached only for a field type that has no case above.
    return bad("?");
}

void behaviours(Context& cx, SceneObject& o, const json& j, const std::string& path) {
    if (!j.contains("behaviours")) return;
    const json& list = j["behaviours"];
    if (!list.is_array()) cx.fail(path, "behaviours", "expected a list");
    // Until the type is known, errors give the place in the list, as in "behaviours[2].type";
    // after that they give the type and the field.
    for (size_t i = 0; i < list.size(); ++i) {
        const json& b = list[i];
        std::string where = "behaviours[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string())
            cx.fail(path, where + ".type", "expected a behaviour type name");
        std::string type = b["type"].get<std::string>();
        const ClassInfo* info = ClassInfo::byName(type);
        if (!info) cx.fail(path, where + ".type", "unknown behaviour type \"" + type + "\"");
        Behaviour& beh = o.addBehaviour(*info);
        // A plain nlohmann object is sorted by key, so fields are set in the order of their names
        // and not as written in the file. A setter must not count on another field having been set
        // first.
        for (auto& [k, v] : b.items()) {
            if (k == "type") continue;
            // Taken before the field lookup, as is "type", so a behaviour class cannot have fields
            // of these names set from a scene.
            if (k == "enabled") {
                if (!v.is_boolean()) cx.fail(path, type + ".enabled", std::string("expected a boolean, got ") + typeName(v));
                beh.setEnabled(v.get<bool>());
                continue;
            }
            const FieldInfo* f = info->field(k);
            if (!f) cx.fail(path, type + "." + k, "unknown field of " + type);
            FieldValue val = fieldValue(cx, *f, v, path, type + "." + k);
            // The object named may not exist yet, so the field waits in the list while values of
            // other types are set at once.
            if (f->type == FieldType::Object) cx.refs.push_back({&beh, f, v.get<std::string>(), path});
            else f->set(beh, val);
        }
    }
}

// Creates one object, then its children by recursion. Until its name has been read, errors show
// its place in the parent's list, counted from 0: the third child of "Bike" is "Bike/#2". Roots
// have depth 1.
void object(Context& cx, const json& j, SceneObject* parent, const std::string& parentPath, size_t index, int depth) {
    std::string numbered = parentPath.empty() ? std::string("#") : parentPath + "/#";
    numbered += std::to_string(index);
    if (!j.is_object()) cx.fail(numbered, "", "expected an object");
    if (!j.contains("name") || !j["name"].is_string()) cx.fail(numbered, "name", "expected a string");
    std::string name = j["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Checked before the object is created, so an unknown key does not leave a half-filled object
    // behind.
    allowOnly(cx, j, path, "",
              {"name", "tag", "active", "position", "rotation", "scale", "sprite", "text", "collider", "camera", "audio",
               "particles", "animator", "behaviours", "children"});
    SceneObject& o = cx.engine.createLoading(name, parent);
    cx.byName.emplace(name, &o); // the first of a name wins, as a lookup by name would find it
    o.setTag(str(cx, j, "tag", path, ""));
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) cx.fail(path, "active", std::string("expected a boolean, got ") + typeName(j["active"]));
        o.setActive(j["active"].get<bool>());
    }
    if (j.contains("position")) o.localPosition = vec(cx, j["position"], path, "position");
    if (j.contains("rotation")) o.localRotation = vec(cx, j["rotation"], path, "rotation");
    // The default matters here: without it a scale of two numbers would get a z of 0 and flatten
    // the object and its 3D colliders.
    if (j.contains("scale")) o.localScale = vec(cx, j["scale"], path, "scale", {1, 1, 1});
    components(cx, o, j, path);
    behaviours(cx, o, j, path);
    if (j.contains("children")) {
        if (!j["children"].is_array()) cx.fail(path, "children", "expected a list");
        // This bounds the recursion. An object at the deepest level may carry an empty list, but
        // no children.
        if (!j["children"].empty() && depth >= SceneLoader::kMaxDepth)
            cx.fail(path, "children", "nested deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
        for (size_t i = 0; i < j["children"].size(); ++i) object(cx, j["children"][i], &o, path, i, depth + 1);
    }
}

// Any failure to read (missing, a folder, no permission, an I/O error) is a
// scene error naming the file; a FIFO or device is refused before it is opened.
std::string readText(const std::string& path) {
    std::error_code ec;
    auto st = fs::status(path, ec);
    if (ec || !fs::is_regular_file(st)) throw SceneError(path + ": cannot be read (not a regular file)");
    std::string text, why;
    if (readFileText(path, text, why) != FileRead::Read) throw SceneError(path + ": cannot be read");
    return text;
}

} // namespace

// Finds the file by its number alone, padded to two digits: index 3 matches any name that starts
// with "03-" and ends in ".json". If several match, the first in directory order is taken, which
// the standard leaves unspecified. A folder that cannot be opened gives an empty walk, and so an
// empty string that load reports.
std::string SceneLoader::fileFor(int index) const {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d-", index);
    std::error_code ec;
    for (auto& e : fs::directory_iterator(dir_, ec)) {
        std::string n = e.path().filename().string();
        if (n.rfind(prefix, 0) == 0 && e.path().extension() == ".json") return e.path().string();
    }
    return {};
}

void SceneLoader::load(Engine& engine, int index) const {
    std::string path = fileFor(index);
    if (path.empty()) throw SceneError(dir_ + ": no scene file for build index " + std::to_string(index));
    loadFile(engine, path);
}

void SceneLoader::loadFile(Engine& engine, const std::string& path) const { loadText(engine, readText(path), path); }

void SceneLoader::loadText(Engine& engine, const std::string& text, const std::string& path) {
    // Parsing without exceptions gives a discarded value on bad input, so the error can name the
    // file.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw SceneError(path + ": not valid JSON");
    Context cx{path, engine, {}, {}};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        throw SceneError(path + ": expected an object with a list \"objects\"");
    // A "name" at the top is allowed but not read here.
    for (auto& [k, v] : doc.items())
        if (k != "objects" && k != "name" && k != "points")
            throw SceneError(path + ": field \"" + k + "\": unknown field");
    if (doc.contains("points")) {
        if (!doc["points"].is_object()) throw SceneError(path + ": field \"points\": expected an object of [x, y]");
        for (auto& [k, v] : doc["points"].items()) {
            // The type and length are tested first, and the loop runs only while ok holds, so
            // elements are read only from a list of the right length.
            bool ok = v.is_array() && v.size() >= 2 && v.size() <= 3;
            for (size_t i = 0; ok && i < v.size(); ++i)
                ok = v[i].is_number() && std::isfinite(v[i].get<double>()) &&
                     std::fabs(v[i].get<double>()) <= std::numeric_limits<float>::max();
            if (!ok) throw SceneError(path + ": point \"" + k + "\": expected [x, y] or [x, y, z] in float range");
            // Points reach the engine before the first object is created. A z left out is 0.
            engine.setPoint(k, {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : 0.0f});
        }
    }
    for (size_t i = 0; i < doc["objects"].size(); ++i) object(cx, doc["objects"][i], nullptr, "", i, 1);
    // All the objects are in byName by now, so a field may refer to one earlier or later in the
    // file, or to its own object. A reference that is to stay unset must be left out of the file,
    // since each name written has to be found.
    for (auto& r : cx.refs) {
        auto it = cx.byName.find(r.target);
        if (it == cx.byName.end())
            cx.fail(r.path, r.behaviour->classInfo().name() + "." + r.field->name, "no object named \"" + r.target + "\" in the scene");
        r.field->set(*r.behaviour, FieldValue(ObjectRef(it->second)));
    }
}

// Checks a file by loading it in full into an engine of its own that is dropped afterwards, so the
// rules are those of a real load. The first error is thrown and the rest of the file is not looked
// at. Whether unknown art is reported depends on the shared art catalogue having been loaded.
void SceneLoader::validate(const std::string& path) {
    Engine scratch;
    SceneLoader(fs::path(path).parent_path().string()).loadFile(scratch, path);
}

} // namespace mg
