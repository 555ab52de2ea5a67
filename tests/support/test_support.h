#pragma once
// Small helpers shared by the tests: readable vectors, a log capture, and a
// fixture that runs an engine at a fixed step with scripted input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"

namespace mg {

inline std::ostream& operator<<(std::ostream& os, const Vec3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline ::testing::AssertionResult near(const Vec3& a, const Vec3& b, float tol = 1e-4f) {
    if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " is not within " << tol << " of " << b;
}

// Gives a hand-built scene the points of one of the game's scene files (as
// "02-repair.json"), so that a small fixture's stage moves where the game's does.
inline void usePoints(Engine& engine, const std::string& sceneFile) {
    std::ifstream in(std::string(MG_DATA_DIR) + "/scenes/" + sceneFile);
    nlohmann::json doc = nlohmann::json::parse(in);
    for (auto& [name, at] : doc.at("points").items())
        engine.setPoint(name, {at[0].get<float>(), at[1].get<float>(), at.size() > 2 ? at[2].get<float>() : 0.0f});
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        id_ = Log::addSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
        Log::setConsole(false);
    }
    ~LogCapture() {
        Log::removeSink(id_);
        Log::setConsole(true);
    }
    int count(std::string_view text) const {
        int n = 0;
        for (auto& l : lines) n += l.text == text;
        return n;
    }
    int errors() const {
        int n = 0;
        for (auto& l : lines) n += l.level == LogLevel::Error;
        return n;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int id_ = 0;
};

// An engine at 60 frames a second with a camera "VornCamera" and scripted input.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    EngineFixture() {
        engine.setInput(&input);
        SceneObject& cam = engine.createObject("VornCamera");
        cam.localPosition = {0, 0, -10};
        cam.addCamera();
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    Vec2 screen(float x, float y) const { return engine.worldToScreen({x, y, 0}); }
    // A box at (x, y, z) that takes pointer presses.
    SceneObject& box(const std::string& name, float x, float y, float z = 0, float size = 1) {
        SceneObject& o = engine.createObject(name);
        o.localPosition = {x, y, z};
        o.addSprite().order = 1;
        o.addCollider(ColliderKind::Box2D).size = {size, size, 0};
        return o;
    }

    Engine engine;
    ScriptedInput input;
};

} // namespace mg
