#pragma once
#include <map>
#include <optional>
#include <string>

namespace mg {

// Sizes of the art, in world units, by "collection/name", read once from
// data/art/manifest.json. The game needs them headless too: they are the drawn
// size of a sprite and the default size of its collider.
class ArtCatalog {
public:
    struct Size {
        float w = 1, h = 1;
    };
    static ArtCatalog& instance();
    // A missing manifest leaves the catalogue empty; a malformed one throws a
    // SceneError naming the file and the key.
    void load(const std::string& manifestPath);
    std::optional<Size> size(const std::string& collection, const std::string& name) const;
    bool has(const std::string& collection, const std::string& name) const { return size(collection, name).has_value(); }
    bool loaded() const { return loaded_; }

private:
    std::map<std::string, Size, std::less<>> sizes_;
    bool loaded_ = false;
};

} // namespace mg
