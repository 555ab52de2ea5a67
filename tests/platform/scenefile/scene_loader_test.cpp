#include "platform/scenefile/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {
namespace fs = std::filesystem;

class SceneLoaderTest : public ::testing::Test {
protected:
    SceneLoaderTest() : dir_(fs::temp_directory_path() / ("mg-scenes-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
    }
    ~SceneLoaderTest() override { fs::remove_all(dir_); }
    std::string file(const std::string& name, const std::string& text) {
        std::string p = (dir_ / name).string();
        std::ofstream(p, std::ios::trunc) << text;
        return p;
    }
    fs::path dir_;
};

TEST_F(SceneLoaderTest, BrokenFilesNameTheFileTheObjectAndTheField) {
    struct Row {
        const char* fault;
        const char* json;
        const char* expected; // after "<file>: "
    };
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
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.fault);
        std::string path = file("09-broken.json", r.json);
        try {
            SceneLoader::validate(path);
            ADD_FAILURE() << "loaded a broken file";
        } catch (const SceneError& e) {
            EXPECT_EQ(std::string(e.what()), path + ": " + r.expected);
        }
    }
}

TEST_F(SceneLoaderTest, AGoodFileBuildsItsTreeWithComponentsAndResolvedReferences) {
    std::string path = file("03-good.json", R"({"objects":[
        {"name":"Cam","position":[0,0,-10],"camera":{"halfHeight":3}},
        {"name":"Panel","active":false,"children":[
            {"name":"Btn","position":[1,2],"sprite":{"collection":"common","sprite":"","order":7,"alpha":0.5,"size":[2,1]},
             "collider":{"type":"box3d"},
             "behaviours":[{"type":"VornButton","TouchUp":"Go","ObjectNumber":2,"targetObject":"Cam","enabled":false}]}]}]})");
    Engine engine;
    SceneLoader(dir_.string()).load(engine, 3);
    SceneObject* btn = engine.find("Btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->path(), "Panel/Btn");
    EXPECT_FALSE(btn->activeInHierarchy());
    EXPECT_EQ(btn->sprite()->order, 7);
    EXPECT_FLOAT_EQ(btn->sprite()->width, 2);
    EXPECT_EQ(btn->collider()->size.x, 2); // sized from the sprite when no size is given
    auto* b = btn->get<game::VornButton>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TouchUp, "Go");
    EXPECT_EQ(b->ObjectNumber, 2);
    EXPECT_EQ(b->targetObject.get(), engine.find("Cam"));
    EXPECT_FALSE(b->enabled());
}

TEST(SceneFilesTest, EveryShippedSceneLoads) {
    SceneLoader loader(std::string(MG_DATA_DIR) + "/scenes");
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        std::string f = loader.fileFor(i);
        ASSERT_FALSE(f.empty());
        EXPECT_NO_THROW(SceneLoader::validate(f));
    }
}

} // namespace
} // namespace mg
