#pragma once
// A stage whose crane the child steers with the four direction buttons (the
// workshop's hoist, the truck's crane): the buttons' messages, one way for both.
// A touch-down starts a move of the rig to that direction's limit, a touch-up
// pauses it (unless an automatic move runs on), and disableB and enableB switch
// the buttons off and on. A stage overrides a message where its own state
// decides more.
#include "platform/core/class_info.h"
#include "shell/direction_pad.h"
#include "shell/stage.h"

namespace game {

class PadStage : public Stage {
public:
    void Up() { DirectionPad::press(engine(), rig_, DirectionPad::Direction::Up); }
    void Down() { DirectionPad::press(engine(), rig_, DirectionPad::Direction::Down); }
    void Right() { DirectionPad::press(engine(), rig_, DirectionPad::Direction::Right); }
    void Left() { DirectionPad::press(engine(), rig_, DirectionPad::Direction::Left); }
    virtual void Stop1s() { DirectionPad::releaseHook(engine(), rig_); }
    virtual void Stop2s() { DirectionPad::releaseCarriage(engine(), rig_); }
    virtual void disableB() { DirectionPad::disable(engine()); }
    virtual void enableB() { DirectionPad::enable(engine()); }

    // The messages, by the names the scenes' buttons send:
    //   MG_BEHAVIOUR(Bike) { PadStage::describe<Bike>(info); ... }
    template <class C> static mg::ClassInfo& describe(mg::ClassInfo& info) {
        return info.message<&C::Up>("Up")
            .template message<&C::Down>("Down")
            .template message<&C::Right>("Right")
            .template message<&C::Left>("Left")
            .template message<&C::Stop1s>("Stop1s")
            .template message<&C::Stop2s>("Stop2s")
            .template message<&C::disableB>("disableB")
            .template message<&C::enableB>("enableB");
    }

protected:
    explicit PadStage(DirectionPad::Rig rig) : rig_(rig) {}
    const DirectionPad::Rig& rig() const { return rig_; }

private:
    DirectionPad::Rig rig_;
};

} // namespace game
