#pragma once
// The browser's side of live play. A page may not block: each frame runs from
// the browser's animation callback and returns to it. The page's script reaches
// the game through a few exported functions (the back gesture, and for its
// tests and benchmark: where an object is on the screen, a setting, frame times).
#include <functional>

namespace mg {

class Engine;
class Window;
class SceneError;

namespace web {

// What the page plays besides a person's own input.
struct BrowserPlay {
    // Above 0: every frame takes this step, game and real time alike (a recorded
    // play replays at the step it was recorded with).
    float fixedStep = 0;
    // The demo: runs the bot's frames for one displayed frame; false once its play
    // has ended, and the game then runs on at real time.
    std::function<bool()> demo;
    // Writes what the recording still owes to its file, for the page to read.
    std::function<void()> flushRecording;
    // Writes the game's state as the driver's --dump does (the page's test holds it
    // beside a headless replay of the recording).
    std::function<bool(const char* path)> dump;
    // A scene found broken as it is loaded to be played (the page holds each scene
    // to its stage only then): says why, and gives the exit code the page shows
    // as a failed start's.
    std::function<int(const SceneError&)> brokenScene;
};

// Runs the game one frame per animation callback. Never returns. What the frames
// reach must outlive the caller's stack, and live on the heap: the browser's loop
// takes over by unwinding every caller, running their destructors.
[[noreturn]] void playInBrowser(Engine& engine, Window& window, BrowserPlay play = {});

// The game returned from main without playing (a bad option in the page's query):
// the page shows what it said instead of its loading bar.
void ended(int exitCode);

} // namespace web
} // namespace mg
