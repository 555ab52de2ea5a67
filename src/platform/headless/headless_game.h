#pragma once
// One engine with the game's services wired in as a headless run has them:
// scripted input, settings in memory, English texts, the rating prompt (one launch counted),
// the ad stand-in, and scenes built from the data folder's scene files. For the
// in-process runs of tests, benchmarks and fuzzing; nothing is loaded yet.
#include <cstdint>
#include <string>

#include "platform/backend/app_services.h"
#include "platform/core/engine.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/headless/scripted_input.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/services/rating_prompt.h"
#include "platform/i18n/texts.h"
#include "platform/services/settings.h"

namespace mg {

struct HeadlessGame {
    explicit HeadlessGame(uint64_t seed = 1, const std::string& dataDir = MG_DATA_DIR);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    AppServices app;
    ScriptedInput input;
    Settings settings;
    SceneLoader loader;
    RatingPrompt rating;
    AdSdkStandIn ads;
    Texts texts; // English, as a run with no language chosen
    Engine engine; // last: its objects go before the services they use
};

} // namespace mg
