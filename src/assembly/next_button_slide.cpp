#include "assembly/next_button_slide.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

void NextButtonSlide::start(mg::Engine& engine, mg::Vec3 rest, float delay, mg::Space space) {
    if (mg::SceneObject* next = engine.find("NextBtn"))
        engine.tweens().start({.target = next,
                               .kind = mg::TweenKind::Move,
                               .x = rest.x,
                               .y = rest.y,
                               .duration = 1.0f,
                               .delay = delay,
                               .curve = mg::EaseCurve::OutElastic,
                               .space = space});
}

} // namespace game
