#pragma once
#include "platform/backend/window.h"

namespace mg {

// The command line of the game: window or headless play, scripts, dumps.
// Exit codes: 0 success, 1 autoplay did not finish, 2 bad options or script
// line, 3 invalid scene file. The window build passes its window factory.
int runDriver(int argc, char** argv, WindowFactory window = nullptr);

} // namespace mg
