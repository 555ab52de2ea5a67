#pragma once
// The real home scene, loaded from its scene file into an engine with in-memory
// settings, the advert stand-in and the rating prompt wired the way the driver
// wires them, played with pointer input at 60 frames a second.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/mob_ads_network.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "platform/headless/scripted_input.h"
#include "shell/exit_dialog.h"
#include "shell/logo.h"
#include "shell/parental_gate.h"
#include "support/test_support.h"

namespace game::test {

class HomeFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    // The logo and the menu's second entrance are over by then.
    static constexpr double kMenuReady = 6.6;

    HomeFixture() {
        // Statics of an earlier test's run; a process starts with these.
        MobAdsNetwork::instance = nullptr;
        ExitDialog::exitcheck = false;
        Logo::playedThisRun = false;
        mg::ArtCatalog::instance().load(MG_DATA_DIR "/art/manifest.json");
        engine.setInput(&input);
        engine.setApp(&app);
        engine.setSettings(&settings);
        engine.setAds(&sdk);
        engine.setRating(&rating);
        rating.countLaunch();
        rating.setRateGate([this](std::function<void()> pass) { ParentalGate::ask(engine, std::move(pass)); });
        engine.setSceneBuilder([this](mg::Engine& e, int index) { loader.load(e, index); });
    }

    void launch() { engine.loadSceneNow(0); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.step(kDt);
    }
    void seconds(double s) {
        double until = engine.time() + s;
        while (engine.time() + 1e-9 < until) frames(1);
    }
    mg::SceneObject& named(const std::string& name) {
        mg::SceneObject* o = engine.find(name);
        if (!o) ADD_FAILURE() << "no " << name;
        return o ? *o : *engine.roots().front();
    }
    mg::Vec2 screenOf(const mg::Vec3& p) const { return engine.worldToScreen(p); }
    // A tap, and the frames the button's feedback takes before its message.
    void tap(const std::string& name) { tapAt(named(name).position()); }
    void tapAt(const mg::Vec3& p) {
        input.down(screenOf(p));
        frames(1);
        input.up();
        frames(8);
    }
    // Presses at the object, keeps the finger there for `s` seconds, lifts it.
    void hold(const std::string& name, double s) { holdAt(named(name).position(), s); }
    void holdAt(const mg::Vec3& p, double s) {
        input.down(screenOf(p));
        frames(1);
        seconds(s);
        input.up();
        frames(1);
    }
    void back() {
        input.back();
        frames(1);
    }
    // Launch, let the logo and the entrance finish.
    void launchToMenu() {
        launch();
        seconds(kMenuReady);
    }
    bool active(const std::string& name) { return named(name).activeInHierarchy(); }
    ParentalGate* gate() const { return ParentalGate::of(engine); }
    bool gateUp() const { return ParentalGate::isUp(engine); }
    // What a grown-up does: reads the words and taps their digits.
    void passGate() {
        ASSERT_TRUE(gateUp());
        const ParentalGate::Challenge digits = gate()->challenge();
        for (int d : digits) tapAt(gate()->key(d)->position());
        ASSERT_FALSE(gateUp());
    }
    // Four digits that are not the challenge.
    void failGate() {
        ASSERT_TRUE(gateUp());
        const int wrong = (gate()->challenge()[0] + 1) % 10;
        for (int i = 0; i < ParentalGate::kDigits; ++i) tapAt(gate()->key(wrong)->position());
    }
    float x(const std::string& name) { return named(name).position().x; }

    mg::LogCapture quiet;
    mg::Engine engine;
    mg::ScriptedInput input;
    mg::AppServices app;
    mg::Settings settings;
    mg::AdSdkStandIn sdk;
    mg::RatingPrompt rating{settings};
    mg::SceneLoader loader{MG_DATA_DIR "/scenes"};
};

} // namespace game::test
