#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace mg {
class SceneObject;
struct Sprite;
}

namespace game {

// The touch button of every screen. A press is a pointer going down where it
// reaches the button's collider (the engine's press rule, the same one the drag
// parts get their presses by: nothing in front of it); the press routine gives the
// feedback (scale, sound, sprite) and sends TouchDown on press and TouchUp on a
// release over the button, with ObjectNumber as argument when it is not 0.
class VornButton : public mg::Behaviour {
    MG_CLASS(VornButton)
public:
    using ButtonEvent = std::function<void(VornButton&)>;

    mg::ObjectRef viewCamera;
    int ObjectNumber = 0;
    std::string buttonDownSprite, buttonUpSprite, buttonPressedSprite;
    int buttonDownSpriteId = -1, buttonUpSpriteId = -1, buttonPressedSpriteId = -1;
    std::string buttonDownSound, buttonUpSound, buttonPressedSound;
    mg::ObjectRef targetObject;
    std::string TouchDown;
    std::string TouchUp;
    std::vector<ButtonEvent> ButtonPressedEvent, ButtonAutoFireEvent, ButtonDownEvent, ButtonUpEvent;
    mg::Sprite* sprite = nullptr;
    bool buttonDown = false;
    float targetScale = 1.1f;
    float scaleTime = 0.05f;
    float pressedWaitTime = 0.3f;

    void onEnable() override { buttonDown = false; }
    void start() override;
    void update() override;

    // Counts for tests and the state dump.
    int touchDownsSent() const { return downsSent_; }
    int touchUpsSent() const { return upsSent_; }

private:
    bool over(mg::Vec2 screen) const;
    mg::Routine press(int finger);
    bool scaleStep(double began, float from, float to);
    bool pointerActive(int finger, mg::Vec2& at) const;
    void playSound(const std::string& clip);
    void showSprite(int id, const std::string& name);
    void sendMessage(const std::string& name);
    static void raise(std::vector<ButtonEvent>& list, VornButton& self);

    mg::Vec3 restScale_{1, 1, 1};
    int downsSent_ = 0;
    int upsSent_ = 0;
};

} // namespace game
