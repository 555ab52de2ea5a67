// Scene text in, a loaded scene played for a few frames of pointer input: the
// loader must refuse what it cannot build with a SceneError, and what it builds
// must run. The input's last bytes, if any, steer the pointer.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/headless/headless_game.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"
#include "platform/scenefile/scene_loader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mg::Log::setConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    mg::HeadlessGame g;
    mg::Engine& engine = g.engine;
    mg::ScriptedInput& input = g.input;
    try {
        mg::SceneLoader::loadText(engine, text, "fuzz.json");
    } catch (const mg::SceneError&) {
        return 0;
    }
    engine.finishLoading();
    float w = static_cast<float>(engine.screenWidth()), h = static_cast<float>(engine.screenHeight());
    for (size_t i = 0; i < 12; ++i) {
        uint8_t b = size ? data[(size - 1 - i % size)] : 0;
        mg::Vec2 at{w * static_cast<float>(b & 15) / 15.0f, h * static_cast<float>(b >> 4) / 15.0f};
        if (i % 4 == 0) input.down(at);
        else if (i % 4 == 3) input.up();
        else input.move(at);
        engine.step(1.0f / 60.0f);
    }
    return 0;
}
