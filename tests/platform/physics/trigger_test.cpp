#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "support/test_support.h"

namespace mg {
namespace {

std::vector<std::string> g_enters;

// Records "<self> got <other>/<other's tag>" for each trigger enter.
class EnterProbe : public Behaviour {
    MG_CLASS(EnterProbe)
public:
    void onTriggerEnter(SceneObject& other) override {
        g_enters.push_back(object().name() + " got " + other.name() + "/" + other.tag());
    }
};
MG_BEHAVIOUR(EnterProbe) {}

using Enters = std::vector<std::string>;

class TriggerTest : public EngineFixture {
protected:
    TriggerTest() { g_enters.clear(); }
    SceneObject& body(const std::string& name, ColliderKind kind, Vec3 at, bool trigger, const std::string& tag = "") {
        SceneObject& o = engine.createObject(name);
        o.localPosition = at;
        o.setTag(tag);
        Collider& c = o.addCollider(kind);
        c.size = {1, 1, kind == ColliderKind::Box3D ? 1.0f : 0.0f};
        c.trigger = trigger;
        o.add<EnterProbe>();
        return o;
    }
};

// A body set along a path by its position, as a dragged part or the crane hook is.
struct CrossRow {
    const char* name;
    ColliderKind kind;
    float speed;   // units a frame; the trigger is 1 wide and the body 1 wide
    float frameDt; // a long frame runs several physics steps with the body in one place
};
class TriggerCrossing : public TriggerTest, public ::testing::WithParamInterface<CrossRow> {};

TEST_P(TriggerCrossing, GivesExactlyOneEnterToEachSideWithTheOthersTag) {
    const CrossRow& r = GetParam();
    body("Collector", r.kind, {0, 0, 0}, true, "Belt");
    SceneObject& part = body("Part", r.kind, {-4, 0.3f, 0}, false, "Parts");
    while (part.localPosition.x < 4) {
        part.localPosition.x += r.speed;
        engine.step(r.frameDt);
    }
    EXPECT_EQ(g_enters, (Enters{"Collector got Part/Parts", "Part got Collector/Belt"}));
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerCrossing,
                         ::testing::Values(CrossRow{"Slow2D", ColliderKind::Box2D, 0.05f, 1.0f / 60},
                                           CrossRow{"Fast2D", ColliderKind::Box2D, 1.5f, 1.0f / 60},
                                           CrossRow{"Fast3D", ColliderKind::Box3D, 1.5f, 1.0f / 60},
                                           CrossRow{"LongFrames2D", ColliderKind::Box2D, 0.5f, 0.1f},
                                           CrossRow{"LongFrames3D", ColliderKind::Box3D, 0.5f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, StayingInsideGivesNoMoreEntersAndComingBackGivesAnother) {
    body("Hook", ColliderKind::Box2D, {0, 0, 0}, true);
    SceneObject& bike = body("Bike", ColliderKind::Box2D, {0.5f, 0, 0}, false, "Bike");
    frames(30);
    EXPECT_EQ(g_enters.size(), 2u);
    bike.localPosition.x = 3;
    frames(2);
    bike.localPosition.x = 0.2f;
    frames(2);
    EXPECT_EQ(g_enters, (Enters{"Hook got Bike/Bike", "Bike got Hook/", "Hook got Bike/Bike", "Bike got Hook/"}));
}

// Enters are the overlaps seen at a physics step. A body that is set clean over
// a trigger between two steps has not touched it: a part put back to its rest
// place must not be taken by a collector on the way.
TEST_F(TriggerTest, ABodySetClearAcrossBetweenTwoStepsDoesNotEnter) {
    body("Collector", ColliderKind::Box2D, {0, 0, 0}, true);
    SceneObject& part = body("Part", ColliderKind::Box2D, {-3, 0, 0}, false);
    frames(2);
    part.localPosition.x = 3;
    frames(2);
    EXPECT_TRUE(g_enters.empty());
}

// 2D boxes have no depth and meet whatever their z; 3D boxes meet only when
// their depths overlap; a 2D body never meets a 3D trigger.
TEST_F(TriggerTest, DepthCountsOnlyBetweenThreeDimensionalBoxes) {
    struct Row {
        const char* name;
        ColliderKind trigger, body;
        float bodyZ;
        bool enters;
    };
    const Row rows[] = {
        {"2D at another z", ColliderKind::Box2D, ColliderKind::Box2D, 5, true},
        {"3D within the depth", ColliderKind::Box3D, ColliderKind::Box3D, 0.9f, true},
        {"3D beyond the depth", ColliderKind::Box3D, ColliderKind::Box3D, 1.1f, false},
        {"2D body, 3D trigger", ColliderKind::Box3D, ColliderKind::Box2D, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_enters.clear();
        SceneObject& t = body("T", r.trigger, {0, 0, 0}, true);
        SceneObject& b = body("B", r.body, {0.2f, 0, r.bodyZ}, false);
        frames(3);
        EXPECT_EQ(g_enters.size(), r.enters ? 2u : 0u);
        engine.destroy(t);
        engine.destroy(b);
        frames(1);
    }
}

// A switched-off collider neither enters nor is entered; switched on again while
// overlapping, it enters once.
TEST_F(TriggerTest, ASwitchedOffColliderEntersOnceSwitchedOn) {
    body("Hook", ColliderKind::Box2D, {0, 0, 0}, true);
    SceneObject& bike = body("Bike", ColliderKind::Box2D, {0.5f, 0, 0}, false, "Bike");
    bike.collider()->enabled = false;
    frames(5);
    EXPECT_TRUE(g_enters.empty());
    bike.collider()->enabled = true;
    frames(5);
    EXPECT_EQ(g_enters, (Enters{"Hook got Bike/Bike", "Bike got Hook/"}));
}

} // namespace
} // namespace mg
