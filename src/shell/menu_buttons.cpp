/*
 * Looks each name up in the engine and switches whichever of the two parts its object has; a name
 * with no object is skipped.
 */
#include "shell/menu_buttons.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/vorn_button.h"

namespace game {

void switchButtons(mg::Engine& engine, std::span<const char* const> names, bool on) {
    for (const char* name : names)
        if (mg::SceneObject* o = engine.find(name)) {
            if (VornButton* b = o->get<VornButton>()) b->setEnabled(on);
            if (mg::Collider* c = o->collider()) c->enabled = on;
        }
}

} // namespace game
