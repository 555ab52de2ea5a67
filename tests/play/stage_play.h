#pragma once
// Plays the stage scenes through the driver with the scripts in tests/play/scripts
// (written with the scenes by tools/make_stage_scenes.py), or with scripts made
// here from the scene files' own positions, and reads the dumps and the log.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "support/driver_run.h"

namespace mg::test {

class StagePlayFixture : public DriverFixture {
protected:
    static std::string scriptText(const std::string& name) {
        std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "scripts" / name);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Runs the script text in the scratch folder (where its dumps land) at 60
    // frames a second; the end state goes to end.json, the log to log.txt.
    Outcome play(int scene, const std::string& script, const std::string& extra = "") const {
        std::string file = write("script.txt", script);
        return run("--headless --fps 60 --scene " + std::to_string(scene) + " --script " + file +
                       " --dump end.json --log log.txt " + extra,
                   "cd " + dir_.string() + " &&");
    }
    // The frames on which the log has exactly this line.
    std::vector<long> logFrames(const std::string& text) const {
        std::ifstream in(path("log.txt"));
        std::vector<long> frames;
        std::string line;
        while (std::getline(in, line)) {
            size_t sp = line.find(' ');
            if (sp != std::string::npos && line.substr(sp + 1) == text) frames.push_back(std::stol(line.substr(0, sp)));
        }
        return frames;
    }
    // A root object's position as the scene file has it.
    static Vec3 scenePosition(int scene, const std::string& name) {
        static const char* files[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
        for (auto& e : std::filesystem::directory_iterator(MG_DATA_DIR "/scenes")) {
            if (e.path().filename().string().rfind(files[scene], 0) != 0) continue;
            std::ifstream in(e.path());
            nlohmann::json doc = nlohmann::json::parse(in);
            for (auto& o : doc["objects"])
                if (o["name"] == name && o.contains("position"))
                    return {o["position"][0].get<float>(), o["position"][1].get<float>(), o["position"][2].get<float>()};
        }
        ADD_FAILURE() << "no " << name << " in scene " << scene;
        return {};
    }
    static std::string dragTo(const std::string& name, Vec3 to, int steps = 10) {
        std::ostringstream s;
        s << "drag " << name << ' ' << to.x << ' ' << to.y << ' ' << steps << '\n';
        return s.str();
    }
    static Vec3 at(const nlohmann::json& object, const char* field = "position") {
        const nlohmann::json& p = object[field];
        return {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
    }
    static float alpha(const nlohmann::json& object) { return object["sprite"]["alpha"].get<float>(); }
};

inline ::testing::AssertionResult near2(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not within " << tol << " of (" << b.x
                                         << ", " << b.y << ")";
}

} // namespace mg::test
