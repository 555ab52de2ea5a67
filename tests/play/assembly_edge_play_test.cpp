// Edge cases of the tyre and engine stages, played with real pointer input at the
// scene files' own positions.
#include "play/stage_play.h"

namespace {
using mg::test::near2;

// Plays short drag scripts in scenes 5, 6 and 7 and compares the state dumps with what a lock, a
// failed drop or an early exit leaves behind. The tests are tables: a row becomes a script that
// opens with ready(), play() runs it, and the dumps are read only after exit code 0. Progress is
// read in two ways, which counted() selects: children of a parent object for the tyres,
// game.enginePart for the engine.
class AssemblyEdgePlayTest : public mg::test::StagePlayFixture {
protected:
    // The stage is ready to drag: past the half-second wait, and past the gate.
    static std::string ready(int scene) {
        // Scene 7 opens behind a gate whose button has to be tapped first; for the others 0.6 s
        // clears the half second with a margin.
        return scene == 7 ? "frames 227\ntap GateNextBtn\nframes 20\n" : "seconds 0.6\n";
    }
    // Null for the engine, which has no collecting parent, so callers check enginePart instead.
    static const char* counted(int scene) { return scene == 5 ? "TF1" : scene == 6 ? "TB1" : nullptr; }
};

// The box is 0.1 either way of the outline, strict; a part let go outside it jumps
// back to where it rested, at its rest size and layer, and hides its hint.
TEST_F(AssemblyEdgePlayTest, APartDroppedJustOutsideItsOutlineGoesBackAndJustInsideLocks) {
    struct Row {
        const char* name;
        int scene;
        const char* part;
        const char* outline;
        float dx, dy;
        bool locks;
    };
    // The offsets sit either side of the 0.1 limit. (0.08, 0.08) is about 0.113 away in a straight
    // line and still locks, so a round check would fail it; (0.08, 0.12) shows that one axis
    // inside is not enough.
    const Row rows[] = {
        {"back tyre, right of the box", 5, "TBPart2", "TyreBPart2", 0.12f, 0, false},
        {"back tyre, below the box", 5, "TBPart5", "TyreBPart5", 0, -0.12f, false},
        {"back tyre, inside a corner", 5, "TBPart5", "TyreBPart5", 0.08f, 0.08f, true},
        {"front tyre, inside on x, outside on y", 6, "TFPart1", "TyreFPart1", 0.08f, 0.12f, false},
        {"front tyre, inside", 6, "TFPart5", "TyreFPart5", -0.08f, -0.08f, true},
        {"engine, left of the box", 7, "Engine1", "EngineP1", -0.12f, 0, false},
        {"engine, inside", 7, "Engine1", "EngineP1", 0.05f, -0.05f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mg::Vec3 from = scenePosition(row.scene, row.part);
        mg::Vec3 target = scenePosition(row.scene, row.outline) + mg::Vec3{row.dx, row.dy, 0};
        std::ostringstream s;
        // The press is at the part's own position, so part and finger should end at the same
        // point. held.json is taken before the release.
        s << ready(row.scene) << "down " << from.x << ' ' << from.y << "\nframes 1\nmove " << target.x << ' '
          << target.y << "\nframes 1\ndump held.json\nup\nframes 2\n";
        mg::test::Outcome r = play(row.scene, s.str());
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json held = dump("held.json");
        EXPECT_TRUE(near2(at(object(held, row.part)), target, 1e-3f)); // it did follow the finger there
        // The lock happens while the finger is still down: the outline is already opaque, against
        // 0.5 for a mere hint. The part is not snapped to it, as the check above finds it at the
        // offset point.
        EXPECT_FLOAT_EQ(alpha(object(held, row.outline)), row.locks ? 1.0f : 0.5f);
        nlohmann::json end = dump("end.json"), part = object(end, row.part);
        EXPECT_FLOAT_EQ(alpha(object(end, row.outline)), row.locks ? 1.0f : 0.0f);
        if (row.locks) {
            EXPECT_FLOAT_EQ(alpha(part), 0.0f);
            if (const char* parent = counted(row.scene)) {
                EXPECT_EQ(part["parent"], parent);
            } else {
                // The counter starts at 1, so one lock makes it 2.
                EXPECT_EQ(end["game"]["enginePart"], 2);
            }
        } else {
            EXPECT_TRUE(near2(at(part), scenePosition(row.scene, row.part)));
            EXPECT_FLOAT_EQ(alpha(part), 1.0f);
            EXPECT_NE(part["sprite"]["order"], 50); // back on its own layer
            EXPECT_TRUE(part["parent"].is_null());
            if (!counted(row.scene)) {
                EXPECT_EQ(end["game"]["enginePart"], 1);
            }
        }
    }
}

TEST_F(AssemblyEdgePlayTest, TwoPartsDraggedInQuickSuccessionBothLock) {
    struct Row {
        const char* name;
        int scene;
        const char *first, *firstOutline, *second, *secondOutline;
    };
    for (Row row : {Row{"back tyre", 5, "TBPart3", "TyreBPart3", "TBPart1", "TyreBPart1"},
                    Row{"front tyre", 6, "TFPart5", "TyreFPart5", "TFPart2", "TyreFPart2"},
                    Row{"engine, the next part right after", 7, "Engine1", "EngineP1", "Engine2", "EngineP2"}}) {
        SCOPED_TRACE(row.name);
        // No wait is added between the drags, so the stage has to take the second part straight
        // after the first.
        std::string s = ready(row.scene) + dragTo(row.first, scenePosition(row.scene, row.firstOutline), 2) +
                        dragTo(row.second, scenePosition(row.scene, row.secondOutline), 2) + "frames 2\n";
        mg::test::Outcome r = play(row.scene, s);
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_FLOAT_EQ(alpha(object(end, row.firstOutline)), 1.0f);
        EXPECT_FLOAT_EQ(alpha(object(end, row.secondOutline)), 1.0f);
        if (const char* parent = counted(row.scene)) {
            EXPECT_EQ(object(end, parent)["children"], 2);
        } else {
            EXPECT_EQ(end["game"]["enginePart"], 3);
        }
    }
}

// Home from mid-stage leaves the game state as it was: the chosen colour and the
// engine counter stay, and no rating event is counted.
TEST_F(AssemblyEdgePlayTest, HomeFromMidStageLeavesTheGameStateAsItWas) {
    struct Row {
        const char* name;
        int scene;
        std::string script;
        int bikeClr, enginePart;
    };
    // Only the first row picks a bike: it starts in scene 1 and taps Bike2, hence 2. The others
    // start inside their stage and keep the 3 held without a pick. Tyre parts leave enginePart at
    // 1; three engine parts give 1 + 3 = 4.
    const Row rows[] = {
        {"back tyre after picking green", 1,
         "frames 227\ntap GateNextBtn\nframes 20\ntap Next\nseconds 0.7\ntap Bike2\nframes 20\n" + ready(5) +
             dragTo("TBPart1", scenePosition(5, "TyreBPart1")) + dragTo("TBPart4", scenePosition(5, "TyreBPart4")),
         2, 1},
        {"front tyre with one part on", 6, ready(6) + dragTo("TFPart3", scenePosition(6, "TyreFPart3")), 3, 1},
        {"engine with three parts on", 7,
         ready(7) + dragTo("Engine1", scenePosition(7, "EngineP1")) + dragTo("Engine2", scenePosition(7, "EngineP2")) +
             dragTo("Engine3", scenePosition(7, "EngineP3")),
         3, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mg::test::Outcome r = play(row.scene, row.script + "tap HomeBtn\nframes 20\n");
        ASSERT_EQ(r.code, 0) << r.output;
        nlohmann::json end = dump("end.json");
        EXPECT_EQ(end["scene"], 0);
        EXPECT_EQ(end["game"]["BikeClr"], row.bikeClr);
        EXPECT_EQ(end["game"]["enginePart"], row.enginePart);
        EXPECT_FALSE(end["settings"].contains("rating.events"));
    }
}

} // namespace
