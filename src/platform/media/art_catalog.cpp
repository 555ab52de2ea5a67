#include "platform/media/art_catalog.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace mg {

ArtCatalog& ArtCatalog::instance() {
    static ArtCatalog c;
    return c;
}

void ArtCatalog::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("sprites")) return;
    loaded_ = true;
    for (auto& [key, v] : j["sprites"].items())
        sizes_[key] = Size{v.value("w", 1.0f), v.value("h", 1.0f)};
}

std::optional<ArtCatalog::Size> ArtCatalog::size(const std::string& collection, const std::string& name) const {
    auto it = sizes_.find(collection + "/" + name);
    if (it == sizes_.end()) return std::nullopt;
    return it->second;
}

} // namespace mg
