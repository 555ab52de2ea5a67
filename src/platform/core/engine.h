#pragma once
// The engine: owns the objects of the running scene (and those kept across scene
// loads), the services, and the order of a frame, which is, once per step():
//   0. the ad SDK's pending events (loaded, opened, closed), due by game time
//   1. input poll; new behaviours start; pointer press, drag and release on colliders
//   2. fixed steps (fixedUpdate, then physics and trigger enters), 50 per second
//   3. update
//   4. due delayed calls and routine steps
//   5. sprite animators, then their completed handlers; tweens, then their
//      completion callbacks
//   6. deferred removals (behaviours, colliders, destroyed objects)
//   7. a requested scene load
//   8. render, except in a frame that loaded a scene: a new scene is first drawn
//      in the next frame, after its behaviours' start (and one update), so what a
//      controller hides or moves at start never shows for a frame
// Structural changes asked for while a frame walks its lists wait for step 6.
//
// Presses. Both the pointer events of step 1 and the buttons use one press rule
// (pressReaches). A button (VornButton) notices the press in its update, step 3
// of the frame the finger goes down, and runs a routine from there:
//   - its touch-down message arrives in step 3 of that frame when it has no scale
//     feedback (targetScale 1), otherwise in step 4 of the frame its scale-up lands;
//   - its touch-up message arrives in step 4 of the frame the finger is lifted over
//     it, or, with scale feedback, of the frame the scale-down lands.
// So within a frame the pointer events on colliders (step 1) come before any
// button message, and a touch-up handler runs after all of that frame's updates.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend/renderer.h"
#include "platform/core/class_info.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/input/input.h"
#include "platform/media/material.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_service.h"

namespace mg {

class SceneObject;
class Behaviour;
class Settings;
class Texts;
class AppServices;
class AudioDevice;
class RatingPrompt;
class AdSdk;

// Builds scene N into the engine (objects created with Engine::createLoading).
using SceneBuilder = std::function<void(Engine&, int index)>;

class ObjectTable {
public:
    SceneObject* get(uint32_t index, uint32_t generation) const {
        return index < slots_.size() && slots_[index].generation == generation ? slots_[index].object : nullptr;
    }
    ObjectRef refOf(const SceneObject& o) const;
    void insert(SceneObject& o);
    void erase(SceneObject& o);
    template <class F> void forEach(F&& f) const {
        for (auto& s : slots_)
            if (s.object) f(*s.object);
    }

private:
    struct Slot {
        SceneObject* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

class Engine {
public:
    struct Config {
        float fixedStep = 0.02f;
        uint64_t seed = 1;
        int screenWidth = 1280;
        int screenHeight = 720;
    };

    Engine() : Engine(Config{}) {}
    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- backends and services (not owned unless noted) ---
    void setInput(InputSource* input) { inputSource_ = input; }
    InputSource* inputSource() const { return inputSource_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* renderer() const { return renderer_; }
    void setAudio(AudioDevice* audio) { audio_ = audio; }
    AudioDevice* audio() const { return audio_; }
    void setSettings(Settings* settings) { settings_ = settings; }
    Settings& settings() const { return *settings_; }
    // Null when none is set (engines in tests of single behaviours).
    Settings* settingsIfSet() const { return settings_; }
    // The run's language and its texts; null in engines of tests of one behaviour.
    void setTexts(Texts* texts) { texts_ = texts; }
    Texts* textsIfSet() const { return texts_; }
    void setApp(AppServices* app) { app_ = app; }
    AppServices& app() const { return *app_; }
    AppServices* appIfSet() const { return app_; }
    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
    void setRating(RatingPrompt* rating) { rating_ = rating; }
    RatingPrompt* rating() const { return rating_; }
    void setAds(AdSdk* ads) { ads_ = ads; }
    AdSdk* ads() const { return ads_; }

    TweenService& tweens() { return tweens_; }
    Scheduler& scheduler() { return scheduler_; }
    Physics& physics() { return physics_; }
    Random& random() { return random_; }
    const InputState& input() const { return input_; }
    // The back key goes to one taker a frame, as a platform gives it to the
    // topmost dialog: true once for a press of this frame, false after.
    bool takeBack() { return std::exchange(input_.back, false); }
    ObjectTable& objects() { return table_; }
    MaterialTable& materials() { return materials_; }
    const MaterialTable& materials() const { return materials_; }

    // --- frames and time ---
    // Runs one frame of dt game seconds and dtReal real seconds.
    void step(float dt, float dtReal);
    void step(float dt) { step(dt, dt); }
    double time() const { return time_; }
    float deltaTime() const { return delta_; }
    double realtime() const { return realtime_; }
    uint64_t frame() const { return frame_; }

    // --- scenes ---
    // Loads now (only outside a frame: at start-up and from the driver).
    void loadSceneNow(int index);
    // Asked for by game code: happens at the end of this frame.
    void loadScene(int index) { pendingScene_ = index; }
    // The scene's named points (its file's "points" block): the places its stage
    // moves things to, written once in the scene data. Gone with the scene.
    void setPoint(std::string name, Vec3 at) { points_[std::move(name)] = at; }
    bool hasPoint(std::string_view name) const { return points_.find(name) != points_.end(); }
    // A point the scene lacks is the origin; start-up checks every point a stage
    // names (RequiredObject), so a shipped scene never gets here.
    Vec3 point(std::string_view name) const {
        auto it = points_.find(name);
        return it == points_.end() ? Vec3{} : it->second;
    }
    int sceneIndex() const { return sceneIndex_; }
    int pendingScene() const { return pendingScene_; }
    void keepAcrossLoads(SceneObject& object);
    const std::vector<SceneObject*>& roots() const { return roots_; }
    const std::vector<SceneObject*>& keptRoots() const { return kept_; }

    // --- objects ---
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // For scene loads: the object's behaviours wake when finishLoading runs.
    SceneObject& createLoading(std::string name, SceneObject* parent = nullptr);
    void finishLoading();
    void destroy(SceneObject& object); // at the end of the frame
    // First active match, else the first inactive one; nullptr if none.
    SceneObject* find(std::string_view name) const;
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;
    // Depth first, the scene's roots and then the kept ones. The callback must not
    // add or remove objects.
    template <class F> void forEachObject(F&& f) const;
    SceneObject* mainCamera() const;

    // --- messages ---
    // Delivers to every behaviour of the object that has the message; logs an
    // error when none has it.
    void send(SceneObject& object, MessageId message, const MessageArg& arg = {});
    void send(SceneObject& object, MessageId message, int arg) { send(object, message, MessageArg::ofInt(arg)); }
    // To one behaviour (delayed calls). False when it has no such message.
    bool deliver(Behaviour& behaviour, MessageId message, const MessageArg& arg);

    // --- screen and world ---
    int screenWidth() const { return config_.screenWidth; }
    int screenHeight() const { return config_.screenHeight; }
    void setScreenSize(int w, int h) { config_.screenWidth = w; config_.screenHeight = h; }
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(const Vec3& world) const;
    Ray screenRay(Vec2 screen) const;
    Ray screenRay(const SceneObject& camera, Vec2 screen) const;
    // Whether a press at the screen point reaches the object, seen through the
    // camera (the main one when none is given): the rule the pointer events use
    // too (Physics::pressReaches).
    bool pressReaches(const SceneObject& target, Vec2 screen, const SceneObject* camera = nullptr) const;
    bool multiTouch() const { return multiTouch_; }
    void setMultiTouch(bool on) { multiTouch_ = on; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool on) { cursorVisible_ = on; }

    // Internal hooks for SceneObject and Behaviour.
    void attachRoot(SceneObject& o);
    void detachRoot(SceneObject& o);
    void registerBehaviour(Behaviour& b);
    void markRemoval() { removalsPending_ = true; }
    // What the engine holds now, for soak runs: each count returns to its level
    // when the game returns to the same place.
    struct Counts {
        size_t objects = 0, behaviours = 0, tweens = 0, delayedCalls = 0, routines = 0, logSinks = 0,
               triggerPairs = 0; // trigger contacts held
        friend bool operator==(const Counts&, const Counts&) = default;
    };
    Counts counts() const;
    // Elements passed over taking objects out of the root and child lists, so a
    // test can see that unloading stays linear without timing it.
    uint64_t listWork() const { return listWork_; }

private:
    void startBehaviours();
    void stepAnimators(float dt);
    void pointerEvents();
    void destroyNow(SceneObject& object, bool detach = true);
    void destroyRoots(std::vector<SceneObject*>& list);
    void flushRemovals();
    void unloadScene();
    void wake(SceneObject& object);

    Config config_;
    ObjectTable table_;
    std::vector<SceneObject*> roots_;
    std::vector<SceneObject*> kept_;
    std::vector<Behaviour*> order_; // every behaviour, in the order it was added
    std::vector<SceneObject*> doomed_;
    std::vector<ObjectRef> animated_; // the animators that ended this frame, for their handlers
    TweenService tweens_;
    Scheduler scheduler_;
    Physics physics_;
    Random random_;
    MaterialTable materials_;
    InputState input_;
    InputSource* inputSource_ = nullptr;
    Renderer* renderer_ = nullptr;
    AudioDevice* audio_ = nullptr;
    Settings* settings_ = nullptr;
    Texts* texts_ = nullptr;
    AppServices* app_ = nullptr;
    RatingPrompt* rating_ = nullptr;
    AdSdk* ads_ = nullptr;
    SceneBuilder builder_;
    ObjectRef pressed_; // object under the pointer when it went down
    double time_ = 0, realtime_ = 0, fixedClock_ = 0;
    float delta_ = 0;
    uint64_t frame_ = 0;
    uint64_t listWork_ = 0;
    int sceneIndex_ = -1;
    int pendingScene_ = -1;
    bool multiTouch_ = true;
    bool cursorVisible_ = true;
    bool removalsPending_ = false;
    std::vector<SceneObject*> loaded_;
    std::map<std::string, Vec3, std::less<>> points_;
    Log::Sink frameSink_;
};

} // namespace mg

#include "platform/core/scene_object.h"

namespace mg {

template <class F> void Engine::forEachObject(F&& f) const {
    struct Rec {
        static void go(SceneObject* o, F& f) {
            f(*o);
            const auto& ch = o->children();
            for (size_t i = 0; i < ch.size(); ++i) go(ch[i], f);
        }
    };
    for (SceneObject* r : roots_) Rec::go(r, f);
    for (SceneObject* r : kept_) Rec::go(r, f);
}

} // namespace mg
