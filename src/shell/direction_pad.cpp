/*
 * Turns presses of the direction buttons into tweens of a hook or its carriage, and releases into
 * pauses. The limits are read from the scene's points at each press, and the game manager's stop
 * flags decide whether a release pauses anything.
 */
#include "shell/direction_pad.h"

#include "effects/button_effect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "shell/menu_buttons.h"
#include "shell/vorn_button.h"

namespace game {

// Speed is fixed, so the time follows from the distance: 2 units take about 2.2 seconds.
void DirectionPad::move(mg::Engine& engine, mg::SceneObject& object, int axis, float limit) {
    mg::TweenRequest r{.target = &object,
                       .kind = mg::TweenKind::Move,
                       .speed = kSpeed,
                       .curve = mg::EaseCurve::Linear,
                       .space = mg::Space::Local};
    (axis == 0 ? r.x : r.y) = limit;
    engine.tweens().start(r);
}

void DirectionPad::release(mg::Engine& engine, mg::SceneObject& object, bool keepMoving) {
    if (!keepMoving) engine.tweens().pause(object);
}

void DirectionPad::press(mg::Engine& engine, const Rig& rig, Direction direction) {
    bool vertical = direction == Direction::Up || direction == Direction::Down;
    mg::SceneObject* object = engine.find(vertical ? rig.hook : rig.carriage);
    if (!object) return;
    // The direction's number indexes kPoints, so the enum and that array must keep the same order:
    // Left is 3 and gives "CarriageLeft", of which only x is used.
    const mg::Vec3 stop = engine.point(kPoints[static_cast<int>(direction)]);
    float limit = vertical ? stop.y : stop.x;
    move(engine, *object, vertical ? 1 : 0, limit);
}

float DirectionPad::hookTop(const mg::Engine& engine) { return engine.point("HookTop").y; }
float DirectionPad::hookBottom(const mg::Engine& engine) { return engine.point("HookBottom").y; }

void DirectionPad::releaseHook(mg::Engine& engine, const Rig& rig) {
    // The flag is read at the moment of release, so a stage must set it before the finger lifts.
    if (mg::SceneObject* hook = engine.find(rig.hook)) release(engine, *hook, GameManager::Instance().Stop1s);
}

void DirectionPad::releaseCarriage(mg::Engine& engine, const Rig& rig) {
    if (mg::SceneObject* carriage = engine.find(rig.carriage))
        release(engine, *carriage, GameManager::Instance().Stop2s);
}

// The order matters to the stages: every wobble ends first, then every button
// goes off (or on), then every collider.
void DirectionPad::switchAll(mg::Engine& engine, bool on) {
    for (const char* name : kNames)
        if (mg::SceneObject* b = engine.find(name)) {
            if (on) b->add<ButtonEffect>();
            else ButtonEffect::stopWobble(*b);
        }
    switchButtons(engine, on);
}

// The qualified name is needed: a plain call would find this member, which hides the free
// function.
void DirectionPad::switchButtons(mg::Engine& engine, bool on) { game::switchButtons(engine, kNames, on); }

} // namespace game
