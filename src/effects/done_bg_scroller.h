#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace game {

// Slides its object left at scrollSpeed world units a second of the
// application's running time and jumps it back to where it started after every
// tileSizeZ units; the picture must repeat with that period for the jump to go
// unseen.
class Done_BGScroller : public mg::Behaviour {
    MG_CLASS(Done_BGScroller)
public:
    float scrollSpeed = 0;
    float tileSizeZ = 0;
    mg::Vec3 startPosition;

    void start() override;
    void update() override;
};

} // namespace game
