#pragma once
// The browser's side of live play. A page may not block: each frame runs from
// the browser's animation callback and returns to it. The page's script reaches
// the game through a few exported functions (the back gesture, and for its
// tests and benchmark: where an object is on the screen, a setting, frame times).
namespace mg {

class Engine;
class Window;

namespace web {

// Runs the game one frame per animation callback. Never returns: the stack of the
// caller stays as it is, so everything the caller made lives on.
[[noreturn]] void playInBrowser(Engine& engine, Window& window);

} // namespace web
} // namespace mg
