/*
 * Builds a small stage in code, so the tests can drive the crane and truck without loading the
 * scene file. The constructor creates the named objects first and adds the stage behaviour last,
 * then runs one frame with its panel, bar and next button already assigned. Tests then call
 * passGate(), send messages to the stage's object and read the results through the query helpers.
 * The GameManager singleton is shared state, so it is destroyed both before the set-up and after
 * each test.
 */
#pragma once
// A small truck-loading stage: the gate's panel, the crane (carriage "Lift2" with
// "Hook" and its CraneColl), the truck with its five own children, the four
// direction buttons on "Control", the arrow, the next button and the reward
// objects. Bikes are added where a test needs them.
#include <cmath>
#include <string>

#include "platform/backend/app_services.h"
#include "repair/crane_coll.h"
#include "repair/truck_stage.h"
#include "shell/game_manager.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace game::test {

class TruckFixture : public mg::EngineFixture {
protected:
    static constexpr mg::Vec3 kCarriageStart{-2.0f, 2.836755f, 0};
    static constexpr mg::Vec3 kTruckStart{6.0f, -0.9465871f, 0};

    TruckFixture() {
        GameManager::destroyForTests();
        engine.setApp(&app);
        // Loaded before the stage exists; tests read limits such as HookSetDown from these same
        // points.
        mg::usePoints(engine, "09-truck.json");
        panel = &engine.createObject("LoadingPanel");
        bar = &engine.createObject("Bar", panel);
        bar->addSprite();
        gateNext = &engine.createObject("GateNextBtn", panel);
        gateNext->setActive(false);

        truck = &box("Truck", kTruckStart.x, kTruckStart.y, 0, 2.0f);
        // The number of children matters: loaded bikes become children too, so one bike makes 6,
        // two make 7 and three make 8, the counts that start departures.
        for (const char* name : {"Tyre1", "Tyre2", "Beacon", "Exhaust", "Mirror"}) engine.createObject(name, truck);
        carriage = &engine.createObject("Lift2");
        carriage->localPosition = kCarriageStart;
        hook = &engine.createObject("Hook", carriage);
        hook->localPosition = {0, 0.46f, 0};
        hook->addSprite();
        mg::Collider& c = hook->addCollider(mg::ColliderKind::Box2D);
        c.size = {0.3f, 0.3f, 0};
        c.trigger = true;
        crane = &hook->add<CraneColl>();

        control = &engine.createObject("Control");
        // The buttons stand one unit apart, at x = -4.5, -3.5, -2.5 and -1.5, so their 0.8-wide
        // colliders don't overlap.
        float x = -4.5f;
        for (const char* name : {"Left", "Right", "Down", "Up"}) {
            mg::SceneObject& b = engine.createObject(name, control);
            b.localPosition = {x, -2.6f, 0};
            x += 1.0f;
            b.addSprite();
            b.addCollider(mg::ColliderKind::Box3D).size = {0.8f, 0.8f, 0.2f};
            b.add<VornButton>();
        }
        arrow = &engine.createObject("Arrow");
        // Starts transparent, so an alpha of 1 later shows that the stage revealed it.
        arrow->addSprite().setAlpha(0);
        next = &engine.createObject("NextBtn");
        next->localPosition = {7.0f, -1.49251f, 0};
        next->addSprite();
        // Numbered from 1; rewards() looks up the same 13 names without a null check, so both
        // loops must change together.
        for (int i = 1; i <= 13; ++i) engine.createObject("TaskP" + std::to_string(i)).addParticles();
        for (int i = 1; i <= 7; ++i) engine.createObject("Front" + std::to_string(i)).addAudio();
        for (int i = 1; i <= 5; ++i) engine.createObject("Task" + std::to_string(i)).addAudio();

        // Set before the stage is added, so a test can see that starting resets it to 1.
        GameManager::Instance().bikeCO = 3; // left over from an earlier visit
        stage = &engine.createObject("DamagePart").add<DamageBike>();
        stage->Obj = panel;
        stage->bar = bar;
        stage->nextBtn = gateNext;
        frames(1);
    }
    ~TruckFixture() override { GameManager::destroyForTests(); }

    // A waiting bike whose collider lies at (x, y).
    mg::SceneObject& bike(const std::string& name, float x, float y) {
        mg::SceneObject& b = box(name, x, y, 0, 0.6f);
        b.setTag("Bikes");
        return b;
    }
    // The gate filled and passed: the child has the crane.
    void passGate() {
        // 230 frames are about 3.8 seconds at the 60 frames a second that seconds() assumes.
        frames(230);
        engine.send(stage->object(), "nextbtn");
        frames(1);
    }
    // Not the opposite of buttonsOff(): with some buttons on and others off, or a behaviour and
    // its collider disagreeing, both return false.
    bool buttonsOn() const {
        for (const char* name : {"Up", "Down", "Right", "Left"}) {
            mg::SceneObject* b = engine.find(name);
            if (!b->get<VornButton>()->enabled() || !b->collider()->enabled) return false;
        }
        return true;
    }
    bool buttonsOff() const {
        for (const char* name : {"Up", "Down", "Right", "Left"}) {
            mg::SceneObject* b = engine.find(name);
            if (b->get<VornButton>()->enabled() || b->collider()->enabled) return false;
        }
        return true;
    }
    // Adds up plays, not distinct effects: one effect played twice counts as 2.
    int rewards() const {
        int n = 0;
        for (int i = 1; i <= 13; ++i) n += engine.find("TaskP" + std::to_string(i))->particles()->plays;
        return n;
    }
    // The arrow points at p: it bobs from there down to 0.2 below.
    ::testing::AssertionResult arrowAt(mg::Vec3 p) const {
        mg::Vec3 a = arrow->position();
        if (std::fabs(a.x - p.x) < 1e-3f && a.y <= p.y + 1e-3f && a.y >= p.y - 0.2f - 1e-3f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << a << " is not bobbing below " << p;
    }
    float arrowAlpha() const { return arrow->sprite()->colour.a; }
    static GameManager& gm() { return GameManager::Instance(); }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number doesn't lose
    // one: 1.2 seconds give 72 frames.
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }

    mg::LogCapture log;
    mg::AppServices app;
    mg::SceneObject *panel = nullptr, *bar = nullptr, *gateNext = nullptr;
    mg::SceneObject *truck = nullptr, *carriage = nullptr, *hook = nullptr, *control = nullptr;
    mg::SceneObject *arrow = nullptr, *next = nullptr;
    CraneColl* crane = nullptr;
    DamageBike* stage = nullptr;
};

} // namespace game::test
