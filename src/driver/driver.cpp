#include "driver/driver.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "driver/autoplay.h"
#include "driver/dump.h"
#include "driver/script.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/media/art_catalog.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/services/ad_sdk_standin.h"
#include "platform/backend/app_services.h"
#include "platform/services/rating_prompt.h"
#include "platform/services/settings.h"
#include "shell/scene_registry.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/web_loop.h"
#endif

namespace mg {
namespace {

struct Options {
    bool headless = false;
    int scene = 0;
    double fps = 60;
    uint64_t seed = 1;
    std::string settings;
    bool offline = false;
    std::string ads = "fill";
    std::string script;
    long long frames = 0;
    std::string log;
    std::string dump;
    bool autoplay = false;
    std::string screenshot;
};

std::string dataDir() {
    if (const char* env = std::getenv("MOTOGARAGE_DATA")) return env;
    return MG_DATA_DIR;
}

class Runner {
public:
    Runner(Engine& engine, ScriptedInput& input, float dt) : engine_(engine), input_(input), dt_(dt) {}

    void frames(long long n) {
        for (long long i = 0; i < n; ++i) engine_.step(dt_);
    }
    void seconds(double s) {
        double until = engine_.time() + s;
        while (engine_.time() + 1e-9 < until) engine_.step(dt_);
    }
    Vec2 screenOf(const Vec3& world) const { return engine_.worldToScreen(world); }

    // False with a message when the command cannot run.
    bool run(const ScriptCommand& c, std::string& error) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
        case K::Frames: frames(static_cast<long long>(c.amount)); return true;
        case K::Seconds: seconds(c.amount); return true;
        case K::Down: input_.down(screenOf({c.x, c.y, 0})); return true;
        case K::Move: input_.move(screenOf({c.x, c.y, 0})); return true;
        case K::Up: input_.up(); return true;
        case K::Back: input_.back(); return true;
        case K::Tap: {
            SceneObject* o = engine_.find(c.name);
            if (!o) return missing(c, error);
            input_.down(screenOf(o->position()));
            frames(1);
            input_.up();
            frames(1);
            return true;
        }
        case K::Drag: {
            SceneObject* o = engine_.find(c.name);
            if (!o) return missing(c, error);
            Vec3 from = o->position();
            input_.down(screenOf(from));
            int steps = static_cast<int>(c.amount);
            for (int i = 1; i <= steps; ++i) {
                float k = static_cast<float>(i) / static_cast<float>(steps);
                input_.move(screenOf({from.x + (c.x - from.x) * k, from.y + (c.y - from.y) * k, 0}));
                frames(1);
            }
            input_.up();
            frames(1);
            return true;
        }
        case K::Dump:
            if (!writeDump(engine_, c.name)) {
                error = "script line " + std::to_string(c.line) + ": cannot write " + c.name;
                return false;
            }
            return true;
        case K::Send: {
            SceneObject* o = engine_.find(c.name);
            if (!o) return missing(c, error);
            MessageArg arg;
            if (!c.arg.empty()) {
                char* end = nullptr;
                long iv = std::strtol(c.arg.c_str(), &end, 10);
                if (*end == 0) arg = MessageArg::ofInt(static_cast<int>(iv));
                else if (float fv = std::strtof(c.arg.c_str(), &end); *end == 0) arg = MessageArg::ofFloat(fv);
                else if (SceneObject* target = engine_.find(c.arg)) arg = MessageArg::ofObject(target);
                else {
                    error = "script line " + std::to_string(c.line) + ": argument \"" + c.arg + "\" is no number and no object";
                    return false;
                }
            }
            engine_.send(*o, MessageId(c.message), arg);
            return true;
        }
        }
        return true;
    }

private:
    bool missing(const ScriptCommand& c, std::string& error) const {
        error = "script line " + std::to_string(c.line) + ": no object named \"" + c.name + "\" in scene " +
                std::to_string(engine_.sceneIndex());
        return false;
    }
    Engine& engine_;
    ScriptedInput& input_;
    float dt_;
};

} // namespace

int runDriver(int argc, char** argv, WindowFactory windowFactory) {
    Options opt;
    CLI::App cli{"Moto Garage: build a motorbike, one part at a time."};
    cli.add_flag("--headless", opt.headless, "run without a window");
    cli.add_option("--scene", opt.scene, "start at build index N")->check(CLI::Range(0, game::SceneRegistry::Count - 1));
    cli.add_option("--fps", opt.fps, "frames per second of the fixed headless step")->check(CLI::Range(1.0, 1000.0));
    cli.add_option("--seed", opt.seed, "seed of the random generator");
    cli.add_option("--settings", opt.settings, "settings file");
    cli.add_flag("--offline", opt.offline, "the device has no internet connection");
    cli.add_option("--ads", opt.ads, "ad stand-in: fill, nofill or fail")->check(CLI::IsMember({"fill", "nofill", "fail"}));
    cli.add_option("--script", opt.script, "script of input and checks");
    cli.add_option("--frames", opt.frames, "frames to run after the script")->check(CLI::NonNegativeNumber);
    cli.add_option("--log", opt.log, "write every log line as '<frame> <text>'");
    cli.add_option("--dump", opt.dump, "write the state at exit");
    cli.add_flag("--autoplay", opt.autoplay, "play the whole game through pointer input");
    cli.add_option("--screenshot", opt.screenshot, "write a PNG of the window at the end (window build)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return 2;
    }

    // The script is checked before anything runs.
    std::vector<ScriptCommand> script;
    if (!opt.script.empty()) {
        std::ifstream in(opt.script);
        if (!in) {
            std::fprintf(stderr, "cannot read script %s\n", opt.script.c_str());
            return 2;
        }
        std::stringstream buf;
        buf << in.rdbuf();
        std::optional<ScriptError> err;
        script = parseScript(buf.str(), err);
        if (err) {
            std::fprintf(stderr, "%s: %s\n", opt.script.c_str(), err->message.c_str());
            return 2;
        }
    }

    std::string data = dataDir();
    ArtCatalog::instance().load(data + "/art/manifest.json");
    SceneLoader loader(data + "/scenes");
    // Every scene is checked up front, so a broken file never starts.
    try {
        for (int i = 0; i < game::SceneRegistry::Count; ++i) {
            std::string f = loader.fileFor(i);
            if (f.empty()) throw SceneError(data + "/scenes: no scene file for build index " + std::to_string(i));
            SceneLoader::validate(f);
        }
    } catch (const SceneError& e) {
        std::fprintf(stderr, "invalid scene: %s\n", e.what());
        return 3;
    }

    std::unique_ptr<Window> window;
    bool wantWindow = !opt.headless;
    if (wantWindow) {
        std::string why = "this build has no window backend";
        if (windowFactory) window = windowFactory();
        // The engine must exist before the window can attach to it, so opening
        // happens below; here we only know whether a backend exists.
        if (!window) {
            std::printf("No window can be opened (%s): playing headless instead.\n", why.c_str());
            wantWindow = false;
        }
    }
    bool demo = !opt.headless && !wantWindow && script.empty() && !opt.autoplay;

    Engine engine(Engine::Config{.seed = opt.seed});
    AppServices headlessApp;
    headlessApp.offline = opt.offline;
    engine.setApp(&headlessApp);
    ScriptedInput scripted;
    engine.setInput(&scripted);

    if (window) {
        std::string why;
        bool live = script.empty() && !opt.autoplay;
        if (!window->open(engine, live, why)) {
            std::printf("No window can be opened (%s): playing headless instead.\n", why.c_str());
            window.reset();
            engine.setInput(&scripted);
            demo = script.empty() && !opt.autoplay;
        } else if (AppServices* app = window->app()) {
            app->offline = opt.offline;
            engine.setApp(app);
        }
    }

    std::unique_ptr<Settings> settings;
    if (!opt.settings.empty()) settings = std::make_unique<Settings>(opt.settings);
    else if (window) settings = std::make_unique<Settings>(window->preferencePath() + "settings.json");
    else settings = std::make_unique<Settings>();
    engine.setSettings(settings.get());
    RatingPrompt rating(*settings);
    rating.countLaunch();
    engine.setRating(&rating);
    // The engine delivers the SDK's events between frames.
    AdSdkStandIn adSdk(adFillFromName(opt.ads).value_or(AdFill::Fill));
    engine.setAds(&adSdk);

    std::unique_ptr<std::ofstream> logFile;
    int sink = 0;
    if (!opt.log.empty()) {
        logFile = std::make_unique<std::ofstream>(opt.log, std::ios::trunc);
        if (!*logFile) {
            std::fprintf(stderr, "cannot write log file %s\n", opt.log.c_str());
            return 2;
        }
        sink = Log::addSink([&](LogLevel, std::string_view text) {
            *logFile << engine.frame() << ' ' << text << '\n';
        });
    }
    // The bot prints its own lines; with a --log file the lines go there instead.
    Log::setConsole(!(opt.autoplay || demo) && opt.log.empty());

    engine.setSceneBuilder([&](Engine& e, int index) { loader.load(e, index); });
    int code = 0;
    try {
        engine.loadSceneNow(opt.scene);
        float dt = static_cast<float>(1.0 / opt.fps);
        Runner runner(engine, scripted, dt);
        for (const ScriptCommand& c : script) {
            std::string error;
            if (!runner.run(c, error)) {
                std::fprintf(stderr, "%s: %s\n", opt.script.c_str(), error.c_str());
                code = 2;
                break;
            }
        }
        if (code == 0) {
            if (opt.autoplay || demo) {
                code = autoplay(engine, scripted, dt, demo) ? 0 : 1;
            } else if (window && script.empty() && opt.frames == 0) {
#ifdef __EMSCRIPTEN__
                web::playInBrowser(engine, *window); // a page may not block: the browser runs the frames
#endif
                // A person plays: real time, paced by the display.
                double last = window->seconds();
                while (window->pumpEvents()) {
                    if (window->inBackground()) {
                        window->waitForEvents();
                        last = window->seconds();
                        continue;
                    }
                    double now = window->seconds();
                    float real = static_cast<float>(now - last);
                    last = now;
                    engine.step(std::min(real, 0.1f), real);
                    if (headlessApp.quitRequested || engine.app().quitRequested) break;
                }
            }
            runner.frames(opt.frames);
        }
    } catch (const SceneError& e) {
        std::fprintf(stderr, "invalid scene: %s\n", e.what());
        code = 3;
    }
    if (!opt.dump.empty() && !writeDump(engine, opt.dump)) {
        std::fprintf(stderr, "cannot write dump %s\n", opt.dump.c_str());
        if (code == 0) code = 2;
    }
    if (window && !opt.screenshot.empty() && !window->screenshot(opt.screenshot)) {
        std::fprintf(stderr, "cannot write screenshot %s\n", opt.screenshot.c_str());
        if (code == 0) code = 2;
    }
    if (sink) Log::removeSink(sink);
    return code;
}

} // namespace mg
