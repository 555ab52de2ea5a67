#pragma once
// A scene for dragging parts with real pointer input. The screen (1024 x 512) and
// the camera (half-height 4, so 8 world units a side) map world points with few
// binary digits to whole pixels and back without rounding, so a part can be laid
// exactly 0.1 from its outline.
#include <string>

#include "../support/test_support.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace game {

// Stands in for the engine stage on the object "Engine": counts AgainD.
class AgainDCounter : public mg::Behaviour {
    MG_CLASS(AgainDCounter)
public:
    void AgainD() { ++calls; }
    int calls = 0;
};

class DragFixture : public mg::EngineFixture {
protected:
    DragFixture() {
        engine.setScreenSize(1024, 512);
        engine.find("VornCamera")->camera()->halfHeight = 4;
        tf1 = &engine.createObject("TF1");
        tb1 = &engine.createObject("TB1");
        for (int i = 1; i <= 13; ++i) engine.createObject("TaskP" + std::to_string(i)).addParticles();
        for (int i = 1; i <= 7; ++i) engine.createObject("Front" + std::to_string(i)).addAudio();
        for (int i = 1; i <= 5; ++i) engine.createObject("Task" + std::to_string(i)).addAudio();
    }

    // A draggable 1 x 1 part with a sprite at sorting order `order`.
    mg::SceneObject& part(const std::string& name, mg::Vec3 at, int order = 5) {
        mg::SceneObject& o = box(name, at.x, at.y, at.z);
        o.sprite()->order = order;
        return o;
    }
    // An outline: a sprite only, hidden as the stages leave it.
    mg::SceneObject& outline(const std::string& name, float x, float y) {
        mg::SceneObject& o = engine.createObject(name);
        o.localPosition = {x, y, 0};
        o.addSprite().setAlpha(0);
        return o;
    }
    float alpha(const std::string& name) const { return engine.find(name)->sprite()->colour.a; }

    // Finger down on a world point, then one frame.
    void press(float x, float y) {
        input.down(screen(x, y));
        frames();
    }
    // Even moves to (x, y), one frame each.
    void dragTo(float fromX, float fromY, float x, float y, int steps) {
        for (int i = 1; i <= steps; ++i) {
            float f = static_cast<float>(i) / static_cast<float>(steps);
            input.move(screen(fromX + (x - fromX) * f, fromY + (y - fromY) * f));
            frames();
        }
    }
    void release() {
        input.up();
        frames();
    }

    // The first behaviour of the object that is a T and is not being removed.
    template <class T> static T* behaviourOf(const mg::SceneObject& o) {
        for (auto& b : o.behaviours())
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->removalPending()) return t;
        return nullptr;
    }

    int rewardsPlayed() const {
        int n = 0;
        for (int i = 1; i <= 13; ++i) n += engine.find("TaskP" + std::to_string(i))->particles()->plays;
        return n;
    }

    mg::SceneObject* tf1 = nullptr;
    mg::SceneObject* tb1 = nullptr;
};

} // namespace game
