/*
 * Slides the next button to the scene's rest point with a tween. The point is looked up on each
 * call, so a scene can place it where it likes.
 */
#include "assembly/next_button_slide.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

mg::Vec3 NextButtonSlide::rest(const mg::Engine& engine) { return engine.point(kPoint); }

void NextButtonSlide::start(mg::Engine& engine, float delay, mg::Space space) {
    const mg::Vec3 rest = NextButtonSlide::rest(engine);
    // A scene without the button gets no slide. Only x and y are given as goals; the depth is not
    // part of the move.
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
