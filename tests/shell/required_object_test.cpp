#include "shell/required_object.h"

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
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
    engine.setPoint("Kept", {1, 2, 0});
    std::vector<RequiredObject> list = {
        {"Full", RequiredObject::Sprite | RequiredObject::Collider | RequiredObject::Button, "VornButton"},
        {"Plain"},
        {"Plain", RequiredObject::Sprite | RequiredObject::Particles},
        {"Ghost"},
        {"Plain", RequiredObject::Any, "SelectionS"},
    };
    RequiredObject::points(list, {"Kept", "Plain"}); // an object is no point
    EXPECT_EQ(RequiredObject::missing(engine, list),
              (std::vector<std::string>{"object \"Plain\" has no sprite", "object \"Plain\" has no particle system",
                                        "object \"Ghost\" is missing", "object \"Plain\" has no SelectionS",
                                        "point \"Plain\" is missing"}));
}

// Every stage scene holds what its controller finds by name, with the component
// the controller (or the behaviours it adds) uses: the table the driver checks
// at start-up, here against the game's own data.
TEST(StageScenesTest, EachSceneHoldsTheObjectsItsControllerLooksFor) {
    mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
    mg::SceneLoader loader(MG_DATA_DIR "/scenes");
    for (int scene = 0; scene < SceneRegistry::Count; ++scene) {
        const SceneRequirements* needs = sceneRequirements(scene);
        ASSERT_NE(needs, nullptr) << "no stage registered for scene " << scene;
        SCOPED_TRACE(needs->controller);
        mg::Engine engine;
        loader.load(engine, scene);
        bool found = false;
        engine.forEachObject([&](mg::SceneObject& o) {
            for (auto& b : o.behaviours()) found = found || b->classInfo().name() == needs->controller;
        });
        EXPECT_TRUE(found) << "no " << needs->controller << " in scene " << scene;
        EXPECT_EQ(RequiredObject::missing(engine, needs->objects()), std::vector<std::string>{});
    }
}

// A registration outside the build list, as a stage with a wrong index would make.
StageRegistration strayStage(SceneRegistry::Count + 3, "Stray", [] { return std::vector<RequiredObject>{}; });

// Each of the game's scenes is claimed by exactly one stage, and the stray one is
// named; the driver refuses to start on any such line.
TEST(StageRegistrationTest, EverySceneHasOneStageAndAStrayIndexIsNamed) {
    EXPECT_EQ(registrationFaults(), std::vector<std::string>{"build index 13: not in the build list"});
    EXPECT_EQ(sceneRequirements(SceneRegistry::Count + 3), nullptr);
}

} // namespace
} // namespace game
