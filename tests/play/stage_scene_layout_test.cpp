// The scene files of the selection, the final showcase and the tyre and engine
// stages, read as a child would meet them: what can be touched, where things
// rest, and what the loading panels cover.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "assembly/engine_parts_stage.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/physics/physics.h"
#include "platform/scenefile/scene_loader.h"
#include "selection/showcase.h"
#include "selection/selection_s.h"
#include "shell/game_manager.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace game {
namespace {

constexpr float kHalfW = 16.0f / 9.0f * 3.0f; // the view at 16:9, half-height 3
constexpr float kHalfH = 3.0f;

struct Box {
    float x0, y0, x1, y1;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool insideView(float camX = 0) const {
        return x0 >= camX - kHalfW && x1 <= camX + kHalfW && y0 >= -kHalfH && y1 <= kHalfH;
    }
    bool outsideView(float camX = 0) const { return x1 <= camX - kHalfW || x0 >= camX + kHalfW || y0 >= kHalfH || y1 <= -kHalfH; }
};

Box colliderBox(const mg::SceneObject& o) {
    mg::Bounds b = mg::Physics::bounds(o, *o.collider());
    return {b.min.x, b.min.y, b.max.x, b.max.y};
}

Box spriteBox(const mg::SceneObject& o) {
    mg::Vec3 p = o.position(), s = o.lossyScale();
    float hw = o.sprite()->width * std::fabs(s.x) / 2, hh = o.sprite()->height * std::fabs(s.y) / 2;
    return {p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

class StageSceneLayoutTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json"); }
    void load(int index) {
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(engine, index);
    }
    mg::SceneObject& get(const std::string& name) {
        mg::SceneObject* o = engine.find(name);
        if (!o) throw std::runtime_error("no " + name);
        return *o;
    }
    static nlohmann::json layouts() {
        std::ifstream in(MG_DATA_DIR "/art/manifest.json");
        return nlohmann::json::parse(in)["layouts"];
    }

    mg::Engine engine;
};

TEST_F(StageSceneLayoutTest, ButtonsAreBigEnoughAndEveryPivotIsTheMiddleOfItsArt) {
    for (int scene : {1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(scene);
        mg::Engine fresh;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(fresh, scene);
        int buttons = 0;
        fresh.forEachObject([&](mg::SceneObject& o) {
            if (const mg::Collider* c = o.collider()) {
                EXPECT_TRUE(mg::near(c->centre, {0, 0, 0})) << o.path();
            }
            if (!o.get<VornButton>()) return;
            ++buttons;
            Box b = colliderBox(o);
            EXPECT_GE(b.x1 - b.x0, 0.75f) << o.path();
            EXPECT_GE(b.y1 - b.y0, 0.75f) << o.path();
        });
        EXPECT_GT(buttons, 0);
    }
}

// The panel lies in front of the stage with a collider over the whole view, so a
// press on it never reaches the bikes or parts beneath; its next button is its own
// child, in front of it, hidden until the bar is full, and calls the gate.
TEST_F(StageSceneLayoutTest, LoadingPanelsCoverTheStageAndOwnTheirNextButton) {
    struct Row {
        int scene;
        const char* controller;
    };
    for (Row row : {Row{1, "SelectionS"}, Row{4, "Final"}, Row{7, "Engine"}}) {
        SCOPED_TRACE(row.controller);
        mg::Engine fresh;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(fresh, row.scene);
        mg::SceneObject* stage = fresh.find(row.controller);
        ASSERT_NE(stage, nullptr);
        mg::ObjectRef objRef, barRef, adRef, offlineRef, nextRef;
        if (auto* s = stage->get<SelectionS>()) objRef = s->Obj, barRef = s->bar, adRef = s->loadingad, offlineRef = s->loading, nextRef = s->nextBtn;
        if (auto* s = stage->get<Final>()) objRef = s->Obj, barRef = s->bar, adRef = s->loadingad, offlineRef = s->loading, nextRef = s->nextBtn;
        if (auto* s = stage->get<Engine>()) objRef = s->Obj, barRef = s->bar, adRef = s->loadingad, offlineRef = s->loading, nextRef = s->nextBtn;
        mg::SceneObject *panel = objRef.get(), *bar = barRef.get(), *next = nextRef.get();
        ASSERT_TRUE(panel && bar && next && adRef && offlineRef);

        ASSERT_NE(panel->collider(), nullptr);
        EXPECT_EQ(panel->collider()->kind, mg::ColliderKind::Box3D);
        Box cover = colliderBox(*panel);
        EXPECT_TRUE(cover.x0 <= -kHalfW && cover.x1 >= kHalfW && cover.y0 <= -kHalfH && cover.y1 >= kHalfH);
        mg::Bounds pb = mg::Physics::bounds(*panel, *panel->collider());
        fresh.forEachObject([&](mg::SceneObject& o) {
            if (!o.collider() || &o == panel || o.parent() == panel) return;
            // everything touchable beneath lies behind the panel's front face
            EXPECT_GT(mg::Physics::bounds(o, *o.collider()).min.z, pb.min.z) << o.path();
        });

        EXPECT_EQ(next->parent(), panel);
        EXPECT_FALSE(next->activeSelf());
        EXPECT_NE(next->name(), "NextBtn");
        EXPECT_LT(mg::Physics::bounds(*next, *next->collider()).min.z, pb.min.z);
        const VornButton* button = next->get<VornButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->TouchUp, "nextbtn");
        EXPECT_EQ(button->targetObject.get(), stage);
        EXPECT_TRUE(colliderBox(*next).insideView());

        ASSERT_NE(bar->sprite(), nullptr);
        EXPECT_TRUE(bar->sprite()->hasDrawSize);
        EXPECT_FLOAT_EQ(bar->sprite()->width, 0.0f);
        EXPECT_FLOAT_EQ(bar->sprite()->height, 0.25f);
        for (mg::SceneObject* caption : {adRef.get(), offlineRef.get()}) {
            EXPECT_EQ(caption->parent(), panel);
            EXPECT_FALSE(caption->activeSelf()); // the gate shows the one that fits
        }
    }
}

// Outlines sit at the assembly's centre plus the art's layout offsets; the parts
// rest in view, apart from each other and from every outline, clear of the home
// button; the counted parents start empty; the next button waits off screen.
TEST_F(StageSceneLayoutTest, AssemblyPartsRestApartFromTheirOutlinesAndTheAssembly) {
    struct Row {
        int scene;
        const char* part;
        const char* outline;
        int count;
        const char* layout;
        const char* ghost;
        const char* parent;
    };
    nlohmann::json lay = layouts();
    for (Row row : {Row{5, "TBPart", "TyreBPart", 5, "backTyre", "BackWheelGhost", "TF1"},
                    Row{6, "TFPart", "TyreFPart", 5, "frontTyre", "FrontWheelGhost", "TB1"},
                    Row{7, "Engine", "EngineP", 10, "engine", "EngineGhost", nullptr}}) {
        SCOPED_TRACE(row.scene);
        mg::Engine fresh;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(fresh, row.scene);
        mg::SceneObject* ghost = fresh.find(row.ghost);
        ASSERT_NE(ghost, nullptr);
        const nlohmann::json& l = lay[row.layout];
        mg::Vec3 centre = ghost->position() - mg::Vec3{l[row.ghost]["x"].get<float>(), l[row.ghost]["y"].get<float>(), 0};
        std::vector<Box> outlines, parts;
        for (int i = 1; i <= row.count; ++i) {
            std::string partName = row.part + std::to_string(i);
            mg::SceneObject* o = fresh.find(row.outline + std::to_string(i));
            mg::SceneObject* p = fresh.find(partName);
            ASSERT_TRUE(o && p) << partName;
            mg::Vec3 offset{l[partName]["x"].get<float>(), l[partName]["y"].get<float>(), 0};
            EXPECT_TRUE(mg::near(o->position(), centre + offset)) << o->name();
            EXPECT_EQ(o->sprite()->name, p->sprite()->name) << "an outline shows the finished part";
            outlines.push_back(spriteBox(*o));
            parts.push_back(colliderBox(*p));
            EXPECT_TRUE(parts.back().insideView()) << partName;
        }
        Box home = colliderBox(*fresh.find("HomeBtn"));
        EXPECT_LT(home.x1, 0);
        EXPECT_GT(home.y0, 0);
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_FALSE(parts[i].overlaps(home)) << row.part << i + 1;
            for (size_t j = 0; j < outlines.size(); ++j)
                EXPECT_FALSE(parts[i].overlaps(outlines[j])) << row.part << i + 1 << " over outline " << j + 1;
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].overlaps(parts[j])) << row.part << i + 1 << " and " << j + 1;
        }
        if (row.parent) {
            ASSERT_NE(fresh.find(row.parent), nullptr);
            EXPECT_EQ(fresh.find(row.parent)->childCount(), 0);
        }
        EXPECT_TRUE(colliderBox(*fresh.find("NextBtn")).outsideView());
    }
}

// Nothing looks pressable unless it is: the art drawn as a button (a face on a
// rim, with a glyph) is worn only by objects that are buttons.
TEST_F(StageSceneLayoutTest, OnlyButtonsWearButtonArt) {
    const std::set<std::string> buttonArt = {"NextBtn", "HomeBtn",   "ReplayBtn", "ArrowNext", "ArrowBack", "PlayBtn",
                                             "RateBtn", "PrivacyBtn", "OkBtn",    "YesBtn",    "NoBtn",     "IconAd"};
    for (int scene : {1, 4, 5, 6, 7}) {
        SCOPED_TRACE(scene);
        mg::Engine fresh;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(fresh, scene);
        fresh.forEachObject([&](mg::SceneObject& o) {
            if (o.sprite() && o.sprite()->collection == "common" && buttonArt.count(o.sprite()->name)) {
                EXPECT_NE(o.get<VornButton>(), nullptr) << o.path() << " looks like a button";
            }
        });
    }
}

// The parts of the tyre and engine stages all lie on the workbench they are put
// together on (so none is taken for a fitting on the wall), and the engine part
// that can be moved first lies nearest the middle, in front of its outline.
TEST_F(StageSceneLayoutTest, PartsLieOnTheBenchWithTheFirstEnginePartInFront) {
    const nlohmann::json bench = layouts()["garageBench"];
    const float top = bench["topY"].get<float>(), front = bench["frontY"].get<float>();
    struct Row {
        int scene;
        const char* part;
        int count;
    };
    for (Row row : {Row{5, "TBPart", 5}, Row{6, "TFPart", 5}, Row{7, "Engine", 10}}) {
        SCOPED_TRACE(row.scene);
        mg::Engine fresh;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(fresh, row.scene);
        EXPECT_EQ(fresh.find("Background")->sprite()->name, "GarageBench");
        for (int i = 1; i <= row.count; ++i) {
            Box b = spriteBox(*fresh.find(row.part + std::to_string(i)));
            EXPECT_LE(b.y1, top) << i;
            EXPECT_GE(b.y0, front) << i;
        }
    }
    load(7);
    float nearest = 1e9f;
    for (int i = 2; i <= 10; ++i) nearest = std::min(nearest, std::fabs(get("Engine" + std::to_string(i)).position().x));
    mg::SceneObject& first = get("Engine1");
    EXPECT_LT(std::fabs(first.position().x), nearest);
    EXPECT_LT(spriteBox(first).y1, spriteBox(get("EngineP1")).y0);
}

TEST_F(StageSceneLayoutTest, SelectionStripHoldsFourNumberedBikesTenUnitsApart) {
    load(1);
    mg::SceneObject& strip = get("Bikes");
    ASSERT_EQ(strip.childCount(), 4);
    for (int i = 0; i < 4; ++i) {
        mg::SceneObject* bike = strip.children()[static_cast<size_t>(i)];
        const VornButton* b = bike->get<VornButton>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ObjectNumber, i + 1);
        EXPECT_EQ(b->TouchUp, "BikeSelect");
        EXPECT_EQ(b->targetObject.get(), engine.find("SelectionS"));
        EXPECT_FLOAT_EQ(bike->position().x - strip.position().x, 10.0f * static_cast<float>(i));
    }
    EXPECT_TRUE(colliderBox(*strip.children()[0]).insideView());
    EXPECT_TRUE(colliderBox(*strip.children()[1]).outsideView());
    EXPECT_EQ(get("Next").get<VornButton>()->TouchUp, "NextMover");
    EXPECT_EQ(get("Back").get<VornButton>()->TouchUp, "BackMover");
}

TEST_F(StageSceneLayoutTest, FinalBikeAndButtonsWaitOutsideTheViewAndTheWheelsRideOnTheBike) {
    load(4);
    EXPECT_TRUE(spriteBox(get("Bike")).outsideView());
    for (const char* tyre : {"Tyre1", "Tyre2"}) EXPECT_EQ(get(tyre).parent(), &get("Bike")) << tyre;
    for (const char* name : {"HomeBtn", "ReplayBtn"}) {
        Box b = colliderBox(get(name));
        EXPECT_TRUE(b.outsideView(0) && b.outsideView(9.39f)) << name;
    }
    EXPECT_FALSE(get("IconAd").activeSelf());
    EXPECT_TRUE(spriteBox(get("IconAd")).insideView(9.39f));
    const nlohmann::json fb = layouts()["finalBike"];
    EXPECT_TRUE(mg::near(get("Tyre1").localPosition, {fb["backWheel"]["x"].get<float>(), fb["backWheel"]["y"].get<float>(), 0}));
    EXPECT_TRUE(mg::near(get("Tyre2").localPosition, {fb["frontWheel"]["x"].get<float>(), fb["frontWheel"]["y"].get<float>(), 0}));
}

// After the tyre stages the bike is drawn as the child built it: the showcase's
// wheels are the two the tyre stages put together, its body and the loading
// panels' bike after the workshop come from the collections of the built bike,
// which hold every colour the selection offers (the name ChosenBike and Final set).
TEST_F(StageSceneLayoutTest, TheStagesAfterTheBuildShowTheBikeAsBuilt) {
    struct Row {
        int scene;
        const char* object;
        const char* collection;
        const char* sprite; // nullptr: any colour of the collection
    };
    const Row rows[] = {
        {4, "Tyre1", "bikes", "BackWheel"},
        {4, "Tyre2", "bikes", "FrontWheel"},
        {4, "Bike", "showcase", nullptr},
        {4, "PanelBike", "built", nullptr},
        {9, "PanelBike", "built", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.scene) + " " + row.object);
        mg::Engine scene;
        mg::SceneLoader(MG_DATA_DIR "/scenes").load(scene, row.scene);
        mg::SceneObject* o = scene.find(row.object);
        ASSERT_TRUE(o && o->sprite());
        const mg::Sprite& s = *o->sprite();
        EXPECT_EQ(s.collection, row.collection);
        if (row.sprite) {
            EXPECT_EQ(s.name, row.sprite);
        }
        for (int colour = 1; colour <= 4 && !row.sprite; ++colour)
            EXPECT_TRUE(mg::ArtCatalog::instance().size(row.collection, GameManager::bikeSprite(colour))) << colour;
    }
}

} // namespace
} // namespace game
