#pragma once

namespace mg {

class Engine;

// Draws a frame at the end of Engine::step; without one (headless) nothing is drawn.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Engine& engine) = 0;
};

} // namespace mg
