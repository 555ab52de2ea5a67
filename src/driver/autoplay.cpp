#include "driver/autoplay.h"

#include "driver/autoplay_bot.h"

#include <cstdio>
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

} // namespace

bool autoplay(Engine& engine, ScriptedInput& input, float dt, bool demo) {
    Bot bot{engine, input, dt};
    Generic generic{bot, engine};
    int scene = -1;
    bool leftHome = false;
    const double giveUp = engine.time() + 20 * 60; // twenty minutes of game time
    while (engine.time() < giveUp) {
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
