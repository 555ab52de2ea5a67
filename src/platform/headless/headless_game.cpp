/*
 * Wires the member services into the engine by pointer and counts one launch. The scene builder
 * captures this object and reads a scene's file only when the engine asks for that index.
 */
#include "platform/headless/headless_game.h"

namespace mg {

HeadlessGame::HeadlessGame(uint64_t seed, const std::string& dataDir)
    : loader(dataDir + "/scenes"), rating(settings), engine(Engine::Config{.seed = seed}) {
    engine.setApp(&app);
    engine.setInput(&input);
    engine.setSettings(&settings);
    std::string why;
    (void)texts.load(dataDir + "/lang", kEnglish, why);
    engine.setTexts(&texts);
    rating.countLaunch();
    engine.setRating(&rating);
    engine.setAds(&ads);
    engine.setSceneBuilder([this](Engine& e, int index) { loader.load(e, index); });
}

} // namespace mg
