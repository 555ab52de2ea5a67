#pragma once
#include "platform/core/behaviour.h"
#include "platform/core/math.h"
#include "platform/media/material.h"

namespace game {

// Scrolls the picture of its object's shared material sideways, `speed` picture
// widths a second of the application's running time; every sprite on that
// material scrolls with it. Disabling puts back the offset found at the start.
// At the start it also brings the scene's "collision" and "partical1" particles
// in front (order 50) and plays them.
class bgScrollling : public mg::Behaviour {
    MG_CLASS(bgScrollling)
public:
    float speed = 0;
    mg::Vec2 savedOffset;

    void start() override;
    void update() override;
    void onDisable() override;

private:
    mg::Material* material() const;
};

} // namespace game
