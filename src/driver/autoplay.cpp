#include "driver/autoplay.h"

#include "driver/autoplay_bot.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "platform/input/input.h"
#include "shell/vorn_button.h"

namespace mg {
namespace {

const char* kStageNames[] = {"home",   "bike selection", "repair bay", "parts collection", "final showcase",
                             "back tyre", "front tyre", "engine", "workshop", "truck loading"};

// Draggable parts and the outlines they belong on, by name: part prefix, outline prefix.
struct DragTarget {
    const char* behaviour;
    const char* part;
    const char* outline;
};
const DragTarget kDragTargets[] = {
    {"DragBackTyre", "TBPart", "TyreBPart"},
    {"DragFrontTyre", "TFPart", "TyreFPart"},
    {"DragEngine", "Engine", "EngineP"},
};

// Button actions the bot is willing to press, most wanted first. Stage "home"
// buttons and Replay are never pressed: they would leave the play-through.
const char* kWanted[] = {"nextbtn", "okBtn", "Play", "BikeSelect", "NextScene", "Home"};

struct Generic {
    Bot& bot;
    Engine& engine;

    // A part that can be dragged now, and where its outline is.
    bool wantedDrag(SceneObject*& part, Vec3& to) const {
        part = nullptr;
        engine.forEachObject([&](SceneObject& o) {
            if (part || !o.activeInHierarchy() || !o.collider()) return;
            for (auto& b : o.behaviours()) {
                if (!b->started() || b->removalPending() || !b->enabled()) continue;
                for (const DragTarget& d : kDragTargets) {
                    if (b->classInfo().name() != d.behaviour || o.name().rfind(d.part, 0) != 0) continue;
                    std::string number = o.name().substr(std::string(d.part).size());
                    SceneObject* outline = engine.find(d.outline + number);
                    if (outline && bot.reachable(o)) {
                        part = &o;
                        to = outline->position();
                        return;
                    }
                }
            }
        });
        return part != nullptr;
    }
    SceneObject* wantedButton() const {
        SceneObject* best = nullptr;
        int bestRank = 1000;
        engine.forEachObject([&](SceneObject& o) {
            auto* b = o.get<game::VornButton>();
            if (!b || !b->enabled() || !o.activeInHierarchy() || !o.collider() || !o.collider()->enabled) return;
            for (int r = 0; r < static_cast<int>(std::size(kWanted)); ++r)
                if ((b->TouchUp == kWanted[r] || b->TouchDown == kWanted[r]) && r < bestRank && bot.reachable(o)) {
                    best = &o;
                    bestRank = r;
                }
        });
        return best;
    }
};

StageStrategy gStrategies[10] = {};

} // namespace

void Bot::frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(dt);
}

bool Bot::onScreen(const Vec3& p) const {
    Vec2 s = engine.worldToScreen(p);
    return s.x >= 0 && s.y >= 0 && s.x <= static_cast<float>(engine.screenWidth()) &&
           s.y <= static_cast<float>(engine.screenHeight());
}

bool Bot::reachable(const SceneObject& o) const {
    if (!onScreen(o.position())) return false;
    Ray ray = engine.screenRay(engine.worldToScreen(o.position()));
    auto hit = engine.physics().raycast(ray, std::numeric_limits<float>::infinity());
    return hit && hit->object == &o;
}

void Bot::tap(const SceneObject& o) {
    press(o);
    frames(1);
    release();
    frames(1);
}

void Bot::press(const SceneObject& o) { input.down(engine.worldToScreen(o.position())); }

void Bot::release() { input.up(); }

void Bot::drag(const SceneObject& o, const Vec3& to, int steps) {
    Vec3 from = o.position();
    input.down(engine.worldToScreen(from));
    for (int i = 1; i <= steps; ++i) {
        float k = static_cast<float>(i) / static_cast<float>(steps);
        input.move(engine.worldToScreen({from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0}));
        frames(1);
    }
    input.up();
    frames(1);
}

StageStrategyRegistration::StageStrategyRegistration(int sceneIndex, StageStrategy strategy) {
    if (sceneIndex >= 0 && sceneIndex < 10) gStrategies[sceneIndex] = strategy;
}

StageStrategy stageStrategy(int sceneIndex) {
    return sceneIndex >= 0 && sceneIndex < 10 ? gStrategies[sceneIndex] : nullptr;
}

bool autoplay(Engine& engine, ScriptedInput& input, float dt, bool demo) {
    Bot bot{engine, input, dt};
    Generic generic{bot, engine};
    int scene = -1;
    bool leftHome = false;
    const long long limit = static_cast<long long>(20 * 60 / dt); // twenty minutes of game time
    for (long long f = 0; f < limit; ++f) {
        if (engine.sceneIndex() != scene) {
            scene = engine.sceneIndex();
            std::printf("%s stage %d: %s\n", demo ? "demo:" : "autoplay:", scene,
                        scene >= 0 && scene < 10 ? kStageNames[scene] : "?");
            std::fflush(stdout);
            if (scene != 0) leftHome = true;
            else if (leftHome) break;
        }
        SceneObject* part = nullptr;
        Vec3 to;
        if (StageStrategy own = stageStrategy(scene); own && own(bot)) {
            continue;
        } else if (generic.wantedDrag(part, to)) {
            bot.drag(*part, to);
            bot.frames(10);
        } else if (SceneObject* b = generic.wantedButton()) {
            bot.tap(*b);
            bot.frames(20); // let the press routine and any slide finish
        } else {
            bot.frames(1);
        }
    }
    bool ok = leftHome && engine.sceneIndex() == 0 && game::GameManager::Instance().atInitialValues();
    std::printf("%s %s\n", demo ? "demo:" : "autoplay:", ok ? "back home, game state reset" : "did not finish");
    return ok;
}

} // namespace mg
