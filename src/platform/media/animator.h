#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/class_info.h"

namespace mg {

struct Sprite;

// Sprite animator: one clip, a list of sprite names (in the object's sprite
// collection) shown at a fixed rate. The engine advances playing animators of
// active objects in step 5 of the frame (engine.h), on game time. A clip that
// does not loop stops on its last frame and then, after the frame's walk, calls
// its completed handler: a callback, or a message to the behaviours of an object
// (by default the animator's own), whose argument is the animated object.
struct Animator {
    using Completed = std::function<void(Animator&, const std::string& clip)>;

    std::string clip = "default"; // the clip's name, given to the handler
    std::vector<std::string> frames;
    float fps = 12.0f;
    bool loop = false;
    bool playing = false;
    float elapsed = 0;
    int frame = 0; // shown now; -1 before the first step of a play
    // Completion handler: a message delivered to the behaviours of `handlerTarget`.
    MessageId onComplete;
    ObjectRef handlerTarget;
    Completed onCompleted;

    // From the first frame, shown at the next step.
    void play() { playing = true; elapsed = 0; frame = -1; }
    void stop() { playing = false; }
    // Each replaces any handler set before, of either kind.
    void setCompletedHandler(Completed handler);
    void setCompletedMessage(MessageId message, ObjectRef target = {});

    // The engine's step: moves on by dt, showing the frame due on the sprite (when
    // there is one). True when a clip that does not loop has just ended.
    bool advance(float dt, Sprite* sprite);
};

} // namespace mg
