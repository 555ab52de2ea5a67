// A scene held to its stage as it is loaded to be played (the check the driver
// makes of every scene at start, and the web page at each load): a broken copy
// of a game scene is refused, naming the file and what is wrong.
#include "shell/scene_requirements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "shell/scene_registry.h"

namespace game {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Edits the top-level object of that name in a scene file; one the edit turns
// into null is removed.
void editObject(const fs::path& file, const std::string& name, const std::function<void(json&)>& edit) {
    std::ifstream in(file);
    json doc = json::parse(in);
    in.close();
    auto& objects = doc["objects"];
    auto it = std::find_if(objects.begin(), objects.end(), [&](const json& o) { return o["name"] == name; });
    ASSERT_NE(it, objects.end()) << name << " in " << file;
    edit(*it);
    if (it->is_null()) objects.erase(it);
    std::ofstream(file, std::ios::trunc) << doc.dump(1);
}

class LoadStageSceneTest : public ::testing::Test {
protected:
    LoadStageSceneTest() : dir_(fs::temp_directory_path() / ("mg-stage-scenes-" + std::to_string(::getpid()))) {
        mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
        fs::remove_all(dir_);
        fs::copy(MG_DATA_DIR "/scenes", dir_, fs::copy_options::recursive);
    }
    ~LoadStageSceneTest() override { fs::remove_all(dir_); }
    std::string path(const std::string& file) const { return (dir_ / file).string(); }

    fs::path dir_;
};

TEST_F(LoadStageSceneTest, ABrokenSceneIsRefusedNamingTheFileAndWhatIsWrong) {
    struct Row {
        const char* name;
        std::function<void(const fs::path& dir)> breakIt;
        int index;
        std::string says;
    };
    const Row rows[] = {
        {"an object the stage finds", [](const fs::path& d) { editObject(d / "05-backtyre.json", "TF1", [](json& o) { o = nullptr; }); },
         SceneRegistry::BackTyre, path("05-backtyre.json") + ": object \"TF1\" is missing (BackTyre needs it)"},
        {"the stage controller", [](const fs::path& d) { editObject(d / "05-backtyre.json", "BackTyre", [](json& o) { o.erase("behaviours"); }); },
         SceneRegistry::BackTyre, path("05-backtyre.json") + ": no object carries the stage controller BackTyre"},
        {"the file", [](const fs::path& d) { fs::remove(d / "06-fronttyre.json"); },
         SceneRegistry::FrontTyre, dir_.string() + ": no scene file for build index 6"},
        {"valid JSON", [](const fs::path& d) { std::ofstream(d / "07-engine.json", std::ios::trunc) << "{\"objects\": ["; },
         SceneRegistry::Engine, path("07-engine.json") + ": not valid JSON"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.breakIt(dir_);
        mg::SceneLoader loader(dir_.string());
        mg::Engine engine;
        try {
            loadStageScene(loader, engine, row.index);
            ADD_FAILURE() << "loaded";
        } catch (const mg::SceneError& e) {
            EXPECT_EQ(std::string(e.what()), row.says);
        }
    }
}

} // namespace
} // namespace game
