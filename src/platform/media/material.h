#pragma once
#include <map>
#include <string>

#include "platform/core/math.h"

namespace mg {

// A material shared by every sprite that names it: what one object changes on
// it (the texture offset of a scrolling background) shows on all of them. The
// engine owns the table, so shared materials outlive scene loads as they do on
// a GPU.
struct Material {
    // Where the picture starts, in picture widths and heights; the picture
    // repeats, so only the fractional part is seen.
    Vec2 mainTextureOffset;
};

class MaterialTable {
public:
    // Created at offset (0, 0) on first use.
    Material& shared(const std::string& name) { return table_[name]; }
    const Material* find(const std::string& name) const {
        auto it = table_.find(name);
        return it == table_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Material> table_;
};

} // namespace mg
