#pragma once

namespace mg {

// Orthographic camera looking down +z from its object's position.
struct Camera {
    float halfHeight = 3.0f; // world units from the centre to the top edge
    bool main = true;
};

} // namespace mg
