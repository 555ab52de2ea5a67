#pragma once
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace mg {

// Sprite animator: a clip is a list of sprite names shown at a fixed rate.
struct Animator {
    std::vector<std::string> frames;
    float fps = 12.0f;
    bool loop = false;
    bool playing = false;
    float elapsed = 0;
    int frame = 0;
    // Completion handler: a message delivered to the behaviours of `handlerTarget`.
    MessageId onComplete;
    ObjectRef handlerTarget;

    void play() { playing = true; elapsed = 0; frame = 0; }
};

} // namespace mg
