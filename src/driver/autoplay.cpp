#include "driver/autoplay.h"

#include "driver/autoplay_bot.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "shell/game_manager.h"
#include "platform/headless/scripted_input.h"
#include "platform/input/input.h"
#include "shell/scene_registry.h"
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
// buttons are never pressed: they would leave the play-through. The final
// showcase's Replay and Home are pressed only as the way out the loop asks for.
const char* kWanted[] = {"nextbtn", "okBtn", "Play", "BikeSelect", "NextScene"};

// Buttons that only close a panel a stray press opened (the exit dialog's No, the
// grown-ups' corner), and the grown-ups' gate's close mark: a child closes it
// before playing on.
const char* kClosers[] = {"BtnNo", "CloseCorner"};
const char* kCloseMarks[] = {"GateClose"};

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
    SceneObject* closer() const {
        for (const char* name : kCloseMarks)
            if (SceneObject* o = engine.find(name); o && o->activeInHierarchy() && bot.reachable(*o)) return o;
        SceneObject* found = nullptr;
        engine.forEachObject([&](SceneObject& o) {
            auto* b = o.get<game::VornButton>();
            if (found || !b || !b->enabled() || !o.activeInHierarchy() || !o.collider() || !o.collider()->enabled) return;
            for (const char* c : kClosers)
                if (b->TouchUp == c && bot.reachable(o)) found = &o;
        });
        return found;
    }
    // The most wanted button in reach; `leaveBy` (when given) above all others.
    SceneObject* wantedButton(const char* leaveBy) const {
        SceneObject* best = nullptr;
        int bestRank = 1000;
        engine.forEachObject([&](SceneObject& o) {
            auto* b = o.get<game::VornButton>();
            if (!b || !b->enabled() || !o.activeInHierarchy() || !o.collider() || !o.collider()->enabled) return;
            auto wants = [&](const char* action, int rank) {
                if ((b->TouchUp == action || b->TouchDown == action) && rank < bestRank && bot.reachable(o)) {
                    best = &o;
                    bestRank = rank;
                }
            };
            if (leaveBy) wants(leaveBy, -1);
            for (int r = 0; r < static_cast<int>(std::size(kWanted)); ++r) wants(kWanted[r], r);
        });
        return best;
    }
};

// One thing a child would do next in the running scene, and the frames after it.
Task<> playStep(Bot& bot, const Generic& generic, const char* leaveBy) {
    SceneObject* part = nullptr;
    Vec3 to;
    if (SceneObject* c = generic.closer()) {
        co_await bot.tap(*c);
        co_await bot.seconds(0.33);
    } else if (StageStrategy own = stageStrategy(bot.engine.sceneIndex()); own && co_await own(bot)) {
        co_return;
    } else if (generic.wantedDrag(part, to)) {
        co_await bot.drag(*part, to, bot.framesFor(0.2));
        co_await bot.seconds(0.17);
    } else if (SceneObject* b = generic.wantedButton(leaveBy)) {
        co_await bot.tap(*b);
        co_await bot.seconds(0.33); // let the press routine and any slide finish
    } else {
        co_await bot.frames(1);
    }
}

Task<bool> playScenePlay(Bot& bot, double maxSeconds) {
    Engine& engine = bot.engine;
    Generic generic{bot, engine};
    const int scene = engine.sceneIndex();
    const double giveUp = engine.time() + maxSeconds;
    while (engine.sceneIndex() == scene && engine.time() < giveUp) {
        uint64_t before = engine.frame();
        co_await playStep(bot, generic, scene == game::SceneRegistry::Final ? "Replay" : nullptr);
        if (engine.frame() == before) co_await bot.frames(1); // a strategy that only looked
    }
    co_return engine.sceneIndex() != scene;
}

} // namespace

bool playScene(Engine& engine, ScriptedInput& input, float dt, int colour, double maxSeconds) {
    Bot bot{engine, input, dt, colour};
    return bot.finish(playScenePlay(bot, maxSeconds));
}

bool autoplay(Engine& engine, ScriptedInput& input, float dt, const AutoplayOptions& options) {
    Bot bot{engine, input, dt, options.colour};
    return bot.finish(autoplayPlay(bot, options));
}

Task<bool> autoplayPlay(Bot& bot, AutoplayOptions options) {
    Engine& engine = bot.engine;
    Generic generic{bot, engine};
    const char* who = options.demo ? "demo:" : "autoplay:";
    auto say = [&](const std::string& line) {
        if (options.quiet) return;
        std::printf("%s %s\n", who, line.c_str());
        std::fflush(stdout);
    };
    int scene = -1;
    bool leftHome = false;
    int finals = 0; // arrivals at the final showcase: the first leaves by Replay, the second by Home
    const double giveUp = engine.time() + 40 * 60; // forty minutes of game time, for two play-throughs
    while (engine.time() < giveUp) {
        if (engine.sceneIndex() != scene) {
            int was = scene;
            scene = engine.sceneIndex();
            if (was == game::SceneRegistry::Selection)
                say("bike colour " + std::to_string(game::GameManager::Instance().BikeClr) + " chosen");
            say("stage " + std::to_string(scene) + ": " + (scene >= 0 && scene < 10 ? kStageNames[scene] : "?"));
            if (scene == game::SceneRegistry::Final) ++finals;
            if (scene != game::SceneRegistry::Home) leftHome = true;
            else if (leftHome) break;
        }
        const char* leaveBy = nullptr;
        if (scene == game::SceneRegistry::Final) leaveBy = finals < 2 ? "Replay" : "Home";
        uint64_t before = engine.frame();
        co_await playStep(bot, generic, leaveBy);
        if (engine.frame() == before) co_await bot.frames(1);
    }
    bool home = leftHome && finals == 2 && engine.sceneIndex() == game::SceneRegistry::Home;
    // Back home: the bikes just built stand in the child's garage.
    if (home) {
        bool visited = co_await visitGarage(bot);
        say(visited ? "garage: opened, the newest bike ridden, closed" : "garage: could not be visited");
        home = visited;
    }
    bool ok = home && game::GameManager::Instance().atInitialValues();
    say(ok ? "back home, game state reset" : "did not finish");
    co_return ok;
}

} // namespace mg
