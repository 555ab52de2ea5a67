#include "shell/required_object.h"

#include <gtest/gtest.h>

#include "assembly/back_tyre.h"
#include "assembly/engine_parts_stage.h"
#include "assembly/front_tyre.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "repair/truck_stage.h"
#include "selection/showcase.h"
#include "selection/selection_s.h"
#include "shell/vorn_button.h"

namespace game {
namespace {

TEST(RequiredObjectTest, NamesEachMissingObjectAndEachMissingComponent) {
    mg::Engine engine;
    engine.createObject("Plain");
    mg::SceneObject& full = engine.createObject("Full");
    full.addSprite();
    full.addCollider(mg::ColliderKind::Box2D);
    full.add<VornButton>();
    std::vector<RequiredObject> list = {
        {"Full", RequiredObject::Sprite | RequiredObject::Collider | RequiredObject::Button, "VornButton"},
        {"Plain"},
        {"Plain", RequiredObject::Sprite | RequiredObject::Particles},
        {"Ghost"},
        {"Plain", RequiredObject::Any, "SelectionS"},
    };
    EXPECT_EQ(RequiredObject::missing(engine, list),
              (std::vector<std::string>{"\"Plain\" has no sprite", "\"Plain\" has no particle system",
                                        "\"Ghost\" is missing", "\"Plain\" has no SelectionS"}));
}

// Every stage scene holds what its controller finds by name, with the component
// the controller (or the behaviours it adds) uses.
TEST(StageScenesTest, EachSceneHoldsTheObjectsItsControllerLooksFor) {
    struct Row {
        const char* controller;
        int scene;
        std::vector<RequiredObject> required;
    };
    const Row rows[] = {
        {"SelectionS", 1, SelectionS::requiredObjects()},
        {"Final", 4, Final::requiredObjects()},
        {"BackTyre", 5, PartStage::requiredObjects(BackTyre::kSpec)},
        {"FrontTyre", 6, PartStage::requiredObjects(FrontTyre::kSpec)},
        {"Engine", 7, Engine::requiredObjects()},
        {"DamageBike", 9, DamageBike::requiredObjects()},
    };
    mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
    mg::SceneLoader loader(MG_DATA_DIR "/scenes");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.controller);
        mg::Engine engine;
        loader.load(engine, row.scene);
        bool found = false;
        engine.forEachObject([&](mg::SceneObject& o) {
            for (auto& b : o.behaviours()) found = found || b->classInfo().name() == row.controller;
        });
        EXPECT_TRUE(found) << "no " << row.controller << " in scene " << row.scene;
        EXPECT_EQ(RequiredObject::missing(engine, row.required), std::vector<std::string>{});
    }
}

} // namespace
} // namespace game
