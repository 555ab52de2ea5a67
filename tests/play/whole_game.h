#pragma once
// The whole game in this process, set up as the driver sets it up (real scenes,
// art catalogue, ad stand-in, rating prompt, settings in memory), for runs that
// need the engine's own counts or many frames without a process per run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/app_services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/services/ad_sdk_standin.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "shell/game_manager.h"

namespace mg::test {

class WholeGame {
public:
    explicit WholeGame(uint64_t seed, int scene = 0)
        : loader(MG_DATA_DIR "/scenes"), rating(settings), engine(Engine::Config{.seed = seed}) {
        game::GameManager::destroyForTests();
        Log::setConsole(false);
        ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
        engine.setApp(&app);
        engine.setInput(&input);
        engine.setSettings(&settings);
        rating.countLaunch();
        engine.setRating(&rating);
        engine.setAds(&ads);
        sink_ = Log::addSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        engine.setSceneBuilder([this](Engine& e, int index) { loader.load(e, index); });
        engine.loadSceneNow(scene);
    }
    ~WholeGame() {
        Log::removeSink(sink_);
        Log::setConsole(true);
        game::GameManager::destroyForTests();
    }
    WholeGame(const WholeGame&) = delete;
    WholeGame& operator=(const WholeGame&) = delete;

    AppServices app;
    ScriptedInput input;
    Settings settings;
    SceneLoader loader;
    RatingPrompt rating;
    AdSdkStandIn ads;
    std::vector<std::string> errors; // error lines logged meanwhile
    Engine engine; // last: its objects go before the services they use

private:
    int sink_ = 0;
};

} // namespace mg::test
