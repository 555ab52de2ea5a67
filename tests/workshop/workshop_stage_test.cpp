#include "workshop/workshop_stage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "workshop/workshop_fixture.h"

namespace game {
namespace {

class WorkshopStageTest : public test::WorkshopFixture {
protected:
    // Part 1 steerable, taken off the hook to the root and the place put at a
    // known point, so the fit check sees exactly the positions a row sets.
    void steerPartOneAt(mg::Vec3 offset) {
        open();
        ASSERT_TRUE(until([&] { return steering(); }));
        mg::SceneObject& p = part(1);
        p.setParent(nullptr, false);
        place(1).localPosition = {0.5f, -0.25f, 0};
        p.localPosition = {0.5f + offset.x, -0.25f + offset.y, 0};
    }
};

TEST_F(WorkshopStageTest, APartFitsOnlyStrictlyInsideTheSquareAroundItsPlace) {
    struct Row {
        const char* name;
        mg::Vec3 offset;
        bool fits;
    } rows[] = {
        {"0.2 right", {0.2f, 0, 0}, false},    {"0.2 left", {-0.2f, 0, 0}, false},
        {"0.2 above", {0, 0.2f, 0}, false},    {"0.2 below", {0, -0.2f, 0}, false},
        {"0.19 up right", {0.19f, 0.19f, 0}, true}, {"0.19 down left", {-0.19f, -0.19f, 0}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameManager::destroyForTests();
        log.lines.clear();
        steerPartOneAt(row.offset);
        frames(1);
        EXPECT_EQ(!game().Items, row.fits);
        EXPECT_EQ(log.count("Set3"), row.fits ? 1 : 0);
        if (row.fits) {
            // In the same frame: the part hides where it is, the bike shows it, and the buttons go off.
            EXPECT_FLOAT_EQ(alpha("Part1"), 0.0f);
            EXPECT_FLOAT_EQ(alpha("BikeP1"), 1.0f);
            EXPECT_EQ(part(1).parent(), &get("Bike"));
            EXPECT_TRUE(game().Stop1s && game().Stop2s);
            EXPECT_FALSE(buttonOn("Left"));
        }
    }
}

TEST_F(WorkshopStageTest, APartPassingOverItsPlaceWhileTheCarriageComesInIsNotFitted) {
    open();
    // Half-way through the carriage's entry the part is right over its place.
    ASSERT_TRUE(until([&] { return get("Stand").position().x < 5.0f; }));
    // The next frame's fit check, which runs before the tweens, sees it there.
    place(1).localPosition = part(1).position();
    frames(1);
    ASSERT_TRUE(until([&] { return steering(); }));
    frames(2);
    EXPECT_EQ(log.count("Set3"), 0);
    EXPECT_TRUE(game().Items);
    EXPECT_FLOAT_EQ(alpha("BikeP1"), 0.5f); // the hint is up, the part still hangs
    EXPECT_EQ(part(1).parent(), &get("Hook"));
}

TEST_F(WorkshopStageTest, AReleaseAfterSlidingOffTheButtonLeavesTheCarriageRunningToItsLimit) {
    open();
    ASSERT_TRUE(until([&] { return steering(); }));
    input.down(screen(get("Left").position()));
    frames(10);
    input.move(screen({0, 1.5f, 0})); // off the button, finger still down
    frames(10);
    input.up();
    frames(10);
    float x = get("Stand").position().x;
    EXPECT_LT(x, kWorkX);
    seconds(8);
    EXPECT_FLOAT_EQ(get("Stand").position().x, -3.25f);
    EXPECT_TRUE(game().Items); // part 1 hangs too high for its place
}

TEST_F(WorkshopStageTest, ANewPressAfterAPauseMovesAgainEvenWhenItAsksForTheSameMove) {
    open();
    ASSERT_TRUE(until([&] { return steering(); }));
    mg::SceneObject& hook = get("Hook");
    const float top = hook.localPosition.y;
    hold("Down", 20);
    const float paused = hook.localPosition.y;
    EXPECT_LT(paused, top);
    frames(30);
    EXPECT_FLOAT_EQ(hook.localPosition.y, paused);
    hold("Down", 20);
    EXPECT_LT(hook.localPosition.y, paused - 0.2f);
}

// The hoist keeps its pace in game time whatever the display's rate, and a slow
// frame at the press (a hiccup) does not fling it either.
TEST_F(WorkshopStageTest, TheHookMovesAtOneSpeedPerSecondAtEveryFrameRate) {
    struct Row {
        const char* name;
        float pressFrame, frame;
    } rows[] = {{"30 fps", 1.0f / 30, 1.0f / 30}, {"60 fps", 1.0f / 60, 1.0f / 60},
                {"144 fps", 1.0f / 144, 1.0f / 144}, {"a half-second hiccup at the press", 0.5f, 1.0f / 60}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameManager::destroyForTests();
        open();
        ASSERT_TRUE(until([&] { return steering(); }));
        mg::SceneObject& hook = get("Hook");
        engine.step(row.pressFrame);
        bike().Down();
        engine.step(row.frame); // a new tween's first step spends no time
        const float y0 = hook.localPosition.y;
        const double t0 = engine.time();
        while (engine.time() - t0 < 1.0 - 1e-4) engine.step(row.frame);
        EXPECT_NEAR(y0 - hook.localPosition.y, 55.0f / 60.0f * static_cast<float>(engine.time() - t0), 1e-3f);
    }
}

TEST_F(WorkshopStageTest, AButtonHeldThroughAFitAndLiftedLateLeavesTheNextPartSteerable) {
    open();
    ASSERT_TRUE(until([&] { return steering(); }));
    // Part 1's place moved into the path of the carriage at the part's height.
    place(1).localPosition = {1.5f, part(1).position().y, 0};
    input.down(screen(get("Left").position()));
    ASSERT_TRUE(until([&] { return !game().Items; }, 200));
    seconds(3); // hook up, carriage parked, part 2 hung and on its way in
    EXPECT_EQ(game().index, 2);
    input.up();
    EXPECT_TRUE(until([&] { return steering(); }, 180));
    EXPECT_FLOAT_EQ(get("Stand").position().x, kWorkX);
}

TEST_F(WorkshopStageTest, AReleaseWhileTheButtonsAreOffDoesNotPauseTheCarriagesOwnMove) {
    open();
    ASSERT_TRUE(until([&] { return steering(); }));
    place(1).localPosition = part(1).position();
    frames(1);
    ASSERT_FALSE(game().Items);
    ASSERT_TRUE(until([&] { return game().index == 2; }));
    // AgainM cleared the stop flags; the carriage is bringing part 2 in.
    ASSERT_FALSE(game().Stop1s || game().Stop2s);
    frames(20);
    engine.send(get("Bike"), "Stop2s");
    engine.send(get("Bike"), "Stop1s");
    EXPECT_TRUE(until([&] { return steering(); }, 180));
    EXPECT_FLOAT_EQ(get("Stand").position().x, kWorkX);
}

TEST_F(WorkshopStageTest, EachColourSwapsTheSpritesOfPartsEightToElevenAndThirteenOnTheBikeAndTheHook) {
    struct Row {
        int colour;
        const char* prefix; // "" keeps the scene's sprites
    } rows[] = {{1, "BluePart"}, {2, "GreenPart"}, {3, "PinkPart"}, {4, "RedPart"}, {0, ""}, {5, ""}};
    const std::pair<int, int> coloured[] = {{8, 3}, {9, 5}, {10, 1}, {11, 4}, {13, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colour);
        GameManager::destroyForTests();
        log.lines.clear();
        game().BikeClr = row.colour;
        open();
        for (auto [p, sprite] : coloured) {
            std::string want = *row.prefix ? row.prefix + std::to_string(sprite) : "PinkPart" + std::to_string(sprite);
            EXPECT_EQ(part(p).sprite()->name, want) << p;
            EXPECT_EQ(place(p).sprite()->name, want) << p;
        }
        EXPECT_EQ(part(1).sprite()->name, "Part1");
        EXPECT_EQ(log.count("b"), row.colour == 2 ? 1 : 0);
        EXPECT_EQ(log.count("BikeP8"), *row.prefix ? 1 : 0);
    }
}

TEST_F(WorkshopStageTest, TheWholeBikeInOrderWithEveryToolStepGrabbableAndItsSoundsThenTheNextButton) {
    open();
    int wranch = 0, drill = 0, hammer = 0;
    auto plays = [&](const char* tool) { return get(tool).audio()->playCount(); };
    while (game().index <= Bike::kParts) {
        const int i = game().index;
        SCOPED_TRACE(i);
        fitPart();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(until([&] { return game().index == i + 1; }, 300));
        if (i + 1 > Bike::kParts || !isToolStep(i + 1)) continue;
        const int w = plays("Wranch"), d = plays("Drill"), h = plays("Hammer");
        ASSERT_TRUE(useTool());
        ASSERT_TRUE(until([&] { return steering(); }, 600)) << "no part after the tool";
        wranch += plays("Wranch") - w;
        drill += plays("Drill") - d;
        hammer += plays("Hammer") - h;
    }
    EXPECT_EQ(wranch, 1);
    EXPECT_EQ(drill, 3);
    EXPECT_EQ(hammer, 10); // two strikes a step
    EXPECT_EQ(game().index, 14);
    EXPECT_EQ(log.count("Set3"), 13);
    seconds(3);
    for (int i = 1; i <= Bike::kParts; ++i) EXPECT_FLOAT_EQ(alpha("BikeP" + std::to_string(i)), 1.0f) << i;
    EXPECT_TRUE(mg::near(get("NextBtn").position(), {3.540993f, -1.49251f, 0}, 1e-3f));
    for (const char* b : {"Up", "Down", "Left", "Right"}) EXPECT_FALSE(buttonOn(b)) << b;
    tap("NextBtn");
    frames(30);
    EXPECT_EQ(engine.sceneIndex(), 9);
}

// What the child sees at each step of the whole bike: only the part on the hook
// of all the waiting parts; the outline asked for drawn above every fitted part,
// back in its own layer once fitted; and each tool's arrow over the tool that
// has just come (within its box across, above its lower edge).
TEST_F(WorkshopStageTest, OnlyTheHangingPartShowsItsOutlineIsOnTopAndEachToolsArrowIsOverTheTool) {
    open();
    int order[Bike::kParts + 1] = {};
    for (int i = 1; i <= Bike::kParts; ++i) order[i] = place(i).sprite()->order;
    mg::SceneObject& arrow = get("Arrow");
    while (game().index <= Bike::kParts) {
        const int i = game().index;
        SCOPED_TRACE(i);
        ASSERT_TRUE(until([&] { return steering(); }));
        for (int k = 1; k <= Bike::kParts; ++k)
            EXPECT_EQ(alpha("Part" + std::to_string(k)) > 0, k == i) << "part " << k;
        for (int k = 1; k < i; ++k) EXPECT_GT(place(i).sprite()->order, place(k).sprite()->order) << "over part " << k;
        fitPart();
        if (HasFatalFailure()) return;
        EXPECT_EQ(place(i).sprite()->order, order[i]);
        ASSERT_TRUE(until([&] { return game().index == i + 1; }, 300));
        if (i + 1 > Bike::kParts || !isToolStep(i + 1)) continue;
        std::string button;
        ASSERT_TRUE(until([&] {
            for (const char* b : {"Tool1Btn", "Tool2Btn", "Tool3Btn"})
                if (get(b).get<VornButton>()->enabled()) button = b;
            return !button.empty();
        }));
        tap(button);
        std::string tool;
        ASSERT_TRUE(until([&] {
            for (const char* t : {"Wranch", "Drill", "Hammer"})
                if (get(t).get<DragBike>()) {
                    mg::Vec3 z;
                    if (DragBike::dropTarget(engine, get(t), z)) tool = t;
                }
            return !tool.empty();
        }));
        frames(1);
        const mg::SceneObject& t = get(tool);
        const mg::Collider& c = *t.collider();
        const mg::Vec3 centre = t.worldMatrix().apply(c.centre);
        // the box's half extents as turned (the hammer comes back raised)
        const float turn = t.rotation().z * 3.14159265f / 180.0f;
        const float hx = std::fabs(std::cos(turn)) * c.size.x / 2 + std::fabs(std::sin(turn)) * c.size.y / 2;
        const float hy = std::fabs(std::sin(turn)) * c.size.x / 2 + std::fabs(std::cos(turn)) * c.size.y / 2;
        SCOPED_TRACE(tool);
        EXPECT_GT(arrow.position().x, centre.x - hx);
        EXPECT_LT(arrow.position().x, centre.x + hx);
        EXPECT_GT(arrow.position().y, centre.y - hy);
        mg::Vec3 to;
        ASSERT_TRUE(DragBike::dropTarget(engine, t, to));
        drag(tool, to);
        ASSERT_TRUE(until([&] { return steering(); }, 600)) << "no part after the tool";
    }
}

TEST_F(WorkshopStageTest, ComingBackAfterHomeResumesWithTheBikeAsLeftAndStartsAgainAfterAFinishedBike) {
    struct Row {
        const char* name;
        int leaveAt;  // the index at which the child goes home
        int resumeAt; // the part the next visit starts with
    } rows[] = {{"in the first drill step", 5, 5}, {"with the bike finished", 14, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        GameManager::destroyForTests();
        open();
        while (game().index < row.leaveAt) {
            int i = game().index;
            fitPart();
            if (HasFatalFailure()) return;
            ASSERT_TRUE(until([&] { return game().index == i + 1; }, 300));
            if (game().index < row.leaveAt && isToolStep(game().index)) {
                ASSERT_TRUE(useTool());
            }
        }
        if (row.leaveAt == 5) { // the drill has come and waits, its flag set
            ASSERT_TRUE(until([&] { return get("Tool2Btn").get<VornButton>()->enabled(); }));
            tap("Tool2Btn");
            ASSERT_TRUE(until([&] { return game().Drill1; }));
            frames(1);
            EXPECT_FLOAT_EQ(alpha("SpotDrill1"), 1.0f); // where the drill goes is lit
            EXPECT_FLOAT_EQ(alpha("SpotDrill2"), 0.0f);
        }
        seconds(3);
        tap("HomeBtn");
        ASSERT_TRUE(until([&] { return engine.sceneIndex() == 0; }, 30));
        open();
        EXPECT_EQ(game().index, row.resumeAt);
        EXPECT_FALSE(game().Drill1 || game().Items || game().Stop1s || game().Stop2s);
        // The parts fitted before are on the bike; the step that was waiting (the
        // drill) is asked for again before part 5 hangs.
        for (int i = 1; i <= Bike::kParts; ++i)
            EXPECT_FLOAT_EQ(alpha("BikeP" + std::to_string(i)), i < row.resumeAt ? 1.0f : 0.0f) << i;
        if (isToolStep(row.resumeAt)) {
            EXPECT_NE(part(row.resumeAt).parent(), &get("Hook"));
            ASSERT_TRUE(useTool());
        }
        ASSERT_TRUE(until([&] { return part(row.resumeAt).parent() == &get("Hook"); }));
        playToTheEnd();
        if (HasFatalFailure()) return;
        EXPECT_EQ(game().index, 14);
        EXPECT_TRUE(until([&] { return mg::near(get("NextBtn").position(), {3.540993f, -1.49251f, 0}, 1e-3f); }, 400));
    }
}

} // namespace
} // namespace game
