#include "assembly/drag_front_tyre.h"

#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(DragFrontTyre) {
    info.field<&DragFrontTyre::offset>("offset")
        .field<&DragFrontTyre::pos>("pos")
        .field<&DragFrontTyre::Sort>("Sort")
        .field<&DragFrontTyre::Scl>("Scl");
}

int DragFrontTyre::partNumber() const { return numberAfter(object().name(), "TFPart", 5); }

std::string DragFrontTyre::outlineName(int number) const { return "TyreFPart" + std::to_string(number); }

void DragFrontTyre::pickUp() {
    setOutlineAlpha(0.5f);
    lift();
}

void DragFrontTyre::putBack() {
    setOutlineAlpha(0);
    restore();
}

} // namespace game
