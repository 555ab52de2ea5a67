/*
 * Steps a clip of sprite frames by elapsed time and keeps how its end is to be reported, by
 * handler or by message; setting one clears the other. advance() only returns true on the step
 * that ends the clip.
 */
#include "platform/media/animator.h"

#include <cmath>

#include "platform/media/sprite.h"

namespace mg {

void Animator::setCompletedHandler(Completed handler) {
    onCompleted = std::move(handler);
    onComplete = MessageId();
    handlerTarget = {};
}

void Animator::setCompletedMessage(MessageId message, ObjectRef target) {
    onCompleted = nullptr;
    onComplete = message;
    handlerTarget = target;
}

bool Animator::advance(float dt, Sprite* sprite) {
    if (!playing) return false;
    const int count = static_cast<int>(frames.size());
    bool ended = false;
    int due = 0;
    if (frame >= 0) elapsed += dt; // the first step shows the first frame
    if (count > 0 && fps > 0) {
        // At 10 fps with 4 frames, 0.45 s gives 4: a loop wraps to frame 0, otherwise frame 3
        // stays and the clip ends.
        due = static_cast<int>(std::floor(elapsed * fps));
        if (due >= count) {
            if (loop) {
                due %= count;
            } else {
                due = count - 1;
                ended = true;
            }
        }
    } else {
        ended = !loop; // nothing to show: a clip without frames ends at once
    }
    if (count > 0 && due != frame && sprite) sprite->setSprite(frames[static_cast<size_t>(due)]);
    frame = count > 0 ? due : 0;
    if (ended) playing = false;
    return ended;
}

} // namespace mg
