#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"

namespace mg {
namespace {

std::vector<std::string> g_calls;

// Records its hooks and messages into g_calls as "<name>:<hook>".
class Probe : public Behaviour {
    MG_CLASS(Probe)
public:
    std::string label = "p";
    bool removeSelfOnPing = false;
    void awake() override { g_calls.push_back(label + ":awake"); }
    void onEnable() override { g_calls.push_back(label + ":enable"); }
    void start() override { g_calls.push_back(label + ":start"); }
    void update() override { g_calls.push_back(label + ":update"); }
    void onDisable() override { g_calls.push_back(label + ":disable"); }
    void Ping() {
        if (removeSelfOnPing) object().removeBehaviour(this);
        g_calls.push_back(label + ":Ping");
    }
    void Num(int n) { g_calls.push_back(label + ":Num " + std::to_string(n)); }
    void Amount(float f) { g_calls.push_back(label + ":Amount " + std::to_string(static_cast<int>(f * 10))); }
    void Who(SceneObject* o) { g_calls.push_back(label + ":Who " + (o ? o->name() : "null")); }
};
MG_BEHAVIOUR(Probe) {
    info.message<&Probe::Ping>("Ping")
        .message<&Probe::Num>("Num")
        .message<&Probe::Amount>("Amount")
        .message<&Probe::Who>("Who")
        .field<&Probe::label>("label");
}

// Adds a Probe to its own object during its first update.
class Spawner : public Behaviour {
    MG_CLASS(Spawner)
public:
    void update() override {
        if (!done_) object().add<Probe>();
        done_ = true;
    }

private:
    bool done_ = false;
};
MG_BEHAVIOUR(Spawner) {}

class Silent : public Behaviour {
    MG_CLASS(Silent)
};
MG_BEHAVIOUR(Silent) {}

class EngineTest : public EngineFixture {
protected:
    EngineTest() { g_calls.clear(); }
    Probe& probe(SceneObject& o, const std::string& label) {
        Probe& p = o.add<Probe>();
        p.label = label;
        return p;
    }
    std::vector<std::string> drain() {
        std::vector<std::string> c;
        c.swap(g_calls);
        return c;
    }
};

TEST_F(EngineTest, BehaviourAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    SceneObject& o = engine.createObject("A");
    o.add<Probe>(); // label is set after awake: the default shows
    EXPECT_EQ(drain(), (std::vector<std::string>{"p:awake", "p:enable"}));
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"p:start", "p:update"}));
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"p:update"}));
}

TEST_F(EngineTest, BehaviourAddedDuringUpdateStartsNextFrame) {
    SceneObject& o = engine.createObject("A");
    o.add<Spawner>();
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"p:awake", "p:enable"})); // the frame's walk does not see it
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"p:start", "p:update"}));
}

TEST_F(EngineTest, InactiveObjectsSleepAndWakeWithTheirParent) {
    SceneObject& parent = engine.createObject("Parent");
    SceneObject& child = engine.createObject("Child", &parent);
    parent.setActive(false);
    probe(child, "c");
    EXPECT_TRUE(drain().empty()); // not awake while inactive in the hierarchy
    frames(1);
    EXPECT_TRUE(drain().empty());
    parent.setActive(true);
    EXPECT_EQ(drain(), (std::vector<std::string>{"c:awake", "c:enable"}));
    parent.setActive(false);
    EXPECT_EQ(drain(), (std::vector<std::string>{"c:disable"}));
}

// What a behaviour's own onDisable sees of its life, by the way it turns off (a
// stage restoring what its start saved asks whether it started), and that a
// behaviour turned on again never starts twice.
class DisableWitness : public Behaviour {
    MG_CLASS(DisableWitness)
public:
    int starts = 0;
    void start() override { ++starts; }
    void onDisable() override {
        g_calls.push_back(std::string(started() ? "started" : "not started") + (isActiveAndEnabled() ? " on" : " off") +
                          (removalPending() ? " going" : ""));
    }
};
MG_BEHAVIOUR(DisableWitness) {}

TEST_F(EngineTest, OnDisableSeesWhetherItStartedAndATurnedOffBehaviourNeverStartsAgain) {
    using Life = Behaviour::Life;
    struct Row {
        const char* name;
        int framesFirst; // frames run before it turns off
        bool removed;    // removed rather than disabled
        const char* seen; // what its onDisable saw
    };
    for (Row row : {Row{"disabled before its first frame", 0, false, "not started off"},
                    Row{"disabled after it started", 1, false, "started off"},
                    Row{"removed before its first frame", 0, true, "not started off going"},
                    Row{"removed after it started", 1, true, "started off going"}}) {
        SCOPED_TRACE(row.name);
        SceneObject& o = engine.createObject(row.name);
        DisableWitness& w = o.add<DisableWitness>();
        EXPECT_EQ(w.life(), Life::Enabled);
        frames(row.framesFirst);
        if (row.removed) {
            o.removeBehaviour(&w);
            EXPECT_TRUE(drain().empty()); // it goes when the frame ends
            frames(1);
            EXPECT_EQ(drain(), std::vector<std::string>{row.seen});
            EXPECT_TRUE(o.behaviours().empty());
        } else {
            w.setEnabled(false);
            EXPECT_EQ(drain(), std::vector<std::string>{row.seen});
            EXPECT_EQ(w.life(), row.framesFirst ? Life::Paused : Life::Awake);
            frames(2);
            w.setEnabled(true);
            frames(1);
            EXPECT_EQ(w.life(), Life::Running);
            EXPECT_EQ(w.starts, 1);
        }
        engine.destroy(o);
        frames(1);
        drain();
    }
}

TEST_F(EngineTest, RemovalWaitsForTheEndOfTheFrame) {
    SceneObject& o = engine.createObject("A");
    Probe& p = probe(o, "a");
    p.removeSelfOnPing = true;
    probe(o, "b");
    frames(1);
    drain();
    engine.send(o, "Ping");
    // Both received the message, and the rest of the handler ran after the removal.
    EXPECT_EQ(drain(), (std::vector<std::string>{"a:Ping", "b:Ping"}));
    EXPECT_EQ(o.get<Probe>()->label, "b"); // marked for removal: lookups skip it
    EXPECT_EQ(o.behaviours().size(), 2u);
    frames(1);
    EXPECT_EQ(o.behaviours().size(), 1u);
    EXPECT_EQ(drain(), (std::vector<std::string>{"b:update", "a:disable"}));
}

TEST_F(EngineTest, ColliderRemovalIsDeferredAndDestroyedObjectsLeaveHandlesNull) {
    SceneObject& o = box("Box", 0, 0);
    ObjectRef ref = o.ref();
    o.removeCollider();
    EXPECT_EQ(o.collider(), nullptr);
    engine.destroy(o);
    EXPECT_EQ(ref.get(), &o); // still there until the frame ends
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine.find("Box"), nullptr);
    // The slot is reused with a new generation: the old handle stays null.
    SceneObject& again = engine.createObject("Again");
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(ObjectRef(&again).get(), &again);
}

TEST_F(EngineTest, MessagesReachEveryBehaviourWithTheirArgument) {
    SceneObject& o = engine.createObject("A");
    probe(o, "x");
    probe(o, "y");
    SceneObject& other = engine.createObject("Other");
    drain();
    engine.send(o, "Num", 3);
    engine.send(o, "Amount", MessageArg::ofFloat(2.5f));
    engine.send(o, "Who", MessageArg::ofObject(&other));
    engine.send(o, "Ping", 7); // a handler without argument ignores the one given
    EXPECT_EQ(drain(), (std::vector<std::string>{"x:Num 3", "y:Num 3", "x:Amount 25", "y:Amount 25", "x:Who Other",
                                                 "y:Who Other", "x:Ping", "y:Ping"}));
}

TEST_F(EngineTest, UnknownOrMismatchedMessagesAreLoggedAndChangeNothing) {
    struct Row {
        const char* name;
        const char* message;
        MessageArg arg;
        const char* logged;
    };
    const Row rows[] = {
        {"unknown name", "NoSuchThing", {}, "no behaviour of \"A\" has the message \"NoSuchThing\""},
        {"int handler, no argument", "Num", {}, "message \"Num\" of Probe on \"A\" needs an integer argument"},
        {"object handler, int argument", "Who", MessageArg::ofInt(1), "message \"Who\" of Probe on \"A\" needs an object argument"},
    };
    SceneObject& o = engine.createObject("A");
    probe(o, "x");
    engine.createObject("B").add<Silent>();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        drain();
        LogCapture log;
        engine.send(o, r.message, r.arg);
        EXPECT_TRUE(drain().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_EQ(log.lines[0].text, r.logged);
    }
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPlace) {
    SceneObject& parent = engine.createObject("P");
    parent.localPosition = {2, 1, 0};
    parent.localScale = {2, 2, 1};
    parent.localRotation = {0, 0, 90};
    SceneObject& child = engine.createObject("C");
    child.localPosition = {3, -1, 0};
    child.localRotation = {0, 0, 30};
    child.setParent(&parent);
    EXPECT_TRUE(near(child.position(), {3, -1, 0}));
    EXPECT_TRUE(near(child.rotation(), {0, 0, 30}));
    EXPECT_TRUE(near(child.lossyScale(), {1, 1, 1}));
    EXPECT_EQ(parent.childCount(), 1);
    parent.localPosition = {5, 5, 0};
    EXPECT_FALSE(near(child.position(), {3, -1, 0})); // now it travels with its parent
    child.setParent(nullptr);
    EXPECT_EQ(parent.childCount(), 0);
}

TEST_F(EngineTest, FindPrefersActiveObjectsAndTagsListActiveOnes) {
    SceneObject& hidden = engine.createObject("Twin");
    hidden.setActive(false);
    hidden.setTag("Parts");
    EXPECT_EQ(engine.find("Twin"), &hidden); // inactive ones are still found
    SceneObject& shown = engine.createObject("Twin");
    shown.setTag("Parts");
    EXPECT_EQ(engine.find("Twin"), &shown);
    EXPECT_EQ(engine.findWithTag("Parts"), (std::vector<SceneObject*>{&shown}));
}

TEST_F(EngineTest, ScreenAndWorldMeetThroughTheMainCamera) {
    engine.find("VornCamera")->localPosition = {9.39f, 0, -10};
    Vec2 s = engine.worldToScreen({10.0f, -1.5f, 0});
    Vec3 w = engine.screenToWorld(s);
    EXPECT_NEAR(w.x, 10.0f, 1e-4f);
    EXPECT_NEAR(w.y, -1.5f, 1e-4f);
    Vec2 centre = engine.worldToScreen({9.39f, 0, 0});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
}

// Pointer presses go to the collider under the pointer, nearest first; drags and
// the release follow that object while it keeps its collider.
class PointerProbe : public Behaviour {
    MG_CLASS(PointerProbe)
public:
    std::string label; // the object's name when empty
    void onPointerDown() override { record("down"); }
    void onPointerDrag() override { record("drag"); }
    void onPointerUp() override { record("up"); }

private:
    void record(const char* hook) { g_calls.push_back((label.empty() ? object().name() : label) + ":" + hook); }
};
MG_BEHAVIOUR(PointerProbe) {}

TEST_F(EngineTest, PointerEventsFollowThePressedObject) {
    box("Back", 0, 0, 0).add<PointerProbe>();
    box("Front", 0, 0, -1).add<PointerProbe>();
    input.down(screen(0, 0));
    frames(1);
    input.move(screen(3, 0));
    frames(2);
    input.up();
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"Front:down", "Front:drag", "Front:drag", "Front:up"}));

    engine.find("Front")->removeCollider();
    input.down(screen(0, 0));
    frames(1);
    engine.find("Back")->removeCollider();
    input.move(screen(1, 0));
    frames(1);
    input.up();
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"Back:down"})); // no drag or release without a collider
}

// A stage arming its parts while a finger is already down: the behaviour added
// then took no press, so neither the drags nor the release are its; the next
// press is.
TEST_F(EngineTest, OnlyBehavioursThatTookThePressGetItsDragsAndRelease) {
    SceneObject& part = box("Part", 0, 0);
    part.add<PointerProbe>().label = "early";
    input.down(screen(0, 0));
    frames(1);
    part.add<PointerProbe>().label = "late";
    input.move(screen(0.2f, 0));
    frames(2);
    input.up();
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"early:down", "early:drag", "early:drag", "early:up"}));
    input.down(screen(0, 0));
    frames(1);
    input.up();
    frames(1);
    EXPECT_EQ(drain(), (std::vector<std::string>{"early:down", "late:down", "early:up", "late:up"}));
}

// A finger that comes up and goes down again between two frames (a quick second
// tap in a slow frame), or a script pressing twice: the held press ends first, so
// its object hears the release and never keeps a part the finger has left.
struct PressAgainCase {
    const char* name;
    std::vector<const char*> events; // "up", "downB", "downNothing", in the frame
    std::vector<std::string> heard;  // from that frame on, with a final lift
};

class PressAgainTest : public EngineTest, public ::testing::WithParamInterface<PressAgainCase> {};

TEST_P(PressAgainTest, TheHeldPressEndsBeforeTheNextBegins) {
    box("A", 0, 0).add<PointerProbe>();
    box("B", 3, 0).add<PointerProbe>();
    input.down(screen(0, 0));
    frames(1);
    input.move(screen(0.1f, 0));
    frames(1);
    drain();
    for (const char* e : GetParam().events) {
        if (std::string(e) == "up") input.up();
        else if (std::string(e) == "downB") input.down(screen(3, 0));
        else input.down(screen(-3, 2));
    }
    frames(1);
    input.up();
    frames(1);
    EXPECT_EQ(drain(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, PressAgainTest,
    ::testing::Values(PressAgainCase{"UpAndDownInOneFrame", {"up", "downB"}, {"A:up", "B:down", "B:up"}},
                      PressAgainCase{"UpDownUpInOneFrame", {"up", "downB", "up"}, {"A:up", "B:down", "B:up"}},
                      PressAgainCase{"DownWhileHeld", {"downB"}, {"A:up", "B:down", "B:up"}},
                      PressAgainCase{"DownOnNothingWhileHeld", {"downNothing"}, {"A:up"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Handles resolve through the engine that made them, whichever engine came last.
TEST_F(EngineTest, HandlesResolveThroughTheirOwnEngine) {
    SceneObject& mine = engine.createObject("Mine");
    ObjectRef before = mine.ref();
    Engine other;
    other.createObject("Camera");
    SceneObject& theirs = other.createObject("Theirs");
    ObjectRef after = mine.ref();
    ASSERT_EQ(theirs.ref().index(), after.index()); // the same slot and generation in the other table
    ASSERT_EQ(theirs.ref().generation(), after.generation());
    EXPECT_EQ(before.get(), &mine);
    EXPECT_EQ(after.get(), &mine);
    EXPECT_EQ(theirs.ref().get(), &theirs);
}

// Unloading and destroying walk each list once: the work of taking objects out
// of the root and child lists stays in proportion to the objects, where one erase
// an object would pass over the others about n * n / 2 times.
TEST_F(EngineTest, UnloadingAndDestroyingStayLinearInTheObjects) {
    constexpr int kRoots = 4000;
    engine.setSceneBuilder([](Engine& e, int index) {
        if (index != 1) return; // scene 2 is empty
        for (int i = 0; i < kRoots; ++i) e.createLoading("R" + std::to_string(i));
        SceneObject& crowd = e.createLoading("Crowd");
        for (int i = 0; i < kRoots; ++i) e.createLoading("C" + std::to_string(i), &crowd);
    });
    engine.loadSceneNow(1);
    ASSERT_EQ(engine.roots().size(), static_cast<size_t>(kRoots) + 1);
    uint64_t before = engine.listWork();
    engine.destroy(*engine.find("Crowd"));
    frames(1);
    engine.loadSceneNow(2);
    EXPECT_TRUE(engine.roots().empty());
    EXPECT_LE(engine.listWork() - before, 4u * kRoots);
}

// Asks for another object's destruction from onDisable, which runs while the
// end of the frame retires behaviours.
class Doomsayer : public Behaviour {
    MG_CLASS(Doomsayer)
public:
    std::string victim;
    void onDisable() override {
        if (SceneObject* o = engine().find(victim)) engine().destroy(*o);
    }
};
MG_BEHAVIOUR(Doomsayer) {}

TEST_F(EngineTest, AnObjectDoomedWhileRemovalsRunGoesAtTheNextFlushNotBefore) {
    SceneObject& victim = engine.createObject("Victim");
    probe(victim, "v");
    SceneObject& o = engine.createObject("A");
    Doomsayer& d = o.add<Doomsayer>();
    d.victim = "Victim";
    frames(1);
    drain();
    o.removeBehaviour(&d);
    frames(1); // d's onDisable dooms the victim after the frame's destructions ran
    ObjectRef ref = victim.ref();
    EXPECT_EQ(ref.get(), &victim);
    EXPECT_EQ(drain(), (std::vector<std::string>{"v:update"}));
    frames(1);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(engine.find("Victim"), nullptr);
    EXPECT_EQ(drain(), (std::vector<std::string>{"v:update", "v:disable"}));
}

} // namespace
} // namespace mg

namespace mg {
namespace {

// Hides its object when it starts, as a stage controller hides what the player
// must not see yet.
class HideAtStart : public Behaviour {
    MG_CLASS(HideAtStart)
public:
    void start() override { object().setActive(false); }
};
MG_BEHAVIOUR(HideAtStart) {}

// Counts the frames drawn and, in each, whether the object was on screen.
struct SeenRenderer : Renderer {
    std::vector<bool> shown;
    void render(Engine& engine) override {
        SceneObject* o = engine.find("Secret");
        shown.push_back(o && o->activeInHierarchy());
    }
};

// A scene loaded during a frame is first drawn after its behaviours' start, so an
// object a controller hides at start never flashes for a frame.
TEST_F(EngineTest, ASceneLoadedInAFrameIsFirstDrawnAfterItsBehavioursStarted) {
    engine.setSceneBuilder([](Engine& e, int index) {
        if (index == 1) e.createLoading("Secret").add<HideAtStart>();
    });
    SeenRenderer renderer;
    engine.setRenderer(&renderer);
    frames(1);
    engine.loadScene(1);
    frames(3);
    engine.setRenderer(nullptr);
    ASSERT_FALSE(renderer.shown.empty());
    for (size_t i = 0; i < renderer.shown.size(); ++i) EXPECT_FALSE(renderer.shown[i]) << "frame " << i + 1;
}

} // namespace
} // namespace mg
