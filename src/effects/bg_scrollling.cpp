#include "effects/bg_scrollling.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "effects/scroll_wrap.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(bgScrollling) { info.field<&bgScrollling::speed>("speed"); }

mg::Material* bgScrollling::material() const {
    const mg::Sprite* s = object().sprite();
    if (!s || s->material.empty()) return nullptr;
    return &engine().materials().shared(s->material);
}

void bgScrollling::start() {
    if (mg::Material* m = material()) savedOffset = m->mainTextureOffset;
    for (const char* name : {"collision", "partical1"}) {
        mg::SceneObject* o = find(name);
        if (!o) continue;
        // The object and its children: each of their particle systems.
        auto play = [&](auto& self, mg::SceneObject& p) -> void {
            if (mg::ParticleSystem* ps = p.particles()) {
                ps->order = 50;
                ps->play(engine().time());
            }
            for (mg::SceneObject* c : p.children()) self(self, *c);
        };
        play(play, *o);
    }
}

void bgScrollling::update() {
    const float x = static_cast<float>(scrollWrap(engine().time() * speed, 1.0));
    // One line a frame, so it is built on the stack: no allocation, no flush.
    char line[48];
    int n = std::snprintf(line, sizeof line, "X1 :%g", static_cast<double>(x));
    mg::Log::info(std::string_view(line, n > 0 ? std::min(static_cast<size_t>(n), sizeof line - 1) : 0));
    if (mg::Material* m = material()) m->mainTextureOffset = {x, 0};
}

void bgScrollling::onDisable() {
    if (!started()) return; // nothing was saved yet, nothing was changed
    if (mg::Material* m = material()) m->mainTextureOffset = savedOffset;
}

} // namespace game
