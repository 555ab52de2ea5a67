// The parts collection played with real pointer input, through the driver, and
// its scene read as a child meets it.
#include "play/stage_play.h"

#include "assembly/collision_script.h"
#include "assembly/drag.h"
#include "assembly/parts_collect.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/scene_loader.h"
#include "support/test_support.h"

namespace {
using mg::test::near2;

constexpr float kHalfW = 16.0f / 9.0f * 3.0f; // the view at 16:9, half-height 3
constexpr float kHalfH = 3.0f;

class PartsPlayTest : public mg::test::StagePlayFixture {};

TEST_F(PartsPlayTest, NineteenPartsRideOffOnTheBeltAndTheNextButtonGoesOnToTheShowcase) {
    mg::test::Outcome r = play(3, scriptText("parts.txt"));
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json done = dump("done.json");
    EXPECT_EQ(object(done, "P")["children"], game::PartsCollect::kParts);
    int parts = 0;
    for (auto& o : done["objects"]) {
        if (o["tag"] != "Parts") continue;
        ++parts;
        SCOPED_TRACE(o["name"].get<std::string>());
        EXPECT_EQ(o["parent"], "P");
        EXPECT_FALSE(o.contains("collider"));
        EXPECT_TRUE(near2(at(o, "localPosition"), {game::CollisionScript::kBeltEndX, game::CollisionScript::kBeltY, 0}));
    }
    EXPECT_EQ(parts, game::PartsCollect::kParts);
    mg::Engine scene;
    mg::usePoints(scene, "03-parts.json");
    EXPECT_TRUE(near2(at(object(done, "NextBtn")), scene.point("NextRest")));
    EXPECT_EQ(dump("end.json")["scene"], 4);
}

// A part let go short of the collector goes back to its shelf; one let go in it
// stays on the belt.
TEST_F(PartsPlayTest, APartDroppedShortOfTheCollectorGoesBackToItsShelf) {
    mg::Vec3 horn = scenePosition(3, "Horn");
    mg::Vec3 collector = scenePosition(3, "Collector");
    mg::test::Outcome r = play(3, "seconds 1.1\n" + dragTo("Horn", {collector.x + 1.6f, collector.y + 0.6f, 0}) +
                                      "dump short.json\n" + dragTo("Horn", collector) + "dump in.json\n");
    ASSERT_EQ(r.code, 0) << r.output;
    nlohmann::json s = dump("short.json");
    EXPECT_TRUE(near2(at(object(s, "Horn")), horn));
    EXPECT_FLOAT_EQ(alpha(object(s, "Arrow")), 0.0f);
    EXPECT_EQ(object(s, "P")["children"], 0);
    EXPECT_EQ(object(dump("in.json"), "Horn")["parent"], "P");
}

class PartsSceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json"); }
    PartsSceneTest() { mg::SceneLoader(MG_DATA_DIR "/scenes").load(engine, 3); }
    struct Box {
        float x0, y0, x1, y1;
        bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    Box colliderBox(const std::string& name) const {
        const mg::SceneObject* o = engine.find(name);
        mg::Bounds b = mg::Physics::bounds(*o, *o->collider());
        return {b.min.x, b.min.y, b.max.x, b.max.y};
    }
    mg::Engine engine;
};

// Every part rests in view, apart from the others, clear of the collector, the
// home button and the place the next button comes to; its collider meets the
// collector's (both 3D, or no contact would ever come); "P" starts empty.
TEST_F(PartsSceneTest, PartsRestApartInViewAndCanMeetTheCollector) {
    std::vector<mg::SceneObject*> parts = engine.findWithTag("Parts");
    ASSERT_EQ(parts.size(), static_cast<size_t>(game::PartsCollect::kParts));
    const mg::SceneObject* collector = engine.find("Collector");
    ASSERT_TRUE(collector->collider()->trigger);
    EXPECT_EQ(collector->collider()->kind, mg::ColliderKind::Box3D);
    Box trigger = colliderBox("Collector");
    Box home = colliderBox("HomeBtn");
    const mg::Vec3 rest = engine.point("NextRest");
    Box next{rest.x - 0.6f, rest.y - 0.6f, rest.x + 0.6f, rest.y + 0.6f};
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]->name());
        EXPECT_EQ(parts[i]->collider()->kind, mg::ColliderKind::Box3D);
        EXPECT_NE(parts[i]->sprite(), nullptr);
        Box b = colliderBox(parts[i]->name());
        EXPECT_TRUE(b.x0 >= -kHalfW && b.x1 <= kHalfW && b.y0 >= -kHalfH && b.y1 <= kHalfH);
        EXPECT_GE(b.x1 - b.x0, 2 * kHalfH / 10); // a tenth of the view's height at least, to take
        EXPECT_GE(b.y1 - b.y0, 2 * kHalfH / 10);
        EXPECT_FALSE(b.overlaps(trigger));
        EXPECT_FALSE(b.overlaps(home));
        EXPECT_FALSE(b.overlaps(next));
        for (size_t j = i + 1; j < parts.size(); ++j) EXPECT_FALSE(b.overlaps(colliderBox(parts[j]->name()))) << parts[j]->name();
    }
    EXPECT_EQ(engine.find("P")->childCount(), 0);
}

// The arrow shown while a part is held points down into the collector; the
// belt's line under "P" is the belt's top, and the ride ends out of sight.
TEST_F(PartsSceneTest, TheArrowPointsIntoTheCollectorAndTheBeltCarriesPartsOutOfSight) {
    Box trigger = colliderBox("Collector");
    const mg::Vec3 arrow = engine.point(game::Drag::kArrowPoint);
    float tip = arrow.y - 0.5f;
    EXPECT_TRUE(arrow.x > trigger.x0 && arrow.x < trigger.x1);
    EXPECT_GT(tip, trigger.y0);
    EXPECT_LT(tip, trigger.y1 + 0.4f);

    mg::Vec3 p = engine.find("P")->position();
    const mg::SceneObject* belt = engine.find("Belt");
    float beltTop = belt->position().y + belt->sprite()->height / 2;
    EXPECT_NEAR(p.y + game::CollisionScript::kBeltY, beltTop + 0.3f, 0.15f); // a part's middle, on the band
    EXPECT_GT(p.x + game::CollisionScript::kBeltEndX, kHalfW + 0.6f);         // past the edge, biggest part and all
    EXPECT_GE(belt->position().x + belt->sprite()->width / 2, p.x + game::CollisionScript::kBeltEndX);
    ASSERT_NE(belt->animator(), nullptr);
    EXPECT_TRUE(belt->animator()->loop);
    EXPECT_GT(belt->animator()->frames.size(), 1u);
}

} // namespace
