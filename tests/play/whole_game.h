#pragma once
// The whole game in this process, set up as the driver sets it up (real scenes,
// art catalogue, ad stand-in, rating prompt, settings in memory), for runs that
// need the engine's own counts or many frames without a process per run.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_game.h"
#include "platform/core/log.h"
#include "platform/media/art_catalog.h"
#include "shell/game_manager.h"

namespace mg::test {

class WholeGame : public HeadlessGame {
public:
    explicit WholeGame(uint64_t seed, int scene = 0) : HeadlessGame(seed) {
        game::GameManager::destroyForTests();
        Log::setConsole(false);
        ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
        sink_ = Log::addSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        engine.loadSceneNow(scene);
    }
    ~WholeGame() {
        Log::removeSink(sink_);
        Log::setConsole(true);
        game::GameManager::destroyForTests();
    }

    std::vector<std::string> errors; // error lines logged meanwhile

private:
    int sink_ = 0;
};

} // namespace mg::test
