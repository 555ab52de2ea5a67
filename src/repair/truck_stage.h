#pragma once
// The truck-loading stage (scene 9): its controller DamageBike, on "DamagePart".
#include <vector>

#include "platform/core/object_ref.h"
#include "shell/hint_source.h"
#include "shell/loading_gate.h"
#include "shell/required_object.h"
#include "shell/stage.h"
#include "shell/direction_pad.h"
#include "shell/pad_stage.h"

namespace game {

// Behind the loading gate, the child works a crane ("Lift2" carries "Hook") with
// the four hold-to-move buttons and loads three damaged bikes onto "Truck". The
// hook's CraneColl does the lifting and the setting down; this controller owns the
// buttons, the guide arrow and the truck: every frame it reads the truck's child
// count (five of its own, six to eight with the bikes) and starts each departure
// once. After the first and second the camera follows the truck to the next bike;
// after the third the truck drives off and the next button slides in.
// Where things go is the scene's: points TruckStop<n> (the truck, n 1 to 3),
// View<n> (the camera, after departures 1 and 2), BikeArrow<n> (the arrow over
// bike n) and ControlAway (the buttons, for the last departure).
class DamageBike : public PadStage, public HintSource {
    MG_CLASS(DamageBike)
public:
    static constexpr int kTruckChildren = 5; // the truck's own: wheels and fittings
    static constexpr int kBikes = 3;

    // The hook and the carriage the buttons steer, within the scene's HookTop,
    // HookBottom, CarriageRight and CarriageLeft.
    static constexpr DirectionPad::Rig kCrane{"Hook", "Lift2"};

    bool move1 = true, move2 = true, move3 = true;
    bool isOk = false;
    mg::ObjectRef Obj, bar, loadingad, loading, nextBtn;

    void start() override;
    void update() override;

    DamageBike() : PadStage(kCrane) {}
    // Over the truck (between the scene's TruckRear and TruckFront, in the
    // truck's space) the hook goes down no lower than HookSetDown, where it sets
    // a bike on the deck; lower would take it through the bed or the cab. Beside
    // the truck it goes down to HookBottom, and while it hangs that low the
    // carriage stops short of the truck's rear.
    void Down();
    void Right();
    // How low the hook may go where it hangs now (its local y).
    float hookLowest() const;
    // Where the carriage may go right to with the hook at its height now (local x).
    float carriageRightmost() const;
    void downArrow(float pX, float pY);
    void downArrow(mg::Vec3 at) { downArrow(at.x, at.y); }

    // Back to seeking the bike being loaded (bikeCO): the arrow over it and the
    // buttons on. For a set-down that found nothing on the hook.
    void seekBike();

    void againBtn1Al();
    void NextBtn();
    void nextbtn();
    void NextScene();

    const LoadingGate& gate() const { return gate_; }
    // Behind the gate: hold the button that brings the hook over the bike to load,
    // then Down onto it; with a bike on the hook, Right towards the truck; at the
    // end the next button. Nothing while the crane or the truck moves by itself.
    std::optional<Hint> hint() const override;
    static const std::vector<RequiredObject>& requiredObjects();

private:
    void depart(int departure);
    // The ghost of the hook on the bike that waits to be fetched: shown while the
    // child may steer the crane to it.
    void showHookTargets();
    bool overTruck(float worldX) const;
    void setTruckCollider(bool on);

    LoadingGate gate_{*this, isOk, Obj, bar, loadingad, loading, nextBtn};
};

} // namespace game
