#include "repair/crane_coll.h"

#include <gtest/gtest.h>

#include "repair/truck_fixture.h"

namespace game {
namespace {

// The contacts are real: a bike or the truck is put where the hook is, and the
// physics step reports the trigger enter.
class CraneCollTest : public test::TruckFixture {
protected:
    CraneCollTest() { passGate(); }

    mg::SceneObject& touchBike(const std::string& name = "Bike1") {
        mg::Vec3 at = hook->position();
        mg::SceneObject& b = bike(name, at.x, at.y - 0.3f);
        frames(2);
        return b;
    }
    // A lift run to its end: the bike hangs from the hook, the child has the crane.
    mg::SceneObject& lifted(const std::string& name = "Bike1") {
        mg::SceneObject& b = touchBike(name);
        seconds(3.1f);
        return b;
    }
    void touchTruck() {
        mg::Vec3 at = hook->position();
        truck->localPosition = {at.x + 0.5f, at.y - 0.5f, 0};
        frames(2);
    }
};

TEST_F(CraneCollTest, ABikeTouchedIsLiftedAndTheControlsComeBackPointingAtTheTruck) {
    mg::SceneObject& b = touchBike();
    EXPECT_FLOAT_EQ(arrowAlpha(), 0.0f);
    EXPECT_EQ(b.collider(), nullptr);
    EXPECT_TRUE(gm().Stop1s && gm().Stop2s);
    EXPECT_TRUE(buttonsOff());
    seconds(1.0f);
    EXPECT_TRUE(mg::near(carriage->localPosition, {-3.44f, 2.836755f, 0}, 1e-3f));
    EXPECT_EQ(b.parent(), nullptr);
    seconds(1.05f); // the carriage rests
    EXPECT_TRUE(mg::near(carriage->localPosition, {-3.44f, 2.836755f, 0}, 1e-3f));
    EXPECT_EQ(b.parent(), hook);
    seconds(1.1f);
    EXPECT_NEAR(hook->localPosition.y, 0.46f, 1e-3f);
    EXPECT_TRUE(arrowAt({10.31237f, 0.4939567f, 0}));
    EXPECT_FLOAT_EQ(arrowAlpha(), 1.0f);
    EXPECT_TRUE(truck->collider()->enabled);
    EXPECT_FALSE(gm().Stop1s || gm().Stop2s);
    EXPECT_TRUE(buttonsOn());
}

// The arrow shows the truck for the bike being loaded, and stays put for a count
// it does not know; the rest of the hand-back happens either way.
struct ArrowRow {
    int bike;
    mg::Vec3 arrow;
};
class CraneArrowTest : public CraneCollTest, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(CraneArrowTest, TheArrowOverTheTruckFollowsTheBikeBeingLoaded) {
    gm().bikeCO = GetParam().bike;
    engine.tweens().stop(*arrow); // no bob: "left alone" means exactly here
    arrow->setPosition({-9, -9, 0});
    lifted();
    EXPECT_TRUE(arrowAt(GetParam().arrow));
    EXPECT_TRUE(truck->collider()->enabled);
    EXPECT_FALSE(gm().Stop1s || gm().Stop2s);
    EXPECT_TRUE(buttonsOn());
}

INSTANTIATE_TEST_SUITE_P(Bikes, CraneArrowTest,
                         ::testing::Values(ArrowRow{1, {10.31237f, 0.4939567f, 0}}, ArrowRow{2, {6.5f, 0.5093616f, 0}},
                                           ArrowRow{3, {3.179514f, 0.3265663f, 0}}, ArrowRow{7, {-9, -9, 0}}));

TEST_F(CraneCollTest, ABikeSetDownOnTheTruckBecomesItsChildAndIsRewarded) {
    mg::SceneObject& b = lifted();
    touchTruck();
    EXPECT_FLOAT_EQ(arrowAlpha(), 0.0f);
    EXPECT_FALSE(truck->collider()->enabled);
    EXPECT_TRUE(gm().Stop1s && gm().Stop2s);
    EXPECT_TRUE(buttonsOff());
    seconds(1.0f);
    EXPECT_TRUE(mg::near(carriage->localPosition, {-0.3308325f, 2.836755f, 0}, 1e-3f));
    EXPECT_EQ(b.parent(), hook);
    seconds(1.05f);
    EXPECT_NEAR(hook->localPosition.y, -0.4f, 1e-3f);
    EXPECT_EQ(b.parent(), truck);
    EXPECT_EQ(truck->childCount(), 6);
    EXPECT_FALSE(gm().Stop1s || gm().Stop2s);
    EXPECT_EQ(rewards(), 1);
    EXPECT_EQ(log.count("Truck"), 1);
    EXPECT_FALSE(crane->busy());
}

// While one bike is being lifted or hangs from the hook, another bike the hook
// brushes stays where it is, collider and all, and can be lifted later. Two
// bikes on the hook would leave one with nowhere to go and the count short.
TEST_F(CraneCollTest, ASecondBikeTouchedWhileOneIsLiftedOrCarriedIsIgnored) {
    mg::SceneObject& first = touchBike("Bike1");
    seconds(0.5f);
    mg::SceneObject& during = touchBike("Bike2");
    seconds(2.6f);
    ASSERT_EQ(first.parent(), hook);
    ASSERT_TRUE(buttonsOn());
    mg::SceneObject& carried = touchBike("Bike3");
    for (mg::SceneObject* other : {&during, &carried}) {
        SCOPED_TRACE(other->name());
        EXPECT_NE(other->collider(), nullptr);
        EXPECT_EQ(other->parent(), nullptr);
    }
    EXPECT_TRUE(buttonsOn());
    EXPECT_FALSE(gm().Stop1s);

    touchTruck();
    seconds(2.1f);
    EXPECT_EQ(first.parent(), truck);
    EXPECT_EQ(truck->childCount(), 6);
    EXPECT_TRUE(hook->children().empty());

    // the hook is free again: the next touch lifts
    carried.localPosition = hook->position() + mg::Vec3{0, -0.3f, 0};
    carried.localPosition.x += 5; // away first, so the touch is a new one
    frames(2);
    carried.localPosition.x -= 5;
    frames(2);
    EXPECT_EQ(carried.collider(), nullptr);
    seconds(2.1f);
    EXPECT_EQ(carried.parent(), hook);
}

// The hand-over takes the hook's first child tagged "Bikes": the hook's own
// fittings stay on it.
TEST_F(CraneCollTest, TheHandOverSkipsTheHooksOwnChildren) {
    mg::SceneObject& cable = engine.createObject("Cable", hook);
    mg::SceneObject& b = lifted();
    ASSERT_EQ(hook->children().front(), &cable);
    touchTruck();
    seconds(2.1f);
    EXPECT_EQ(b.parent(), truck);
    EXPECT_EQ(cable.parent(), hook);
    EXPECT_EQ(truck->childCount(), 6);
}

// The hook lowered onto the truck with nothing on it: nothing is handed over and
// nothing rewarded, and since no departure will follow, the child gets the crane
// back with the arrow on the bike still to load.
TEST_F(CraneCollTest, TheHookLoweredOntoTheTruckWithNothingOnItGivesTheCraneBack) {
    engine.createObject("Cable", hook);
    gm().bikeCO = 2;
    truck->collider()->enabled = true;
    touchTruck();
    mg::Vec3 truckAt = truck->position();
    EXPECT_TRUE(buttonsOff());
    seconds(2.1f);
    EXPECT_EQ(truck->childCount(), 5);
    EXPECT_EQ(hook->childCount(), 1);
    EXPECT_EQ(rewards(), 0);
    EXPECT_FALSE(gm().Stop1s || gm().Stop2s);
    EXPECT_TRUE(buttonsOn());
    EXPECT_TRUE(arrowAt({3.116592f, -0.6625744f, 0}));
    EXPECT_FLOAT_EQ(arrowAlpha(), 1.0f);
    EXPECT_FALSE(truck->collider()->enabled);
    seconds(4.0f);
    EXPECT_TRUE(mg::near(truck->position(), truckAt)); // no departure
}

TEST_F(CraneCollTest, ContactsAwayFromTheHookOrWithAnythingElseDoNothing) {
    // a CraneColl on an object of another name
    mg::SceneObject& other = engine.createObject("Magnet");
    other.localPosition = {-4, 0, 0};
    other.addCollider(mg::ColliderKind::Box2D).trigger = true;
    other.add<CraneColl>();
    mg::SceneObject& b = bike("Bike1", -4, 0);
    // the hook against an object that is neither a bike nor the truck
    mg::Vec3 at = hook->position();
    box("Crate", at.x, at.y, 0, 0.6f);
    frames(3);
    EXPECT_NE(b.collider(), nullptr);
    EXPECT_FALSE(gm().Stop1s);
    EXPECT_TRUE(buttonsOn());
    EXPECT_FALSE(crane->busy());
}

} // namespace
} // namespace game
