/*
 * Places the object afresh each frame from its saved start and the running time, so rounding
 * errors do not build up.
 */
#include "effects/done_bg_scroller.h"

#include "effects/scroll_wrap.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

MG_BEHAVIOUR(Done_BGScroller) {
    info.field<&Done_BGScroller::scrollSpeed>("scrollSpeed").field<&Done_BGScroller::tileSizeZ>("tileSizeZ");
}

void Done_BGScroller::start() { startPosition = object().position(); }

void Done_BGScroller::update() {
    // Speed 2, period 10: at 12 s, 24 wraps to 4.
    const float p = static_cast<float>(scrollWrap(engine().time() * scrollSpeed, tileSizeZ));
    object().setPosition(startPosition + mg::Vec3{-p, 0, 0});
}

} // namespace game
