/*
 * Reads a table of sprite sizes from a JSON file and answers lookups by "collection/name".
 * Everything goes through one shared instance, so it must be loaded before the scenes whose
 * sprites and colliders take their size from it. The new table is built aside and put in place
 * only once each entry has passed, so a load that throws leaves the former table as it was.
 */
#include "platform/media/art_catalog.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/file_text.h"
#include "platform/scenefile/scene_loader.h"

namespace mg {

ArtCatalog& ArtCatalog::instance() {
    static ArtCatalog c;
    return c;
}

void ArtCatalog::load(const std::string& path) {
    std::string text, why;
    FileRead read = readFileText(path, text, why);
    if (read == FileRead::NotOpened) return; // no manifest: sizes come from the scene files alone
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto fail = [&](const std::string& key, const std::string& what) {
        throw SceneError(path + (key.empty() ? "" : ": key \"" + key + "\"") + ": " + what);
    };
    if (j.is_discarded()) fail("", "not valid JSON");
    if (!j.is_object()) fail("", "expected an object");
    if (!j.contains("sprites") || !j["sprites"].is_object()) fail("sprites", "expected an object of sprite sizes");
    std::map<std::string, Size, std::less<>> sizes;
    for (auto& [key, v] : j["sprites"].items()) {
        std::string where = "sprites." + key;
        if (!v.is_object()) fail(where, "expected an object {\"w\": ..., \"h\": ...}");
        Size s;
        // An axis left out keeps the default of 1, so {"w": 3} gives a sprite 3 wide and 1 high.
        for (const char* axis : {"w", "h"}) {
            if (!v.contains(axis)) continue;
            const auto& n = v[axis];
            double d = n.is_number() ? n.get<double>() : -1;
            if (!n.is_number() || !std::isfinite(d) || d < 0 || d > std::numeric_limits<float>::max())
                fail(where + "." + axis, "expected a size of 0 or more");
            (axis[0] == 'w' ? s.w : s.h) = static_cast<float>(d);
        }
        sizes[key] = s;
    }
    sizes_ = std::move(sizes);
    loaded_ = true;
}

// Nothing is returned for art that is not listed, so callers can tell it from art of size 0.
std::optional<ArtCatalog::Size> ArtCatalog::size(const std::string& collection, const std::string& name) const {
    auto it = sizes_.find(collection + "/" + name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

} // namespace mg
