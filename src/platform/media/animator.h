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

    // Moves a playing clip on by dt seconds. Returns true in the step a clip that
    // does not loop shows its last frame to the end; it then stops there.
    bool advance(float dt) {
        if (!playing || frames.empty() || fps <= 0) return false;
        elapsed += dt;
        int n = static_cast<int>(frames.size());
        int at = static_cast<int>(elapsed * fps);
        if (loop) {
            frame = at % n;
            float length = static_cast<float>(n) / fps;
            if (elapsed >= length) elapsed -= length * static_cast<float>(at / n); // stays small however long it runs
            return false;
        }
        if (at < n) {
            frame = at;
            return false;
        }
        frame = n - 1;
        playing = false;
        return true;
    }
};

} // namespace mg
