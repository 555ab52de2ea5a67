#include "repair/crane_coll.h"

#include <string>

#include "assembly/reward_burst.h"
#include "effects/guide_arrow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "repair/truck_stage.h"
#include "shell/game_manager.h"

namespace game {
namespace {

// The crane's automatic moves, all in the crane's own (local) frame, one second
// each, linear, to the scene's points: the carriage to CarriageOverBike (the
// bikes' pick-up place) and CarriageOverTruck (over the deck), the hook to the
// height of HookCarry (carrying a bike) and HookSetDown. The arrow shows the deck
// at TruckArrow<n> for bike n.

mg::TweenRequest craneMove(mg::SceneObject* target, const char* then, mg::SceneObject& receiver,
                           mg::SceneObject* argument) {
    mg::TweenRequest r{.target = target,
                       .kind = mg::TweenKind::Move,
                       .duration = 1.0f,
                       .curve = mg::EaseCurve::Linear,
                       .space = mg::Space::Local,
                       .onComplete = then,
                       .onCompleteTarget = &receiver};
    if (argument) r.onCompleteArg = mg::MessageArg::ofObject(argument);
    return r;
}

} // namespace

MG_BEHAVIOUR(CraneColl) {
    info.message<&CraneColl::Hook1M>("Hook1M")
        .message<&CraneColl::FirstBikeC>("FirstBikeC")
        .message<&CraneColl::FirstBtnsAL>("FirstBtnsAL")
        .message<&CraneColl::Bike1Set>("Bike1Set")
        .message<&CraneColl::BikeChange1Child>("BikeChange1Child");
}

void CraneColl::onTriggerEnter(mg::SceneObject& other) {
    if (object().name() != "Hook") return;
    if (other.tag() == "Bikes") liftSequence(other);
    if (other.name() == "Truck") setDownSequence(other);
}

DamageBike* CraneColl::stage() const {
    mg::SceneObject* o = find("DamagePart");
    return o ? o->get<DamageBike>() : nullptr;
}

void CraneColl::truckCollider(bool on) const {
    if (mg::SceneObject* truck = find("Truck"))
        if (mg::Collider* c = truck->collider()) c->enabled = on;
}

void CraneColl::stopFlags(bool on) {
    GameManager& gm = GameManager::Instance();
    gm.Stop1s = on;
    gm.Stop2s = on;
}

// A second lift while a bike hangs (or is being picked up) would hang two bikes
// from the hook, and only one of them could ever be set down.
void CraneColl::liftSequence(mg::SceneObject& bike) {
    if (busy_) return;
    busy_ = true;
    GuideArrow::hide(engine());
    bike.removeCollider();
    stopFlags(true);
    if (DamageBike* s = stage()) s->disableB();
    mg::TweenRequest r = craneMove(find("Lift2"), "Hook1M", object(), &bike);
    const mg::Vec3 over = engine().point("CarriageOverBike");
    r.x = over.x;
    r.y = over.y;
    engine().tweens().start(r);
}

void CraneColl::Hook1M(mg::SceneObject* bike) {
    // The carriage is already at this height: it rests for the second.
    mg::TweenRequest r = craneMove(find("Lift2"), "FirstBikeC", object(), bike);
    r.y = engine().point("CarriageOverBike").y;
    engine().tweens().start(r);
}

void CraneColl::FirstBikeC(mg::SceneObject* bike) {
    if (bike) bike->setParent(&object());
    mg::TweenRequest r = craneMove(&object(), "FirstBtnsAL", object(), nullptr);
    r.y = engine().point("HookCarry").y;
    engine().tweens().start(r);
}

void CraneColl::FirstBtnsAL() {
    int bike = GameManager::Instance().bikeCO;
    DamageBike* s = stage();
    if (s && bike >= 1 && bike <= DamageBike::kBikes) s->downArrow(engine().point("TruckArrow" + std::to_string(bike)));
    truckCollider(true);
    stopFlags(false);
    if (s) s->enableB();
}

void CraneColl::setDownSequence(mg::SceneObject& truck) {
    GuideArrow::hide(engine());
    truckCollider(false);
    stopFlags(true);
    if (DamageBike* s = stage()) s->disableB();
    mg::TweenRequest r = craneMove(find("Lift2"), "Bike1Set", object(), &truck);
    const mg::Vec3 over = engine().point("CarriageOverTruck");
    r.x = over.x;
    r.y = over.y;
    engine().tweens().start(r);
}

void CraneColl::Bike1Set(mg::SceneObject* truck) {
    mg::TweenRequest r = craneMove(&object(), "BikeChange1Child", object(), truck);
    r.y = engine().point("HookSetDown").y;
    engine().tweens().start(r);
}

void CraneColl::BikeChange1Child(mg::SceneObject* truck) {
    mg::Log::info(truck ? truck->name() : std::string("null"));
    mg::SceneObject* bike = nullptr;
    for (mg::SceneObject* child : object().children())
        if (child->tag() == "Bikes") {
            bike = child;
            break;
        }
    mg::SceneObject* deck = find("Truck");
    stopFlags(false);
    busy_ = false;
    if (!bike || !deck) {
        // Nothing to hand over: no departure will follow, so the child gets the
        // crane back to fetch the bike still waiting.
        mg::Log::warning("crane: nothing on the hook to set down");
        if (DamageBike* s = stage()) s->seekBike();
        return;
    }
    bike->setParent(deck);
    RewardBurst::play(engine());
}

} // namespace game
