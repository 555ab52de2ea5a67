#include "shell/direction_pad.h"

#include <algorithm>

#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/vorn_button.h"

namespace game {

float DirectionPad::speed(float frameTime) {
    return std::clamp(frameTime, 0.0f, kMaxFrameTime) * kSpeedPerFrameTime;
}

void DirectionPad::move(mg::Engine& engine, mg::SceneObject& object, int axis, float limit) {
    mg::TweenRequest r{.target = &object,
                       .kind = mg::TweenKind::Move,
                       .speed = speed(engine.deltaTime()),
                       .curve = mg::EaseCurve::Linear,
                       .space = mg::Space::Local};
    (axis == 0 ? r.x : r.y) = limit;
    engine.tweens().start(r);
}

void DirectionPad::release(mg::Engine& engine, mg::SceneObject& object, bool keepMoving) {
    if (!keepMoving) engine.tweens().pause(object);
}

void DirectionPad::disable(mg::Engine& engine) {
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name)) ButtonEffect::stopWobble(*b);
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (auto* button = b->get<VornButton>()) button->setEnabled(false);
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (mg::Collider* c = b->collider()) c->enabled = false;
}

void DirectionPad::enable(mg::Engine& engine) {
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name)) b->add<ButtonEffect>();
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (auto* button = b->get<VornButton>()) button->setEnabled(true);
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name))
            if (mg::Collider* c = b->collider()) c->enabled = true;
}

} // namespace game
