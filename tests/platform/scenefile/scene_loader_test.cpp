/*
 * Holds scene files and the art manifest to what they may contain, and to the exact words of the
 * refusal when they contain something else. The tests write JSON into a scratch directory, hand
 * over its path, and compare either the text of the SceneError, which starts with that path, or
 * the objects the engine holds afterwards. Broken scenes go through SceneLoader::validate, which
 * needs a path and no engine, while good ones are loaded into an Engine by path or by scene
 * number. The last test validates the ten scenes under the data directory.
 */
#include "platform/scenefile/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "shell/vorn_button.h"
#include "support/test_support.h"

namespace mg {
namespace {
namespace fs = std::filesystem;

// The process id in the directory name keeps test processes that run side by side apart. Tests
// within one process use the same name one after another, which works because the destructor
// removes the directory with all its files.
class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : dir_(fs::temp_directory_path() / ("mg-scenes-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~SceneLoaderTest() override { fs::remove_all(dir_); }
    // Truncates, so a table of rows can reuse one name. The stream is a temporary that is flushed
    // and closed at the end of its statement, so the text is on disk before the path is returned.
    std::string file(const std::string& name, const std::string& text) {
        std::string p = (dir_ / name).string();
        std::ofstream(p, std::ios::trunc) << text;
        return p;
    }
    fs::path dir_;
};

// Objects are named by their path from the root, as in "A/B". A behaviour of unknown type is named
// by its place in the list, "behaviours[0].type", while a field of a known one carries the class
// name, as in "VornButton.TouchUpp".
TEST_F(SceneLoaderTest, BrokenFilesNameTheFileTheObjectAndTheField) {
    struct Row {
        const char* fault;
        const char* json;
        const char* expected; // after "<file>: "
    };
    // The numbers are picked by the limit they break: 1e39 fits a double but not a float, whose
    // top is about 3.4e38; 3000000000 fits 64 bits but not a 32-bit int; 18446744073709551615 does
    // not fit a signed 64-bit integer either. Faults under "points" belong to no object, so their
    // messages name the point or the block instead.
    const Row rows[] = {
        {"unknown behaviour type", R"({"objects":[{"name":"A","children":[{"name":"B","behaviours":[{"type":"Nope"}]}]}]})",
         "object \"A/B\": field \"behaviours[0].type\": unknown behaviour type \"Nope\""},
        {"unknown field", R"({"objects":[{"name":"Btn","behaviours":[{"type":"VornButton","TouchUpp":"x"}]}]})",
         "object \"Btn\": field \"VornButton.TouchUpp\": unknown field of VornButton"},
        {"wrong value type", R"({"objects":[{"name":"Btn","behaviours":[{"type":"VornButton","ObjectNumber":"3"}]}]})",
         "object \"Btn\": field \"VornButton.ObjectNumber\": expected an integer, got a string"},
        {"dangling reference", R"({"objects":[{"name":"Btn","behaviours":[{"type":"VornButton","targetObject":"Ghost"}]}]})",
         "object \"Btn\": field \"VornButton.targetObject\": no object named \"Ghost\" in the scene"},
        {"unknown object field", R"({"objects":[{"name":"A","positon":[0,0,0]}]})", "object \"A\": field \"positon\": unknown field"},
        {"bad vector", R"({"objects":[{"name":"A","position":[0]}]})",
         "object \"A\": field \"position\": expected [x, y] or [x, y, z], got a list"},
        {"bad component value", R"({"objects":[{"name":"A","collider":{"type":"sphere"}}]})",
         "object \"A\": field \"collider.type\": expected \"box2d\" or \"box3d\""},
        // Numbers beyond what the field holds are refused, never converted.
        {"particle count beyond int", R"({"objects":[{"name":"P","particles":{"count":1e10}}]})",
         "object \"P\": field \"particles.count\": number out of range"},
        {"negative particle count", R"({"objects":[{"name":"P","particles":{"count":-3}}]})",
         "object \"P\": field \"particles.count\": expected a count of 0 or more"},
        {"sorting order beyond int", R"({"objects":[{"name":"S","sprite":{"order":1e300}}]})",
         "object \"S\": field \"sprite.order\": number out of range"},
        {"fractional sorting order", R"({"objects":[{"name":"S","sprite":{"order":2.5}}]})",
         "object \"S\": field \"sprite.order\": expected a whole number"},
        {"position beyond float", R"({"objects":[{"name":"A","position":[1e39,0]}]})",
         "object \"A\": field \"position\": number out of range"},
        {"alpha beyond float", R"({"objects":[{"name":"S","sprite":{"alpha":-1e300}}]})",
         "object \"S\": field \"sprite.alpha\": number out of range"},
        {"int field beyond int", R"({"objects":[{"name":"Btn","behaviours":[{"type":"VornButton","ObjectNumber":3000000000}]}]})",
         "object \"Btn\": field \"VornButton.ObjectNumber\": number out of range"},
        {"int field beyond 64 bits", R"({"objects":[{"name":"Btn","behaviours":[{"type":"VornButton","ObjectNumber":18446744073709551615}]}]})",
         "object \"Btn\": field \"VornButton.ObjectNumber\": number out of range"},
        {"text with no key", R"({"objects":[{"name":"T","text":{"box":[2,0.4]}}]})",
         "object \"T\": field \"text.key\": expected the key of a text"},
        {"text box of no room", R"({"objects":[{"name":"T","text":{"key":"a","box":[0,0.4]}}]})",
         "object \"T\": field \"text.box\": expected a width and a height above 0"},
        {"text colour by name", R"({"objects":[{"name":"T","text":{"key":"a","colour":"red"}}]})",
         "object \"T\": field \"text.colour\": expected a colour as #rrggbb"},
        {"text alignment unknown", R"({"objects":[{"name":"T","text":{"key":"a","align":"right"}}]})",
         "object \"T\": field \"text.align\": expected \"centre\" or \"left\""},
        {"points not a block", R"({"points":[1,2],"objects":[]})", "field \"points\": expected an object of [x, y]"},
        {"point not a pair", R"({"points":{"Rest":[1]},"objects":[]})",
         "point \"Rest\": expected [x, y] or [x, y, z] in float range"},
        {"point beyond float", R"({"points":{"Rest":[1e39,0]},"objects":[]})",
         "point \"Rest\": expected [x, y] or [x, y, z] in float range"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        std::string path = file("09-broken.json", r.json);
        try {
            SceneLoader::validate(path);
            ADD_FAILURE() << "loaded a broken file";
        } catch (const SceneError& e) {
            // The whole message is compared, so the right fault reported against the wrong object
            // or field fails too.
            EXPECT_EQ(std::string(e.what()), path + ": " + r.expected);
        }
    }
}

// Nesting is walked by recursion: past the limit it is refused, and a file far
// deeper than any stack would hold is refused the same way.
TEST_F(SceneLoaderTest, NestingIsRefusedPastTheDepthLimit) {
    // Builds a chain L1, L2, ... in which each object is the only child of the one before. Closers
    // are put in front of the earlier ones so that the innermost object closes first: for two
    // levels close goes from "]}" to "}]}".
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 1; i <= levels; ++i) {
            open += R"({"name":"L)" + std::to_string(i) + R"(")";
            if (i < levels) open += R"(,"children":[)";
            close = (i < levels ? "]}" : "}") + close;
        }
        return R"({"objects":[)" + open + close + "]}";
    };
    Engine engine;
    std::string ok = file("01-deep.json", nested(SceneLoader::kMaxDepth));
    // Exactly the limit is still allowed, and loadFile is used here so that the deepest legal tree
    // is also built in an engine, not just checked.
    EXPECT_NO_THROW(SceneLoader(dir_.string()).loadFile(engine, ok));
    // One level too many pins the boundary; 30000 shows that the refusal comes before the
    // recursion can use up the stack.
    for (int levels : {SceneLoader::kMaxDepth + 1, 30000}) {
        SCOPED_TRACE(levels);
        std::string path = file("02-deeper.json", nested(levels));
        try {
            SceneLoader::validate(path);
            ADD_FAILURE() << "loaded a scene nested " << levels << " deep";
        } catch (const SceneError& e) {
            // The object blamed is the last one allowed, L1/L2/.../L64, because it is its
            // "children" field that goes too deep. Both depths therefore give the same message.
            // The 64 is written out below, so changing kMaxDepth means changing that text too.
            std::string at;
            for (int i = 1; i <= SceneLoader::kMaxDepth; ++i) at += (i > 1 ? "/L" : "L") + std::to_string(i);
            EXPECT_EQ(std::string(e.what()), path + ": object \"" + at + "\": field \"children\": nested deeper than 64 levels");
        }
    }
}

TEST_F(SceneLoaderTest, AFileThatCannotBeReadIsASceneErrorNamingIt) {
    fs::create_directories(dir_ / "04-folder.json");
    std::string fifo = (dir_ / "05-fifo.json").string();
    // Opening a FIFO for reading normally waits until a writer comes, and none does here, so a
    // loader that simply opened the path would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (std::string path : {(dir_ / "04-folder.json").string(), fifo, (dir_ / "06-missing.json").string()}) {
        SCOPED_TRACE(path);
        try {
            SceneLoader::validate(path);
            ADD_FAILURE() << "read " << path;
        } catch (const SceneError& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test; the
            // words after "cannot be read" may differ between the three cases.
            EXPECT_EQ(std::string(e.what()).rfind(path + ": cannot be read", 0), 0u) << e.what();
        }
    }
}

TEST_F(SceneLoaderTest, AMalformedArtManifestNamesTheFileAndTheKey) {
    struct Row {
        const char* json;
        const char* expected; // after "<file>: "
    };
    // Faults inside "sprites" are named by a dotted key down to the size itself, such as
    // "sprites.common/Arrow.w". A height of 1e300 is a valid JSON number, yet it gets the same
    // refusal as the text "wide".
    const Row rows[] = {
        {R"({"sprites": 5})", "key \"sprites\": expected an object of sprite sizes"},
        {R"([1, 2])", "expected an object"},
        {R"({"sprites": {"common/Arrow": 3}})", "key \"sprites.common/Arrow\": expected an object {\"w\": ..., \"h\": ...}"},
        {R"({"sprites": {"common/Arrow": {"w": "wide", "h": 1}}})", "key \"sprites.common/Arrow.w\": expected a size of 0 or more"},
        {R"({"sprites": {"common/Arrow": {"w": 1, "h": 1e300}}})", "key \"sprites.common/Arrow.h\": expected a size of 0 or more"},
        {R"({"sprites": {)", "not valid JSON"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.json);
        std::string path = file("manifest.json", r.json);
        ArtCatalog catalog;
        try {
            catalog.load(path);
            ADD_FAILURE() << "accepted a malformed manifest";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + r.expected);
        }
        // The catalogue is new for each row, so this speaks of the failed load alone: a manifest
        // refused part way must not leave the catalogue claiming to be loaded.
        EXPECT_FALSE(catalog.loaded());
    }
}

TEST_F(SceneLoaderTest, AGoodFileBuildsItsTreeWithComponentsAndResolvedReferences) {
    // Btn refers to Cam, which stands in another root of the tree, and sits under an inactive
    // Panel. Its collider gives no size, and Rest gives no z.
    std::string path = file("03-good.json", R"({"points":{"Rest":[1.5,-2],"Far":[1,2,3]},"objects":[
        {"name":"Cam","position":[0,0,-10],"camera":{"halfHeight":3}},
        {"name":"Panel","active":false,"children":[
            {"name":"Btn","position":[1,2],"sprite":{"collection":"common","sprite":"","order":7,"alpha":0.5,"size":[2,1]},
             "collider":{"type":"box3d"},
             "behaviours":[{"type":"VornButton","TouchUp":"Go","ObjectNumber":2,"targetObject":"Cam","enabled":false}],
             "children":[{"name":"Label","text":{"key":"button.ok","box":[1.5,0.5],"size":0.4,"colour":"#ff8000",
                                                 "outline":"#000000","order":8,"align":"left"}}]}]}]})");
    Engine engine;
    engine.setPoint("Stale", {5, 5, 0}); // the last scene's, gone with it
    engine.loadSceneNow(0);
    // The scene is asked for by number, and 3 finds 03-good.json through the number that starts
    // its name.
    SceneLoader(dir_.string()).load(engine, 3);
    EXPECT_TRUE(near(engine.point("Rest"), {1.5f, -2, 0}));
    EXPECT_TRUE(near(engine.point("Far"), {1, 2, 3}));
    EXPECT_FALSE(engine.hasPoint("Stale"));
    SceneObject* btn = engine.find("Btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->path(), "Panel/Btn");
    // Btn sets no "active" of its own; the false comes from Panel above it. The find calls here
    // also show that objects under an inactive parent can still be found by name.
    EXPECT_FALSE(btn->activeInHierarchy());
    EXPECT_EQ(btn->sprite()->order, 7);
    EXPECT_FLOAT_EQ(btn->sprite()->width, 2);
    EXPECT_EQ(btn->collider()->size.x, 2); // sized from the sprite when no size is given
    auto* b = btn->get<game::VornButton>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TouchUp, "Go");
    EXPECT_EQ(b->ObjectNumber, 2);
    // The file holds only the name "Cam"; after the load the reference must point to that very
    // object.
    EXPECT_EQ(b->targetObject.get(), engine.find("Cam"));
    EXPECT_FALSE(b->enabled());
    const Text* label = engine.find("Label")->text();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->key, "button.ok");
    EXPECT_FLOAT_EQ(label->width, 1.5f);
    EXPECT_FLOAT_EQ(label->size, 0.4f);
    // Each pair of hex digits is divided by 255: ff gives 1, 80 is 128 and gives 128/255, and 00
    // gives 0. The #rrggbb form has no alpha, which comes out as 1.
    EXPECT_EQ(label->colour, (Colour{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(label->outline.a, 1);
    EXPECT_EQ(label->order, 8);
    EXPECT_EQ(label->align, Text::Align::Left);
}

TEST(SceneFilesTest, EveryShippedSceneLoads) {
    SceneLoader loader(std::string(MG_DATA_DIR) + "/scenes");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        std::string f = loader.fileFor(i);
        // An empty name means no file for that number. ASSERT ends the whole test there, so
        // validate is never called with an empty path.
        ASSERT_FALSE(f.empty());
        EXPECT_NO_THROW(SceneLoader::validate(f));
    }
}

} // namespace
} // namespace mg
