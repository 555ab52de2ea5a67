#pragma once
// A small assembly stage: numbered parts resting apart from their numbered
// outlines, the counted parent, the next button waiting off screen, the reward
// objects, and a rating prompt on an in-memory settings store. Parts are moved
// with real pointer input, the way a child drags them.
#include <string>

#include "platform/backend/app_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "support/test_support.h"

namespace game::test {

class AssemblyStageFixture : public mg::EngineFixture {
protected:
    static constexpr mg::Vec3 kNextWait{7.0f, -1.49251f, 0};
    static constexpr mg::Vec3 kNextRest{3.540993f, -1.49251f, 0};

    AssemblyStageFixture() {
        engine.setApp(&app);
        engine.setSettings(&settings);
        engine.setRating(&rating);
        rating.countLaunch();
        engine.setPoint("NextRest", kNextRest);
        next = &box("NextBtn", kNextWait.x, kNextWait.y, 0, 1.2f);
        for (int i = 1; i <= 13; ++i) engine.createObject("TaskP" + std::to_string(i)).addParticles();
        for (int i = 1; i <= 7; ++i) engine.createObject("Front" + std::to_string(i)).addAudio();
        for (int i = 1; i <= 5; ++i) engine.createObject("Task" + std::to_string(i)).addAudio();
    }

    // Part i rests at (-4 + i, -2), 0.5 wide; its outline sits at (-2 + i, 1.5).
    void buildParts(const std::string& part, const std::string& outline, int count) {
        for (int i = 1; i <= count; ++i) {
            box(part + std::to_string(i), restOf(i).x, restOf(i).y, 0, 0.5f);
            mg::SceneObject& o = engine.createObject(outline + std::to_string(i));
            o.localPosition = outlineOf(i);
            o.addSprite();
        }
    }
    static mg::Vec3 restOf(int i) { return {-4.0f + static_cast<float>(i), -2.0f, 0}; }
    static mg::Vec3 outlineOf(int i) { return {-2.0f + static_cast<float>(i) * 0.5f, 1.5f, 0}; }

    // Down on the object, one move to (x, y), up: a frame each.
    void drag(const std::string& name, mg::Vec3 to) {
        mg::Vec3 from = engine.find(name)->position();
        input.down(screen(from.x, from.y));
        frames(1);
        input.move(screen(to.x, to.y));
        frames(1);
        input.up();
        frames(1);
    }
    float alpha(const std::string& name) const { return engine.find(name)->sprite()->colour.a; }

    mg::LogCapture quiet;
    mg::AppServices app;
    mg::Settings settings;
    mg::RatingPrompt rating{settings};
    mg::SceneObject* next = nullptr;
};

} // namespace game::test
