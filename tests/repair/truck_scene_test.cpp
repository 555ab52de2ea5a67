// The shipped truck-loading scene, read as a child meets it: buttons a finger can
// hit, the truck's own five children, and what is in view at each camera stop.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/scene_loader.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace game {
namespace {

constexpr float kHalfW = 16.0f / 9.0f * 3.0f, kHalfH = 3.0f;

class TruckSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json"); }
    TruckSceneTest() { mg::SceneLoader(MG_DATA_DIR "/scenes").load(engine, 9); }
    mg::SceneObject& get(const char* name) {
        mg::SceneObject* o = engine.find(name);
        if (!o) throw std::runtime_error(std::string("no ") + name);
        return *o;
    }
    // The sprite's box, in the view of a camera at x camX.
    bool inView(const mg::SceneObject& o, float camX) const {
        mg::Vec3 p = o.position();
        float hw = o.sprite()->width / 2, hh = o.sprite()->height / 2;
        return p.x - hw >= camX - kHalfW && p.x + hw <= camX + kHalfW && p.y - hh >= -kHalfH && p.y + hh <= kHalfH;
    }
    bool outOfView(const mg::SceneObject& o, float camX) const {
        mg::Vec3 p = o.position();
        float hw = o.sprite()->width / 2, hh = o.sprite()->height / 2;
        return p.x + hw <= camX - kHalfW || p.x - hw >= camX + kHalfW || p.y + hh <= -kHalfH || p.y - hh >= kHalfH;
    }
    mg::Engine engine;
};

TEST_F(TruckSceneTest, DirectionButtonsAreATenthOfTheViewTallInViewAndBoundToTheStage) {
    struct Row {
        const char *name, *down, *up;
    };
    float camX = get("VornCamera").position().x;
    for (Row row : {Row{"Up", "Up", "Stop1s"}, Row{"Down", "Down", "Stop1s"}, Row{"Right", "Right", "Stop2s"},
                    Row{"Left", "Left", "Stop2s"}}) {
        SCOPED_TRACE(row.name);
        mg::SceneObject& b = get(row.name);
        EXPECT_EQ(b.parent(), &get("Control"));
        mg::Bounds box = mg::Physics::bounds(b, *b.collider());
        EXPECT_GE(box.max.y - box.min.y, 2 * kHalfH / 10);
        EXPECT_TRUE(inView(b, camX));
        const VornButton* button = b.get<VornButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->TouchDown, row.down);
        EXPECT_EQ(button->TouchUp, row.up);
        EXPECT_EQ(button->targetObject.get(), &get("DamagePart"));
    }
}

// The truck counts its own five children before the bikes; the hook has only
// its cable, which the hand-over leaves alone.
TEST_F(TruckSceneTest, TheTruckHasFiveChildrenOfItsOwnAndTheBikesWaitApart) {
    EXPECT_EQ(get("Truck").childCount(), 5);
    EXPECT_EQ(get("Truck").parent(), nullptr);
    ASSERT_EQ(get("Hook").childCount(), 1);
    EXPECT_NE(get("Hook").children()[0]->tag(), "Bikes");
    EXPECT_TRUE(get("Hook").collider()->trigger);
    std::vector<mg::SceneObject*> bikes = engine.findWithTag("Bikes");
    ASSERT_EQ(bikes.size(), 3u);
    for (mg::SceneObject* b : bikes) {
        EXPECT_EQ(b->parent(), nullptr) << b->name();
        EXPECT_NE(b->collider(), nullptr) << b->name();
    }
}

// When bike n is the one to fetch (the camera at its stop), it stands in view
// with no direction button over it.
TEST_F(TruckSceneTest, EachBikeWaitsInViewWithNoButtonOverIt) {
    mg::SceneObject& camera = get("VornCamera");
    const float stops[3] = {camera.localPosition.x, engine.point("View1").x, engine.point("View2").x};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        camera.localPosition.x = stops[n - 1];
        mg::SceneObject& bike = get(("DamagedBike" + std::to_string(n)).c_str());
        const mg::Vec3 p = bike.position();
        // the drawn bike, wheel to wheel, is about four fifths of its picture
        const float hw = 0.4f * bike.sprite()->width * bike.lossyScale().x;
        const float hh = 0.5f * bike.sprite()->height * bike.lossyScale().y;
        EXPECT_TRUE(p.x - hw >= stops[n - 1] - kHalfW && p.x + hw <= stops[n - 1] + kHalfW);
        for (const char* name : {"Up", "Down", "Right", "Left"}) {
            mg::SceneObject& b = get(name);
            const mg::Bounds box = mg::Physics::bounds(b, *b.collider());
            EXPECT_TRUE(box.min.x >= p.x + hw || box.max.x <= p.x - hw || box.min.y >= p.y + hh || box.max.y <= p.y - hh)
                << name << " over bike " << n;
        }
    }
}

// What the child sees as the stage ends: with the camera at its last stop the
// truck has left the view and the next button has come to rest inside it.
TEST_F(TruckSceneTest, AtTheLastCameraStopTheLeavingTruckIsGoneAndTheNextButtonIsInView) {
    mg::SceneObject& camera = get("VornCamera");
    camera.localPosition.x = 2.51f;
    mg::SceneObject& truck = get("Truck");
    truck.localPosition.x = 11.41f;
    EXPECT_TRUE(outOfView(truck, 2.51f));
    mg::SceneObject& next = get("NextBtn");
    EXPECT_TRUE(outOfView(next, 2.51f));
    next.localPosition = {3.540993f, -1.49251f, next.localPosition.z};
    EXPECT_TRUE(inView(next, 2.51f));
}

} // namespace
} // namespace game
