#include "driver/driver.h"

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "driver/autoplay.h"
#include "driver/autoplay_bot.h"
#include "driver/dump.h"
#include "driver/record.h"
#include "driver/options.h"
#include "driver/script.h"
#include "driver/script_runner.h"
#include "platform/core/engine.h"
#include "platform/core/file_text.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/headless/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/backend/frame_clock.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "platform/i18n/texts.h"
#include "settings/corner_settings.h"
#include "shell/parental_gate.h"
#include "shell/parents_corner.h"
#include "shell/scene_registry.h"
#include "shell/scene_requirements.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_loop.h"
#include "platform/headless/scripted_input.h"
#endif

namespace mg {
namespace {

constexpr int kBadInput = 2;
constexpr int kBadScene = 3;
constexpr int kAutoplayMinFps = 20;
constexpr int kAutoplayMaxFps = 240;

std::string dataDir() {
    if (const char* env = std::getenv("MOTOGARAGE_DATA")) return env;
    return MG_DATA_DIR;
}

// Reads and checks the whole script before anything runs.
int loadScript(const Options& opt, std::vector<ScriptCommand>& script) {
    if (opt.script.empty()) return 0;
    std::string text, why;
    if (readFileText(opt.script, text, why) != FileRead::Read) {
        std::fprintf(stderr, "cannot read script %s: %s\n", opt.script.c_str(), why.c_str());
        return kBadInput;
    }
    if (recordingCutShort(text)) {
        std::fprintf(stderr, "%s: the recording is cut short (its last line is not \"%s\")\n", opt.script.c_str(),
                     kRecordingEnd);
        return kBadInput;
    }
    std::optional<ScriptError> err;
    script = parseScript(text, opt.fps, err);
    if (err) {
        std::fprintf(stderr, "%s: %s\n", opt.script.c_str(), printable(err->message).c_str());
        return kBadInput;
    }
    return 0;
}

// The bot's plays are tuned to these rates; elsewhere it cannot finish.
bool autoplayRate(const Options& opt) {
    if (opt.fps >= kAutoplayMinFps && opt.fps <= kAutoplayMaxFps) return true;
    std::fprintf(stderr, "--fps: the autoplay plays at %d to %d frames a second, not %g\n", kAutoplayMinFps,
                 kAutoplayMaxFps, opt.fps);
    return false;
}

// Every file the run writes, checked before anything runs, so that a refused run
// writes nothing (not even the launch count to the settings). A FIFO must have a
// reader: opened without blocking, it is held open to the end of the run, so
// that the reader stays for the real write.
class Outputs {
public:
    bool check(const std::string& path, const char* what) {
        if (path.empty()) return true;
        std::string why;
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) {
                why = "it is a folder";
            } else if (int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
                held_.push_back(fd);
            } else {
                why = errno == ENXIO ? "a FIFO with no reader" : std::strerror(errno);
            }
        } else if (errno == ENOENT) {
            auto slash = path.rfind('/');
            std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
            if (::access(folder.c_str(), W_OK | X_OK) != 0) why = std::strerror(errno);
        } else {
            why = std::strerror(errno);
        }
        if (why.empty()) return true;
        std::fprintf(stderr, "cannot write %s %s: %s\n", what, path.c_str(), why.c_str());
        return false;
    }
    ~Outputs() {
        for (int fd : held_) ::close(fd);
    }

private:
    std::vector<int> held_;
};

// The web page reads no scene before it must (on a phone every scene read before
// the first frame is a wait): it holds each scene to its stage as it loads it to
// be played, and a broken one stops the game then, with the same words.
#ifdef __EMSCRIPTEN__
constexpr bool kCheckEachLoad = true;
#else
constexpr bool kCheckEachLoad = false;
#endif

int brokenScene(const SceneError& e) {
    std::fprintf(stderr, "invalid data: %s\n", printable(e.what()).c_str());
    return kBadScene;
}

// The art manifest and every scene (but in the page), before anything runs: each
// scene is loaded into a scratch engine and held to what its stage needs, so that
// a broken file never starts. A scene that no stage registered for is a broken build.
int checkScenes(const SceneLoader& loader, const std::string& data) {
    if (std::vector<std::string> faults = game::registrationFaults(); !faults.empty()) {
        std::fprintf(stderr, "broken build: %s\n", faults.front().c_str());
        return kBadScene;
    }
    try {
        ArtCatalog::instance().load(data + "/art/manifest.json");
        for (int i = 0; i < game::SceneRegistry::Count && !kCheckEachLoad; ++i) {
            Engine scratch;
            game::loadStageScene(loader, scratch, i);
        }
    } catch (const SceneError& e) {
        return brokenScene(e);
    }
    return 0;
}

// The --log file: every log line as "<frame> <text>", from before the settings are
// read to the end of the run.
class LogFile {
public:
    // False with a message when the file cannot be opened.
    bool open(const std::string& path, const Engine& engine) {
        if (path.empty()) return true;
        path_ = path;
        out_.open(path, std::ios::trunc);
        if (!out_) {
            std::fprintf(stderr, "cannot write log file %s: %s\n", path.c_str(), std::strerror(errno));
            return false;
        }
        sink_ = Log::addSink([this, &engine](LogLevel, std::string_view text) {
            out_ << engine.frame() << ' ' << text << '\n';
        });
        return true;
    }
    // Detaches the file; false with a message when lines were lost (a full disk).
    bool close() {
        if (!sink_) return true;
        Log::removeSink(sink_);
        sink_ = 0;
        out_.flush();
        if (out_) return true;
        std::fprintf(stderr, "cannot write log file %s: lines were lost\n", path_.c_str());
        return false;
    }
    ~LogFile() { close(); }

private:
    std::string path_;
    std::ofstream out_;
    int sink_ = 0;
};

// The window, when one is wanted and can be opened; null otherwise, after saying why.
std::unique_ptr<Window> openWindow(const Options& opt, WindowFactory factory, Engine& engine, bool liveInput) {
    if (opt.headless) return nullptr;
    std::unique_ptr<Window> window = factory ? factory() : nullptr;
    std::string why = "this build has no window backend";
    if (window && window->open(engine, liveInput, why)) return window;
    std::printf("No window can be opened (%s): playing headless instead.\n", why.c_str());
    return nullptr;
}

// Game services that outlive every scene.
struct Services {
    AppServices headlessApp;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<RatingPrompt> rating;
    std::unique_ptr<AdSdkStandIn> ads;
    std::map<std::string, int> stored; // the settings as the launch found them
    Texts texts;

    void attach(Engine& engine, const Options& opt, Window* window) {
        AppServices* app = window && window->app() ? window->app() : &headlessApp;
        app->offline = opt.offline;
        engine.setApp(app);
        if (!opt.settings.empty()) settings = std::make_unique<Settings>(opt.settings);
        else if (window) settings = std::make_unique<Settings>(window->preferencePath() + "settings.json");
        else settings = std::make_unique<Settings>();
#ifdef __EMSCRIPTEN__
        settings->keepUnshared(true); // the page's tabs share the storage through copies (web_loop.cpp)
#endif
        engine.setSettings(settings.get());
        stored = settings->all();
        LanguageChoice choice{.picked = game::CornerSettings::pickedLanguage(*settings)};
        if (opt.lang >= 0) choice.forced = opt.lang;
        if (window) choice.preferred = window->preferredLanguages();
        std::string why;
        if (!texts.load(dataDir() + "/lang", chooseLanguage(choice), why)) Log::warning("texts: " + why);
        engine.setTexts(&texts);
        rating = std::make_unique<RatingPrompt>(*settings);
        rating->countLaunch();
        engine.setRating(rating.get());
        // A star of the rating prompt leaves the app for the store: grown-ups only.
        rating->setRateGate(
            [&engine](std::function<void()> pass) { game::ParentalGate::ask(engine, std::move(pass)); });
        game::ParentsCorner::applySound(engine);
        // The engine delivers the SDK's events between frames.
        ads = std::make_unique<AdSdkStandIn>(adFillFromName(opt.ads).value_or(AdFill::Fill));
        ads->setOffline(opt.offline);
        engine.setAds(ads.get());
    }
    bool quitRequested(const Engine& engine) const { return headlessApp.quitRequested || engine.app().quitRequested; }
};

#ifdef __EMSCRIPTEN__
// What the page asks of the game while it plays: its state, the recording so far.
web::BrowserPlay pagePlay(Engine& engine, InputRecorder* recorder, float fixedStep) {
    web::BrowserPlay page{.fixedStep = fixedStep,
                          .dump = [&engine](const char* path) { return writeDump(engine, path); },
                          .brokenScene = &brokenScene};
    if (recorder) page.flushRecording = [recorder] { recorder->flush(); };
    return page;
}
#endif

// A person plays: real time, paced by the display, until the window closes. A
// recorded play runs at the fixed step it replays with (`fixedStep`, else 0).
void playInWindow(Engine& engine, Window& window, float fixedStep, [[maybe_unused]] InputRecorder* recorder) {
#ifdef __EMSCRIPTEN__
    web::playInBrowser(engine, window, pagePlay(engine, recorder, fixedStep)); // a page may not block
#endif
    LiveFrame frames(engine, window, fixedStep);
    for (LiveFrame::Outcome o; (o = frames.step()) != LiveFrame::Outcome::Ended;) {
        if (o == LiveFrame::Outcome::Away) {
            window.waitForEvents(); // no busy loop while nobody looks
            frames.resume();
        }
    }
}

// The bot's frames for one frame on the screen: `speed` of them, only the last drawn.
bool showFrames(Play& play, Engine& engine, int speed) {
    Renderer* shown = engine.renderer();
    engine.setRenderer(nullptr);
    bool more = true;
    for (int i = 1; i < speed && more; ++i) more = play.frame();
    engine.setRenderer(shown);
    return more && play.frame();
}

// The autoplay bot plays in the window (or the page), `speed` frames to each one
// shown. True when it ends on the home scene with a reset game state, or when the
// player closed the window.
bool showAutoplay(Engine& engine, Window& window, const Bot& hands, const AutoplayOptions& how, int speed,
                  [[maybe_unused]] InputRecorder* recorder, [[maybe_unused]] const std::string& dumpPath) {
    struct Shown {
        Bot bot;
        std::optional<Play> play;
    };
    auto shown = std::make_unique<Shown>(Shown{hands, {}});
    shown->play.emplace(shown->bot, autoplayPlay(shown->bot, how));
#ifdef __EMSCRIPTEN__
    // The page's frames run after this stack has gone: the play lives as long as the page.
    Play& play = *shown.release()->play;
    // At its end the page writes the state (the driver's --dump at exit) and goes on
    // as the game a person plays, unless it records the bot's play.
    web::BrowserPlay page = pagePlay(engine, recorder, recorder ? hands.dt : 0);
    page.demo = [&play, &engine, &window, speed, dumpPath, recording = recorder != nullptr] {
        if (showFrames(play, engine, speed)) return true;
        if (!dumpPath.empty() && !writeDump(engine, dumpPath)) std::fprintf(stderr, "cannot write dump %s\n", dumpPath.c_str());
        if (!recording) window.takeLiveInput();
        return false;
    };
    web::playInBrowser(engine, window, std::move(page));
#endif
    while (showFrames(*shown->play, engine, speed))
        if (!window.pumpEvents()) return true; // the player closed it
    return shown->play->result();
}

uint64_t clockSeed() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// The script, then autoplay, the window or --frames. Returns the exit code.
int play(const Options& opt, const std::vector<ScriptCommand>& script, Engine& engine, ScriptedInput& input,
         Window* window, const Services& services, bool demo, InputRecorder* recorder) {
    float dt = static_cast<float>(1.0 / opt.fps);
    Bot bot{engine, input, dt};
    ScriptRunner runner(bot);
    for (const ScriptCommand& c : script) {
        if (services.quitRequested(engine)) return 0; // the game ended itself (the exit dialog's Yes)
        std::string error;
        if (!runner.run(c, error)) {
            std::fprintf(stderr, "%s: %s\n", opt.script.c_str(), printable(error).c_str());
            return kBadInput;
        }
    }
    int code = 0;
    if (opt.autoplay || demo) {
        AutoplayOptions how{.demo = demo, .colour = opt.colour};
        bot.colour = opt.colour;
        bool ok = window ? showAutoplay(engine, *window, bot, how, opt.speed, recorder, opt.dump) : bot.finish(autoplayPlay(bot, how));
        code = ok ? 0 : 1;
    } else if (window && script.empty() && opt.frames == 0) {
        playInWindow(engine, *window, opt.record.empty() ? 0.0f : dt, recorder);
    }
    if (!services.quitRequested(engine)) runner.frames(opt.frames);
    return code;
}

// Everything a run holds, in the order it is made and destroyed in reverse.
struct Run {
    Options opt;
    std::vector<ScriptCommand> script;
    Outputs outputs;
    std::string data = dataDir();
    SceneLoader loader{data + "/scenes"};
    // The window and the input outlive the engine, whose last objects may still reach them.
    std::unique_ptr<Window> window;
    ScriptedInput scripted;
    std::optional<Engine> engine; // made once the options give its seed
    LogFile log;
    Services services;
    std::unique_ptr<InputRecorder> recorder;
};

} // namespace

int runDriver(int argc, char** argv, WindowFactory windowFactory) {
    auto owned = std::make_unique<Run>();
    Run& run = *owned;
#ifdef __EMSCRIPTEN__
    // The page's frames run after this stack has gone (the browser's loop takes
    // over by unwinding it, destructors and all): what they reach lives as long as
    // the page.
    static std::unique_ptr<Run> page;
    page = std::move(owned);
#endif
    Options& opt = run.opt;
    if (int code = parseOptions(argc, argv, opt); code >= 0) return code;
    std::vector<ScriptCommand>& script = run.script;
    if (int code = loadScript(opt, script)) return code;
    if (opt.autoplay && !autoplayRate(opt)) return kBadInput;
    Outputs& outputs = run.outputs;
    if (!outputs.check(opt.log, "log file") || !outputs.check(opt.dump, "dump") ||
        !outputs.check(opt.screenshot, "screenshot") || !outputs.check(opt.record, "recording"))
        return kBadInput;

    SceneLoader& loader = run.loader;
    if (int code = checkScenes(loader, run.data)) return code;

    std::unique_ptr<Window>& window = run.window;
    ScriptedInput& scripted = run.scripted;
    Engine& engine = run.engine.emplace(Engine::Config{.seed = opt.seed});
    // Attached first, so that what start-up reports (an unreadable settings file)
    // reaches the file too.
    LogFile& log = run.log;
    if (!log.open(opt.log, engine)) return kBadInput;

    engine.setInput(&scripted);
    bool scriptedRun = !script.empty() || opt.autoplay;
    window = openWindow(opt, windowFactory, engine, !scriptedRun);
    // A person playing meets a new game each launch (the gate's challenges among
    // it); tests, scripts and the demo keep their fixed seed. A recording names
    // the seed it was played with, so its replay stays exact.
    if (window && !scriptedRun && !opt.seedGiven) {
        opt.seed = clockSeed();
        engine.random().seed(opt.seed);
    }
    if (!window) engine.setInput(&scripted);
    // Only the window draws the scene: without one there is nothing to write.
    if (!window && !opt.screenshot.empty()) {
        std::fprintf(stderr, "--screenshot needs a window: %s\n",
                     opt.headless ? "--headless opens none" : "no display could be opened");
        return kBadInput;
    }
    // Asked for a window but none opened: the game shows itself playing.
    bool demo = !opt.headless && !window && !scriptedRun;
    if (demo && !autoplayRate(opt)) return kBadInput;
    // The bot prints its own lines; with a --log file the lines go there instead.
    Log::setConsole(!(opt.autoplay || demo) && opt.log.empty());

    Services& services = run.services;
    services.attach(engine, opt, window.get());
    if (window) window->servicesAttached();
    // In front of whichever input plays: the window's or the bot's.
    std::unique_ptr<InputRecorder>& recorder = run.recorder;
    if (!opt.record.empty()) {
        char header[160];
        std::snprintf(header, sizeof header, "--seed %llu --fps %.17g --scene %d --ads %s --lang %s%s",
                      static_cast<unsigned long long>(opt.seed), opt.fps, opt.scene, opt.ads.c_str(),
                      std::string(services.texts.code()).c_str(), opt.offline ? " --offline" : "");
        // A play that began with stored settings replays from a settings file holding them.
        std::string stored;
        for (const auto& [key, value] : services.stored) stored += " " + key + "=" + std::to_string(value);
        std::string comment = std::string(header) + "\n# settings at the start:" + (stored.empty() ? " none" : stored);
        recorder = std::make_unique<InputRecorder>(engine, *engine.inputSource(), opt.record, comment);
        if (!recorder->ok()) {
            std::fprintf(stderr, "cannot write recording %s\n", opt.record.c_str());
            return kBadInput;
        }
        engine.setInput(recorder.get());
    }
    if (kCheckEachLoad) engine.setSceneBuilder([&loader](Engine& e, int index) { game::loadStageScene(loader, e, index); });
    else engine.setSceneBuilder([&loader](Engine& e, int index) { loader.load(e, index); });

    int code = 0;
    try {
        engine.loadSceneNow(opt.scene);
        code = play(opt, script, engine, scripted, window.get(), services, demo, recorder.get());
    } catch (const SceneError& e) {
        if (kCheckEachLoad) {
            code = brokenScene(e);
        } else {
            std::fprintf(stderr, "invalid scene: %s\n", printable(e.what()).c_str());
            code = kBadScene;
        }
    }
    auto failLate = [&code](bool ok) {
        if (!ok && code == 0) code = kBadInput;
    };
    if (!opt.dump.empty()) {
        bool ok = writeDump(engine, opt.dump);
        if (!ok) std::fprintf(stderr, "cannot write dump %s\n", opt.dump.c_str());
        failLate(ok);
    }
    if (window && !opt.screenshot.empty()) {
        bool ok = window->screenshot(opt.screenshot);
        if (!ok) std::fprintf(stderr, "cannot write screenshot %s\n", opt.screenshot.c_str());
        failLate(ok);
    }
    if (recorder) {
        bool ok = recorder->finish();
        if (!ok) std::fprintf(stderr, "cannot write recording %s\n", opt.record.c_str());
        failLate(ok);
    }
    failLate(log.close());
    return code;
}

} // namespace mg
