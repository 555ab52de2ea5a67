#include "selection/chosen_bike.h"

#include <gtest/gtest.h>

#include "shell/game_manager.h"
#include "support/test_support.h"

namespace game {
namespace {

class ChosenBikeTest : public mg::EngineFixture {
protected:
    void TearDown() override { GameManager::destroyForTests(); }
};

// The loading panels' bike takes the chosen colour when it starts; a number that
// names no colour leaves the scene's own bike.
TEST_F(ChosenBikeTest, ShowsTheChosenColourOrLeavesTheScenesBike) {
    struct Row {
        int bikeClr;
        const char* sprite;
    };
    for (Row row : {Row{1, "BlueBike"}, Row{2, "GreenBike"}, Row{3, "PinkBike"}, Row{4, "RedBike"},
                    Row{0, "SceneBike"}, Row{5, "SceneBike"}}) {
        SCOPED_TRACE(row.bikeClr);
        GameManager::destroyForTests();
        GameManager::Instance().BikeClr = row.bikeClr;
        mg::SceneObject& bike = engine.createObject("PanelBike");
        bike.addSprite().collection = "bikes";
        bike.sprite()->setSprite("SceneBike");
        bike.add<ChosenBike>();
        frames();
        EXPECT_EQ(bike.sprite()->name, row.sprite);
        EXPECT_EQ(bike.sprite()->collection, "bikes");
        engine.destroy(bike);
        frames();
    }
}

} // namespace
} // namespace game
