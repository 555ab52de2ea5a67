#include "repair/repair.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/particles.h"
#include "platform/headless/scripted_input.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace game {
namespace {

// A small repair bay: the hook hangs from a rig, so its moves in local space land
// elsewhere in the world; the bikes wait at the pick-up place, the tables below
// the places the hook lowers to, the next button out of sight to the right.
class Bay {
public:
    static constexpr mg::Vec3 kRig{-5.02f, -2.6f, 0};
    static constexpr mg::Vec3 kHookRest{3.734386f, 3.383264f, 0};
    static constexpr const char* kColours[] = {"Blue", "Green", "Red"}; // of Bike1 to Bike3

    Bay() {
        engine.setInput(&input);
        mg::usePoints(engine, "02-repair.json");
        mg::SceneObject& cam = engine.createObject("VornCamera");
        cam.localPosition = {0, 0, -10};
        cam.addCamera();
        stage = &engine.createObject("Repair");
        stage->add<Repair>();
        mg::SceneObject& rig = engine.createObject("Rig");
        rig.localPosition = kRig;
        hook = &button("Hook", kRig + kHookRest, 0.8f, 0.8f, "Hook1Pick");
        hook->setParent(&rig);
        for (int i = 1; i <= 3; ++i) {
            mg::SceneObject& bike = engine.createObject("Bike" + std::to_string(i));
            bike.localPosition = {-2.7f - 0.2f * static_cast<float>(3 - i), -0.9f, 0};
            bike.addSprite().setSprite(std::string("Damaged") + kColours[i - 1]);
        }
        engine.createObject("Repairing");
        const float tableX[] = {1.303875f, 6.2f, 11.13f};
        for (int i = 1; i <= 3; ++i)
            button("Table" + std::to_string(i), {tableX[i - 1], -2.7f, 0}, 3, 0.6f, "Table" + std::to_string(i) + "M");
        mg::SceneObject& arrow = engine.createObject("Arrow");
        arrow.addSprite().setAlpha(0);
        next = &button("NextBtn", {18, -1.49251f, 0}, 1.2f, 1.2f, "");
        for (int i = 1; i <= 13; ++i) engine.createObject("TaskP" + std::to_string(i)).addParticles();
        for (int i = 1; i <= 7; ++i) engine.createObject("Front" + std::to_string(i)).addAudio();
        for (int i = 1; i <= 5; ++i) engine.createObject("Task" + std::to_string(i)).addAudio();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(1.0f / 60.0f);
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // A finger down on the object where it is seen now, and up again: two frames.
    void tap(const std::string& name) {
        mg::Vec3 at = engine.find(name)->position();
        input.down(engine.worldToScreen(at));
        frames(1);
        input.up();
        frames(1);
    }
    // The bikes whose picture shows them mended ("Repaired<colour>"), by number;
    // the others must still show their damaged one.
    std::string repaired() const {
        std::string s;
        for (int i = 1; i <= 3; ++i) {
            const std::string& name = engine.find("Bike" + std::to_string(i))->sprite()->name;
            if (name == std::string("Repaired") + kColours[i - 1]) s += std::to_string(i);
            else EXPECT_EQ(name, std::string("Damaged") + kColours[i - 1]);
        }
        return s;
    }
    bool enabled(const std::string& name) const { return engine.find(name)->get<VornButton>()->enabled(); }
    std::string hookMessage() const { return hook->get<VornButton>()->TouchDown; }
    std::string parentOf(const std::string& name) const {
        mg::SceneObject* p = engine.find(name)->parent();
        return p ? p->name() : "";
    }
    int rewards() const {
        int n = 0;
        for (int i = 1; i <= 13; ++i) n += engine.find("TaskP" + std::to_string(i))->particles()->plays;
        return n;
    }
    // Everything a stray touch could change, written out.
    std::string snapshot() const {
        std::string s;
        char buf[160];
        for (const char* name : {"Hook", "Table1", "Table2", "Table3", "Bike1", "Bike2", "Bike3", "VornCamera", "Arrow"}) {
            mg::SceneObject* o = engine.find(name);
            mg::Vec3 p = o->position();
            std::snprintf(buf, sizeof buf, "%s (%.6f, %.6f) under %s", name, p.x, p.y, parentOf(name).c_str());
            s += buf;
            if (VornButton* b = o->get<VornButton>()) s += b->enabled() ? " on" : " off";
            s += "\n";
        }
        s += "hook message " + hookMessage() + ", arrow alpha " + std::to_string(engine.find("Arrow")->sprite()->colour.a);
        s += ", rewards " + std::to_string(rewards());
        return s;
    }

    mg::Engine engine;
    mg::ScriptedInput input;
    mg::SceneObject* stage = nullptr;
    mg::SceneObject* hook = nullptr;
    mg::SceneObject* next = nullptr;

private:
    mg::SceneObject& button(const std::string& name, mg::Vec3 at, float w, float h, const std::string& touchDown) {
        mg::SceneObject& o = engine.createObject(name);
        o.localPosition = at;
        o.addSprite().order = 5;
        o.addCollider(mg::ColliderKind::Box2D).size = {w, h, 0};
        VornButton& b = o.add<VornButton>();
        b.TouchDown = touchDown;
        b.targetObject = stage->ref();
        return o;
    }
};

// The nine places the chain waits for the child, in order: the one button that
// acts, the hook's message, where the arrow points, where the camera looks, and
// where the bikes are.
struct Waiting {
    const char* state;
    const char* button;
    const char* hookMessage;
    float arrowX, arrowY;
    float cameraX;
    const char* bike1Parent;
    const char* bike2Parent;
    const char* bike3Parent;
    const char* repaired; // the bikes that look mended (Bay::repaired)
    float secondsToNext;  // the moves the press starts, until the next prompt
};

const Waiting kChain[] = {
    {"pick the first bike", "Hook", "Hook1Pick", -1.331103f, 1.717881f, 0, "", "", "", "", 4},
    {"bring table 1", "Table1", "Hook1Pick", 1.197473f, -1.695856f, 0, "", "", "Hook", "", 2},
    {"lower the first bike", "Hook", "Hoock1Down", 1.515311f, 1.455882f, 0, "", "", "Hook", "", 2},
    {"pick the second bike", "Hook", "Hoock2Down", -1.331103f, 1.717881f, 0, "", "", "Repairing", "3", 4},
    {"bring table 2", "Table2", "Hoock2Down", 6.29f, -1.695856f, 4.58f, "", "Hook", "Repairing", "3", 2},
    {"lower the second bike", "Hook", "Hoock3Down", 5.975294f, 1.557579f, 4.58f, "", "Hook", "Repairing", "3", 2},
    {"pick the third bike", "Hook", "Hoock4Down", -1.331103f, 1.717881f, 0, "", "Repairing", "Repairing", "23", 3},
    {"bring table 3", "Table3", "Hoock4Down", 11.14f, -1.695856f, 9.52f, "Hook", "Repairing", "Repairing", "23", 2},
    {"lower the third bike", "Hook", "Hoock5Down", 11.01741f, 1.705387f, 9.52f, "Hook", "Repairing", "Repairing", "23", 2},
};

TEST(RepairTest, EachWaitingStateHasOneButtonItsMessageAndTheArrowAndTheChainEndsWithTheNextButton) {
    mg::LogCapture log;
    Bay bay;
    bay.seconds(0.55f);
    for (const Waiting& w : kChain) {
        SCOPED_TRACE(w.state);
        for (const char* b : {"Hook", "Table1", "Table2", "Table3"}) EXPECT_EQ(bay.enabled(b), b == std::string(w.button)) << b;
        EXPECT_EQ(bay.hookMessage(), w.hookMessage);
        mg::SceneObject* arrow = bay.engine.find("Arrow");
        EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 1.0f);
        EXPECT_FLOAT_EQ(arrow->position().x, w.arrowX);
        EXPECT_LE(arrow->position().y, w.arrowY + 1e-4f); // it bobs down from there
        EXPECT_GE(arrow->position().y, w.arrowY - 0.2f - 1e-4f);
        EXPECT_FLOAT_EQ(bay.engine.find("VornCamera")->position().x, w.cameraX);
        EXPECT_EQ(bay.parentOf("Bike1"), w.bike1Parent);
        EXPECT_EQ(bay.parentOf("Bike2"), w.bike2Parent);
        EXPECT_EQ(bay.parentOf("Bike3"), w.bike3Parent);
        EXPECT_EQ(bay.repaired(), w.repaired);
        bay.tap(w.button);
        bay.frames(4); // the button's press feedback comes before its message
        EXPECT_FLOAT_EQ(arrow->sprite()->colour.a, 0.0f); // hidden by the step
        EXPECT_FALSE(bay.enabled(w.button));
        bay.seconds(w.secondsToNext + 0.1f);
    }
    // The last bike is down, the hook has risen, the next button slides in.
    bay.seconds(1.1f);
    EXPECT_TRUE(mg::near(bay.next->position(), {12.88f, -1.49251f, 0}, 1e-3f));
    EXPECT_TRUE(mg::near(bay.hook->localPosition, {16.02564f, 3.440521f, 0}));
    for (const char* b : {"Bike1", "Bike2", "Bike3"}) EXPECT_EQ(bay.parentOf(b), "Repairing") << b;
    EXPECT_EQ(bay.repaired(), "123");
    for (const char* b : {"Hook", "Table1", "Table2", "Table3"}) EXPECT_FALSE(bay.enabled(b)) << b;
    EXPECT_EQ(bay.rewards(), 4); // one per bike set down, and again as the button comes
    EXPECT_EQ(log.errors(), 0);
}

// Moves are in local space: the hook's and the tables' places are the ones given
// under their parents, and a carried bike keeps its place under the hook.
TEST(RepairTest, TheHookMovesUnderItsRigAndCarriesTheBikeItPickedUp) {
    Bay bay;
    bay.seconds(0.55f);
    mg::Vec3 bike3 = bay.engine.find("Bike3")->position();
    bay.tap("Hook");
    bay.seconds(1.05f);
    EXPECT_EQ(bay.parentOf("Bike3"), "Hook");
    EXPECT_TRUE(mg::near(bay.hook->localPosition, {2.419701f, 2.416052f, 0}, 0.05f));
    mg::Vec3 hold = bay.engine.find("Bike3")->position() - bay.hook->position();
    bay.seconds(3.2f);
    EXPECT_TRUE(mg::near(bay.hook->localPosition, {6.54f, 3.057285f, 0}));
    EXPECT_TRUE(mg::near(bay.hook->position(), Bay::kRig + mg::Vec3{6.54f, 3.057285f, 0}));
    EXPECT_TRUE(mg::near(bay.engine.find("Bike3")->position() - bay.hook->position(), hold));
    EXPECT_FALSE(mg::near(bay.engine.find("Bike3")->position(), bike3));
    bay.tap("Table1");
    bay.seconds(2.1f);
    EXPECT_TRUE(mg::near(bay.engine.find("Table1")->localPosition, {1.303875f, -2.238925f, 0}));
}

// A touch that comes too early, comes again, or lands on a button that is not
// the current one changes nothing: the run with it ends exactly as the run
// without it.
TEST(RepairTest, EarlyRepeatedAndWrongTouchesDoNothing) {
    using Steps = std::function<void(Bay&)>;
    auto toTable1 = [](Bay& b) {
        b.seconds(0.55f);
        b.tap("Hook");
        b.seconds(4.3f);
    };
    struct Row {
        const char* name;
        Steps before;
        const char* stray;
        float after;
    };
    const Row rows[] = {
        {"the hook in the first half second", [](Bay& b) { b.frames(5); }, "Hook", 1},
        {"a table before the hook has been touched", [](Bay& b) { b.seconds(0.55f); }, "Table1", 1},
        {"the hook again while it goes to pick the bike",
         [](Bay& b) {
             b.seconds(0.55f);
             b.tap("Hook");
             b.seconds(0.3f);
         },
         "Hook", 5},
        {"the hook while table 1 is waited for", toTable1, "Hook", 3},
        {"table 2 while table 1 is waited for", toTable1, "Table2", 3},
        {"table 1 again while it comes", [&](Bay& b) {
             toTable1(b);
             b.tap("Table1");
             b.seconds(0.5f);
         }, "Table1", 3},
        {"the hook again while it lowers the bike", [&](Bay& b) {
             toTable1(b);
             b.tap("Table1");
             b.seconds(2.3f);
             b.tap("Hook");
             b.seconds(0.2f);
         }, "Hook", 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // One engine at a time: object handles resolve against the live one.
        std::string with, without;
        {
            Bay bay;
            row.before(bay);
            bay.tap(row.stray);
            bay.seconds(row.after);
            with = bay.snapshot();
        }
        {
            Bay bay;
            row.before(bay);
            bay.frames(2);
            bay.seconds(row.after);
            without = bay.snapshot();
        }
        EXPECT_EQ(with, without);
    }
}

// The chain runs on names: the completion callbacks its moves name, the hook
// messages it writes and the tables' messages of the scene. Each must be an
// operation of the stage, or the chain would stop there.
TEST(RepairTest, EveryNameTheChainRunsOnIsAnOperationOfTheStage) {
    const char* names[] = {
        // completion callbacks, in the order the chain runs them
        "Bike1Child", "FirstMove", "Table1Al", "SecondHookAl", "Hook2Back", "Hook2ndAl", "Bike2Child", "SecondMove",
        "Table2Al", "ThirdHookAl", "Bike3Child", "Hook3rdAl", "Bike4Child", "ThirdMove", "Table3Al", "FourHookAl",
        "Bike6Child", "NextBtn",
        // the hook's touch-down messages and the tables'
        "Hook1Pick", "Hoock1Down", "Hoock2Down", "Hoock3Down", "Hoock4Down", "Hoock5Down", "Table1M", "Table2M",
        "Table3M",
        // navigation
        "NextScene", "home"};
    const mg::ClassInfo& info = Repair::staticClassInfo();
    for (const char* name : names) EXPECT_TRUE(info.hasMessage(mg::MessageId(name))) << name;
}

TEST(RepairTest, NextSceneGoesOnToThePartsAndHomeGoesHome) {
    Bay bay;
    bay.engine.send(*bay.stage, "NextScene");
    EXPECT_EQ(bay.engine.pendingScene(), 3);
    bay.engine.send(*bay.stage, "home");
    EXPECT_EQ(bay.engine.pendingScene(), 0);
}

} // namespace
} // namespace game
