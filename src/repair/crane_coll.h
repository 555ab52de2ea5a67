#pragma once
// CraneColl, on the crane's "Hook" of the truck-loading stage: what the hook does
// with what it touches.
#include "platform/core/behaviour.h"
#include "platform/core/object_ref.h"

namespace mg {
class SceneObject;
}

namespace game {

class DamageBike;

// A bike (tagged "Bikes") touched by the hook is lifted: the crane takes over,
// centres the carriage over it, rests, hangs the bike from the hook and lifts it,
// then gives the controls back and shows the way to the truck. The truck touched
// while a bike hangs takes it: the crane takes over again, brings the bike over the
// deck, lowers it, and the bike becomes the truck's child, which starts the truck's
// departure (DamageBike watches the truck's child count). Each step is the
// completion callback of the crane move before it, received by the hook.
//
// The hook carries one bike at a time: a bike touched during a lift, a carry or a
// set-down is ignored and stays where it is for later. The hand-over gives the
// truck the hook's first child tagged "Bikes" (the hook may carry fittings of its
// own, such as its cable); with none, nothing is handed over and the controls come
// back for the bike still to be loaded.
class CraneColl : public mg::Behaviour {
    MG_CLASS(CraneColl)
public:
    void onTriggerEnter(mg::SceneObject& other) override;

    void Hook1M(mg::SceneObject* bike);
    void FirstBikeC(mg::SceneObject* bike);
    void FirstBtnsAL();
    void Bike1Set(mg::SceneObject* truck);
    void BikeChange1Child(mg::SceneObject* truck);

    // A lift has started and its bike is not yet on the truck.
    bool busy() const { return busy_; }

private:
    void liftSequence(mg::SceneObject& bike);
    void setDownSequence(mg::SceneObject& truck);
    DamageBike* stage() const;
    void truckCollider(bool on) const;
    static void stopFlags(bool on);

    bool busy_ = false;
};

} // namespace game
