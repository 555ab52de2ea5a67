#include "selection/selection_s.h"

#include <gtest/gtest.h>

#include "platform/backend/app_services.h"
#include "shell/game_manager.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace game {
namespace {

// Just what the carousel drives: the strip and the two arrows (the gate's own
// objects are left unset; the gate has its own tests).
class SelectionSTest : public mg::EngineFixture {
protected:
    SelectionSTest() {
        engine.setApp(&app);
        GameManager::destroyForTests();
        bikes = &engine.createObject("Bikes");
        bikes->localPosition = {0.5f, -0.3f, 0};
        next = &arrow("Next");
        back = &arrow("Back");
        back->sprite()->colour = {1, 0.2f, 0.2f, 1}; // tinted by the scene
        stage = &engine.createObject("SelectionS").add<SelectionS>();
        stage->Up = 2; // editor values do not matter
        stage->Down = 7;
        frames(1);
    }
    ~SelectionSTest() override { GameManager::destroyForTests(); }

    mg::SceneObject& arrow(const char* name) {
        mg::SceneObject& o = box(name, 0, 0);
        o.add<VornButton>();
        return o;
    }
    static bool buttonOn(mg::SceneObject* o) { return o->get<VornButton>()->enabled(); }
    static float alpha(mg::SceneObject* o) { return o->sprite()->colour.a; }
    void settle() { frames(60); }

    mg::LogCapture quiet;
    mg::AppServices app;
    mg::SceneObject* bikes = nullptr;
    mg::SceneObject* next = nullptr;
    mg::SceneObject* back = nullptr;
    SelectionS* stage = nullptr;
};

TEST_F(SelectionSTest, StartsAtTheFirstBikeWithBackDisabledKeepingItsTint) {
    EXPECT_EQ(stage->Up, 0);
    EXPECT_EQ(stage->Down, 0);
    EXPECT_FALSE(buttonOn(back));
    EXPECT_EQ(back->sprite()->colour, (mg::Colour{1, 0.2f, 0.2f, 0.5f}));
    EXPECT_TRUE(buttonOn(next));
    EXPECT_FLOAT_EQ(alpha(next), 1.0f);
    EXPECT_TRUE(back->collider()->enabled); // only the behaviour is switched
}

TEST_F(SelectionSTest, ThreeNextsBringTheLastBikeAndDisableNextWhileTheFirstReenablesBackInWhite) {
    stage->NextMover();
    EXPECT_TRUE(buttonOn(back));
    EXPECT_EQ(back->sprite()->colour, (mg::Colour{1, 1, 1, 1}));
    settle();
    EXPECT_TRUE(mg::near(bikes->position(), {0.5f - 10, -0.3f, 0}));
    stage->NextMover();
    stage->NextMover();
    EXPECT_EQ(stage->Up, 3);
    EXPECT_EQ(stage->Down, -3);
    EXPECT_FALSE(buttonOn(next));
    EXPECT_EQ(next->sprite()->colour, (mg::Colour{1, 1, 1, 0.5f}));
    EXPECT_TRUE(next->collider()->enabled);
    settle();
    EXPECT_TRUE(mg::near(bikes->position(), {0.5f - 30, -0.3f, 0}));
}

// The strip slides elastically, both ways: it swings past the next bike (by
// about 30 % of a step a sixth of the way through the half second) and settles
// on it.
TEST_F(SelectionSTest, TheStripSwingsPastTheNextBikeAndSettlesOnIt) {
    struct Row {
        const char* name;
        bool next; // else back
        float from, to;
    };
    stage->NextMover();
    settle();
    for (Row row : {Row{"next", true, 0.5f - 10, 0.5f - 20}, Row{"back", false, 0.5f - 20, 0.5f - 10}}) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(mg::near(bikes->position(), {row.from, -0.3f, 0}));
        if (row.next) stage->NextMover();
        else stage->BackMover();
        frames(1); // the slide's first frame is its start
        frames(3);
        EXPECT_NEAR(bikes->position().x, row.from + (row.to - row.from) * 1.25f, 1e-3f);
        frames(2);
        EXPECT_NEAR(bikes->position().x, row.from + (row.to - row.from) * 1.295985f, 1e-3f);
        settle();
        EXPECT_TRUE(mg::near(bikes->position(), {row.to, -0.3f, 0}));
    }
}

TEST_F(SelectionSTest, BackToTheFirstBikeDisablesBackAndLeavesNextAlone) {
    stage->NextMover();
    next->sprite()->colour.a = 0.7f; // a marker: Back must not touch Next here
    stage->BackMover();
    EXPECT_EQ(stage->Up, 0);
    EXPECT_EQ(stage->Down, 0);
    EXPECT_FALSE(buttonOn(back));
    EXPECT_FLOAT_EQ(alpha(back), 0.5f);
    EXPECT_FLOAT_EQ(alpha(next), 0.7f);
    EXPECT_TRUE(buttonOn(next));
}

TEST_F(SelectionSTest, BackFromTheLastBikeReenablesNextInWhite) {
    for (int i = 0; i < 3; ++i) stage->NextMover();
    stage->BackMover();
    EXPECT_EQ(stage->Up, 2);
    EXPECT_TRUE(buttonOn(next));
    EXPECT_EQ(next->sprite()->colour, (mg::Colour{1, 1, 1, 1}));
}

// The slide ends where the step count says, even when a press comes mid-slide:
// the strip never comes to rest between two bikes.
TEST_F(SelectionSTest, PressesDuringASlideStillEndWithABikeInTheMiddle) {
    struct Row {
        const char* name;
        std::vector<bool> presses; // true: Next, false: Back
        int framesBetween;
        float endX;
    };
    for (const Row& row : {Row{"next then back at once", {true, false}, 1, 0.5f},
                           Row{"next then back mid-slide", {true, false}, 12, 0.5f},
                           Row{"two quick nexts", {true, true}, 5, 0.5f - 20},
                           Row{"next, next, back", {true, true, false}, 8, 0.5f - 10}}) {
        SCOPED_TRACE(row.name);
        for (bool isNext : row.presses) {
            if (isNext) stage->NextMover();
            else stage->BackMover();
            frames(row.framesBetween);
        }
        settle();
        EXPECT_TRUE(mg::near(bikes->position(), {row.endX, -0.3f, 0}));
        while (stage->Up > 0) stage->BackMover();
        settle();
    }
}

TEST_F(SelectionSTest, BikeSelectStoresTheNumberAsGivenAndLoadsTheBackTyre) {
    for (int num : {1, 2, 3, 4, 0, 7, -2}) {
        SCOPED_TRACE(num);
        engine.send(stage->object(), "BikeSelect", num);
        EXPECT_EQ(GameManager::Instance().BikeClr, num);
        EXPECT_EQ(engine.pendingScene(), 5);
    }
}

} // namespace
} // namespace game
