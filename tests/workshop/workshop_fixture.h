#pragma once
// The shipped workshop scene at 60 frames a second with scripted pointer input,
// and the moves a child makes in it: holding a direction button, tapping a tool
// button, dragging a tool. Where to press is read from the scene, as a finger
// would see it; nothing here moves an object except where a test says so.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/headless/scripted_input.h"
#include "shell/game_manager.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"
#include "workshop/drag_bike.h"
#include "workshop/workshop_stage.h"

namespace game::test {

class WorkshopFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kWorkX = 3.09f, kParkX = 6.57f;

    static void SetUpTestSuite() { mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json"); }

    WorkshopFixture() {
        GameManager::destroyForTests();
        engine.setInput(&input);
        // Other scenes load empty: a test sees where the stage goes, not what is there.
        engine.setSceneBuilder([](mg::Engine& e, int index) {
            if (index == 8) mg::SceneLoader(MG_DATA_DIR "/scenes").load(e, index);
        });
    }
    ~WorkshopFixture() override { GameManager::destroyForTests(); }

    static GameManager& game() { return GameManager::Instance(); }

    // The scene loaded and its first frame run: the stage has set itself up.
    void open() {
        engine.loadSceneNow(8);
        frames(1);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Runs frames until `done` holds; false when it does not within `limit` frames.
    template <class Done> bool until(Done done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    mg::SceneObject& get(const std::string& name) const {
        mg::SceneObject* o = engine.find(name);
        if (!o) throw std::runtime_error("no " + name + " in the scene");
        return *o;
    }
    Bike& bike() const { return *get("Bike").get<Bike>(); }
    mg::Vec2 screen(const mg::Vec3& p) const { return engine.worldToScreen(p); }
    float alpha(const std::string& name) const { return get(name).sprite()->colour.a; }
    mg::SceneObject& part(int i) const { return get("Part" + std::to_string(i)); }
    mg::SceneObject& place(int i) const { return get("BikeP" + std::to_string(i)); }
    bool buttonOn(const std::string& name) const {
        mg::SceneObject& o = get(name);
        return o.get<VornButton>()->enabled() && o.collider() && o.collider()->enabled;
    }
    bool steering() const { return game().Items && bike().buttonsOn(); }

    // The finger on a button for `n` frames, then lifted over it.
    void hold(const std::string& button, int n) {
        input.down(screen(get(button).position()));
        frames(n);
        input.up();
        frames(6); // the release feedback before the touch-up message
    }
    void tap(const std::string& name) {
        input.down(screen(get(name).position()));
        frames(1);
        input.up();
        frames(1);
    }
    // Down on the object, even moves to `to`, up.
    void drag(const std::string& name, mg::Vec3 to, int steps = 12) {
        mg::Vec3 from = get(name).position();
        input.down(screen(from));
        for (int i = 1; i <= steps; ++i) {
            float k = static_cast<float>(i) / static_cast<float>(steps);
            input.move(screen({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0}));
            frames(1);
        }
        input.up();
        frames(1);
    }

    // Frames a hold must last to move `distance` at this frame rate.
    static int holdFrames(float distance) { return static_cast<int>(distance / (55.0f * kDt * kDt) + 0.5f); }

    // Waits for the buttons, then steers the hanging part onto its place: down
    // to its height, then left until it fits.
    void fitPart() {
        const int i = game().index;
        ASSERT_TRUE(until([&] { return steering(); })) << "part " << i << " never became steerable";
        float dy = part(i).position().y - place(i).position().y;
        if (dy > 0.05f) hold("Down", holdFrames(dy));
        input.down(screen(get("Left").position()));
        bool fitted = until([&] { return !game().Items; }, holdFrames(kWorkX + 3.25f) + 10);
        input.up();
        frames(1);
        ASSERT_TRUE(fitted) << "part " << i << " did not fit";
    }
    // Taps the tool button once it is on and drags its tool into the zone of the
    // waiting step; true when the tool locked in.
    bool useTool() {
        const char* buttons[] = {"Tool1Btn", "Tool2Btn", "Tool3Btn"};
        std::string button;
        if (!until([&] {
                for (const char* b : buttons)
                    if (get(b).get<VornButton>()->enabled()) button = b;
                return !button.empty();
            }))
            return false;
        tap(button);
        std::string tool;
        mg::Vec3 zone;
        if (!until([&] {
                for (const char* t : {"Wranch", "Drill", "Hammer"})
                    if (get(t).get<DragBike>() && DragBike::dropTarget(engine, get(t), zone)) tool = t;
                return !tool.empty();
            }))
            return false;
        frames(1); // the drag behaviour starts
        drag(tool, zone);
        return !get(tool).get<DragBike>() && !DragBike::waitingZone(engine, tool, zone);
    }
    // From the buttons of part `index` on, every part and tool step to the end.
    void playToTheEnd() {
        while (game().index <= Bike::kParts) {
            int i = game().index;
            fitPart();
            if (HasFatalFailure()) return;
            ASSERT_TRUE(until([&] { return game().index == i + 1; }, 300));
            if (i + 1 <= Bike::kParts && isToolStep(i + 1)) {
                ASSERT_TRUE(useTool()) << "tool step at index " << i + 1;
            }
        }
    }
    static bool isToolStep(int index) { return index == 4 || index == 5 || (index >= 7 && index <= 13); }

    mg::LogCapture log;
    mg::Engine engine;
    mg::ScriptedInput input;
};

} // namespace game::test
