// The shipped workshop scene as a child meets it: what the stage looks for is
// there, the buttons are big enough to hit, and every part can be steered onto
// its place within the hoist's travel.
#include <gtest/gtest.h>

#include "platform/physics/physics.h"
#include "workshop/workshop_fixture.h"

namespace game {
namespace {

constexpr float kHalfW = 16.0f / 9.0f * 3.0f, kHalfH = 3.0f; // the view at 16:9

class WorkshopSceneTest : public test::WorkshopFixture {
protected:
    WorkshopSceneTest() { engine.loadSceneNow(8); } // as loaded, before the stage starts
    mg::Bounds box(const std::string& name) const {
        mg::SceneObject& o = get(name);
        return mg::Physics::bounds(o, *o.collider());
    }
};

TEST_F(WorkshopSceneTest, HoldsWhatTheStageLooksFor) {
    EXPECT_EQ(RequiredObject::missing(engine, Bike::requiredObjects()), std::vector<std::string>{});
    std::vector<std::string> biker;
    for (int i = 1; i <= 13; ++i) biker.push_back("BikeP" + std::to_string(i));
    EXPECT_EQ(bike().Biker, biker);
}

TEST_F(WorkshopSceneTest, TheDirectionButtonsAreATenthOfTheScreenTallAndInViewOnceThePanelIsIn) {
    mg::SceneObject& panel = get("Control");
    panel.localPosition = {3.671432f, -2.129095f, 0};
    for (const char* name : {"Up", "Down", "Left", "Right"}) {
        SCOPED_TRACE(name);
        mg::Bounds b = box(name);
        EXPECT_GE(b.max.y - b.min.y, 2 * kHalfH / 10);
        EXPECT_GE(b.max.x - b.min.x, 2 * kHalfH / 10);
        EXPECT_TRUE(b.min.x >= -kHalfW && b.max.x <= kHalfW && b.min.y >= -kHalfH && b.max.y <= kHalfH);
    }
}

// Once the panel is in, none of its buttons lies over the bike: not over its
// picture (wheels, lift) nor over the place of any part.
TEST_F(WorkshopSceneTest, TheDirectionButtonsCoverNoPartOfTheBike) {
    get("Control").localPosition = {3.671432f, -2.129095f, 0};
    std::vector<std::string> bike = {"Bike"};
    for (int i = 1; i <= 13; ++i) bike.push_back("BikeP" + std::to_string(i));
    for (const char* name : {"Up", "Down", "Left", "Right"}) {
        const mg::Bounds b = box(name);
        for (const std::string& part : bike) {
            const mg::SceneObject& o = get(part);
            const mg::Vec3 c = o.position();
            const float hw = o.sprite()->width / 2, hh = o.sprite()->height / 2; // pictures centred on their place
            EXPECT_TRUE(b.min.x >= c.x + hw || b.max.x <= c.x - hw || b.min.y >= c.y + hh || b.max.y <= c.y - hh)
                << name << " over " << part;
        }
    }
}

TEST_F(WorkshopSceneTest, ATappedToolIsHeldWhereTheFingerPresses) {
    // The tools' positions are their working ends, off the middle of their art:
    // the press there must still land on the tool's own box.
    for (const char* name : {"Wranch", "Drill", "Hammer"}) {
        SCOPED_TRACE(name);
        mg::Bounds b = box(name);
        mg::Vec3 p = get(name).position();
        EXPECT_TRUE(p.x > b.min.x && p.x < b.max.x && p.y > b.min.y && p.y < b.max.y);
    }
}

TEST_F(WorkshopSceneTest, EveryPartCanBeSteeredOntoItsPlaceWithinTheHoistsTravel) {
    // Parts hang where the hook holds them with the carriage parked and the hook
    // up; the child then moves the carriage over [-3.25, 3.09] and the hook down
    // by up to 0.743654 + 2.25.
    const mg::Vec3 hookTop = get("Hook").position();
    ASSERT_FLOAT_EQ(get("Stand").position().x, kParkX);
    for (int i = 1; i <= Bike::kParts; ++i) {
        SCOPED_TRACE(i);
        mg::Vec3 off = part(i).position() - hookTop;
        mg::Vec3 target = place(i).position();
        EXPECT_FLOAT_EQ(off.x, 0.0f);
        EXPECT_GE(target.x, -3.25f);
        EXPECT_LE(target.x, kWorkX);
        const float top = hookTop.y + off.y, bottom = top - (0.743654f + 2.25f);
        EXPECT_LT(target.y, top + Bike::kFitTolerance);
        EXPECT_GT(target.y, bottom);
    }
}

} // namespace
} // namespace game
