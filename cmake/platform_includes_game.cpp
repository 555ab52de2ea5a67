// Compiled by the "layers" test with the platform's include path only: the first
// include must resolve and the second must not.
#include "platform/core/engine.h"
#include "shell/vorn_button.h"
