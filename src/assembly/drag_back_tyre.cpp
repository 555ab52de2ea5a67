#include "assembly/drag_back_tyre.h"

#include "effects/button_effect.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(DragBackTyre) {
    info.field<&DragBackTyre::offset>("offset")
        .field<&DragBackTyre::pos>("pos")
        .field<&DragBackTyre::Sort>("Sort")
        .field<&DragBackTyre::Scl>("Scl");
}

int DragBackTyre::partNumber() const { return numberAfter(object().name(), "TBPart", 5); }

std::string DragBackTyre::outlineName(int number) const { return "TyreBPart" + std::to_string(number); }

void DragBackTyre::pickUp() {
    setOutlineAlpha(0.5f);
    lift();
    ButtonEffect::stopWobble(object());
}

void DragBackTyre::putBack() {
    object().add<ButtonEffect>();
    setOutlineAlpha(0);
    restore();
}

} // namespace game
